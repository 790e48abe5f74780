#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

// Items in a column from the top (vertical, the default) or in a row from the left
// (horizontal), in order, with a margin between neighbours; the inner container is
// sized to hold them. Items are measured by their content size. Items are removed
// through the list (removeItem, removeChild), not by removing them from their parent;
// after an item changes its size, refreshView() lays the list out again.
class ListView : public ScrollView {
public:
    // Across the list: LEFT, RIGHT or CENTER_HORIZONTAL for a vertical list, TOP,
    // BOTTOM or CENTER_VERTICAL for a horizontal one; a value for the other kind of
    // list centres the items.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();

    void pushBackCustomItem(Widget* item);
    // At the end when the index is past it.
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();
    std::vector<Widget*> getItems() const;
    // Null when there is no such item.
    Widget* getItem(std::size_t index) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }

    void refreshView() override;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ~ListView() override;

private:
    std::vector<RefPtr<Widget>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
};

} // namespace engine::ui
