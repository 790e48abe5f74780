#pragma once

#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RenderTest.h"

#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"

#include "engine/base/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace spine_test {

// Runs against tests/fixtures/spine, keeps what was logged and reads skeletons with
// the fixture atlas (rig.atlas: red 10 x 20, green 20 x 10, halves 20 x 10 packed
// turned, white 16 x 16, trimmed 20 x 20 with margins cut, and the frames of a
// sequence white01 16 x 16 and white02 8 x 16).
template <typename Base>
class SpineFixture : public Base {
protected:
    std::string packageFixture() const override { return "spine"; }

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        atlas_ = spine::Atlas::createFromFile("rig.atlas");
        ASSERT_TRUE(atlas_);
    }

    const spine::Atlas& atlas() const { return *atlas_; }
    std::shared_ptr<spine::SkeletonData> readFile(const std::string& file) {
        return spine::SkeletonJson(*atlas_).readFile(file);
    }
    std::shared_ptr<spine::SkeletonData> readText(const std::string& json) {
        return spine::SkeletonJson(*atlas_).readText(json, "inline.json");
    }

    // Lines logged that contain the text.
    int logged(const std::string& text) const { return log_.count(text); }
    const std::vector<std::string>& logLines() const { return log_.lines(); }

    // A skeleton of the JSON text, which must read without a log line; its data stays
    // in data_.
    std::unique_ptr<spine::Skeleton> skeletonOf(const std::string& json) {
        data_ = readText(json);
        EXPECT_TRUE(data_) << json;
        if (!data_) return nullptr;
        EXPECT_TRUE(logLines().empty()) << logLines().front();
        return std::make_unique<spine::Skeleton>(data_);
    }

    std::shared_ptr<spine::SkeletonData> data_;

private:
    testing_support::LogCapture log_;
    std::unique_ptr<spine::Atlas> atlas_;
};

// The box's corner and size, each within the tolerance.
inline void expectBox(const engine::Rect& box, float x, float y, float width, float height, double tolerance = 1e-4) {
    EXPECT_NEAR(box.getMinX(), x, tolerance);
    EXPECT_NEAR(box.getMinY(), y, tolerance);
    EXPECT_NEAR(box.size.width, width, tolerance);
    EXPECT_NEAR(box.size.height, height, tolerance);
}

using SpineTest = SpineFixture<testing_support::EngineTest>;
// The same with a GL view to draw into.
using SpineRenderTest = SpineFixture<testing_support::RenderTest>;

} // namespace spine_test
