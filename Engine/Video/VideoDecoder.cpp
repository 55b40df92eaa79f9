#include "Engine/Video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace engine {

namespace {

/// Larger pictures than this are refused rather than decoded.
constexpr int kLargestSide = 4096;
/// The converter writes a row in whole groups of pixels, up to 16 of them at a time, and so past the end of a row
/// whose width is no multiple of 16: it is given rows padded to this many bytes, and a picture's own pixels are copied
/// out of them. Written straight into the picture, the last row would run past the end of its memory.
constexpr int kConverterRowBytes = 64;

struct FormatDeleter {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerDeleter {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

} // namespace

struct VideoDecoder::State {
    std::unique_ptr<AVFormatContext, FormatDeleter> format;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec;
    std::unique_ptr<AVFrame, FrameDeleter> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerDeleter> scaler;
    /// The converter's padded rows, kept from one picture to the next.
    std::vector<std::uint8_t> converted;
    int stream = -1;
    double timeBase = 0;
    bool flushing = false;

    /// Receives a picture, feeding packets as the decoder asks for them.
    Result receive()
    {
        while (true) {
            const int received = avcodec_receive_frame(codec.get(), frame.get());
            if (received == 0)
                return Result::Frame;
            if (received == AVERROR_EOF)
                return Result::End;
            if (received != AVERROR(EAGAIN))
                return Result::Error;
            if (flushing)
                return Result::End;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                // The end of the file, or a cut in it: let the decoder give up what it holds.
                flushing = true;
                if (avcodec_send_packet(codec.get(), nullptr) < 0)
                    return Result::End;
                continue;
            }
            const bool ours = packet->stream_index == stream;
            const int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
            av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
                return Result::Error;
        }
    }
};

VideoDecoder::VideoDecoder() : state_(std::make_unique<State>()) {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const
{
    return state_->codec != nullptr;
}

bool VideoDecoder::open(const std::string& path)
{
    // A damaged file is reported by the result; the library's own complaints would only fill the log.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    auto state = std::make_unique<State>();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return false;
    state->format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* codecType = nullptr;
    state->stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codecType, 0);
    if (state->stream < 0 || !codecType)
        return false;
    const AVStream* stream = format->streams[state->stream];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kLargestSide ||
        parameters->height > kLargestSide)
        return false;
    state->codec.reset(avcodec_alloc_context3(codecType));
    if (!state->codec || avcodec_parameters_to_context(state->codec.get(), parameters) < 0)
        return false;
    state->codec->thread_count = 1;
    if (avcodec_open2(state->codec.get(), codecType, nullptr) < 0) {
        state->codec.reset();
        return false;
    }
    state->timeBase = av_q2d(stream->time_base);
    if (!state->frame || !state->packet)
        return false;
    state_ = std::move(state);
    return true;
}

VideoDecoder::Result VideoDecoder::decodeNext(Frame& out, int maxWidth, int maxHeight)
{
    State& state = *state_;
    if (!state.codec)
        return Result::Error;
    const Result result = state.receive();
    if (result != Result::Frame)
        return result;

    const AVFrame& frame = *state.frame;
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kLargestSide || frame.height > kLargestSide) {
        av_frame_unref(state.frame.get());
        return Result::Error;
    }
    const double fit = std::min({1.0, static_cast<double>(std::max(maxWidth, 1)) / frame.width,
                                 static_cast<double>(std::max(maxHeight, 1)) / frame.height});
    const int width = std::max(1, static_cast<int>(std::lround(frame.width * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(frame.height * fit)));
    state.scaler.reset(sws_getCachedContext(state.scaler.release(), frame.width, frame.height,
                                            static_cast<AVPixelFormat>(frame.format), width, height, AV_PIX_FMT_RGBA,
                                            SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!state.scaler) {
        av_frame_unref(state.frame.get());
        return Result::Error;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t paddedRowBytes = (rowBytes + kConverterRowBytes - 1) / kConverterRowBytes * kConverterRowBytes;
    state.converted.resize(paddedRowBytes * height);
    std::uint8_t* planes[4] = {state.converted.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(paddedRowBytes), 0, 0, 0};
    sws_scale(state.scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    out.width = width;
    out.height = height;
    out.rgba.resize(rowBytes * height);
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
        std::copy_n(state.converted.data() + row * paddedRowBytes, rowBytes, out.rgba.data() + row * rowBytes);
    const std::int64_t stamp = frame.best_effort_timestamp == AV_NOPTS_VALUE ? frame.pts : frame.best_effort_timestamp;
    out.time = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * state.timeBase;
    av_frame_unref(state.frame.get());
    return Result::Frame;
}

bool VideoDecoder::rewind()
{
    State& state = *state_;
    if (!state.codec)
        return false;
    if (av_seek_frame(state.format.get(), state.stream, 0, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(state.codec.get());
    state.flushing = false;
    return true;
}

} // namespace engine
