/*
 * Converts between JPEG bytes and an `Image`, entirely in memory. `decodeJpeg` and `encodeJpeg`
 * own the codec, the error trap and the result buffers, and lend them to `decompress` and
 * `compress`, which set the jump and make the libjpeg calls in the order the library demands. An
 * error jumps back into that helper, which returns false. The owner then destroys the codec, after
 * success and failure alike.
 */
#include "Engine/Render/ImageCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// After <cstdio>, which it needs but does not include.
#include <jpeglib.h>

namespace engine::codecs {

namespace {

constexpr long kMemoryLimit = 256L << 20;

/// libjpeg cannot return an error, only jump out. A function that sets the jump therefore creates nothing that needs
/// destroying, and leaves its results in objects of its caller.
struct ErrorTrap : jpeg_error_mgr {
    ErrorTrap() : jpeg_error_mgr{}
    {
        // Fills in every handler, so the two replacements have to come after it.
        jpeg_std_error(this);
        error_exit = [](j_common_ptr codec) { std::longjmp(static_cast<ErrorTrap*>(codec->err)->exit, 1); };
        emit_message = [](j_common_ptr codec, int level) {
            const bool corruptData = level < 0;
            // libjpeg would only warn of corrupt data and carry on with made-up pixels; here it
            // fails the decoding. Messages of level 0 and up are dropped.
            if (corruptData)
                codec->err->error_exit(codec);
        };
    }

    std::jmp_buf exit{};
};

bool decompress(jpeg_decompress_struct& codec, ErrorTrap& trap, std::string_view bytes,
                std::vector<std::uint8_t>& pixels)
{
    // 0 when the jump is set, 1 when an error comes back here.
    if (setjmp(trap.exit))
        return false;
    jpeg_create_decompress(&codec);
    codec.mem->max_memory_to_use = kMemoryLimit;
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&codec, TRUE);
    // Checked before the pixels are allocated, which bounds them to 4096 * 4096 * 4 bytes, or 64
    // MiB.
    if (!Image::isSupportedSize(codec.image_width, codec.image_height))
        return false;
    // Reading the header picks a default colour space, so this comes after it and before the
    // start. Alpha is filled with 255, so nothing needs premultiplying.
    codec.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&codec);
    const std::size_t rowBytes = std::size_t{codec.output_width} * 4;
    pixels.resize(rowBytes * codec.output_height);
    while (codec.output_scanline < codec.output_height) {
        // `output_scanline` advances with each row read: at a width of 100, row 3 starts at byte
        // 1200.
        JSAMPROW row = &pixels[rowBytes * codec.output_scanline];
        jpeg_read_scanlines(&codec, &row, 1);
    }
    return true;
}

struct Output {
    // Null makes libjpeg allocate the buffer, which `encodeJpeg` frees.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

bool compress(jpeg_compress_struct& codec, ErrorTrap& trap, const Image& image, int quality, Output& output)
{
    if (setjmp(trap.exit))
        return false;
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &output.bytes, &output.size);
    codec.image_width = static_cast<JDIMENSION>(image.getWidth());
    codec.image_height = static_cast<JDIMENSION>(image.getHeight());
    codec.input_components = 4;
    codec.in_color_space = JCS_EXT_RGBA;
    // Relies on the input colour space set above, and resets the quality, which is therefore set
    // afterwards.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        auto* row = const_cast<JSAMPROW>(&image.getPixels()[std::size_t{codec.image_width} * 4 * codec.next_scanline]);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return true;
}

} // namespace

bool isJpeg(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xD8\xFF");
}

Ref<Image> decodeJpeg(std::string_view bytes)
{
    ErrorTrap trap;
    jpeg_decompress_struct codec{};
    // Set before the codec is created, as creating it can already raise an error.
    codec.err = &trap;
    std::vector<std::uint8_t> pixels;
    Ref<Image> image;
    if (decompress(codec, trap, bytes, pixels))
        image =
            make<Image>(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height), std::move(pixels));
    jpeg_destroy_decompress(&codec);
    return image;
}

std::string encodeJpeg(const Image& image, int quality)
{
    ErrorTrap trap;
    jpeg_compress_struct codec{};
    codec.err = &trap;
    Output output;
    std::string bytes;
    if (compress(codec, trap, image, quality, output))
        bytes.assign(output.bytes, output.bytes + output.size);
    jpeg_destroy_compress(&codec);
    std::free(output.bytes);
    return bytes;
}

} // namespace engine::codecs
