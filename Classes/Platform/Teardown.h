#pragma once

namespace velloquin::platform {

/// The bridge's part of a logout: forgets every callback that a screen of the old session left with it, and the local
/// notifications that were waiting.
void tearDown();

} // namespace velloquin::platform
