#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>

namespace engine {

// A GL ES 2 shader program built from source. Vertices come in through the
// attributes a_position (vec2), a_color (vec4), a_texCoord (vec2) and a_darkColor
// (vec4, the tint-black colour, which most programs leave unread); the renderer
// sets the mat4 uniform u_projection and the sampler u_texture. The sources are kept
// so that the program can be built again when the GL context is made anew.
class GLProgram : public Ref {
public:
    enum Attribute : unsigned int { POSITION = 0, COLOR = 1, TEX_COORD = 2, DARK_COLOR = 3 };

    // Null (and the compiler's log) when the sources do not compile or link.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    // The GL name, building the program first when needed; 0 when it cannot be built.
    unsigned int getProgram();
    // -1 when the program has no such uniform.
    int getUniformLocation(const std::string& name);

    // Forgets every program's GL name after the context was lost and builds them again.
    static void rebuildAll();

protected:
    ~GLProgram() override;

private:
    friend class GLProgramCache;
    GLProgram(std::string vertexSource, std::string fragmentSource);
    bool build();

    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned int program_ = 0;
    // A program that failed to build is not tried again (and logged again) every frame,
    // only when the context is made anew.
    bool failed_ = false;
    std::map<std::string, int> uniformLocations_;
};

} // namespace engine
