/*
 * Turns a story's state and byte counts into the percentage a progress bar shows, giving each
 * archive kind its own stretch.
 */
#include "content/StoryAvailability.h"

int StoryAvailability::percent() const {
    switch (state) {
    case StoryState::Absent:
    case StoryState::Failed:
    case StoryState::Queued:
        return 0;
    case StoryState::Ready:
        return 100;
    case StoryState::Unpacking:
        return languageOnly ? 90 : 95;
    case StoryState::Fetching:
    case StoryState::Verifying:
        break;
    }
    // Single precision and truncated, as the bar has always been computed.
    const float done = state == StoryState::Verifying || expected <= 0
                           ? (state == StoryState::Verifying ? 1.0f : 0.0f)
                           : static_cast<float>(received) / static_cast<float>(expected);
    if (languageOnly) return static_cast<int>(done * 90);
    switch (kind) {
    case Archive::Package:
        return static_cast<int>(done * 30 + 10);
    case Archive::Resources: {
        // Guards the divisions below. With 4 sub-stories, half of the third gives 5 + 40 + 20 =
        // 65.
        const int count = subStories > 0 ? subStories : 1;
        return static_cast<int>(done * static_cast<float>(40 / count) + 40 +
                                static_cast<float>((subStory - 1) * 40 / count));
    }
    case Archive::Language:
        return static_cast<int>(done * 15 + 80);
    }
    return 0;
}
