#pragma once

#include "core/DialogLayer.h"

#include "engine/scene/Label.h"

#include <functional>
#include <string>

// Stands in front of everything that reaches outside the game (links, the contact
// form, the profile and contact pages): a small dialog asks a multiplication of two
// one-digit numbers, written in words in the current language, answered on a digit
// pad. Only the right answer lets the action run; a wrong one, the back key or a touch
// outside closes the gate and nothing further happens. The operator's setting
// "grownUpGate" switches it off, and the action then runs at once.
class GrownUpGate : public DialogLayer {
public:
    // Lays the gate over `parent` (the dialog or layer that asks), or runs `action` at
    // once when the gate is switched off. The action runs on the main thread after the
    // gate has closed.
    static void ask(GameSession& session, engine::Node* parent, std::function<void()> action);
    static bool isSwitchedOn();

    // The question's factors and the digits typed so far.
    int getFirst() const { return first_; }
    int getSecond() const { return second_; }
    const std::string& getTyped() const { return typed_; }

    // The pad's operations, as its keys do them.
    void typeDigit(int digit);
    void clearTyped();
    void confirm();

    static constexpr int KEY_TAG_BASE = 100;
    static constexpr int CLEAR_TAG = 90;
    static constexpr int OK_TAG = 91;

private:
    GrownUpGate(GameSession& session, std::function<void()> action);
    void build();
    void addKey(engine::Node* panel, int tag, const std::string& text, const engine::Vec2& position);
    void showTyped();

    std::function<void()> action_;
    int first_ = 0;
    int second_ = 0;
    std::string typed_;
    engine::Label* answer_ = nullptr;
};
