#include "game/story/StoryPlayerTest.h"

#include "app/Config.h"
#include "core/Sound.h"
#include "story/DescriptionLayer.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"

#include <optional>

using namespace engine;

namespace {

// Story 9's page 3 says "The dove came back with a leaf: hooo…ray for the dove!" (and its
// Persian), with a word too long for a line; page 2 has a long text whose first words
// have timings and no sound.
class ReadAlongTest : public testing_support::StoryPlayerTest {
protected:
    // Opens the page with the panel at rest.
    DescriptionLayer* openPanel(int page) {
        openPage(9, page, 3);
        wait(0.6f);
        return panel();
    }
    const Label* text() const { return find<Label>(DescriptionLayer::TEXT_NAME); }
    const Node* highlight() const { return findByName(DescriptionLayer::HIGHLIGHT_NAME); }

    static Rect worldBox(const Node* node, const Rect& local) {
        const Vec2 low = node->convertToWorldSpace(local.origin);
        const Vec2 high = node->convertToWorldSpace(local.origin + Vec2(local.size.width, local.size.height));
        return {low, Size(high.x - low.x, high.y - low.y)};
    }
    // The world boxes of the word's glyphs, one a line.
    std::vector<Rect> glyphBoxes(const WordTiming& word) const {
        std::vector<Rect> boxes;
        for (const Rect& box : text()->getBoxesOf(word.firstByte, word.endByte)) boxes.push_back(worldBox(text(), box));
        return boxes;
    }
    // The world boxes of the shapes behind the lit word.
    std::vector<Rect> shapeBoxes() const {
        std::vector<Rect> boxes;
        for (const Node* piece : highlight()->getChildren()) {
            if (piece->isVisible()) boxes.push_back(worldBox(piece->getParent(), piece->getBoundingBox()));
        }
        return boxes;
    }
    static bool covers(const Rect& outer, const Rect& inner) {
        constexpr float slack = 0.01f;
        return outer.getMinX() <= inner.getMinX() + slack && outer.getMaxX() >= inner.getMaxX() - slack &&
               outer.getMinY() <= inner.getMinY() + slack && outer.getMaxY() >= inner.getMaxY() - slack;
    }
    // Every glyph box of the word lies in a shape, and there is a shape for each.
    void expectShapesCover(const WordTiming& word) const {
        const std::vector<Rect> glyphs = glyphBoxes(word);
        const std::vector<Rect> shapes = shapeBoxes();
        ASSERT_FALSE(glyphs.empty());
        EXPECT_EQ(shapes.size(), glyphs.size());
        for (const Rect& glyph : glyphs) {
            EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const Rect& s) { return covers(s, glyph); }))
                << "the glyphs at " << glyph.getMinX() << "," << glyph.getMinY() << " lie outside every shape";
        }
    }
    std::size_t litIndex() const {
        const WordTiming* lit = panel()->getLitWord();
        return lit ? static_cast<std::size_t>(lit - panel()->getWordTimings().data()) : SIZE_MAX;
    }
};

TEST_F(ReadAlongTest, TheLitWordFollowsTheSoundsClockWordByWordAndClearsAtTheEnd) {
    // Outlives each language's panel: the one before may see a frame after the next opens.
    std::optional<double> now;
    for (const char* language : {"fa", "en"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        DescriptionLayer* shown = openPanel(3);
        ASSERT_NE(shown, nullptr);
        now.reset();
        shown->setNarrationClock([&] { return now; });
        const std::vector<WordTiming>& words = shown->getWordTimings();
        ASSERT_GE(words.size(), 7u);

        frames(1);
        EXPECT_EQ(shown->getLitWord(), nullptr) << "lit before the narration began";
        now = words[0].start / 2;
        frames(1);
        EXPECT_EQ(shown->getLitWord(), nullptr) << "lit before the first word is said";

        bool sawSplitWord = false;
        for (std::size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(i);
            now = words[i].start;
            frames(1);
            ASSERT_EQ(litIndex(), i);
            expectShapesCover(words[i]);
            sawSplitWord = sawSplitWord || glyphBoxes(words[i]).size() > 1;
            // Past this word's end (in the pause after it, where there is one) and before
            // the next, this one stays lit.
            if (i + 1 < words.size()) {
                const double next = words[i + 1].start;
                now = words[i].end < next ? (words[i].end + next) / 2 : (words[i].start + next) / 2;
            } else {
                now = words[i].end + 0.2;
            }
            frames(1);
            EXPECT_EQ(litIndex(), i) << "between words";
        }
        EXPECT_TRUE(sawSplitWord) << "no word of the page broke across lines";

        // Paused: the clock stands, and so does everything on the panel.
        now = words[2].start;
        frames(1);
        const std::vector<Rect> before = shapeBoxes();
        const Vec2 scrolled = findFirst<ui::ScrollView>()->getInnerContainerPosition();
        frames(90);
        EXPECT_EQ(litIndex(), 2u);
        const std::vector<Rect> after = shapeBoxes();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(covers(after[k], before[k]) && covers(before[k], after[k]));
        EXPECT_EQ(findFirst<ui::ScrollView>()->getInnerContainerPosition(), scrolled);

        // Ended: nothing lit, no shape left.
        now.reset();
        frames(1);
        EXPECT_EQ(shown->getLitWord(), nullptr);
        EXPECT_TRUE(shapeBoxes().empty());
    }
}

TEST_F(ReadAlongTest, WithReadingAlongOffThePanelLightsNothing) {
    KeyValueStore::getInstance()->setIntegerForKey(DescriptionLayer::READ_ALONG_KEY, 0);
    DescriptionLayer* shown = openPanel(3);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->getWordTimings().empty());
    shown->setNarrationClock([] { return std::optional<double>(1.2); });
    frames(2);
    EXPECT_EQ(shown->getLitWord(), nullptr);
}

TEST_F(ReadAlongTest, ATappedWordIsPlayedAloneAndLitWhileTheNarrationWaits) {
    useLanguage("en");
    KeyValueStore::getInstance()->setIntegerForKey("Sound", 1);
    DescriptionLayer* shown = openPanel(3);
    ASSERT_NE(shown, nullptr);
    auto* audio = AudioEngine::getInstance();
    const int narration = session().config().narrationId;
    ASSERT_EQ(audio->getState(narration), AudioEngine::AudioState::Playing);
    const WordTiming word = shown->getWordTimings()[5];  // "for"
    const std::size_t played = session().sound().soundEffectIDS.size();

    const Rect box = glyphBoxes(word).front();
    tap({box.getMidX(), box.getMidY()});
    ASSERT_EQ(session().sound().soundEffectIDS.size(), played + 1) << "the word was not played";
    const int spoken = session().sound().soundEffectIDS.back().audioId;
    EXPECT_EQ(audio->getState(narration), AudioEngine::AudioState::Paused);
    EXPECT_EQ(panel(), shown) << "the tap closed the panel";
    // Heard from its start to its end, lit all along.
    double last = 0;
    ASSERT_TRUE(runFramesUntil([&] {
        if (audio->getState(spoken) == AudioEngine::AudioState::Error) return true;
        const double at = audio->getCurrentTime(spoken);
        EXPECT_GE(at, word.start - 1e-3);
        EXPECT_LE(at, word.end + 1e-3);
        EXPECT_GE(at, last);
        last = at;
        EXPECT_EQ(litIndex(), 5u);
        return false;
    }));
    EXPECT_GT(last, word.start) << "the word's sound never moved";
    frames(1);
    EXPECT_EQ(audio->getState(narration), AudioEngine::AudioState::Playing) << "the narration did not go on";
}

TEST_F(ReadAlongTest, WithSoundOffATapOnAWordClosesThePanelAsBefore) {
    useLanguage("en");
    KeyValueStore::getInstance()->setIntegerForKey("Sound", 0);
    DescriptionLayer* shown = openPanel(3);
    ASSERT_NE(shown, nullptr);
    const std::size_t played = session().sound().soundEffectIDS.size();
    const Rect box = glyphBoxes(shown->getWordTimings()[1]).front();
    tap({box.getMidX(), box.getMidY()});
    wait(1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(session().sound().soundEffectIDS.size(), played);
}

TEST_F(ReadAlongTest, ADragOverTheWordsScrollsAndPlaysNothing) {
    useLanguage("en");
    KeyValueStore::getInstance()->setIntegerForKey("Sound", 1);
    DescriptionLayer* shown = openPanel(2);
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->getWordTimings().empty());
    const std::size_t played = session().sound().soundEffectIDS.size();
    const auto* view = findFirst<ui::ScrollView>();
    const Vec2 before = view->getInnerContainerPosition();
    const Rect first = glyphBoxes(shown->getWordTimings()[0]).front();
    const Vec2 from{first.getMidX(), first.getMidY() - 100};
    drag(from, from + Vec2(0, 200), 0.3f);
    frames(1);
    EXPECT_GT(view->getInnerContainerPosition().y, before.y + 100) << "the text did not scroll";
    EXPECT_EQ(session().sound().soundEffectIDS.size(), played);
    EXPECT_EQ(shown->getLitWord(), nullptr);
    EXPECT_EQ(panel(), shown);
}

} // namespace

namespace {

TEST_F(ReadAlongTest, TheViewScrollsToKeepTheLitWordInSight) {
    // Outlives each language's panel: the one before may see a frame after the next opens.
    std::optional<double> now;
    for (const char* language : {"fa", "en"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        DescriptionLayer* shown = openPanel(2);
        ASSERT_NE(shown, nullptr);
        now.reset();
        shown->setNarrationClock([&] { return now; });
        const std::vector<WordTiming>& words = shown->getWordTimings();
        ASSERT_EQ(words.size(), 15u);
        const auto* view = findFirst<ui::ScrollView>();
        const Rect viewBox = worldBox(view, Rect(Vec2(), view->getContentSize()));
        const auto inView = [&](const WordTiming& word) {
            const std::vector<Rect> boxes = glyphBoxes(word);
            return std::all_of(boxes.begin(), boxes.end(), [&](const Rect& box) {
                // The last line's box ends at the text's foot, flush with the view's.
                constexpr float pixel = 1;
                return box.getMinY() >= viewBox.getMinY() - pixel && box.getMaxY() <= viewBox.getMaxY() + pixel;
            });
        };
        now = words[1].start;
        frames(1);
        ASSERT_TRUE(inView(words[1]));
        // The text's last words stand far below the view's foot until they are said.
        // (A controlled clock may go back; a real one does when a word is replayed.)
        ASSERT_FALSE(inView(words[13]));
        now = words[13].start;
        wait(0.5f);
        EXPECT_EQ(litIndex(), 13u);
        EXPECT_TRUE(inView(words[13])) << "the lit word was left out of sight";
        // And back up for a word above the view.
        now = words[2].start;
        wait(0.5f);
        EXPECT_TRUE(inView(words[2]));
    }
}

} // namespace
