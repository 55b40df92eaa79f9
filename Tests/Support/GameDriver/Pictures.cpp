// Which test's picture of a screen is kept, when several photograph it.

#include "Tests/Support/GameDriver/Pictures.h"

#include "Utilities/SimpleFileIO.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace test {
namespace {

namespace files = velloquin::simple_file_io;

/// One line for each picture written: its name, a tab, the test. A name belongs to the least test of its lines.
constexpr const char* kRecordName = ".tests.txt";

/// Holds the record open and locked against the other test processes for as long as it lives.
class LockedRecord {
public:
    explicit LockedRecord(const std::filesystem::path& folder) : path_(folder / kRecordName)
    {
        std::filesystem::create_directories(folder);
        descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (descriptor_ < 0 || ::flock(descriptor_, LOCK_EX) != 0) {
            if (descriptor_ >= 0)
                ::close(descriptor_);
            throw std::runtime_error("Cannot lock " + path_.string());
        }
    }
    ~LockedRecord() { ::close(descriptor_); }
    LockedRecord(const LockedRecord&) = delete;
    LockedRecord& operator=(const LockedRecord&) = delete;

    /// The test that holds the name, or nothing when no test has written it.
    std::optional<std::string> holderOf(const std::string& name) const
    {
        std::istringstream lines(files::readFile(path_).value_or(""));
        std::optional<std::string> holder;
        for (std::string line; std::getline(lines, line);) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || line.compare(0, tab, name) != 0)
                continue;
            std::string test = line.substr(tab + 1);
            if (!holder || test < *holder)
                holder = std::move(test);
        }
        return holder;
    }

    void add(const std::string& name, const std::string& test)
    {
        const std::string line = name + "\t" + test + "\n";
        if (::write(descriptor_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("Cannot write " + path_.string());
    }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
};

bool mayWrite(const LockedRecord& record, const std::string& name, const std::string& test)
{
    const std::optional<std::string> holder = record.holderOf(name);
    return !holder || test <= *holder;
}

} // namespace

/// Writes the file whole or not at all, past the game's own file helpers: a picture that a test keeps is no write of
/// the game's, so it is neither counted nor cut short where a test makes the game's writes fail or kills at one.
bool writeAside(const std::filesystem::path& file, const std::string& bytes)
{
    const std::filesystem::path part = file.string() + fmt::format(".part-{}", ::getpid());
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(part, file, error);
    if (error)
        std::filesystem::remove(part, error);
    return !error;
}

bool writePicture(const std::filesystem::path& folder, const std::string& name, const std::string& test,
                  const std::function<std::string()>& encode)
{
    if (name.find_first_of("\t\n") != std::string::npos || test.find_first_of("\t\n") != std::string::npos)
        throw std::invalid_argument("A picture's name and its test's hold no tab and no line break");

    // Asked once before encoding, which takes a while and needs no lock, and again with the picture in hand, as
    // another test may have taken the name meanwhile.
    if (!mayWrite(LockedRecord(folder), name, test))
        return false;
    const std::string picture = encode();

    LockedRecord record(folder);
    if (!mayWrite(record, name, test))
        return false;
    const std::filesystem::path file = folder / (name + ".png");
    if (!writeAside(file, picture))
        return false;
    record.add(name, test);
    return true;
}

} // namespace test
