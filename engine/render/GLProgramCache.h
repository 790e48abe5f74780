#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

#include <map>
#include <string>

namespace engine {

// The engine's standard programs, built once and shared.
class GLProgramCache {
public:
    // Textured and tinted; vertices arrive already in design space.
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "PositionTextureColor_noMVP";
    // Textured and tinted, with a model-view matrix (uniform u_modelView) applied first.
    static constexpr const char* POSITION_TEXTURE_COLOR = "PositionTextureColor";
    // Two-colour tint, in design space: the picture's white is tinted to the vertex
    // colour and its black to the vertex's dark colour, what lies between mixed
    // between them. With a black dark colour it draws as POSITION_TEXTURE_COLOR_NO_MVP.
    static constexpr const char* POSITION_TEXTURE_COLOR_TINT_BLACK_NO_MVP = "PositionTextureColorTintBlack_noMVP";

    static GLProgramCache* getInstance();

    // Null when GL cannot build it (no context).
    GLProgram* getGLProgram(const std::string& key);

    // The standard sources, for programs that bring their own fragment program.
    static const char* vertexSource(bool withModelView);
    static const char* textureColorFragmentSource();

private:
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

} // namespace engine
