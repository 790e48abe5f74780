#pragma once

#include <cstddef>

// What one skeleton file may hold. Far above any character a story needs, these keep a
// hostile or broken file from costing minutes or gigabytes when it loads and when it
// plays: such a file is refused with a log line.
namespace spine::limits {

constexpr std::size_t MAX_BONES = 1000;
constexpr std::size_t MAX_SLOTS = 1000;
// IK, transform and path constraints together.
constexpr std::size_t MAX_CONSTRAINTS = 200;
// Triangle corners are 16-bit indices.
constexpr std::size_t MAX_MESH_VERTICES = 65535;
constexpr std::size_t MAX_MESH_TRIANGLE_CORNERS = 3 * 65535;
// Frames of one picture sequence.
constexpr std::size_t MAX_SEQUENCE_FRAMES = 1000;
// Track numbers an animation state takes, from 0.
constexpr int MAX_TRACKS = 64;
// Sizes and positions in an atlas, in pixels; larger numbers are clamped.
constexpr int MAX_ATLAS_SIZE = 65536;

} // namespace spine::limits
