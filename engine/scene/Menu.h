#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

// A full-screen layer at the origin whose children are menu items. It claims a touch
// that begins on an enabled, visible item (and swallows it): the item under the touch
// is selected while the touch lasts, and the one under it at release is activated. A
// touch released off every item activates none.
class Menu : public Layer {
public:
    static Menu* create();
    template <typename... Items>
    static Menu* create(MenuItem* item, Items*... items) {
        return createWithArray({item, items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    ~Menu() override = default;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void onTouchCancelled();
    // The frontmost enabled, visible item under a point in design space.
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isShownOnScreen() const;

    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
