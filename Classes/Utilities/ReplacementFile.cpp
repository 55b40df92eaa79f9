/*
 * Collects bytes in a temporary file and renames it over the target on commit. The descriptor
 * carries the state: the first failure closes it, deletes the temporary file and makes every later
 * write or commit return false.
 */
#include "Utilities/ReplacementFile.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Files/WriteFaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace velloquin {

// The members are initialised in the order of their declaration, which matters here: mkostemp()
// needs the finished template and writes the real name into it.
ReplacementFile::ReplacementFile(std::string path)
    : path_(std::move(path)), temporaryPath_(engine::FileUtils::temporaryPathBeside(path_)),
      descriptor_(engine::WriteFaults::allows(engine::WriteFaults::Step::Open, path_)
                      ? mkostemp(temporaryPath_.data(), O_CLOEXEC)
                      : -1)
{}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::write(std::string_view bytes)
{
    const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
    // WriteFaults is asked between the halves, so a refusal strikes a file that is partly written.
    if (writeAll(firstHalf) && !engine::WriteFaults::allows(engine::WriteFaults::Step::Write, path_))
        discard();
    return writeAll(bytes.substr(firstHalf.size()));
}

bool ReplacementFile::writeAll(std::string_view bytes)
{
    while (isOpen() && !bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        // The system may take fewer bytes than offered; the loop goes on with the rest.
        if (written > 0)
            bytes.remove_prefix(written);
        else if (written == 0 || errno != EINTR)
            discard();
    }
    return isOpen();
}

bool ReplacementFile::commit()
{
    if (!isOpen())
        return false;
    if (close(std::exchange(descriptor_, -1)) == 0 &&
        engine::WriteFaults::allows(engine::WriteFaults::Step::Rename, path_) &&
        std::rename(temporaryPath_.c_str(), path_.c_str()) == 0) {
        engine::FileUtils::noteFilesChanged();
        return true;
    }
    // The descriptor is already -1 here, so discard() would do nothing and the temporary file must
    // be deleted by hand.
    unlink(temporaryPath_.c_str());
    return false;
}

void ReplacementFile::discard()
{
    if (!isOpen())
        return;
    close(std::exchange(descriptor_, -1));
    unlink(temporaryPath_.c_str());
}

} // namespace velloquin
