#include "Engine/Files/FileUtils.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Base/Log.h"
#include "Engine/Files/WriteFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr off_t kMaxFileSize = off_t{1} << 30;
constexpr std::string_view kTemporaryPrefix = ".part-";
constexpr std::string_view kTemporaryTemplate = "XXXXXX";

std::atomic<std::uint64_t> changes{0};

class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    ~Descriptor()
    {
        if (isOpen())
            ::close(number_);
    }

    bool isOpen() const { return number_ >= 0; }
    int get() const { return number_; }

private:
    int number_;
};

std::string withTrailingSlash(std::string directory)
{
    if (!directory.empty() && !directory.ends_with('/'))
        directory += '/';
    return directory;
}

bool isRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

/// Repeats a read or a write until `size` bytes have been moved.
template <class Transfer, class Byte>
bool transferAll(Transfer transfer, int descriptor, Byte* bytes, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t moved = transfer(descriptor, bytes + done, size - done);
        if (moved > 0)
            done += static_cast<std::size_t>(moved);
        else if (moved == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

void FileUtils::setSearchPaths(std::vector<std::string> directories)
{
    for (std::string& directory : directories)
        directory = withTrailingSlash(std::move(directory));
    const std::lock_guard lock(mutex_);
    searchPaths_ = std::move(directories);
    noteFilesChanged();
}

void FileUtils::addSearchPath(std::string directory)
{
    const std::lock_guard lock(mutex_);
    searchPaths_.push_back(withTrailingSlash(std::move(directory)));
    noteFilesChanged();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    const std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::getWritablePath() const
{
    const std::lock_guard lock(mutex_);
    return writablePath_;
}

void FileUtils::setWritablePath(std::string directory)
{
    std::error_code error;
    if (!directory.empty() && !std::filesystem::create_directories(directory, error) && error)
        logError("cannot create " + directory + ": " + error.message());
    const std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(std::move(directory));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return {};
    if (name.starts_with('/'))
        return isRegularFile(name) ? name : std::string();
    for (const std::string& directory : getSearchPaths()) {
        if (std::string path = directory + name; isRegularFile(path))
            return path;
    }
    return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const
{
    const Descriptor file(::open(fullPathForFilename(name).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || status.st_size > kMaxFileSize)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (!transferAll(::read, file.get(), bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

bool FileUtils::writeFile(const std::string& path, std::string_view bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);

    std::string temporary = temporaryPathBeside(path);
    const Descriptor file(WriteFaults::allows(WriteFaults::Step::Open, path) ? ::mkostemp(temporary.data(), O_CLOEXEC)
                                                                             : -1);
    const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
    const std::string_view secondHalf = bytes.substr(firstHalf.size());
    if (file.isOpen() && transferAll(::write, file.get(), firstHalf.data(), firstHalf.size()) &&
        WriteFaults::allows(WriteFaults::Step::Write, path) &&
        transferAll(::write, file.get(), secondHalf.data(), secondHalf.size()) &&
        WriteFaults::allows(WriteFaults::Step::Rename, path) && ::rename(temporary.c_str(), path.c_str()) == 0) {
        noteFilesChanged();
        return true;
    }

    logError("cannot write " + path + ": " + std::generic_category().message(errno));
    if (file.isOpen())
        ::unlink(temporary.c_str());
    return false;
}

std::uint64_t FileUtils::changeCount()
{
    return changes.load(std::memory_order_acquire);
}

void FileUtils::noteFilesChanged()
{
    changes.fetch_add(1, std::memory_order_acq_rel);
}

std::string FileUtils::temporaryPathBeside(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1).append(kTemporaryPrefix).append(kTemporaryTemplate);
}

bool FileUtils::isTemporaryName(std::string_view fileName)
{
    // mkostemp fills the template with letters and digits only.
    const auto isFromTemplate = [](char letter) { return std::isalnum(static_cast<unsigned char>(letter)) != 0; };
    return fileName.size() == kTemporaryPrefix.size() + kTemporaryTemplate.size() &&
           fileName.starts_with(kTemporaryPrefix) &&
           std::ranges::all_of(fileName.substr(kTemporaryPrefix.size()), isFromTemplate);
}

int FileUtils::removeLeftoverTemporaries(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Links are neither followed nor deleted, so that nothing outside the folder is touched.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    int removed = 0;
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (fs::is_regular_file(entry->symlink_status(ignored)) && isTemporaryName(entry->path().filename().native()) &&
            fs::remove(entry->path(), ignored))
            ++removed;
    }
    if (error && error != std::errc::no_such_file_or_directory)
        logError("cannot clear " + folder + " of unfinished writes: " + error.message());
    return removed;
}

FileUtils& fileUtils()
{
    return immortal<FileUtils>();
}

} // namespace engine
