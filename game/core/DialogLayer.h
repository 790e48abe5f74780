#pragma once

#include "core/DialogStyle.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <string>

class GameSession;

// A pop-up laid over the current screen. While it is open it alone takes touches and
// the back key (the widgets inside its panel still get theirs); a touch that ends
// outside its panel, or the back key where it has one, closes it; closing gives input
// back to what lay beneath. A dialog states its panel, its contents and its style;
// this class does the rest.
namespace engine::ui {
class Button;
}

class DialogLayer : public engine::Layer {
public:
    // The opener's part, one per family: makes the black backdrop, places the dialog
    // and starts its opening motion.
    static void openMenuDialog(DialogLayer* dialog, engine::Node* stageLayer, const std::string& name,
                               bool growFromNothing);
    static void openAccountSubDialog(DialogLayer* dialog, engine::Node* parent);
    static void openStoryDialog(DialogLayer* dialog, engine::Node* scene);

    // Takes the backdrop, starts its fade and adds it below the contents.
    void setBackgroundBlur(engine::Node* backdrop);
    // The end of the opening motion: shows the backdrop; dialogs with items pop them.
    virtual void Visibleenabel();
    // Runs the family's closing motion and removes the dialog at its end.
    virtual void closeDialog();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    engine::Node* getPanel() const { return panel_; }
    engine::Node* getBackdrop() const { return backdrop_.get(); }
    bool isClosing() const { return closing_; }

    static constexpr std::uint8_t BACKDROP_OPACITY = 150;

protected:
    DialogLayer(GameSession& session, DialogStyle style) : session_(session), style_(style) {}
    void setPanel(engine::Node* panel) { panel_ = panel; }
    const DialogStyle& getStyle() const { return style_; }
    // The account dialog beneath an account sub-dialog.
    engine::Node* findAccountDialog() const;
    // Hook for dialogs with their own last word before the closing motion (the ranking
    // sets the stage's polling flag).
    virtual void willClose() {}
    // Overlays move in their own way; the default removes at once.
    virtual void runOverlayClosing();
    // Gives input back to the screens that were paused on enter, and removes the dialog.
    void finishClosing();
    // A page arrow picture at the screen's middle height just outside the panel's edge at
    // edgeX (left of a left edge, right of a right edge), handing its touches to onTouch.
    engine::ui::Button* addPageArrow(const std::string& image, float edgeX, int zOrder,
                                     engine::ui::Widget::TouchCallback onTouch);

    // The game's shared state, handed on to what the dialog opens.
    GameSession& session_;

private:
    void pauseBeneath();

    DialogStyle style_;
    engine::Node* panel_ = nullptr;
    engine::RefPtr<engine::Node> backdrop_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool closing_ = false;
};
