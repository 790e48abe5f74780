#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/SharedCallback.h"

#include <functional>
#include <vector>

namespace engine::ui {

// Pages side by side (left to right, or top to bottom when vertical), each the size of
// the view. A swipe turns one page, however long or fast: a touch that dragged a
// quarter of the page or ends with a flick's speed goes on to the neighbouring page,
// anything less goes (back) to the current page, so a touch that catches a turning
// page lets it finish its turn.
//
// The current page index names the page the view shows or is on its way to; it
// changes, with a TURNING event, as soon as a swipe's release, scrollToPage or
// setCurrentPageIndex chooses another page. Inserting and removing pages keep the
// shown page current without an event. Pages are removed through the page view
// (removePage, removeChild), not by removing them from their parent.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageTurnCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float PAGE_TURN_TIME = 0.3f;

    // Horizontal, without a scroll bar.
    static PageView* create();
    bool init() override;

    void addPage(Layout* page);
    // At the end when the index is past it.
    void insertPage(Layout* page, std::size_t index);
    void removePage(Layout* page);
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    std::vector<Layout*> getItems() const;
    // Null when there is no such page.
    Layout* getItem(std::size_t index) const;

    // Indices past the last page mean the last page.
    void scrollToPage(std::size_t index, float time = PAGE_TURN_TIME);
    void setCurrentPageIndex(std::size_t index);
    std::size_t getCurrentPageIndex() const { return current_; }

    // Scroll events as for any scroll view, and the page turns. One callback of each
    // kind: a new one replaces the old.
    using ScrollView::addEventListener;
    void addEventListener(PageTurnCallback callback) { turnCallback_.set(std::move(callback)); }

    // Sizes and places the pages again and, unless the view is moving, shows the
    // current page.
    void refreshView() override;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ~PageView() override;

    void onDragReleased(const Vec2& moved, const Vec2& velocity) override;

private:
    bool isVerticalPaging() const { return getDirection() == Direction::VERTICAL; }
    std::size_t clampIndex(std::size_t index) const;
    Vec2 pagePosition(std::size_t index) const;
    void setCurrentIndex(std::size_t index);

    std::vector<RefPtr<Layout>> pages_;
    std::size_t current_ = 0;
    SharedCallback<PageTurnCallback> turnCallback_;
};

} // namespace engine::ui
