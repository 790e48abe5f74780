/*
 * Builds a sound's path, starts it when its setting is on and, for page sounds, the page is open,
 * and records the id for the mute methods. Settings are read at each start, so changing one does
 * not by itself affect what is already playing. Interface sounds pass through interfaceSoundPath,
 * whose list tells ClearSounds what to spare.
 */
#include "core/Sound.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "content/PageFiles.h"
#include "core/Language.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>

namespace {

using engine::AudioEngine;

AudioEngine* audio() {
    return AudioEngine::getInstance();
}

std::string pageSoundPath(const PageFiles& page, const std::string& file) {
    return page.path(ContentLayout::pageFolder(page.story(), page.page()) + "sounds/" + file);
}


} // namespace

void Sound::playMusicStory(const PageFiles& page, const std::string& file) {
    currentMusicPath_ = pageSoundPath(page, file);
    if (!settingIsOn(StoreKeys::MUSIC) || !page.isOpen()) return;
    // Streamed: page music is long, and decoding it whole would hold up the page.
    const int id = audio()->playStream(currentMusicPath_, true, MusicVolome);
    soundBackgroundIDS.push_back(id);
    // Config holds only the latest music id, while the list keeps all of them for muting.
    session_.config().backgroundMusicId = id;
}

void Sound::playEffectStory(const PageFiles& page, const std::string& file) {
    if (!settingIsOn(StoreKeys::SOUND) || !page.isOpen()) return;
    const int id = audio()->play2d(pageSoundPath(page, file), false, SoundEffectVolume);
    soundEffectIDS.push_back({file, id});
}

void Sound::playNarration(const PageFiles& page, const std::string& file) {
    if (!settingIsOn(StoreKeys::SOUND) || !page.isOpen()) return;
    // Streamed: narration runs for a page's length, and decoding it whole would hold up
    // the page and its memory.
    const int id = audio()->playStreamOnChannel(narrationPath(page, file), NarrationVolume);
    session_.config().narrationId = id;
    soundEffectIDS.push_back({file, id});
}

// Leaves Config's narrationId alone, unlike playNarration; the caller follows the stretch by the
// returned id.
int Sound::playNarrationSpan(const PageFiles& page, const std::string& file, double start, double end) {
    if (!settingIsOn(StoreKeys::SOUND) || !page.isOpen()) return AudioEngine::INVALID_AUDIO_ID;
    const int id = audio()->playSpan(narrationPath(page, file), start, end, NarrationVolume);
    soundEffectIDS.push_back({file, id});
    return id;
}

void Sound::playStageSoundEffect(const std::string& name) {
    if (!settingIsOn(StoreKeys::SOUND)) return;
    const std::string path = interfaceSoundPath(name + ".mp3");
    audio()->preload(path);
    // Finished sounds stay in the list, so a name can occur many times; every entry has to be
    // considered, not just the first. Entries are compared by bare name, without folder or ".mp3",
    // as they are stored below.
    const bool stillPlaying = std::ranges::any_of(soundEffectIDS, [&](const SoundEffect& effect) {
        return effect.fileName == name && audio()->getState(effect.audioId) == AudioEngine::AudioState::Playing;
    });
    if (stillPlaying) return;
    soundEffectIDS.push_back({name, audio()->play2d(path, false, SoundEffectVolume)});
}

void Sound::preloadSound(const PageFiles& page, const std::string& file) {
    if (page.isOpen()) audio()->preload(pageSoundPath(page, file));
}

void Sound::preloadSoundOfLoading(const std::string& file) {
    // The file name is used as given, extension included, whereas playStageSoundEffect adds ".mp3"
    // itself. Preloading is enough for ClearSounds to spare the sound.
    audio()->preload(interfaceSoundPath(file));
}

void Sound::MuteBackgound() {
    for (const int id : soundBackgroundIDS) audio()->setVolume(id, 0);
}

void Sound::UnMuteBackground() {
    for (const int id : soundBackgroundIDS) audio()->setVolume(id, MusicVolome);
}

void Sound::MuteEffect() {
    // Narration ids are in this list too, so muting effects also silences narration.
    for (const SoundEffect& effect : soundEffectIDS) audio()->setVolume(effect.audioId, 0);
}

void Sound::UnMuteEffect() {
    for (const SoundEffect& effect : soundEffectIDS) audio()->setVolume(effect.audioId, SoundEffectVolume);
}

void Sound::ClearSounds() {
    // The interface's own effects (a click on the button that turns the page, a gem)
    // play on and stay decoded across pages.
    std::vector<std::string> kept;
    // The list holds relative paths but the engine asks about full ones, so they are resolved once
    // here, before the predicate runs. Returning true keeps a sound.
    for (const std::string& file : interfaceSounds_) kept.push_back(engine::FileUtils::getInstance()->fullPathForFilename(file));
    audio()->stopAndUncacheAllExcept([&](const std::string& fullPath) { return std::ranges::find(kept, fullPath) != kept.end(); });
}

std::string Sound::interfaceSoundPath(const std::string& file) {
    std::string path = "sound/" + file;
    // Each path is stored once, so the list grows with the number of different sounds and not with
    // the number of plays.
    if (std::ranges::find(interfaceSounds_, path) == interfaceSounds_.end()) interfaceSounds_.push_back(path);
    return path;
}

std::string Sound::narrationPath(const PageFiles& page, const std::string& file) const {
    return page.path(ContentLayout::languageFolder(page.story(), session_.language().code()) + file);
}

bool Sound::settingIsOn(const char* key) const {
    // Only a stored 1 means on; any other number counts as off.
    return session_.store().getIntegerForKey(key) == 1;
}

bool Sound::isMout() const {
    return !settingIsOn(StoreKeys::SOUND);
}
