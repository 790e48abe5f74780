/*
 * Arranges pages of the view's size in the scroll view's container and lets a release settle on
 * one of them. The list pages_ gives the order, and current_ is the page shown or being scrolled
 * to; inserting and removing adjust it so that it keeps naming the same page where possible.
 * pagePosition() links an index to a container position, both for placing pages and for scrolling
 * to them. A finished touch arrives in onDragReleased(), which picks a target and hands it to
 * scrollToPage().
 */
#include "engine/ui/PageView.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// A release turns the page when the finger moved at least this fast (points per
// second) or dragged the page at least this share of its length.
constexpr float FLICK_SPEED = 300;
// A share of the page's length, so on a page 400 wide a slow drag turns it from 100 points on.
constexpr float TURN_SHARE = 0.25f;
} // namespace

PageView* PageView::create() {
    return createAutoreleased<PageView>();
}

PageView::~PageView() = default;

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setScrollBarEnabled(false);
    return true;
}

void PageView::addPage(Layout* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Layout* page, std::size_t index) {
    if (!page || page->getParent()) {
        log("PageView::insertPage: no page given, or the page already has a parent");
        return;
    }
    index = std::min(index, pages_.size());
    ScrollView::addChild(page);
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
    // A page put at or before the current one pushes it back by one: with current 2, inserting at
    // 2 makes it 3. The first page of an empty view keeps index 0.
    if (pages_.size() > 1 && index <= current_) ++current_;
    refreshView();
}

void PageView::removePage(Layout* page) {
    removeChild(page);
}

void PageView::removePageAtIndex(std::size_t index) {
    if (Layout* page = getItem(index)) removeChild(page);
}

void PageView::removeAllPages() {
    // Holding the pages here keeps them alive until they are detached, and the base removal avoids
    // a new layout for each one.
    const std::vector<RefPtr<Layout>> leaving = std::move(pages_);
    pages_.clear();
    current_ = 0;
    for (const auto& page : leaving) ScrollView::removeChild(page.get(), true);
    refreshView();
}

void PageView::removeChild(Node* child, bool cleanup) {
    const auto found =
        std::find_if(pages_.begin(), pages_.end(), [child](const auto& page) { return page.get() == child; });
    if (found == pages_.end()) {
        ScrollView::removeChild(child, cleanup);
        return;
    }
    // The index must be taken before erase() invalidates the iterator.
    const auto index = static_cast<std::size_t>(found - pages_.begin());
    pages_.erase(found);
    ScrollView::removeChild(child, cleanup);
    // With three pages and current 2, removing page 0 gives 1, as the page moved down. Removing
    // page 2 also gives 1, since the last page is gone and its neighbour takes over. The last
    // remaining page leaves 0.
    if (index < current_ || (current_ > 0 && current_ >= pages_.size())) --current_;
    refreshView();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    pages_.clear();
    current_ = 0;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

std::vector<Layout*> PageView::getItems() const {
    std::vector<Layout*> pages;
    for (const auto& page : pages_) pages.push_back(page.get());
    return pages;
}

Layout* PageView::getItem(std::size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

// Needs at least one page: with none, the unsigned subtraction would wrap and let any index
// through.
std::size_t PageView::clampIndex(std::size_t index) const {
    return std::min(index, pages_.size() - 1);
}

// Container position that shows a page; needs index below the number of pages. With pages 300
// wide, page 2 is at x = -600. Vertically page 0 is on top, so with three pages 400 high it is at
// y = -800 and page 2 at 0.
Vec2 PageView::pagePosition(std::size_t index) const {
    const Size view = getContentSize();
    if (isVerticalPaging()) return {0, -view.height * static_cast<float>(pages_.size() - 1 - index)};
    return {-view.width * static_cast<float>(index), 0};
}

void PageView::scrollToPage(std::size_t index, float time) {
    if (pages_.empty()) return;
    index = clampIndex(index);
    scrollToInnerContainerPosition(pagePosition(index), time, true);
    setCurrentIndex(index);
}

void PageView::setCurrentPageIndex(std::size_t index) {
    if (pages_.empty()) return;
    index = clampIndex(index);
    setInnerContainerPosition(pagePosition(index));
    setCurrentIndex(index);
}

void PageView::setCurrentIndex(std::size_t index) {
    // Choosing the current page again still moves the container in the callers, but sends no
    // event.
    if (index == current_) return;
    // Stored before the callback, so a handler asking for the current page gets the new one.
    current_ = index;
    turnCallback_(this, EventType::TURNING);
}

void PageView::refreshView() {
    const Size view = getContentSize();
    const std::size_t count = pages_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Layout* page = pages_[i].get();
        page->setContentSize(view);
        // Showing a page puts the container at minus the page's corner.
        setCornerPosition(page, -pagePosition(i));
    }
    const auto pages = static_cast<float>(count);
    setInnerContainerSize(isVerticalPaging() ? Size(view.width, view.height * pages)
                                             : Size(view.width * pages, view.height));
    // A moving view is left alone, or a layout in mid-turn would jump to the end of it. The count
    // is tested first because pagePosition() needs a page.
    if (count > 0 && !isAutoScrolling() && !isDragging() && getInnerContainerPosition() != pagePosition(current_)) {
        setInnerContainerPosition(pagePosition(current_));
    }
}

// Replaces the base's inertia and bounce with a turn of at most one page. On pages 400 wide, a
// slow drag of 120 to the left passes the threshold of 100 and goes to the next page.
void PageView::onDragReleased(const Vec2& moved, const Vec2& velocity) {
    if (pages_.empty()) {
        ScrollView::onDragReleased(moved, velocity);
        return;
    }
    const Size view = getContentSize();
    // Both positive towards the next page.
    const float dragged = isVerticalPaging() ? moved.y : -moved.x;
    const float speed = isVerticalPaging() ? velocity.y : -velocity.x;
    const float pageLength = isVerticalPaging() ? view.height : view.width;
    float towards = 0;
    // Speed is judged before distance, so a quick flick back wins over a long drag forwards.
    if (std::fabs(speed) >= FLICK_SPEED) {
        towards = speed;
    } else if (std::fabs(dragged) >= pageLength * TURN_SHARE) {
        towards = dragged;
    }
    std::size_t target = current_;
    if (towards > 0) target = clampIndex(current_ + 1);
    if (towards < 0 && current_ > 0) target = current_ - 1;
    // Called even when the target is the current page, because the drag may have left the
    // container between pages.
    scrollToPage(target);
}

} // namespace engine::ui
