#pragma once

#include "support/EngineTest.h"
#include "support/RenderTest.h"

#include "spine/Atlas.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"

#include "engine/base/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace spine_test {

// Runs against tests/fixtures/spine, keeps what was logged and reads skeletons with
// the fixture atlas (rig.atlas: red 10 x 20, green 20 x 10, halves 20 x 10 packed
// turned, white 16 x 16, trimmed 20 x 20 with margins cut).
template <typename Base>
class SpineFixture : public Base {
protected:
    std::string packageFixture() const override { return "spine"; }

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        atlas_ = spine::Atlas::createFromFile("rig.atlas");
        ASSERT_TRUE(atlas_);
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        Base::TearDown();
    }

    const spine::Atlas& atlas() const { return *atlas_; }
    std::shared_ptr<spine::SkeletonData> readFile(const std::string& file) {
        return spine::SkeletonJson(*atlas_).readFile(file);
    }
    std::shared_ptr<spine::SkeletonData> readText(const std::string& json) {
        return spine::SkeletonJson(*atlas_).readText(json, "inline.json");
    }

    // Lines logged that contain the text.
    int logged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : logLines_) count += line.find(text) != std::string::npos;
        return count;
    }
    const std::vector<std::string>& logLines() const { return logLines_; }

private:
    engine::LogSink previousSink_;
    std::vector<std::string> logLines_;
    std::unique_ptr<spine::Atlas> atlas_;
};

using SpineTest = SpineFixture<testing_support::EngineTest>;
// The same with a GL view to draw into.
using SpineRenderTest = SpineFixture<testing_support::RenderTest>;

} // namespace spine_test
