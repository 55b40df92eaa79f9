#pragma once

#include <string>
#include <string_view>

namespace velloquin {

/// Writes a file beside its final place and moves it there in one step, so that nobody ever sees half of it.
/// Without commit() it leaves no trace.
class ReplacementFile {
public:
    explicit ReplacementFile(std::string path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    /// False when the file could not be created, or a write has failed.
    bool isOpen() const { return descriptor_ >= 0; }
    bool write(std::string_view bytes);
    /// True when everything was written and the file is in its place.
    bool commit();

private:
    bool writeAll(std::string_view bytes);
    void discard();

    std::string path_;
    std::string temporaryPath_;
    int descriptor_;
};

} // namespace velloquin
