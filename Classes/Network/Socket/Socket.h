#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace velloquin {

/// Owns a stream socket, and moves frames over it.
class Socket {
public:
    Socket() = default;
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Socket& operator=(Socket other) noexcept
    {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Socket();

    explicit operator bool() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    /// False after a failed or short write.
    bool writeFrame(std::string_view payload) const;

    /// The payload of the next frame, or as much of it as came before the stream ended.
    std::string readFrame() const;

private:
    std::string read(std::size_t length) const;

    int descriptor_ = -1;
};

} // namespace velloquin
