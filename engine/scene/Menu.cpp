/*
 * Turns touches into selection and activation of menu items. init registers a listener whose
 * callbacks lead to the four touch methods: the first claims a touch and sets tracking_, moves
 * shift selectedItem_ to the item under the finger, and release or cancel clears both. itemAt does
 * the hit test when a touch begins and moves.
 */
#include "engine/scene/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init() {
    if (!Layer::init()) return false;
    // The dispatcher keeps the listener, and drops it with the menu.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!init()) return false;
    for (MenuItem* item : items) {
        // Null entries are skipped, so an optional item may be passed as null.
        if (item) addChild(item);
    }
    return true;
}

// A menu inside a hidden parent must not take touches, so the visible flag of each ancestor is
// asked as well.
bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    // Bounding boxes are in the parent's space, here the menu's, so one conversion serves all the
    // children.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& children = getChildren();
    // Front to back: later children are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked a second is refused, so two fingers do not compete for
    // selectedItem_.
    if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemAt(touch->getLocation());
    // Sliding off an item leaves selectedItem_ null but tracking_ set, so sliding back selects it
    // again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded() {
    // The item's callback may remove the menu and the item.
    RefPtr<Menu> keepAlive(this);
    // The state is cleared before activate, so the callback finds the menu ready for another
    // touch.
    tracking_ = false;
    if (RefPtr<MenuItem> item = std::move(selectedItem_)) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled() {
    tracking_ = false;
    if (RefPtr<MenuItem> item = std::move(selectedItem_)) item->unselected();
}

} // namespace engine
