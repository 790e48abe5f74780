#pragma once

#include "core/DialogLayer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A few nicknames offered to a grown-up (the device's next suggestions, in the current
// language); choosing one makes it the device's nickname. No typed name is offered:
// nothing a child types goes public.
class NicknamePicker : public DialogLayer {
public:
    static constexpr int OFFERS = 3;
    static constexpr int OFFER_TAG_BASE = 10;

    // `chosen` runs after a choice has been stored.
    static NicknamePicker* open(GameSession& session, engine::Node* parent, std::function<void()> chosen);

    const std::vector<std::pair<int, std::string>>& getOffers() const { return offers_; }
    void choose(std::size_t offer);

private:
    NicknamePicker(GameSession& session, std::function<void()> chosen);
    void build();

    std::function<void()> chosen_;
    std::vector<std::pair<int, std::string>> offers_;
};
