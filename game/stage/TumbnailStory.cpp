#include "stage/TumbnailStory.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "content/DownloadManager.h"
#include "core/Language.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* COVER_PICTURE = "disable_2.png";
constexpr const char* DOWNLOAD_PICTURE = "download.png";
constexpr const char* COMING_SOON_FONT = "fonts/IRAN Sans.ttf";
constexpr float COMING_SOON_SIZE = 20;
constexpr int GATED_INDEX = 6;
constexpr int OVERLAY_Z_ORDER = 1;

} // namespace

TumbnailStory* TumbnailStory::createWith(GameSession& session, const std::string& picture, int index,
                                         int storyCount) {
    return engine::createAutoreleased(new TumbnailStory(session), &TumbnailStory::initWith, picture, index, storyCount);
}

bool TumbnailStory::initWith(const std::string& picture, int index, int storyCount) {
    // The picture's file name without its folder and its ".png": "story3" for story 3.
    const std::size_t slash = picture.find_last_of('/');
    const std::string file = slash == std::string::npos ? picture : picture.substr(slash + 1);
    storyName_ = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    storyNumber_ = index + 1;
    storyCount_ = storyCount;

    if (!engine::ui::ImageView::init(picture)) return false;

    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    if (!isPresent()) {
        // A fresh thumbnail offers a failed download again. A story still arriving keeps
        // its percentage, so that a tap cannot fetch the same archive twice at once.
        DownloadManager* downloads = &session_.downloads();
        const int percent = downloads->getStoryDownloadpersent(storyNumber_);
        const bool arriving = percent > 0 && percent < 100 && engine::network::transfersInFlight() > 0;
        if (!arriving) downloads->setStoryDownloadpersent(storyNumber_, 0);
        const bool released = index != GATED_INDEX ||
                              session_.store().getBoolForKey(StoreKeys::storyRelease(7), false);
        // Only a thumbnail whose story is missing carries the cover and one mark.
        if (engine::Sprite* coverPicture = engine::Sprite::create(Config::uiImage(COVER_PICTURE))) {
            cover_ = engine::ProgressTimer::create(coverPicture);
        }
        if (released) {
            downloadIcon_ = engine::ui::ImageView::create(Config::uiImage(DOWNLOAD_PICTURE));
        } else {
            comingSoon_ = engine::ui::Text::create(session_.language().ui_getTranslate("coming_soon"),
                                                   COMING_SOON_FONT, COMING_SOON_SIZE);
        }
        if (cover_) {
            cover_->setType(engine::ProgressTimer::Type::RADIAL);
            cover_->setPercentage(100);
            cover_->setName(COVER_NAME);
            cover_->setPosition(centre);
            addChild(cover_.get(), OVERLAY_Z_ORDER);
        }
        engine::Node* mark = released ? static_cast<engine::Node*>(downloadIcon_.get()) : comingSoon_.get();
        if (mark) {
            mark->setName(released ? ICON_NAME : COMING_SOON_NAME);
            mark->setPosition(centre);
            addChild(mark, OVERLAY_Z_ORDER);
        }
    }
    scheduleUpdate();
    return true;
}

bool TumbnailStory::isPresent() const {
    const std::string language = ContentLayout::currentLanguage();
    return (ContentLayout::isStoryPresent(storyNumber_) && ContentLayout::isLanguagePresent(storyNumber_, language)) ||
           ContentLayout::areArchivesWaiting(storyNumber_, storyCount_, language);
}

void TumbnailStory::startDownload(int story, int count) {
    storyNumber_ = story;
    DownloadManager* downloads = &session_.downloads();
    if (downloads->getStoryDownloadpersent(story) == 0) {
        if (ContentLayout::isLanguagePresent(story, ContentLayout::currentLanguage())) {
            downloads->DownloadStory(story, count);
        } else if (ContentLayout::isStoryPresent(story)) {
            downloads->justDownloadLanguage(story, count);
        } else {
            downloads->DownloadStory(story, count);
        }
    }
    scheduleUpdate();
}

void TumbnailStory::update(float) {
    currentPercentage_ = static_cast<float>(session_.downloads().getStoryDownloadpersent(storyNumber_));
    setPercent();
}

void TumbnailStory::setPercent() {
    // The cover never grows back while the browser is open.
    if (currentPercentage_ < shownPercentage_) return;
    shownPercentage_ = currentPercentage_;
    if (cover_) cover_->setPercentage(100 - currentPercentage_);
    if (currentPercentage_ >= 100) {
        if (cover_) cover_->setVisible(false);
        if (downloadIcon_) downloadIcon_->setVisible(false);
        setTouchEnabled(true);
        unscheduleUpdate();
    }
}
