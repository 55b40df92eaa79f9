#pragma once

#include <cstdio>

namespace velloquin {

/// Extracts a tar stream: each regular file goes to `prefix` + its name + `suffix`. Links, devices and entries whose
/// names are absolute or climb out with ".." are skipped.
///
/// Returns 1 when the archive ended at its end marker or between two entries. Returns 0 when it is damaged or cut
/// short, or a file could not be written; the files before that one stay, and no file is ever left half written.
int untar(FILE* archive, const char* prefix, const char* suffix);

} // namespace velloquin
