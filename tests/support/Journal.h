#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A node of the class Base that writes its life-cycle calls into a journal, as
// "name:enter", "name:entered" and "name:exit".
template <typename Base>
class Journal : public Base {
public:
    static Journal* create(std::vector<std::string>* journal, std::string name) {
        auto* node = engine::createAutoreleased<Journal>();
        node->journal_ = journal;
        node->setName(std::move(name));
        return node;
    }
    void onEnter() override {
        Base::onEnter();
        journal_->push_back(this->getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        journal_->push_back(this->getName() + ":entered");
    }
    void onExit() override {
        journal_->push_back(this->getName() + ":exit");
        Base::onExit();
    }

private:
    std::vector<std::string>* journal_ = nullptr;
};

} // namespace testing_support
