#pragma once

#include <string>

namespace spine {

// Lets one bone lag behind its animated pose and swing back to it like a weight on a
// spring: hair, capes, ears. Its bone's movement is turned into offsets of its
// position, rotation, shear and length, which a spring pulls back to nothing while
// damping slows them, wind pushes them along x and gravity down.
struct PhysicsConstraintData {
    // What animations may change, and what the setup pose holds.
    struct Settings {
        // How much of the bone's movement becomes an offset it then swings back from (0 to 1).
        float inertia = 1;
        // The spring's pull back to the animated pose.
        float strength = 100;
        // What is left of the speed after each 1/60 s (1 keeps it all).
        float damping = 1;
        // One over the mass: how much a force moves it.
        float massInverse = 1;
        float wind = 0;
        float gravity = 0;
        // 0 shows the animated pose, 1 the simulated one.
        float mix = 1;
    };
    // Which settings the keys of the timelines for every constraint at once set.
    struct Global {
        bool inertia = false;
        bool strength = false;
        bool damping = false;
        bool mass = false;
        bool wind = false;
        bool gravity = false;
        bool mix = false;
    };

    std::string name;
    int order = 0;
    int bone = 0;
    // How much each part of the transform takes the simulation, 0 to 1 (0 leaves it).
    float x = 0;
    float y = 0;
    float rotate = 0;
    float scaleX = 0;
    float shearX = 0;
    // The most movement per second that counts, so that a jump does not fling the bone.
    float limit = 5000;
    // Seconds per simulation step: the simulation runs at a fixed rate whatever the frame rate.
    float step = 1.f / 60;
    Settings setup;
    Global global;
    // Only active while a skin that lists it is shown.
    bool skinRequired = false;
};

} // namespace spine
