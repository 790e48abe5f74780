#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>

namespace engine {

// An entry of a Menu: the menu selects it while a touch is on it and activates it when
// the touch is released on it. Activation runs its callback, unless it is disabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});

    using Node::init;
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // A disabled item takes no touches.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    ~MenuItem() override;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item drawn by sprites: the normal one, the selected one while selected and the
// disabled one while disabled; the normal one stands in for a missing one. Its size is
// the normal sprite's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Callback callback);
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback);

    using MenuItem::init;
    bool init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback);

    // Null clears the selected or disabled sprite; the normal one is needed.
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    Sprite* getNormalImage() const { return normalImage_.get(); }
    Sprite* getSelectedImage() const { return selectedImage_.get(); }
    Sprite* getDisabledImage() const { return disabledImage_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ~MenuItemSprite() override;

private:
    void replaceImage(RefPtr<Sprite>& slot, Sprite* image);
    void showImage();

    RefPtr<Sprite> normalImage_;
    RefPtr<Sprite> selectedImage_;
    RefPtr<Sprite> disabledImage_;
};

// An item drawn by pictures from files, through the texture cache.
class MenuItemImage : public MenuItemSprite {
public:
    // An empty name means no such picture. Null when a named picture is missing.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);

    using MenuItemSprite::init;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);

protected:
    ~MenuItemImage() override;
};

// An item drawn by a label, which grows a little while selected and is greyed while
// disabled. Its size is the label's.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, Callback callback = {});

    using MenuItem::init;
    bool init(Label* label, Callback callback);

    Label* getLabel() const { return label_.get(); }
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ~MenuItemLabel() override;

private:
    void fitLabel();

    RefPtr<Label> label_;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_ = Color3B::WHITE;
    bool zoomed_ = false;
    float restScale_ = 1;
};

} // namespace engine
