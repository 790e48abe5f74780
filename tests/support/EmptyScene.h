#pragma once

#include "engine/scene/Scene.h"

namespace testing_support {

// Base (an engine test) with an empty scene running for the test to fill.
template <typename Base>
class WithEmptyScene : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        scene = this->runScene(engine::Scene::create());
    }

    engine::Scene* scene = nullptr;
};

} // namespace testing_support
