/*
 * Lets a catalogue file through only if its MD5 digest matches. verifyBinaryFile reads the whole
 * file and compares; applyPatch uses it on the base, the patch and the patched result, in that
 * order, and moves the result into place once all three match. A wrong input therefore stops the
 * work before any file is written or deleted.
 */
#include "Data/Catalogue/PatchableDataManager.h"

#include "Data/Catalogue/CatalogueError.h"
#include "Data/Catalogue/VQPatch.h"
#include "Data/Catalogue/WholeFile.h"
#include "Utilities/MD5.h"
#include "Utilities/SimpleFileIO.h"

#include <utility>

namespace velloquin {

int PatchableDataManager::init(const std::string&, const std::string&)
{
    return CatalogueError::kNoReader;
}

std::string PatchableDataManager::md5(const unsigned char* data, std::size_t length)
{
    return velloquin::md5({reinterpret_cast<const char*>(data), length});
}

int PatchableDataManager::verifyBinaryFile(const std::string& path, const std::string& md5, VerifyBinaryResult* result)
{
    std::string bytes;
    int code = readWholeFile(path, bytes);
    if (code == CatalogueError::kNone && velloquin::md5(bytes) != md5)
        code = CatalogueError::kWrongDigest;
    // The bytes are handed over only after a match, so a caller that overlooks the code gets an
    // empty string, not unchecked data.
    if (result)
        *result = {code == CatalogueError::kNone ? std::move(bytes) : std::string(), code};
    return code;
}

int PatchableDataManager::applyPatch(const std::string& basePath, const std::string& patchPath,
                                     const std::string& patchedPath, const std::string& fullMd5,
                                     const std::string& patchMd5, const std::string& userMd5,
                                     const std::string& destinationPath)
{
    // Reported apart, since an empty digest would otherwise look like a damaged file.
    if (patchMd5.empty() || userMd5.empty())
        return CatalogueError::kNoDigestGiven;
    if (verifyBinaryFile(basePath, userMd5) != CatalogueError::kNone)
        return CatalogueError::kWrongBaseFile;
    if (verifyBinaryFile(patchPath, patchMd5) != CatalogueError::kNone)
        return CatalogueError::kWrongPatchFile;

    // Removes what an earlier run may have left, so a failed patch cannot leave an old result
    // here.
    simple_file_io::DeleteFile(patchedPath);
    if (const int error = applyVQPatch(basePath, patchPath, patchedPath))
        return error;
    if (verifyBinaryFile(patchedPath, fullMd5) != CatalogueError::kNone)
        return CatalogueError::kWrongPatchResult;

    // The move comes first, so that a crash at any point leaves one good catalogue.
    if (!simple_file_io::MoveFile(patchedPath, destinationPath))
        return PatchError::kCannotWrite;
    // When both paths are the same, the move has already replaced the base, and deleting it would
    // remove the new catalogue.
    if (basePath != destinationPath)
        simple_file_io::DeleteFile(basePath);
    simple_file_io::DeleteFile(patchPath);
    return CatalogueError::kNone;
}

} // namespace velloquin
