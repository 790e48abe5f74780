/*
 * Builds a short-lived white burst from the engine's ready-made flower emitter by overriding its
 * direction, life, colours and radii, then hands it back unattached, so the caller must add it to
 * a scene.
 */
#include "story/Particle.h"

#include "app/Config.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

engine::ParticleSystem* Particle::newParticle(const engine::Vec2& position) {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::createFlower();
    if (!sparkle) return nullptr;
    sparkle->setPosition(position);
    // An angle of 90 with a variance of 90 spans 0 to 180 degrees.
    sparkle->setAngle(90);
    sparkle->setAngleVar(90);
    sparkle->setSpeed(0.5f);
    sparkle->setTotalParticles(70);
    sparkle->setLife(0.5f);
    sparkle->setStartColor({1, 1, 1, 1});
    sparkle->setStartColorVar({0, 0, 0, 1});
    sparkle->setEndColor({1, 1, 1, 1});
    sparkle->setEndColorVar({0, 0, 0, 1});
    sparkle->setEmitterMode(engine::ParticleSystem::Mode::Radius);
    sparkle->setStartRadius(0);
    sparkle->setEndRadius(50);
    sparkle->setEndSize(5);
    sparkle->setTexture(
        engine::TextureCache::getInstance()->addImage(Config::uiImage("particel.png")));
    return sparkle;
}
