#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class ParticleSystem;
}

// The sparkle around a gem: a flower emitter turned into a soft white twinkle.
class Particle {
public:
    static engine::ParticleSystem* newParticle(const engine::Vec2& position);
};
