#pragma once

#include "core/DialogLayer.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

// The medals, one to a page with arrows between them: in gem mode the bronze, silver
// and gold medals with the points of each kind of gem, in category mode the three
// category medals, each earned when every medal flag of its category is set. Each
// page's progress shows its own counter against its own goal. It only reads.
class MedalsLayer : public DialogLayer {
public:
    // Mode 0: gems; any other value: categories.
    static MedalsLayer* initMedal(GameSession& session, int mode);

    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // What a page shows, from the store.
    struct PageFacts {
        int image;
        bool enabled;
        std::string titleKey;
        int points;
        int progress;
        int goal;
    };
    static std::vector<PageFacts> readPages(engine::KeyValueStore& store, int mode);
    // Earned flags of category 1, 2 or 3.
    static int countEarned(engine::KeyValueStore& store, int category);

    int getCurrentPage() const { return currentPage; }
    const std::vector<engine::ui::Layout*>& getPages() const { return pages; }
    // The arrow that turns back (tag 0) or forward (tag 1).
    engine::ui::Button* getArrow(int tag) const;

    engine::Sprite* background = nullptr;
    int currentPage = 0;
    int medalMode = 0;
    std::vector<engine::ui::Layout*> pages;

private:
    explicit MedalsLayer(GameSession& session);
    bool build(int mode);
    void addPage(const PageFacts& facts, bool rtl);
    void turn(int to);

    engine::ui::Button* prevArrow_ = nullptr;
    engine::ui::Button* nextArrow_ = nullptr;
};
