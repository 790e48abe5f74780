#pragma once

// A screen class the content could be made for: its design size and the folder of
// its pictures. Only the large profile is ever selected.
struct ResourceProfile {
    float width;
    float height;
    char directory[100];
};

inline constexpr ResourceProfile extraSmallResource{480, 320, "resources-xsmall"};
inline constexpr ResourceProfile smallResource{800, 480, "resources-small"};
inline constexpr ResourceProfile mediumResource{960, 640, "resources-medium"};
inline constexpr ResourceProfile largeResource{1280, 720, "resources-large"};
inline constexpr ResourceProfile extraLargeResource{2260, 1600, "resources-xlarge"};
inline constexpr ResourceProfile currentResource = largeResource;

inline constexpr float designResolutionWidth = 1280;
inline constexpr float designResolutionHeight = 720;
