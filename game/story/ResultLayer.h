#pragma once

#include "core/DialogLayer.h"

#include "engine/scene/Sprite.h"

#include <string>

// The reward shown when a silver or bronze gem is collected: a turning sparkle behind
// the medal, a ribbon with the medal's name and a greeting that names the player. A
// tap on the sparkle keeps it open; a tap anywhere else closes it.
class ResultLayer : public DialogLayer {
public:
    // `first` and `second` are keys of the medal names; `medal` picks "medal%i.png";
    // `questionKey` is the story question shown under the greeting of a silver medal
    // ("medal_type_2").
    static ResultLayer* initResult(GameSession& session, const std::string& first, const std::string& second, int medal,
                                   const std::string& questionKey);

    // The name of the plate behind the greeting.
    static constexpr const char* GREETING_PLATE = "greetingPlate";

    // The area that keeps the dialog open; null when its picture is missing.
    engine::Sprite* getSparkle() const { return sparkle_; }

private:
    explicit ResultLayer(GameSession& session);
    void build(const std::string& first, const std::string& second, int medal, const std::string& questionKey);

    engine::Sprite* sparkle_ = nullptr;
};
