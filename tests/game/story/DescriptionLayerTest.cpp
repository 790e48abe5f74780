/*
 * Opens story pages with a text panel over them and checks how the panel slides in and out, where
 * its parts stand for each reading direction, and how it holds input. Input is off while the panel
 * slides in; after that a tap on a clear point sends it away, provided the page's descriptionReady
 * is set. The page drops that flag as soon as the closing starts, so the tests read it to learn
 * whether a tap was taken. The title test instead puts a panel alone into a scene, so that it can
 * go through seven stories in three languages.
 */
#include "game/story/StoryPlayerTest.h"

#include "app/GameSession.h"
#include "core/Language.h"
#include "story/AnimationLayer.h"
#include "story/DescriptionLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

class DescriptionLayerTest : public testing_support::StoryPlayerTest {
protected:
    // Asks the director's event dispatcher, so it tells whether input is on for the running game
    // and not just for the panel.
    static bool dispatching() { return Director::getInstance()->getEventDispatcher()->isEnabled(); }

    // The picture is matched by the end of its path, so the resource folder in front of it does
    // not matter. Null when no such sprite is in the scene.
    const Sprite* background() const {
        return dynamic_cast<const Sprite*>(findMatching([](const Node* node) {
            const auto* sprite = dynamic_cast<const Sprite*>(node);
            return sprite && sprite->getTextureFile().ends_with("/backgrounDis.png");
        }));
    }
    // Looks among the panel's direct children and takes the first colour layer.
    const LayerColor* dimming() const {
        for (const Node* child : panel()->getChildren()) {
            if (const auto* layer = dynamic_cast<const LayerColor*>(child)) return layer;
        }
        return nullptr;
    }
    // The label of the page's text and the view it scrolls in.
    const Label* pageText(int page) {
        // Loads the text the same way and looks for a label with exactly that string, so the
        // result is null unless this page's text is on screen.
        const std::string text = DescriptionLayer::loadDescription(session().language(), 9, page);
        return dynamic_cast<const Label*>(findMatching([&](const Node* node) {
            const auto* label = dynamic_cast<const Label*>(node);
            return label && label->getString() == text;
        }));
    }
};

TEST_F(DescriptionLayerTest, ThePanelSlidesInFromTheReadersSideAndOutAgainWhenTapped) {
    struct SideCase {
        const char* language;
        float start, rest, nudge, gone;  // the panel's x at each stage, and the nudge before it goes
        float backgroundScaleX;
        TextHAlignment alignment;          // lines begin on the reader's side
    };
    const float b = 560;  // the width of the demo picture
    // With b = 560 the Persian panel goes from 0 to -500, is nudged to -550 and leaves for 545.
    // The English one goes from -1840 to -1340, is nudged to -1290 and returns to -1840.
    const SideCase cases[] = {
        {"fa", 0, 60 - b, -50, 545, 1, TextHAlignment::Right},
        {"en", -1280 - b, -1280 - 60, 50, -1280 - b, -1, TextHAlignment::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        openPage(9, 1, 3);
        DescriptionLayer* shown = panel();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(background(), nullptr);
        // The places in the table are worked out from this width, so a picture of another size has
        // to stop the test here.
        ASSERT_EQ(background()->getContentSize().width, b);
        EXPECT_EQ(shown->getPositionX(), c.start);
        EXPECT_EQ(background()->getScaleX(), c.backgroundScaleX);
        EXPECT_FALSE(dispatching());

        wait(0.6f);
        EXPECT_NEAR(shown->getPositionX(), c.rest, 1e-3);
        EXPECT_TRUE(dispatching());
        EXPECT_EQ(dimming()->getOpacity(), 50);
        const Node* view = findFirst<ui::ScrollView>();
        ASSERT_NE(view, nullptr);
        EXPECT_NEAR(centreOf(view).y - centreOf(background()).y, -55, 1e-3);
        // The text's box, in the world, clears both page arrows.
        const Rect box = view->getBoundingBox();
        // The box is given in the parent's space, so its corners are converted through the parent
        // and not through the view itself.
        const Vec2 low = view->getParent()->convertToWorldSpace(box.origin);
        const Vec2 high = view->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
        for (const char* arrow : {"nextPage.png", "prevPage.png"}) {
            const ui::Button* found = button(arrow);
            ASSERT_NE(found, nullptr);
            const Rect arrowBox = found->getBoundingBox();
            // The text must end to the left of the arrow or begin to its right; heights are not
            // compared.
            EXPECT_TRUE(high.x <= arrowBox.getMinX() || low.x >= arrowBox.getMaxX())
                << arrow << " at " << arrowBox.getMinX() << ".." << arrowBox.getMaxX() << ", text at " << low.x
                << ".." << high.x;
        }
        const auto* text = dynamic_cast<const Label*>(findByName(DescriptionLayer::TEXT_NAME));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getHorizontalAlignment(), c.alignment);

        // Fetched while the panel is still open, because the page outlives it and is read again at
        // the end.
        AnimationLayer* page = findFirst<AnimationLayer>();
        tap(clearPoint());
        EXPECT_FALSE(page->descriptionReady) << "the page did not start sliding back";
        // Counted from the tap: the nudge is done at 0.2 s, the dimming is gone at 0.35 s, the
        // move away runs from 0.2 s to 0.8 s, and at 0.85 s the panel has been removed.
        wait(0.2f);
        EXPECT_NEAR(shown->getPositionX(), c.rest + c.nudge, 1e-3);
        wait(0.15f);
        EXPECT_EQ(dimming()->getOpacity(), 0);
        wait(0.4f);
        // 0.55 s into its 0.6 s move away.
        const float travel = c.gone - (c.rest + c.nudge);
        // The panel is close to its goal but not there yet, so a tenth of the way is allowed:
        // 109.5 of 1095 in Persian, 55 of 550 in English.
        EXPECT_NEAR(shown->getPositionX(), c.gone, std::abs(travel) / 10);
        wait(0.1f);
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(page->getPositionX(), 0);
    }
}

// Every story's title, in each language, stands whole on one line of the paper above
// the ornament line under it: a long one shrinks rather than wrapping onto the line.
TEST_F(DescriptionLayerTest, EachStoryTitleStandsWholeOnOneLineAboveTheOrnamentLine) {
    // The band's foot and the paper's top edge in the picture's space (y up): the
    // ornament's diamond reaches up to 563.
    constexpr float ORNAMENT_TOP = 563;
    constexpr float PAPER_TOP = 700;
    for (const char* language : {"fa", "ar", "en"}) {
        useLanguage(language);
        for (int story = 1; story <= 7; ++story) {
            SCOPED_TRACE(std::string(language) + " story " + std::to_string(story));
            session().language().setPage(story, 1);
            Scene* scene = Scene::create();
            scene->addChild(DescriptionLayer::createWith(session(), story, 1, nullptr));
            runScene(scene);
            frames(1);
            const std::string text = session().language().getStoryDescriptionTitle(story);
            ASSERT_FALSE(text.empty());
            const auto* title = dynamic_cast<const Label*>(findMatching([&](const Node* node) {
                const auto* label = dynamic_cast<const Label*>(node);
                return label && label->getString() == text;
            }));
            ASSERT_NE(title, nullptr);
            // getString gives the text that was set and getShownText what is displayed, so equal
            // strings mean that nothing was cut off to make it fit.
            EXPECT_EQ(title->getShownText(), text) << "the title is whole";
            const std::vector<Rect> glyphs = title->getBoxesOf(0, text.size());
            ASSERT_FALSE(glyphs.empty());
            std::set<float> lines;
            for (const Rect& box : glyphs) {
                // Glyphs on one line share a rounded y and fall together in the set, so its size
                // is the number of lines. Rounding keeps tiny fractions from counting as a second
                // line.
                lines.insert(std::round(box.origin.y));
                // Into the picture's own space, which is mirrored left to right in English.
                const Vec2 low = background()->convertToNodeSpace(title->convertToWorldSpace(box.origin));
                const Vec2 high = background()->convertToNodeSpace(
                    title->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height)));
                // Mirroring can swap the two corners, so the smaller and the larger value are
                // picked afresh before comparing with the edges of the band.
                EXPECT_GE(std::min(low.y, high.y), ORNAMENT_TOP);
                EXPECT_LE(std::max(low.y, high.y), PAPER_TOP);
                EXPECT_GE(std::min(low.x, high.x), 57);
                EXPECT_LE(std::max(low.x, high.x), 482);
            }
            EXPECT_EQ(lines.size(), 1u) << "one line";
        }
    }
}

TEST_F(DescriptionLayerTest, NothingReactsUntilThePanelHasSlidIn) {
    struct EarlyCase {
        float after;
        bool takesTaps;
    };
    // The slide ends between 0.45 s and 0.55 s; the cases stand close on both sides of that
    // moment.
    for (const EarlyCase c : {EarlyCase{0.1f, false}, EarlyCase{0.45f, false}, EarlyCase{0.55f, true}}) {
        SCOPED_TRACE(c.after);
        openPage(9, 1, 3);
        wait(c.after);
        AnimationLayer* page = findFirst<AnimationLayer>();
        tapButton("nextPage.png");
        frames(1);
        // A fade as the running scene means that the arrow was taken and the page is being turned.
        EXPECT_EQ(dynamic_cast<TransitionFade*>(runningScene()) != nullptr, c.takesTaps) << "the arrow";
        // Once the arrow has worked this page is on its way out, so the tap that would close the
        // panel is tried in the early cases alone.
        if (c.takesTaps) continue;
        tap(clearPoint());
        EXPECT_TRUE(page->descriptionReady) << "the panel began to close";
    }
}

TEST_F(DescriptionLayerTest, APanelTakenAwayBeforeItsSlideEndsGivesInputBack) {
    openPage(9, 1, 3);
    wait(0.1f);
    auto* panel = findFirst<DescriptionLayer>();
    ASSERT_NE(panel, nullptr);
    // The panel goes in mid-slide, while it still holds input. It has to give that back as it
    // leaves, or nothing in the game would react any more.
    panel->removeFromParent();
    EXPECT_TRUE(dispatching());
}

TEST_F(DescriptionLayerTest, ATapClosesThePanelOnlyWhenThePageIsReady) {
    openPage(9, 1, 3);
    wait(0.6f);
    DescriptionLayer* shown = panel();
    const float rest = shown->getPositionX();
    AnimationLayer* page = findFirst<AnimationLayer>();
    // The flag is cleared by hand to stand for a page that is not ready. The tap must then be
    // ignored, and the same tap works once the flag is set again.
    page->descriptionReady = false;
    tap(clearPoint());
    // One second is longer than the whole way out, about 0.8 s, so a closing wrongly begun would
    // have removed the panel by now.
    wait(1);
    ASSERT_EQ(panel(), shown);
    EXPECT_EQ(shown->getPositionX(), rest);

    page->descriptionReady = true;
    tap(clearPoint());
    wait(1);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(DescriptionLayerTest, AShortTextStartsAtTheTopOfItsViewAndALongOneScrolls) {
    struct TextCase {
        const char* name;
        int page;
        bool scrolls;
    };
    const TextCase cases[] = {{"short", 1, false}, {"long", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPage(9, c.page, 3);
        wait(0.6f);
        const auto* view = findFirst<ui::ScrollView>();
        const Label* text = pageText(c.page);
        ASSERT_TRUE(view && text);
        // 420 is the height of the view. This makes sure that the fixture's texts really are
        // shorter and longer than it before their scrolling is judged.
        ASSERT_EQ(text->getContentSize().height > 420, c.scrolls);
        // A function and not a value, because the top is measured again after the drag.
        const auto textTop = [&] { return text->convertToWorldSpace({0, text->getContentSize().height}).y; };
        const float viewTop = view->convertToWorldSpace({0, 420}).y;
        EXPECT_NEAR(textTop(), viewTop, 1e-3);

        const Vec2 middle = centreOf(view);
        // The finger moves up 300 units about the view's middle, which stays within its height of
        // 420, so the touch begins and ends on the view.
        drag(middle - Vec2(0, 150), middle + Vec2(0, 150), 0.3f);
        // A short text is pulled along too and needs time to come back; the long one has to stay
        // more than 100 higher than it began.
        wait(2);
        ASSERT_EQ(panel() != nullptr, true) << "a drag on the text closed the panel";
        if (c.scrolls) {
            EXPECT_GT(textTop(), viewTop + 100);
        } else {
            EXPECT_NEAR(textTop(), viewTop, 1e-3) << "the short text did not bounce back to the top";
        }
    }
}

} // namespace
