#pragma once

#include "core/DialogLayer.h"

#include "engine/scene/MenuItem.h"
#include "engine/ui/Layout.h"

// The choice between the boy's and the girl's avatar. Choosing stores it and rebuilds
// the stage map, which then shows the chosen avatar.
class ProfileLayer : public DialogLayer {
public:
    static ProfileLayer* initProfileLayer(GameSession& session);

    void soundTouchEvent(engine::Ref* sender);
    void refreshItems();

    engine::MenuItemImage* boyItem = nullptr;
    engine::MenuItemImage* girlItem = nullptr;
    engine::ui::Layout* content = nullptr;

private:
    explicit ProfileLayer(GameSession& session);
    bool build();
    engine::MenuItemImage* addMark(int tag, bool selected, float x);
};
