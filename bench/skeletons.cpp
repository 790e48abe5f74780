// Main-thread CPU time per frame (the thread's own CPU clock) for 50 animated
// skeletons of 20 bones each: updating them (tracks, timelines with Bézier curves,
// world transforms, an IK constraint) apart from drawing them (world vertices and
// batching into the renderer, which then draws one frame). Prints the table rows of
// support/Measure.h; goal: update under 0.3 ms.
//
//   build/bin/bench_skeletons [frames]

#include "support/Measure.h"

#include "spine/Atlas.h"
#include "spine/SkeletonJson.h"
#include "spine/SkeletonNode.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kSkeletons = 50;
constexpr int kBones = 20;

// Two arms of nine bones from a root, a picture on every bone, every bone keyed in
// rotation, translation and scale along Bézier curves, and a two-bone IK at the end of
// the first arm.
std::string skeletonJson() {
    std::string bones = R"({"name": "root"})";
    std::string slots, attachments, timelines;
    for (int i = 1; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        const std::string parent = i == 1 || i == 10 ? "root" : "b" + std::to_string(i - 1);
        bones += R"(, {"name": ")" + name + R"(", "parent": ")" + parent + R"(", "length": 30, "x": )" +
                 (i == 1 || i == 10 ? "0" : "30") + R"(, "rotation": )" + std::to_string(i % 3 * 10) + "}";
        slots += std::string(slots.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "bone": ")" + name +
                 R"(", "attachment": "red"})";
        attachments += std::string(attachments.empty() ? "" : ", ") + '"' + name +
                       R"(": {"red": {"x": 15, "width": 30, "height": 10}})";
        const std::string curve = R"(, "curve": [0.25, 0, 0.75, 20])";
        timelines += std::string(timelines.empty() ? "" : ", ") + '"' + name + R"(": {
            "rotate": [{"value": 0)" + curve + R"(}, {"time": 1, "value": 20, "curve": [1.25, 20, 1.75, 0]}, {"time": 2, "value": 0}],
            "translate": [{"x": 0, "y": 0, "curve": [0.3, 0, 0.7, 4, 0.3, 0, 0.7, -3]}, {"time": 1, "x": 4, "y": -3}, {"time": 2}],
            "scale": [{"curve": [0.5, 1, 0.5, 1.1, 0.5, 1, 0.5, 0.9]}, {"time": 1, "x": 1.1, "y": 0.9}, {"time": 2}]})";
    }
    bones += R"(, {"name": "target", "parent": "root", "x": 120, "y": 80})";
    return R"({"skeleton": {"spine": "4.1.24"}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "ik": [{"name": "reach", "bones": ["b8", "b9"], "target": "target"}],
           "skins": [{"name": "default", "attachments": {)" + attachments + R"(}}],
           "animations": {"wave": {"bones": {)" + timelines + "}}}}";
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    GLView* view = GLView::create("bench", 1280, 720, true);
    if (!view) return 1;
    auto* director = Director::getInstance();
    director->setOpenGLView(view);
    FileUtils::getInstance()->addSearchPath(TAMBERLY_SPINE_FIXTURES);

    const std::unique_ptr<spine::Atlas> atlas = spine::Atlas::createFromFile("rig.atlas");
    if (!atlas) return 1;
    const std::shared_ptr<spine::SkeletonData> data = spine::SkeletonJson(*atlas).readText(skeletonJson(), "bench");
    if (!data || data->getBones().size() != kBones + 1) return 1;

    Scene* scene = Scene::create();
    std::vector<spine::SkeletonNode*> nodes;
    for (int i = 0; i < kSkeletons; ++i) {
        auto* node = spine::SkeletonNode::createWithData(data);
        node->setPosition({static_cast<float>(80 + i % 10 * 120), static_cast<float>(100 + i / 10 * 120)});
        node->setAnimation(0, "wave", true);
        // Each starts at another point of the animation.
        node->update(static_cast<float>(i) * 0.037f);
        scene->addChild(node);
        nodes.push_back(node);
    }
    director->runWithScene(scene);
    director->mainLoop(1.f / 60);

    auto* renderer = Renderer::getInstance();
    double updateMs = 0, drawMs = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = bench::threadCpuSeconds();
        for (spine::SkeletonNode* node : nodes) node->update(1.f / 60);
        const double updated = bench::threadCpuSeconds();
        for (spine::SkeletonNode* node : nodes) node->draw(renderer, node->getNodeToParentTransform());
        renderer->render(director->getWinSize(), Color4F(0, 0, 0, 1));
        const double drawn = bench::threadCpuSeconds();
        view->swapBuffers();
        updateMs += updated - start;
        drawMs += drawn - updated;
    }
    glFinish();

    std::fprintf(stderr, "%d skeletons of %d bones, %d frames, %s\n", kSkeletons, kBones, frames,
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const std::string name = std::to_string(kSkeletons) + " x " + std::to_string(kBones) + " bones";
    bench::goal("skeletons", name, "update main-thread CPU/frame", updateMs * 1000 / frames, "ms", 0.3);
    bench::row("skeletons", name, "draw main-thread CPU/frame", drawMs * 1000 / frames, "ms");
    director->reset();
    director->setOpenGLView(nullptr);
    return 0;
}
