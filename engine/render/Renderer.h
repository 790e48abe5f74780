#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// Collects what the scene draws in a frame and sends it to GL in as few draw calls as
// it can: commands are ordered by global z-order (tree order among equals), and
// neighbours that share texture, program and blending go out as one batch.
class Renderer {
public:
    static Renderer* getInstance();

    // Triangles in design space; indices refer to the given vertices.
    void addTriangles(Texture2D* texture, GLProgramState* program, BlendFunc blend, const Vertex* vertices,
                      std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
                      float globalZOrder);
    void addQuads(Texture2D* texture, GLProgramState* program, BlendFunc blend, const Quad* quads,
                  std::size_t quadCount, float globalZOrder);
    // One colour over the node-space rectangle from (0, 0) to size; nothing when it is
    // fully transparent.
    void addColorRect(const AffineTransform& transform, const Size& size, const Color4B& color, float globalZOrder);

    // Clears the current target and draws what was added, mapping the design space
    // (of the given size) onto it.
    void render(const Size& designSize, const Color4F& clearColor);
    // Draws what was added onto the current target without clearing it.
    void flush(const Size& designSize);
    // Forgets what was added, drawing nothing.
    void discard();

    // Clipping: what is added while a clip rectangle (in design space) is pushed is
    // drawn only inside it, and inside every rectangle pushed around it.
    void pushClip(const Rect& designRect);
    void popClip();

    // Sets aside what was added so far, for drawing into another target in between
    // (render textures); popCommands() brings it back.
    void pushCommands();
    void popCommands();

    // Design-space area the triangles added so far cover, overlaps counted twice: what
    // the rasteriser fills when they are drawn.
    float getCoveredArea() const;

    // Draw calls of the last render or flush.
    std::size_t getDrawCalls() const { return drawCalls_; }
    // After the context was lost: the GL buffers are made again on next use.
    void invalidate();

private:
    struct Command {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgramState> program;
        BlendFunc blend;
        float globalZOrder;
        bool clipped;
        Rect clip;
        std::size_t order;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
        // Made of whole quads only: its indices are the one quad pattern and are not
        // stored (firstIndex is then unused).
        bool quads;

        // Drawn with the same GL state as triangles of this texture, program, blending
        // and clip would be: the two can share a draw call.
        bool drawsLike(const Texture2D* t, const GLProgramState* p, BlendFunc b, bool isClipped, const Rect& r) const {
            return texture.get() == t && program.get() == p && blend == b && clipped == isClipped && clip == r;
        }
    };

    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::size_t drawCalls_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int quadIndexBuffer_ = 0;
    RefPtr<Texture2D> white_;
    RefPtr<GLProgramState> defaultProgram_;
    // Design space onto the target, for the flush under way.
    std::array<float, 16> projection_{};
    struct Pending {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    std::vector<Pending> setAside_;
    std::vector<Rect> clips_;
    std::vector<std::uint16_t> quadIndices_;
    // A run of commands drawn with one call: its vertices start at firstVertex of the
    // flush's vertex stream (the added vertices themselves when the commands needed no
    // sorting, else batchVertices_), and its indices (relative to that vertex) at firstIndex.
    // A batch of quads alone draws with the quad pattern's own index buffer, which is
    // filled once: a frame of sprites then uploads its vertices and nothing else.
    struct Batch {
        std::size_t command;
        std::size_t firstVertex;
        std::size_t firstIndex;
        std::size_t indexCount;
        bool quadPattern;
    };
    std::vector<Batch> batches_;
    // GL state the flush under way has set, so that a batch changes only what differs
    // from the batch before: each change costs the software rasteriser a revalidation.
    struct AppliedState {
        const GLProgramState* program = nullptr;
        std::optional<BlendFunc> blend;
        // Whether the scissor is on, and its rectangle when it is.
        std::optional<std::pair<bool, Rect>> clip;
        // Whether the quad pattern's index buffer is bound (else the flush's own).
        std::optional<bool> quadIndices;
    };
    AppliedState applied_;
    std::vector<Vertex> batchVertices_;
    std::vector<std::uint16_t> batchIndices_;
    // Bytes the GL buffers hold; they grow and are then rewritten in place.
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;

    // A quad of a picture with visible areas, as the quads of its parts over those
    // areas (none when it shows only transparent pixels), into trimmed_; the quad
    // itself when it cannot be cut exactly.
    void trimQuad(const Quad& quad, const Texture2D& texture);
    std::vector<Quad> trimmed_;

    void addCommand(Texture2D* texture, GLProgramState* program, BlendFunc blend, const Vertex* vertices,
                    std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount, float globalZOrder,
                    bool quads);
    void upload(const std::vector<Vertex>& stream, std::size_t indexCount);
    // The quad pattern's indices for the most quads a batch holds, made on first use.
    const std::vector<std::uint16_t>& quadPattern();
    void bindQuadIndices();
    void drawBatch(const Batch& batch, const Size& designSize);
    void applyClip(const Command& command, const Size& designSize);
};

} // namespace engine
