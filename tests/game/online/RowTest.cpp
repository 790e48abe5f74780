/*
 * Builds rows directly, without a ranking or a service, and checks their layout, their texts and
 * the shortening of long names. Each row takes its language when it is created, so the language is
 * chosen first and a new row is made for each case. The layout runs from right to left: avatar at
 * the right edge, then the name, the score and the medal at the left.
 */
#include "online/Row.h"
#include "app/GameSession.h"
#include "core/Language.h"

#include "game/menus/MenuTest.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

class RowTest : public testing_support::MenuTest {};

TEST_F(RowTest, EachTypeHasItsSizePictureAndRightToLeftLayout) {
    struct RowCase {
        int type;
        engine::Size size;
        std::string background;
        float childrenY;
    };
    // The children share one height in each type: 76 / 2 is 38, and for the taller pinned row 85 /
    // 2 - 4.5 is 38 as well.
    const std::vector<RowCase> cases{
        {Row::PLAYER, {858, 76}, "RankingRowBorder.png", 38},
        {Row::OWN, {858, 76}, "RankingRowSelected.png", 38},
        {Row::PINNED, {858, 85}, "RankingRowShadow.png", 85 / 2.f - 4.5f},
    };
    for (const auto& c : cases) {
        Row* row = Row::createWith(session().language(), c.type);
        ASSERT_NE(row, nullptr) << c.type;
        EXPECT_EQ(row->getContentSize(), c.size) << c.type;
        EXPECT_EQ(row->getBackGroundImageFile(), "UI/resources-large/" + c.background) << c.type;

        // In the order added: avatar, rank, name, score, medal, dots.
        const auto& children = row->getChildren();
        // Fatal because the indexes below count back from the end: with fewer than six children
        // the unsigned subtraction would wrap round to a huge index.
        ASSERT_GE(children.size(), 6u) << c.type;
        // Counting from the end still finds these six if a row has other children added before
        // them.
        auto* avatar = dynamic_cast<engine::ui::ImageView*>(children[children.size() - 6]);
        auto* rank = dynamic_cast<engine::ui::Text*>(children[children.size() - 5]);
        auto* medal = dynamic_cast<engine::ui::ImageView*>(children[children.size() - 2]);
        auto* dots = dynamic_cast<engine::ui::ImageView*>(children[children.size() - 1]);
        ASSERT_TRUE(avatar && rank && medal && dots) << c.type;
        EXPECT_EQ(avatar->getContentSize(), engine::Size(63, 63));
        EXPECT_EQ(medal->getContentSize(), engine::Size(52, 58));
        EXPECT_TRUE(avatar->getTextureFile().ends_with("/UI/resources-large/RankingDefaultAvatar.png"));
        EXPECT_TRUE(medal->getTextureFile().ends_with("/UI/resources-large/RankingGold.png"));
        EXPECT_FALSE(rank->isVisible());
        EXPECT_FALSE(dots->isVisible());

        // The x values are for a row 858 wide. The avatar's left edge is at 785, so it ends at
        // 848, 10 from the right. The name ends at 755, 30 short of the avatar. The medal ends at
        // 72 and so starts at 20, and the score starts at 92, 20 after it.
        const struct {
            engine::Node* node;
            engine::Vec2 anchor;
            float x;
        } placed[]{{avatar, {0, 0.5f}, 858 - 63 - 10},
                   {row->getNameText(), {1, 0.5f}, 858 - 63 - 40},
                   {medal, {1, 0.5f}, 52 + 20},
                   {row->getScoreText(), {0, 0.5f}, 52 + 40}};
        for (const auto& p : placed) {
            EXPECT_EQ(p.node->getAnchorPoint(), p.anchor) << c.type;
            EXPECT_FLOAT_EQ(p.node->getPositionX(), p.x) << c.type;
            EXPECT_FLOAT_EQ(p.node->getPositionY(), c.childrenY) << c.type;
        }
        const engine::Color4B grey{88, 89, 92, 255};
        EXPECT_EQ(row->getNameText()->getTextColor(), grey);
        EXPECT_EQ(row->getScoreText()->getTextColor(), grey);
    }
}

TEST_F(RowTest, ShowsTheNameAndTheScoreAsADecimalNumber) {
    Row* row = Row::createWith(session().language(), Row::PLAYER);
    // Until a name and a score are set, the row shows the translated captions.
    EXPECT_EQ(row->getNameText()->getString(), "اسم تو") << "the translation of \"username\"";
    EXPECT_EQ(row->getScoreText()->getString(), "امتیاز") << "the translation of \"score\"";
    row->setName("Oliver");
    row->setScore(1234);
    EXPECT_EQ(row->getNameText()->getString(), "Oliver");
    EXPECT_EQ(row->getScoreText()->getString(), "1234");
    row->setScore(-5);
    EXPECT_EQ(row->getScoreText()->getString(), "-5");
}

// A name longer than its box ends in an ellipsis and stops short of the score, in
// either script; a name that fits is left whole.
TEST_F(RowTest, ALongNameIsShortenedWithAnEllipsisAndNeverCoversTheScore) {
    struct NameCase {
        const char* language;
        std::string name;
        bool shortened;
    };
    const std::vector<NameCase> cases{
        {"en", "Blue Fox 412", false},
        {"en", "An extraordinarily long display name that goes on and on and on", true},
        {"fa", "خرگوش آبی ۴۱۲", false},
        {"fa", "یک اسم بسیار بسیار طولانی که از جعبه‌اش بیرون می‌زند و تمام نمی‌شود", true},
        {"ar", "اسم طويل جدا جدا جدا يتجاوز المكان المخصص له في الصف بكثير", true},
    };
    for (const auto& c : cases) {
        useLanguage(c.language);
        Row* row = Row::createWith(session().language(), Row::PLAYER);
        ASSERT_NE(row, nullptr);
        // A score of seven digits reaches far towards the name, which makes the check for an
        // overlap below a strict one.
        row->setScore(9999999);
        row->setName(c.name);
        const std::string shown = row->getNameText()->getString();
        if (!c.shortened) {
            EXPECT_EQ(shown, c.name);
            continue;
        }
        EXPECT_TRUE(shown.ends_with(Row::ELLIPSIS)) << shown;
        // Takes the ellipsis off by its length in bytes and asks that the rest be the beginning of
        // the full name. With a start of 0, rfind() can match only at the front, so 0 means a true
        // prefix.
        EXPECT_EQ(c.name.rfind(shown.substr(0, shown.size() - std::string(Row::ELLIPSIS).size()), 0), 0u) << shown;
        EXPECT_LE(row->getNameText()->getContentSize().width, Row::NAME_BOX_WIDTH) << shown;
        const float scoreRight = row->getScoreText()->getBoundingBox().getMaxX();
        // The name is anchored at its right end and grows to the left, towards the score, so its
        // left edge is the one to compare. At least 10 must stay free between them.
        EXPECT_GT(row->getNameText()->getBoundingBox().getMinX(), scoreRight + 10) << shown;
    }
}

} // namespace
