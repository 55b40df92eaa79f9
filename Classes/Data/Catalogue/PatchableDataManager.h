#pragma once

#include <cstddef>
#include <string>

namespace velloquin {

/// The base of the catalogue readers: it checks their files by MD5 and patches them. Results are the codes of
/// CatalogueError.h, 0 meaning success.
class PatchableDataManager {
public:
    struct VerifyBinaryResult {
        std::string bytes; ///< The file's contents; empty after a failure.
        int code = 0;
    };

    virtual ~PatchableDataManager() = default;

    /// Loads the file if it has that digest. The caller holds the catalogue's write lock.
    virtual int init(const std::string& path, const std::string& md5);

    static std::string md5(const unsigned char* data, std::size_t length);

    /// Compares the file's digest, in lowercase, with the given text.
    static int verifyBinaryFile(const std::string& path, const std::string& md5, VerifyBinaryResult* result = nullptr);

    /// Patches the base file, checking all three files. On success only the destination is left; after a failure
    /// the base and the patch are as they were.
    static int applyPatch(const std::string& basePath, const std::string& patchPath, const std::string& patchedPath,
                          const std::string& fullMd5, const std::string& patchMd5, const std::string& userMd5,
                          const std::string& destinationPath);
};

} // namespace velloquin
