#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Reads the video stream of a local file frame by frame into RGBA pictures. Sound is ignored. Any thread, one at a
/// time; a damaged or unsupported file gives an error, never a crash.
class VideoDecoder {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        /// Premultiplied, opaque, from the first row.
        std::vector<std::uint8_t> rgba;
        /// Seconds from the start of the clip.
        double time = 0;
    };

    enum class Result { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// False when the file is missing, damaged or holds no video that can be decoded.
    bool open(const std::string& path);
    bool isOpen() const;
    /// The next picture, at most `maxWidth` by `maxHeight` and with the clip's proportions.
    Result decodeNext(Frame& frame, int maxWidth, int maxHeight);
    /// Back to the first picture.
    bool rewind();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
