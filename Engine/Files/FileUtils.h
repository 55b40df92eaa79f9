// Finds and reads the files of the application package, and writes files safely.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A name is an absolute path, or is looked for in the search paths in order. Usable from any thread.
class FileUtils {
public:
    void setSearchPaths(std::vector<std::string> directories);
    void addSearchPath(std::string directory);
    std::vector<std::string> getSearchPaths() const;

    /// The directory for the game's own files, ending in "/". Setting it creates it.
    std::string getWritablePath() const;
    void setWritablePath(std::string directory);

    /// Empty when there is no such file. Asking is not reported as a problem.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    /// The file's bytes; nothing when it cannot be read.
    std::optional<std::string> readFile(const std::string& name) const;
    /// The file's bytes; empty when it cannot be read.
    std::string getStringFromFile(const std::string& name) const { return readFile(name).value_or(""); }

    /// Replaces the file in one step, creating its directory: a failed write leaves the earlier file whole.
    static bool writeFile(const std::string& path, std::string_view bytes);

    /// Counts what can change the file that a name finds, or the bytes of that file: the search paths set or added,
    /// and every file that the game's writers replace, move or delete (`writeFile`, and the file helpers, which call
    /// `noteFilesChanged`). What was found and read by name stays true for as long as the count stays the same.
    static std::uint64_t changeCount();
    static void noteFilesChanged();

    /// Where a new version of the file is written before it is moved over it: a hidden name in the same folder, as a
    /// template for mkostemp. Every writer of the game's files uses it, so that a leftover can be told apart.
    static std::string temporaryPathBeside(const std::string& path);
    static bool isTemporaryName(std::string_view fileName);
    /// Deletes what writes cut short by the end of the process left below the folder: plain files with a temporary
    /// name, and nothing else. Call it before anything writes there, as at launch. The number deleted.
    static int removeLeftoverTemporaries(const std::string& folder);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

FileUtils& fileUtils();

} // namespace engine
