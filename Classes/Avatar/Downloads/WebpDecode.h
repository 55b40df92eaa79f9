#pragma once

#include <string>

namespace velloquin {

/// Converts a WebP file into a PNG file, with alpha when the picture has it. 0 on success, -1 on failure, which leaves
/// no output file. The output path "-" means the standard output; with an empty one the picture is only checked.
int webp_decode(const std::string& inputPath, const std::string& outputPath);

} // namespace velloquin
