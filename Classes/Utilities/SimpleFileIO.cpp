/*
 * Wraps C and POSIX file calls so that failure comes back as a value. Reading goes through one
 * piecewise loop, shared by copying and loading, while whole-file writes go through
 * ReplacementFile. Operations that change a file ask WriteFaults first and tell FileUtils once
 * they have succeeded.
 */
#include "Utilities/SimpleFileIO.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Files/WriteFaults.h"
#include "Utilities/ReplacementFile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace velloquin::simple_file_io {
namespace {

// One deleter for both kinds of handle; unique_ptr does not call it for null, so a failed open
// needs no check here.
struct Closer {
    void operator()(FILE* file) const { std::fclose(file); }
    void operator()(DIR* directory) const { closedir(directory); }
};

/// Hands the file to `consume` piece by piece. False when it cannot be read to its end.
template <class Consumer>
bool readPieces(const std::string& path, Consumer consume)
{
    // The "e" closes the descriptor in programs started by exec.
    const std::unique_ptr<FILE, Closer> file(std::fopen(path.c_str(), "rbe"));
    if (!file)
        return false;
    char piece[16384];
    while (const size_t size = std::fread(piece, 1, sizeof piece, file.get()))
        consume(std::string_view(piece, size));
    // fread() returns 0 both at the end and on an error, and only the error flag tells them apart.
    // A folder may open, yet fails here.
    return !std::ferror(file.get());
}

} // namespace

bool FileExists(const std::string& path, bool asDirectory)
{
    struct stat status;
    // stat() follows symbolic links, so a link to nothing counts as missing.
    return stat(path.c_str(), &status) == 0 && (!asDirectory || S_ISDIR(status.st_mode));
}

bool CopyFile(const std::string& from, const std::string& to)
{
    ReplacementFile copy(to);
    // The result of each write can be ignored: a failed one closes the copy, and commit() then
    // returns false. If reading fails, commit() is skipped and the destructor deletes the
    // temporary file, so the target stays as it was.
    return readPieces(from, [&](std::string_view piece) { copy.write(piece); }) && copy.commit();
}

bool MoveFile(const std::string& from, const std::string& to)
{
    // rename() replaces an existing target but cannot cross file systems; such a move fails and
    // the source stays.
    if (engine::WriteFaults::allows(engine::WriteFaults::Step::Rename, to) &&
        std::rename(from.c_str(), to.c_str()) == 0) {
        engine::FileUtils::noteFilesChanged();
        return true;
    }
    std::perror("there was a problem");
    return false;
}

// False also when there was nothing to delete. An empty folder is removed too, as remove() handles
// both.
bool DeleteFile(const std::string& path)
{
    // Most removals tidy up files that may never have been written; only real ones are steps of a write.
    if (!FileExists(path) || !engine::WriteFaults::allows(engine::WriteFaults::Step::Remove, path) ||
        std::remove(path.c_str()) != 0)
        return false;
    engine::FileUtils::noteFilesChanged();
    return true;
}

int64_t GetFileSize(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

std::optional<FileStamp> getFileStamp(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    constexpr int64_t kNanosecondsInASecond = 1'000'000'000;
    // A file renamed into place normally has another inode, so the stamp differs even if size and
    // time agree. The time is one number: 2 s and 5 ns give 2000000005.
    return FileStamp{.size = status.st_size,
                     .node = status.st_ino,
                     .changedNanoseconds = status.st_mtim.tv_sec * kNanosecondsInASecond + status.st_mtim.tv_nsec};
}

bool CreateDirectoryIfNeeded(const std::string& path)
{
    std::error_code ignored;
    // For "a/b/c.txt" this creates "a" and "a/b". The result is false both on failure and when the
    // folders were already there.
    return std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}

std::vector<std::string> getFiles(const std::string& directory)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, whereas an empty folder still lists "."
    // and "..".
    if (const std::unique_ptr<DIR, Closer> listing{opendir(directory.c_str())}) {
        while (const dirent* entry = readdir(listing.get()))
            names.emplace_back(entry->d_name);
    }
    return names;
}

std::optional<std::string> readFile(const std::string& path)
{
    std::string bytes;
    // The size only saves reallocations; what is read decides the result, even if the file has
    // grown or shrunk since.
    if (const int64_t size = GetFileSize(path); size > 0)
        bytes.reserve(size);
    if (!readPieces(path, [&](std::string_view piece) { bytes += piece; }))
        return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    // The result says nothing about success, since existing folders give false; if a folder is
    // really missing, opening the temporary file fails.
    CreateDirectoryIfNeeded(path);
    ReplacementFile file(path);
    return file.write(bytes) && file.commit();
}

bool isSafeRelativePath(std::string_view path)
{
    // The added slashes let one search find ".." at the start, in the middle and at the end:
    // "a/.." becomes "/a/../". A name such as "..a" passes.
    return path.find('\0') == std::string_view::npos &&
           ("/" + std::string(path) + "/").find("/../") == std::string::npos;
}

bool isPlainFileName(std::string_view name)
{
    // The name ".." is refused by isSafeRelativePath().
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos && isSafeRelativePath(name);
}

} // namespace velloquin::simple_file_io
