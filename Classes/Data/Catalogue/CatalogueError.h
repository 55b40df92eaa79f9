#pragma once

/// The codes of loading and patching a catalogue. They reach the server's logs, so their numbers are fixed. Those of
/// PatchError overlap them; every failure leads to the same retry.
namespace velloquin::CatalogueError {

inline constexpr int kNone = 0;
inline constexpr int kWrongDigest = 2;
inline constexpr int kWrongBaseFile = 3;
inline constexpr int kWrongPatchFile = 4;
inline constexpr int kWrongPatchResult = 5;
inline constexpr int kNoDigestGiven = 6;
inline constexpr int kCannotOpen = 7;
inline constexpr int kOutOfMemory = 8;
inline constexpr int kIncomplete = 9;
inline constexpr int kNoReader = 10;
inline constexpr int kEmptyIdRange = 999;
/// The size of the file's records is added to it.
inline constexpr int kWrongRecordSize = 1000;

} // namespace velloquin::CatalogueError
