#include "SpineTest.h"

#include "spine/Skeleton.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies of demo skeletons (demo/*.json) and the poses the runtime gives them, with
// curves sampled at tenths of their parameter as the editor plays them (demo/poses.txt:
// one line per file, animation and time, then per bone worldX, worldY, a, b, c, d). A pose is kept
// when every bone's origin and the ends of its axes drawn 100 px long move less than
// 0.01 px.
constexpr const char* kDemoSkeletons[] = {"bird", "noah", "snails", "storm", "arm-38"};
constexpr float kStep = 1.f / 15;
constexpr double kTolerance = 0.01;

std::string poseKey(const std::string& file, const std::string& animation, int step) {
    return file + " " + animation + " " + std::to_string(step);
}

// Every bone's world transform, in the order of poses.txt.
std::vector<double> worldTransforms(const spine::Skeleton& skeleton) {
    std::vector<double> values;
    for (const spine::Bone& bone : skeleton.getBones()) {
        const engine::AffineTransform& w = bone.getWorldTransform();
        for (const float v : {w.tx, w.ty, w.a, w.b, w.c, w.d}) values.push_back(v);
    }
    return values;
}

using DemoPoseTest = spine_test::SpineTest;

TEST_F(DemoPoseTest, DemoSkeletonsKeepTheirRecordedPoses) {
    std::map<std::string, std::vector<double>> recorded;
    std::ifstream poses(std::string(TAMBERLY_TEST_FIXTURES) + "/spine/demo/poses.txt");
    ASSERT_TRUE(poses);
    for (std::string line; std::getline(poses, line);) {
        std::istringstream fields(line);
        std::string file, animation;
        int step = 0;
        fields >> file >> animation >> step;
        std::vector<double>& values = recorded[poseKey(file, animation, step)];
        for (double v; fields >> v;) values.push_back(v);
    }

    int compared = 0;
    for (const std::string name : kDemoSkeletons) {
        const std::string file = name == "arm-38" ? "arm-38.json" : "demo/" + name + ".json";
        const auto data = readFile(file);
        ASSERT_TRUE(data) << file;
        spine::Skeleton skeleton(data);
        for (const spine::Animation& animation : data->getAnimations()) {
            const int steps = static_cast<int>(std::ceil(animation.getDuration() / kStep));
            for (int step = 0; step <= steps; ++step) {
                skeleton.setToSetupPose();
                animation.apply(skeleton, std::min(static_cast<float>(step) * kStep, animation.getDuration()));
                skeleton.updateWorldTransform();
                const std::string key = poseKey(name, animation.getName(), step);
                const auto found = recorded.find(key);
                ASSERT_NE(found, recorded.end()) << key;
                const std::vector<double> now = worldTransforms(skeleton);
                ASSERT_EQ(now.size(), found->second.size()) << key;
                for (std::size_t i = 0; i < now.size(); i += 6) {
                    const double* was = &found->second[i];
                    const double* is = &now[i];
                    const std::size_t bone = i / 6;
                    EXPECT_NEAR(is[0], was[0], kTolerance) << key << " bone " << bone;
                    EXPECT_NEAR(is[1], was[1], kTolerance) << key << " bone " << bone;
                    for (int axis = 2; axis < 6; ++axis) {
                        EXPECT_NEAR(is[axis] * 100, was[axis] * 100, kTolerance) << key << " bone " << bone;
                    }
                }
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, static_cast<int>(recorded.size()));
}

} // namespace
