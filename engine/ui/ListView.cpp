/*
 * Keeps an ordered list of items beside the scroll view's own children and turns that order into
 * positions. Items are added to the inner container and to items_ together, and removal takes them
 * out of both. Changes to the items, margin or gravity end in refreshView(), which sizes the
 * container first and then places the items inside it. The base class calls the same override when
 * the view's size or direction changes.
 */
#include "engine/ui/ListView.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() {
    return createAutoreleased<ListView>();
}

ListView::~ListView() = default;

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    if (!item || item->getParent()) {
        log("ListView::insertCustomItem: no item given, or the item already has a parent");
        return;
    }
    // Clamping keeps the insertion iterator within the vector, so any index past the end appends.
    index = std::min(index, items_.size());
    ScrollView::addChild(item);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    if (Widget* item = getItem(index)) removeChild(item);
}

void ListView::removeAllItems() {
    // The local vector keeps the items alive while they are detached. The base removal is called
    // directly, so the layout runs once at the end and not once per item.
    const std::vector<RefPtr<Widget>> leaving = std::move(items_);
    items_.clear();
    for (const auto& item : leaving) ScrollView::removeChild(item.get(), true);
    refreshView();
}

void ListView::removeChild(Node* child, bool cleanup) {
    // A child that is not an item matches nothing here and is still removed from the container
    // below.
    std::erase_if(items_, [child](const auto& item) { return item.get() == child; });
    ScrollView::removeChild(child, cleanup);
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> items;
    for (const auto& item : items_) items.push_back(item.get());
    return items;
}

Widget* ListView::getItem(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    refreshView();
}

// Three items 40 high with a margin of 10 need 3 * 40 + 2 * 10 = 140. In a vertical view 100 high
// the container becomes 140 high, and the items' lower edges land at 100, 50 and 0.
void ListView::refreshView() {
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0;
    for (const auto& item : items_) {
        const Size size = item->getContentSize();
        total += horizontal ? size.width : size.height;
    }
    // The size is unsigned, so subtracting one from an empty list would wrap to a huge number.
    if (!items_.empty()) total += margin_ * static_cast<float>(items_.size() - 1);
    const Size view = getContentSize();
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));

    // Read back because the container is made at least as large as the view; a short vertical list
    // must start from that top, not from its own total.
    const Size inner = getInnerContainerSize();
    // An item's lower (left) coordinate across the list, given the room beside it.
    auto across = [this, horizontal](float room) {
        if (horizontal) {
            if (gravity_ == Gravity::TOP) return room;
            if (gravity_ == Gravity::BOTTOM) return 0.f;
        } else {
            if (gravity_ == Gravity::LEFT) return 0.f;
            if (gravity_ == Gravity::RIGHT) return room;
        }
        // Reached by the centre values and by those meant for the other direction.
        return room / 2;
    };
    // The y axis points up, so a column starts at the container's height and works down, while a
    // row starts at 0 and works right.
    float along = horizontal ? 0 : inner.height;
    for (const auto& item : items_) {
        const Size size = item->getContentSize();
        if (horizontal) {
            setCornerPosition(item.get(), {along, across(inner.height - size.height)});
            along += size.width + margin_;
        } else {
            along -= size.height;
            setCornerPosition(item.get(), {across(inner.width - size.width), along});
            along -= margin_;
        }
    }
}

} // namespace engine::ui
