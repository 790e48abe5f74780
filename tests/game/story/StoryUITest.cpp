/*
 * Exercises the overlay over a story page: its buttons, the menu that folds out, the ways out of a
 * page, the sound switches and the page dots. Most tests choose a language, open a page, wait
 * until touches are taken and then tap buttons found by their picture. The direction is read back
 * from the key store and decides the expected sides and order. Sound and music start switched off,
 * which decides the pictures the menu shows, so a test that needs them playing must turn them on
 * before it opens a page.
 */
#include "game/story/StoryPlayerTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/StoryCatalogue.h"
#include "core/Sound.h"
#include "rewards/QuestionLayer.h"
#include "stage/StageScene.h"
#include "story/AnimationLayer.h"
#include "story/DescriptionLayer.h"
#include "story/StoryScene.h"
#include "story/StoryUI.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

class StoryUITest : public testing_support::StoryPlayerTest {
protected:
    // Sound and music off unless a test turns them on: their fold-outs show the muted
    // pictures.
    void SetUp() override {
        StoryPlayerTest::SetUp();
        KeyValueStore::getInstance()->setIntegerForKey("Sound", 0);
        KeyValueStore::getInstance()->setIntegerForKey("Music", 0);
    }

    // The overlay alone over an empty scene.
    StoryUI* buildOverlay(int pageCount, int page) {
        // The story is fixed at 9, and the page count comes before the page, the other way round
        // from openPage. No page lies underneath, so page counts that the fixture's story does not
        // have can be tried as well.
        Scene* scene = runScene(Scene::create());
        StoryUI* built = StoryUI::initStory(session(), pageCount, 9, page);
        scene->addChild(built, StoryUI::Z_ORDER);
        frames(1);
        return built;
    }
    // Past the panel's slide-in, when touches are taken again.
    void waitForPanel() { wait(0.6f); }
    // Needs a folded menu, since it looks for "_menu.png", and a page that takes touches again, so
    // waitForPanel comes first. The half second lets the buttons settle.
    void unfoldMenu() {
        tapButton("_menu.png");
        wait(0.5f);
    }
};

// Call it after useLanguage: the answer is whatever direction is stored at that moment, and left
// to right if none is.
bool rightToLeft() {
    return KeyValueStore::getInstance()->getBoolForKey("isRTL", false);
}

TEST_F(StoryUITest, ButtonsFollowTheDirectionAndTheOverlayLiesOverThePage) {
    for (const char* language : {"fa", "en"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        openPage(9, 1, 3);
        const bool rtl = rightToLeft();

        StoryUI* ui = overlay();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->getParent(), runningScene());
        EXPECT_EQ(ui->getTag(), 55);
        EXPECT_EQ(ui->getLocalZOrder(), 100);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->getParent(), ui);
        EXPECT_EQ(panel()->getLocalZOrder(), 25);

        const ui::Button* menu = button("_menu.png");
        const ui::Button* description = button("disciptionstory.png");
        const ui::Button* left = button("nextPage.png");
        const ui::Button* right = button("prevPage.png");
        ASSERT_TRUE(menu && description && left && right);
        const Size m = menu->getContentSize();
        const Size d = description->getContentSize();
        // The menu and the description button stand in opposite top corners and change places with
        // the direction. Each lies a full picture width in from its side of the 1280 by 720
        // screen: a menu 90 wide is at x 90 right to left and at x 1190 left to right.
        EXPECT_EQ(menu->getPosition(), Vec2(rtl ? m.width : 1280 - m.width, 720 - m.height));
        EXPECT_EQ(description->getPosition(), Vec2(rtl ? 1280 - d.width : d.width, 720 - d.height));
        // The arrows keep their sides and pictures in both directions; what changes is where they
        // lead, which the test of the ways out covers.
        EXPECT_EQ(left->getPosition(), Vec2(left->getContentSize().width / 2, 360));
        EXPECT_EQ(right->getPosition(), Vec2(1280 - right->getContentSize().width / 2, 360));
        // Folded, the three buttons exist already but lie fully transparent on the menu button.
        // The mute pictures are expected because SetUp stored 0 for both switches.
        for (const char* foldOut : {"btn_home.png", "btn_sound_mute.png", "btn_music_mute.png"}) {
            const ui::Button* hidden = button(foldOut);
            ASSERT_NE(hidden, nullptr) << foldOut;
            EXPECT_EQ(hidden->getPosition(), menu->getPosition()) << foldOut;
            EXPECT_EQ(hidden->getOpacity(), 0) << foldOut;
        }
    }
}

TEST_F(StoryUITest, TheMenuFoldsOutTowardsThePageAndBackIn) {
    for (const char* language : {"fa", "en"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        openPage(9, 1, 3);
        waitForPanel();
        const Vec2 menu = button("_menu.png")->getPosition();
        // The menu stands on the left when the direction is right to left, so its buttons move to
        // the right there, and to the left otherwise.
        const float outwards = rightToLeft() ? 1.f : -1.f;
        struct Settled {
            const char* picture;
            float distance;  // the travel less the overshoot it settles back from
        };
        // The home button travels farthest and the music button least, 100 apart. With the menu at
        // x 1190 in English, they settle at 890, 990 and 1090.
        const Settled unfolded[] = {{"btn_home.png", 300}, {"btn_sound_mute.png", 200}, {"btn_music_mute.png", 100}};

        unfoldMenu();
        // The picture's name tells the state: "_menu.png" is folded and "menu.png" unfolded. The
        // search wants a slash before the name, so looking for "menu.png" does not find
        // "_menu.png".
        EXPECT_NE(button("menu.png"), nullptr);
        for (const auto& [picture, distance] : unfolded) {
            const ui::Button* shown = button(picture);
            EXPECT_NEAR(shown->getPositionX(), menu.x + outwards * distance, 1e-3) << picture;
            EXPECT_EQ(shown->getPositionY(), menu.y) << picture;
            EXPECT_EQ(shown->getOpacity(), 255) << picture;
        }

        tapButton("menu.png");
        wait(0.5f);
        EXPECT_NE(button("_menu.png"), nullptr);
        for (const auto& [picture, distance] : unfolded) {
            const ui::Button* folded = button(picture);
            // Folding in brings the buttons back to the menu's place and to full transparency, so
            // the next unfolding starts where the first did.
            EXPECT_NEAR(folded->getPositionX(), menu.x, 1e-3) << picture;
            EXPECT_EQ(folded->getOpacity(), 0) << picture;
        }
    }
}

// The arrows are named by their side of the screen and not by the reading direction: the left one
// has the picture "nextPage.png" and the right one "prevPage.png" in both languages.
enum class Way { LeftArrow, RightArrow, BackKey, HomeButton };

// One way out of one page and where it must end. An empty handed means that the map gets no
// question.
struct TurnCase {
    const char* name;
    const char* language;  // "fa" right to left, "en" left to right
    int story;
    int page;
    int pageCount;
    Way way;
    int leadsTo;           // a page of the same story; 0 for the stage map
    const char* handed;    // the question the stage map is handed
};

TEST_F(StoryUITest, EachWayLeadsToItsPageOrBackToTheStageMapThroughAFadeThroughWhite) {
    // The same arrow is tried in both directions: from page 2 the left one leads to 3 in "fa" and
    // to 1 in "en". The rows for story 8 have a single page, so forward and back both end on the
    // map, and the question alone tells them apart.
    const TurnCase cases[] = {
        {"right to left, the left arrow goes forward", "fa", 9, 2, 3, Way::LeftArrow, 3, ""},
        {"right to left, the right arrow goes back", "fa", 9, 2, 3, Way::RightArrow, 1, ""},
        {"left to right, the left arrow goes back", "en", 9, 2, 3, Way::LeftArrow, 1, ""},
        {"left to right, the right arrow goes forward", "en", 9, 2, 3, Way::RightArrow, 3, ""},
        {"the back key on page 3 opens page 2", "fa", 9, 3, 3, Way::BackKey, 2, ""},
        {"the back key on page 1 returns to the map", "fa", 9, 1, 3, Way::BackKey, 0, ""},
        {"one page, right to left, forward hands over the question", "fa", 8, 1, 1, Way::LeftArrow, 0, "q8_end"},
        {"one page, right to left, back hands over none", "fa", 8, 1, 1, Way::RightArrow, 0, ""},
        {"one page, left to right, forward hands over the question", "en", 8, 1, 1, Way::RightArrow, 0, "q8_end"},
        {"one page, left to right, back hands over none", "en", 8, 1, 1, Way::LeftArrow, 0, ""},
        {"the home button hands over none", "fa", 8, 1, 1, Way::HomeButton, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useLanguage(c.language);
        // The rows share one session, and a row that ends on the map sets this flag, so each row
        // clears it before opening its page. The mark of the question below is cleared for the
        // same reason.
        session().config().returnedFromStory = false;
        // The stage map marks a question it is handed as asked, and asks it.
        session().store().setBoolForKey("q8_end", false);
        // A copy taken before the page opens, to compare with once the map is shown.
        const std::vector<std::string> searchPaths = FileUtils::getInstance()->getSearchPaths();
        openPage(c.story, c.page, c.pageCount);
        waitForPanel();

        switch (c.way) {
        case Way::LeftArrow: tapButton("nextPage.png"); break;
        case Way::RightArrow: tapButton("prevPage.png"); break;
        case Way::BackKey: keyBack(); break;
        case Way::HomeButton:
            // The home button lies transparent under the folded menu, so the menu has to be
            // unfolded first.
            unfoldMenu();
            tapButton("btn_home.png");
            break;
        }
        // After one frame the transition itself is the running scene. The 1.1 seconds that follow
        // outlast it, so that the page or the map stands alone when it is looked at.
        frames(1);
        EXPECT_NE(dynamic_cast<TransitionFade*>(runningScene()), nullptr);
        wait(1.1f);

        ASSERT_EQ(dynamic_cast<TransitionFade*>(runningScene()), nullptr);
        if (c.leadsTo > 0) {
            const StoryScene* shown = findFirst<StoryScene>();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown, findFirst<StoryScene>());
            EXPECT_EQ(shown->story, c.story);
            EXPECT_EQ(shown->page, c.leadsTo);
            // Turning to another page is not a return to the map and asks nothing, so both marks
            // keep the values set at the start of the row.
            EXPECT_FALSE(session().config().returnedFromStory);
            EXPECT_FALSE(session().store().getBoolForKey("q8_end", false));
        } else {
            EXPECT_NE(findFirst<StageScene>(), nullptr);
            EXPECT_TRUE(session().config().returnedFromStory);
            // Neither the pages nor the map touch the search paths.
            EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), searchPaths);
            // A question handed over shows twice: it is marked in the store and its layer is open.
            // For the other rows both must be absent.
            const bool handed = std::string(c.handed) == "q8_end";
            EXPECT_EQ(session().store().getBoolForKey("q8_end", false), handed);
            EXPECT_EQ(findFirst<QuestionLayer>() != nullptr, handed);
        }
    }
}

TEST_F(StoryUITest, TheDescriptionButtonDoesNothingWhileThePageSlidesBack) {
    openPage(9, 1, 3);
    waitForPanel();
    // Closes the panel that opened with the page, and the second's wait lets the page come to
    // rest, so the slide under test starts from a known state.
    tap(clearPoint());
    wait(1);
    ASSERT_EQ(panel(), nullptr);

    AnimationLayer* page = findFirst<AnimationLayer>();
    page->hideDescription();
    // Without this the missing panel below would prove nothing, as the tap has to fall within the
    // slide.
    ASSERT_FALSE(page->descriptionReady);
    tapButton("disciptionstory.png");
    frames(1);
    EXPECT_EQ(panel(), nullptr);

    // The same tap on the same button opens the panel once the page is ready, which shows that the
    // first one failed because of the slide and not because it missed.
    wait(0.6f);
    ASSERT_TRUE(page->descriptionReady);
    tapButton("disciptionstory.png");
    frames(1);
    EXPECT_NE(panel(), nullptr);
}

// What differs between the two switches. The last three are plain function pointers, which the
// lambdas in the table convert to because they capture nothing.
struct SwitchCase {
    const char* key;
    const char* onPicture;
    const char* offPicture;
    int (*playing)(GameSession&);          // the id of the sound already playing
    void (*playAgain)(GameSession&);       // a later sound of the same kind
    std::size_t (*started)(GameSession&);  // how many of that kind were started
};

TEST_F(StoryUITest, SwitchingOffStoresItMutesWhatPlaysAndKeepsLaterSoundsFromPlaying) {
    const SwitchCase cases[] = {
        {"Sound", "btn_sound.png", "btn_sound_mute.png", [](GameSession& s) { return s.config().narrationId; },
         [](GameSession& s) { s.sound().playNarration(s.catalogue().open(8, 1, "fa"), "narration.mp3"); },
         [](GameSession& s) { return s.sound().soundEffectIDS.size(); }},
        {"Music", "btn_music.png", "btn_music_mute.png", [](GameSession& s) { return s.config().backgroundMusicId; },
         [](GameSession& s) { s.sound().playMusicStory(s.catalogue().open(8, 1, "fa"), "back.mp3"); },
         [](GameSession& s) { return s.sound().soundBackgroundIDS.size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto* store = KeyValueStore::getInstance();
        // Overrides the zeros from SetUp. Both must be on before the page opens, or there would be
        // no playing sound to switch off.
        store->setIntegerForKey("Sound", 1);
        store->setIntegerForKey("Music", 1);
        openPage(8, 1, 1);
        auto* audio = AudioEngine::getInstance();
        const int id = c.playing(session());
        ASSERT_EQ(audio->getState(id), AudioEngine::AudioState::Playing);
        waitForPanel();
        unfoldMenu();

        tapButton(c.onPicture);
        EXPECT_EQ(store->getIntegerForKey(c.key, -1), 0);
        EXPECT_NE(button(c.offPicture), nullptr);
        EXPECT_EQ(audio->getState(id), AudioEngine::AudioState::Playing);
        // The sound is muted and not stopped: it keeps its id and its playing state. That is why
        // switching on again, further down, can bring back the same id at volume 1.
        EXPECT_EQ(audio->getVolume(id), 0);
        // The count is taken after switching off, so an unchanged number shows that the later
        // sound was not started at all, rather than started silently.
        const std::size_t started = c.started(session());
        c.playAgain(session());
        EXPECT_EQ(c.started(session()), started);

        tapButton(c.offPicture);
        EXPECT_EQ(store->getIntegerForKey(c.key, -1), 1);
        EXPECT_NE(button(c.onPicture), nullptr);
        EXPECT_EQ(audio->getVolume(id), 1);
        // The next row opens the same page and looks up its own id, so this row's sounds are
        // cleared first.
        session().sound().ClearSounds();
    }
}

// The overlay's page count and current page, with the language that decides from which side the
// dots are counted.
struct DotsCase {
    const char* language;
    int pageCount;
    int page;
};

TEST_F(StoryUITest, ThePageDotsAreCentredWithTheCurrentOneInReadingOrder) {
    const DotsCase cases[] = {{"fa", 3, 1}, {"fa", 3, 3}, {"fa", 4, 2}, {"en", 3, 1}, {"en", 4, 2}, {"en", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " page " + std::to_string(c.page) + " of " +
                     std::to_string(c.pageCount));
        useLanguage(c.language);
        StoryUI* ui = buildOverlay(c.pageCount, c.page);
        std::vector<const Sprite*> dots;
        for (const Node* child : ui->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child);
            // The slash keeps the two pictures apart: "curstory.png" also ends in "story.png" but
            // not in "/story.png".
            if (sprite && (sprite->getTextureFile().ends_with("/story.png") ||
                           sprite->getTextureFile().ends_with("/curstory.png"))) {
                dots.push_back(sprite);
            }
        }
        // Has to hold before the first and last dot are read below, and it rules out a missing or
        // an extra dot.
        ASSERT_EQ(dots.size(), static_cast<std::size_t>(c.pageCount));
        // Sorted by the left edge, so that index 0 is the leftmost dot whatever order the children
        // have.
        std::ranges::sort(dots, {}, [](const Sprite* dot) { return dot->getBoundingBox().getMinX(); });

        // In reading order: from the left, or from the right when right to left.
        const float descriptionHeight = button("disciptionstory.png")->getContentSize().height;
        // Counted from the left, starting at 0. Page 1 of 3 is index 2 in "fa" and index 0 in
        // "en"; page 2 of 4 is index 2 in "fa" and index 1 in "en".
        const std::size_t current = rightToLeft() ? c.pageCount - c.page : c.page - 1;
        float widths = 0;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const bool isCurrent = dots[i]->getTextureFile().ends_with("/curstory.png");
            EXPECT_EQ(isCurrent, i == current) << "dot " << i;
            widths += dots[i]->getContentSize().width;
            EXPECT_EQ(dots[i]->getPositionY(), descriptionHeight - 50);
            if (i > 0) {
                // Measured from edge to edge and not between centres, because the current dot's
                // picture may differ in width from the others.
                EXPECT_NEAR(dots[i]->getBoundingBox().getMinX() - dots[i - 1]->getBoundingBox().getMaxX(), 5, 1e-3);
            }
        }
        const float left = dots.front()->getBoundingBox().getMinX();
        const float right = dots.back()->getBoundingBox().getMaxX();
        // The row is as wide as its dots and the gaps of 5 between them: three dots 20 wide take
        // 60 + 10 = 70 and reach from 605 to 675 around the middle of the screen, 640. A single
        // dot has no gap.
        EXPECT_NEAR(right - left, widths + 5.f * static_cast<float>(c.pageCount - 1), 1e-3);
        EXPECT_NEAR((left + right) / 2, 640, 1e-3);
    }
}

} // namespace
