// The sprite scene at 200, 2,000 and 10,000 sprites over 20 textures, drawn through the
// engine and by a raw GL loop that does what the engine must do each frame: it works
// out every quad's corners, streams them into one reused buffer and draws each
// texture's quads with one call. Both report the main thread's CPU time and the wall
// time per frame; the ratios show what the scene graph and batching cost.
//
// Without a frame count, each round runs for about half a second or more (1,000 frames
// at 200 sprites, 400 at 2,000, 100 at 10,000): shorter rounds of the small scene
// measure mostly the machine's noise.
//
//   build/bin/bench_sprites [frames [sprites]]

#include "support/Measure.h"
#include "support/SpriteScene.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using bench::FrameTiming;

namespace {

using bench::SPRITE_HALF;
using bench::SPRITE_TEXTURES;

// Interleaved rounds of engine and raw loop; the median of each is reported.
constexpr int ROUNDS = 9;

FrameTiming measureEngine(int sprites, int frames, const std::vector<Texture2D*>& textures) {
    auto* director = Director::getInstance();
    director->runWithScene(bench::spriteScene(sprites, textures));
    director->mainLoop(1.f / 60);
    return bench::measureFrames(frames, [&] { director->mainLoop(1.f / 60); }, [] { glFinish(); });
}

FrameTiming measureRaw(int sprites, int frames, const std::vector<Texture2D*>& textures, GLView* view) {
    std::vector<Vec2> places;
    for (int i = 0; i < sprites; ++i) places.push_back(bench::spritePlace(i));
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    const int perTexture = sprites / SPRITE_TEXTURES;
    for (int q = 0; q < perTexture; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        for (const std::uint16_t corner : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<std::uint16_t>(base + corner));
    }
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR_NO_MVP);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    const float projection[16] = {2.f / 1280, 0, 0, 0, 0, 2.f / 720, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    const Color4B white{255, 255, 255, 255};
    const FrameTiming timing = bench::measureFrames(
        frames,
        [&] {
            // Corners worked out each frame, as the engine does for nodes that may move.
            vertices.clear();
            for (const Vec2& p : places) {
                vertices.push_back({{p.x - SPRITE_HALF, p.y - SPRITE_HALF}, white, {0, 1}});
                vertices.push_back({{p.x + SPRITE_HALF, p.y - SPRITE_HALF}, white, {1, 1}});
                vertices.push_back({{p.x - SPRITE_HALF, p.y + SPRITE_HALF}, white, {0, 0}});
                vertices.push_back({{p.x + SPRITE_HALF, p.y + SPRITE_HALF}, white, {1, 0}});
            }
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(program->getProgram());
            glUniformMatrix4fv(program->getUniformLocation("u_projection"), 1, GL_FALSE, projection);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                            vertices.data());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            glEnableVertexAttribArray(GLProgram::POSITION);
            glEnableVertexAttribArray(GLProgram::COLOR);
            glEnableVertexAttribArray(GLProgram::TEX_COORD);
            for (int t = 0; t < SPRITE_TEXTURES; ++t) {
                glBindTexture(GL_TEXTURE_2D, textures[static_cast<std::size_t>(t)]->getName());
                const auto offset = static_cast<std::size_t>(t * perTexture * 4) * sizeof(Vertex);
                glVertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset + offsetof(Vertex, position)));
                glVertexAttribPointer(GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset + offsetof(Vertex, color)));
                glVertexAttribPointer(GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset + offsetof(Vertex, texCoords)));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(perTexture * 6), GL_UNSIGNED_SHORT, nullptr);
            }
            view->swapBuffers();
        },
        [] { glFinish(); });
    glDeleteBuffers(2, buffers);
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    const int framesGiven = argc > 1 ? std::max(1, std::atoi(argv[1])) : 0;
    GLView* view = GLView::create("bench", 1280, 720, true);
    if (!view) return 1;
    auto* director = Director::getInstance();
    director->setOpenGLView(view);
    const auto textures = bench::makeSpriteTextures();

    std::vector<int> counts{200, 2000, 10000};
    if (argc > 2) counts = {std::max(SPRITE_TEXTURES, std::atoi(argv[2]))};
    for (const int sprites : counts) {
        const std::string name = std::to_string(sprites) + " sprites";
        const int frames = framesGiven > 0 ? framesGiven : sprites <= 200 ? 1000 : sprites <= 2000 ? 400 : 100;
        // Medians of interleaved rounds: drift of a shared machine falls on both alike.
        std::vector<FrameTiming> engineRounds, rawRounds;
        for (int round = 0; round < ROUNDS; ++round) {
            engineRounds.push_back(measureEngine(sprites, frames, textures));
            rawRounds.push_back(measureRaw(sprites, frames, textures, view));
        }
        const FrameTiming engine = bench::median(engineRounds);
        const FrameTiming raw = bench::median(rawRounds);
        bench::row("sprites", name, "engine main-thread CPU/frame", engine.threadCpuMilliseconds, "ms");
        bench::row("sprites", name, "raw main-thread CPU/frame", raw.threadCpuMilliseconds, "ms");
        bench::row("sprites", name, "engine frame time", engine.wallMilliseconds, "ms");
        bench::row("sprites", name, "raw frame time", raw.wallMilliseconds, "ms");
        bench::row("sprites", name, "engine frames/s", 1000 / engine.wallMilliseconds, "1/s");
        bench::row("sprites", name, "raw frames/s", 1000 / raw.wallMilliseconds, "1/s");
        const double cpuRatio = engine.threadCpuMilliseconds / raw.threadCpuMilliseconds;
        const double frameRatio = engine.wallMilliseconds / raw.wallMilliseconds;
        // The small scene is bound by the main thread, the large one by the rasteriser.
        if (sprites == 200) {
            bench::goal("sprites", name, "CPU ratio engine/raw", cpuRatio, "x", 1.05);
        } else {
            bench::row("sprites", name, "CPU ratio engine/raw", cpuRatio, "x");
        }
        if (sprites == 10000) {
            bench::goal("sprites", name, "frame-time ratio engine/raw", frameRatio, "x", 1.02);
        } else {
            bench::row("sprites", name, "frame-time ratio engine/raw", frameRatio, "x");
        }
        bench::row("sprites", name, "engine draw calls", static_cast<double>(Renderer::getInstance()->getDrawCalls()), "");
    }
    for (Texture2D* texture : textures) texture->release();
    director->reset();
    director->setOpenGLView(nullptr);
    return 0;
}
