#pragma once

#include <string>
#include <string_view>

namespace velloquin {

/// Why a patch could not be applied. The numbers reach the server's logs.
namespace PatchError {

inline constexpr int kNone = 0;
inline constexpr int kCannotOpen = 1;
inline constexpr int kShortHeader = 2;
inline constexpr int kUnreadable = 3;
inline constexpr int kWrongMagic = 4;
inline constexpr int kNegativeLength = 5;
inline constexpr int kNoControlStream = 9;
inline constexpr int kNoDiffStream = 12;
inline constexpr int kNoExtraStream = 15;
inline constexpr int kOldFileUnreadable = 16;
inline constexpr int kOutOfMemory = 17;
inline constexpr int kDamagedControl = 18;
inline constexpr int kDiffOutOfRange = 19;
inline constexpr int kDamagedDiff = 20;
inline constexpr int kExtraOutOfRange = 21;
inline constexpr int kDamagedExtra = 22;
inline constexpr int kCannotWrite = 24;

} // namespace PatchError

/// Applies a BSDIFF40 patch. Returns a PatchError; after a failure no new file has been written.
int applyVQPatch(const std::string& oldPath, const std::string& patchPath, const std::string& newPath);

/// The same in memory. After a failure `result` holds nothing of use.
int applyPatchToBytes(std::string_view old, std::string_view patch, std::string& result);

} // namespace velloquin
