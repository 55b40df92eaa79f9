#include "Platform/AssetCache/WriteInProgress.h"

#include "Engine/Base/Immortal.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace velloquin {
namespace {

struct Marks {
    std::mutex mutex;
    /// Several writers may mark one folder.
    std::multiset<std::string> paths;
};

Marks& marks()
{
    return engine::immortal<Marks>();
}

/// One spelling of each path: the asset folder is named with a doubled separator in places. A folder keeps its "/".
std::string normal(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

WriteInProgress::WriteInProgress(const std::string& path) : path_(normal(path))
{
    const std::scoped_lock lock(marks().mutex);
    marks().paths.insert(path_);
}

WriteInProgress::~WriteInProgress()
{
    const std::scoped_lock lock(marks().mutex);
    marks().paths.erase(marks().paths.find(path_));
}

bool WriteInProgress::removeUnlessMarked(const std::string& path, const std::function<bool()>& remove)
{
    // Held through the removal: a writer marks its file before it creates it, so a file that it is about to write
    // is either marked now or created only after this removal.
    const std::scoped_lock lock(marks().mutex);
    const std::string file = normal(path);
    const std::string folder = file.substr(0, file.rfind('/') + 1);
    if (marks().paths.contains(file) || marks().paths.contains(folder))
        return false;
    return remove();
}

} // namespace velloquin
