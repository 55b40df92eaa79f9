// Any bytes, as a video file, either fail to open or give pictures of a sane size, before and after a rewind.

#include "Engine/Video/VideoDecoder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kFramesTried = 8;
    constexpr int kRoom = 64;
    // The process id keeps fuzzers that run side by side off each other's file; runs of one
    // process overwrite the same one.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("video-fuzz-" + std::to_string(getpid()) + ".mp4")).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the decoder opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::VideoDecoder decoder;
    if (decoder.open(path)) {
        // Up to eight pictures from the start, then the same again if the rewind succeeds.
        for (int pass = 0; pass < 2; ++pass) {
            engine::VideoDecoder::Frame frame;
            for (int count = 0; count < kFramesTried; ++count) {
                if (decoder.decodeNext(frame, kRoom, kRoom) != engine::VideoDecoder::Result::Frame)
                    break;
                const bool fits =
                    frame.width >= 1 && frame.height >= 1 && frame.width <= kRoom && frame.height <= kRoom;
                // Four bytes a pixel: a picture of 64 by 36 must hold exactly 9216.
                if (!fits || frame.rgba.size() != static_cast<std::size_t>(frame.width) * frame.height * 4)
                    std::abort();
            }
            if (!decoder.rewind())
                break;
        }
    }
    std::filesystem::remove(path);
    return 0;
}
