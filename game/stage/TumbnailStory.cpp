/*
 * Lays a radial cover and one mark over a story's picture while the story is not ready in the
 * current language, and keeps them in step with the catalogue. The check in initWith decides
 * whether there is an overlay and a subscription at all. From then on setPercent reads the state
 * afresh from the catalogue, so the observer passes no progress along. startDownload only asks for
 * the fetch; what comes of it returns through the subscription.
 */
#include "stage/TumbnailStory.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "core/Language.h"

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
    return engine::createAutoreleased(new TumbnailStory(session), &TumbnailStory::initWith, picture, index,
                                      storyCount);
}

bool TumbnailStory::initWith(const std::string& picture, int index, int storyCount) {
    // The picture's file name without its folder and its ".png": "story3" for story 3.
    const std::size_t slash = picture.find_last_of('/');
    const std::string file = slash == std::string::npos ? picture : picture.substr(slash + 1);
    // Four characters are cut whatever they are; a name of four or fewer stays whole.
    storyName_ = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    storyNumber_ = index + 1;
    storyCount_ = storyCount;

    if (!engine::ui::ImageView::init(picture)) return false;

    session_.catalogue().know(storyNumber_, storyCount_);
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    // A story that is ready gets no overlay and no subscription, and its shownPercentage_ stays 0.
    if (!session_.catalogue().isReady(storyNumber_, session_.language().code())) {
        // Index 6 is story 7. With nothing stored under its release key the default, false, keeps
        // it unreleased.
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
        subscription_ = session_.catalogue().observe([this](int story) {
            if (story == storyNumber_) setPercent();
        });
        // The observer reports only what comes later, so a download already under way is drawn
        // here.
        setPercent();
    }
    return true;
}

void TumbnailStory::startDownload(int story, int count) {
    // The observer compares with storyNumber_, so the thumbnail follows this story from now on.
    storyNumber_ = story;
    session_.catalogue().know(story, count);
    const std::string language = session_.language().code();
    if (session_.catalogue().availability(story, language).isOffered()) session_.catalogue().fetch(story, language);
}

void TumbnailStory::setPercent() {
    const StoryAvailability now = session_.catalogue().availability(storyNumber_, session_.language().code());
    if (now.state == StoryState::Ready) {
        shownPercentage_ = 100;
        if (cover_) cover_->setVisible(false);
        if (downloadIcon_) downloadIcon_->setVisible(false);
        setTouchEnabled(true);
        // Ready is the last state followed: no later change in the catalogue reaches this
        // thumbnail.
        subscription_ = {};
        return;
    }
    if (now.isOffered()) {
        // Offered again: the full cover, and a tap tries again.
        shownPercentage_ = 0;
        if (cover_) cover_->setPercentage(100);
        if (now.state == StoryState::Failed) setTouchEnabled(true);
        return;
    }
    setTouchEnabled(false);
    // The cover never grows back while the download goes on.
    const float percent = static_cast<float>(now.percent());
    // With 40 shown, a report of 30 is dropped; 55 is taken and leaves 45 of the cover.
    if (percent < shownPercentage_) return;
    shownPercentage_ = percent;
    if (cover_) cover_->setPercentage(100 - percent);
}
