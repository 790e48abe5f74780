#pragma once

#include "engine/platform/AudioEngine.h"

#include <string>

// One effect or narration that Sound started: the file name as the caller gave it,
// without its folder, and the audio id it plays under.
struct SoundEffect {
    std::string fileName;
    int audioId = engine::AudioEngine::INVALID_AUDIO_ID;
};
