#pragma once

#include "content/StoryCatalogue.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>

class GameSession;

// One story in the quick-access browser: the story's picture with its download state
// drawn over it, as the story catalogue says it is. A story not ready is covered in
// grey with the download icon (story 7 before its release: the coming-soon label);
// while it downloads the cover sweeps away with the derived percentage; when it is
// ready the thumbnail is uncovered and takes touches again; when its download fails
// the full cover comes back and a tap tries again. It hears of its own story only.
class TumbnailStory : public engine::ui::ImageView {
public:
    // index 0 to 6 (the story is index + 1); storyCount its number of sub-stories.
    // Null when the picture cannot be loaded.
    static TumbnailStory* createWith(GameSession& session, const std::string& picture, int index,
                                     int storyCount);

    // Starts what the story lacks in the current language: the whole story, or its
    // language pack alone; nothing while a download of it is under way.
    void startDownload(int story, int count);
    // Brings the cover up to date with the catalogue.
    void setPercent();

    const std::string& getStoryName() const { return storyName_; }
    int getStoryNumber() const { return storyNumber_; }
    // The percentage the cover shows as done (the cover shows 100 minus it).
    float getShownPercentage() const { return shownPercentage_; }
    engine::ProgressTimer* getProgressCover() const { return cover_.get(); }
    engine::ui::ImageView* getDownloadIcon() const { return downloadIcon_.get(); }
    engine::ui::Text* getComingSoonLabel() const { return comingSoon_.get(); }

    static constexpr const char* COVER_NAME = "progressCover";
    static constexpr const char* ICON_NAME = "downloadIcon";
    static constexpr const char* COMING_SOON_NAME = "comingSoon";

private:
    explicit TumbnailStory(GameSession& session) : session_(session) {}
    bool initWith(const std::string& picture, int index, int storyCount);

    GameSession& session_;
    StoryCatalogue::Subscription subscription_;
    std::string storyName_;
    int storyNumber_ = 0;
    int storyCount_ = 0;
    float shownPercentage_ = 0;
    engine::RefPtr<engine::ProgressTimer> cover_;
    engine::RefPtr<engine::ui::ImageView> downloadIcon_;
    engine::RefPtr<engine::ui::Text> comingSoon_;
};
