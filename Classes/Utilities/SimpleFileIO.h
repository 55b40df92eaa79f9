#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Plain operations on files and folders. None throws, and any thread may call them.
namespace velloquin::simple_file_io {

bool FileExists(const std::string& path, bool asDirectory = false);
bool CopyFile(const std::string& from, const std::string& to);
bool MoveFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& path);
/// In bytes, or -1 when the path cannot be examined.
int64_t GetFileSize(const std::string& path);

/// What tells one content of a file from another that replaced it.
struct FileStamp {
    int64_t size = 0;
    uint64_t node = 0;
    int64_t changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
/// Nothing when the path cannot be examined.
std::optional<FileStamp> getFileStamp(const std::string& path);
/// Creates every missing folder of the path; what follows the last "/" is a file name. True when it created any.
bool CreateDirectoryIfNeeded(const std::string& path);
/// The names of all entries in the folder's own order, "." and ".." too.
std::vector<std::string> getFiles(const std::string& directory);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
/// Replaces the file in one step, creating missing folders. After a failure the earlier file is still whole.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

/// Whether a name from outside stays below the folder it is appended to: it has no ".." component and no NUL.
/// A leading "/", "//" and web addresses pass, as they only add empty components.
bool isSafeRelativePath(std::string_view path);
/// Whether the name is one entry of a folder: not empty, not "." or "..", with no "/" and no NUL.
bool isPlainFileName(std::string_view name);

} // namespace velloquin::simple_file_io
