#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* const VERTEX_NO_MVP = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const VERTEX_MVP = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
uniform mat4 u_modelView;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * u_modelView * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const FRAGMENT_TEXTURE_COLOR = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

const char* const VERTEX_TINT_BLACK = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec4 a_darkColor;
uniform mat4 u_projection;
varying vec4 v_light;
varying vec4 v_dark;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_light = a_color;
    v_dark = a_darkColor;
    v_texCoord = a_texCoord;
}
)";

// A texel c of alpha a becomes light * c + dark * (1 - c). For a premultiplied
// picture (dark alpha 1), c and 1 - c are both weighted by a, and the CPU has already
// weighted both colours by the light alpha.
const char* const FRAGMENT_TINT_BLACK = R"(
precision mediump float;
varying vec4 v_light;
varying vec4 v_dark;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float white = mix(1.0, texel.a, v_dark.a);
    gl_FragColor.rgb = texel.rgb * v_light.rgb + (white - texel.rgb) * v_dark.rgb;
    gl_FragColor.a = texel.a * v_light.a;
}
)";

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache* cache = new GLProgramCache();
    return cache;
}

const char* GLProgramCache::vertexSource(bool withModelView) {
    return withModelView ? VERTEX_MVP : VERTEX_NO_MVP;
}

const char* GLProgramCache::textureColorFragmentSource() {
    return FRAGMENT_TEXTURE_COLOR;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        const char* vertex = nullptr;
        const char* fragment = FRAGMENT_TEXTURE_COLOR;
        if (key == POSITION_TEXTURE_COLOR_NO_MVP) {
            vertex = VERTEX_NO_MVP;
        } else if (key == POSITION_TEXTURE_COLOR) {
            vertex = VERTEX_MVP;
        } else if (key == POSITION_TEXTURE_COLOR_TINT_BLACK_NO_MVP) {
            vertex = VERTEX_TINT_BLACK;
            fragment = FRAGMENT_TINT_BLACK;
        } else {
            log("GLProgramCache: no standard program named %s", key.c_str());
            return nullptr;
        }
        // Kept even when it does not build: it then tries again only when the context
        // is made anew, rather than compiling and failing for every draw.
        found = programs_.emplace(key, autoreleased(new GLProgram(vertex, fragment))).first;
    }
    GLProgram* program = found->second.get();
    return program->getProgram() ? program : nullptr;
}

} // namespace engine
