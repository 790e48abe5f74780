/*
 * Builds one leaderboard row as a widget and fills in its texts. The row type picks size,
 * background and vertical offset from a single table; initialisation then creates the children and
 * fixes each at an anchor, so a later change of text needs no new layout. A name is measured in
 * its own label and shortened until it fits, with the help of a function that finds where UTF-8
 * text may be cut. Pictures and labels can be missing, so the code checks for null before using
 * them.
 */
#include "online/Row.h"

#include "app/Config.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInterval.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <vector>

namespace {

struct RowLook {
    engine::Size size;
    const char* background;
    float centreDrop;  // the children sit this far below the middle
};

// The pinned background is 9 taller than the others and its drop of 4.5 makes up for that: 85 / 2
// - 4.5 and 76 / 2 - 0 both put the children 38 above the bottom edge. A type that is neither OWN
// nor PINNED gets the plain player look.
RowLook lookOf(int type) {
    switch (type) {
    case Row::OWN: return {{858, 76}, "RankingRowSelected.png", 0};
    case Row::PINNED: return {{858, 85}, "RankingRowShadow.png", 4.5f};
    default: return {{858, 76}, "RankingRowBorder.png", 0};
    }
}

engine::ui::ImageView* picture(const char* file, engine::Size size) {
    engine::ui::ImageView* image = engine::ui::ImageView::create(Config::uiImage(file));
    if (!image) return nullptr;
    image->setContentSize(size);
    return image;
}

engine::ui::Text* text(const Language& language, const std::string& initial) {
    const std::string font = engine::FileUtils::getInstance()->fullPathForFilename(language.fntMain);
    engine::ui::Text* label = engine::ui::Text::create(initial, font, static_cast<float>(language.fntMainSize));
    if (label) label->setTextColor(palette::opaque(palette::INK_STRONG));
    return label;
}

} // namespace

Row* Row::createWith(Language& language, int type) {
    return engine::createAutoreleased(new Row(language), &Row::initWithType, type);
}

// Reads the same table as initWithType, so a caller can plan a layout before any row exists and
// still agree with the size rows are given.
engine::Size Row::sizeOf(int type) {
    return lookOf(type).size;
}

bool Row::initWithType(int type) {
    if (!Layout::init()) return false;
    type_ = type;
    const RowLook look = lookOf(type);
    setContentSize(look.size);
    setBackGroundImage(Config::uiImage(look.background));
    setCascadeOpacityEnabled(true);

    Language* language = &language_;
    avatar_ = picture("RankingDefaultAvatar.png", {63, 63});
    rank_ = text(language_, "9,999,999");
    name_ = text(language_, language->ui_getTranslate("username"));
    score_ = text(language_, language->ui_getTranslate("score"));
    medal_ = picture("RankingGold.png", {52, 58});
    dots_ = picture("RankingDots.png", {63, 63});

    const float width = look.size.width;
    const float y = look.size.height / 2 - look.centreDrop;
    const float avatarWidth = avatar_ ? avatar_->getContentSize().width : 63;
    const float medalWidth = medal_ ? medal_->getContentSize().width : 52;
    // The anchor decides which edge stays put when a text changes: the name, anchored at 1, grows
    // to the left, and the score, anchored at 0, grows to the right.
    auto place = [this, y](engine::Node* child, engine::Vec2 anchor, float x) {
        if (!child) return;
        child->setAnchorPoint(anchor);
        child->setPosition(x, y);
        addChild(child);
    };
    // With a 63 wide avatar in an 858 wide row, the avatar spans 785 to 848 and the name ends at
    // 755. A 52 wide medal spans 20 to 72 and the score starts at 92. A name filling its 480 box
    // reaches down to 275, which leaves the score 92 to 275.
    place(avatar_, {0, 0.5f}, width - avatarWidth - 10);
    place(rank_, {0.5f, 0.5f}, width / 2);
    place(name_, {1, 0.5f}, width - avatarWidth - 40);
    place(score_, {0, 0.5f}, medalWidth + 40);
    place(medal_, {1, 0.5f}, medalWidth + 20);
    place(dots_, {0.5f, 0.5f}, width / 2);
    if (rank_) rank_->setVisible(false);
    if (dots_) dots_->setVisible(false);

    setTouchEnabled(true);
    addTouchEventListener([this](engine::Ref* sender, TouchEventType touch) { touchEvent(sender, touch); });
    return true;
}

namespace {

// Where each character of UTF-8 text starts, and its end; a combining mark or a joiner
// stays with the character before it, so a cut never strands one.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character, so no cut may fall before them.
        if ((byte & 0xC0) == 0x80) continue;
        std::uint32_t code = byte;
        // Only the code point tells whether a character clings to the one before. The bytes D9 8B
        // give (0x19 << 6) | 0x0B = 0x64B, a combining mark, so no start is recorded for it.
        if (byte >= 0xC0 && i + 1 < text.size()) {
            code = byte >= 0xE0 && i + 2 < text.size()
                       ? ((byte & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                             (static_cast<unsigned char>(text[i + 2]) & 0x3Fu)
                       : ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        }
        const bool clings = (code >= 0x064B && code <= 0x065F) || code == 0x0670 || code == 0x200C || code == 0x200D ||
                            (code >= 0x0300 && code <= 0x036F);
        if (!clings || starts.empty()) starts.push_back(i);
    }
    // With the end as last entry, starts[n] is the byte length of the first n characters, and
    // empty text yields just {0}.
    starts.push_back(text.size());
    return starts;
}

} // namespace

void Row::setName(const std::string& text) {
    if (!name_) return;
    name_->setString(text);
    // The label has to hold the whole name before its width can be read; a name that fits is left
    // uncut.
    if (name_->getContentSize().width <= NAME_BOX_WIDTH) return;
    // The longest start of the name that fits with the ellipsis after it.
    const std::vector<std::size_t> starts = characterStarts(text);
    std::size_t fits = 0;
    // Binary search over the number of characters kept. "abc" has starts {0, 1, 2, 3}, so high is
    // 3 and the first try keeps 2. As low begins at 1, middle is at least 1 and high cannot drop
    // below zero, which matters for an unsigned type.
    std::size_t low = 1, high = starts.size() - 1;
    while (low <= high) {
        const std::size_t middle = (low + high) / 2;
        std::string cut = text.substr(0, starts[middle]);
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        name_->setString(cut + ELLIPSIS);
        if (name_->getContentSize().width <= NAME_BOX_WIDTH) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // The last cut tried may have been too wide, so the best one is built again. If not even one
    // character fitted, fits is 0 and the ellipsis stands alone.
    std::string cut = text.substr(0, starts[fits]);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    name_->setString(cut + ELLIPSIS);
}

void Row::setScore(int score) {
    if (score_) score_->setString(std::to_string(score));
}

void Row::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    switch (type) {
    case TouchEventType::BEGAN:
        runAction(engine::ScaleTo::create(0.1f, 1.01f));
        break;
    case TouchEventType::ENDED:
    // A touch that is cancelled must shrink the row as well, or it would stay enlarged.
    case TouchEventType::CANCELED:
        runAction(engine::ScaleTo::create(0.1f, 1.0f));
        break;
    case TouchEventType::MOVED:
        break;
    }
}
