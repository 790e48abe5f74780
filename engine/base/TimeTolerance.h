#pragma once

namespace engine {

// Frame steps are float sixtieths of a second. Times are compared with this tolerance
// so that 60 frames make exactly one second and three make a 0.05 s tick.
inline constexpr double TIME_TOLERANCE = 1e-6;

} // namespace engine
