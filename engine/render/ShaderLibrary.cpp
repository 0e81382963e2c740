/*
 * Builds three GLSL programs around one shared vertex shader and hands them out by kind. Get links
 * the whole set when the stored generation differs from the current context's, and otherwise just
 * indexes the array. Release runs as a context hook, deletes the programs and resets the
 * generation, so a later Get builds them again.
 */
#include "engine/render/ShaderLibrary.h"

#include <stdexcept>
#include <string>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// The version directive must come first in the source, so the text starts right after the opening
// parenthesis. Locations 0, 1 and 2 must match the attributes set up in
// SpriteBatch::EnsureBuffers.
const char* kVertex = R"(#version 300 es
uniform mat4 uViewProj;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kColor = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kTextured = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Signed-distance glyphs: 0.5 is the outline; the smoothing band follows the screen-space rate
// of change so edges stay one pixel soft at every size.
const char* kText = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Indexed by the numeric value of ShaderKind, so the slots must keep the enum's order: colour,
// textured, text.
ShaderLibrary::Program programs[3];
uint64_t programsGeneration = 0;
bool hookAdded = false;

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        // GL cuts the log to the buffer and terminates it, so a long message is shortened. It must
        // be read before the shader is deleted.
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return s;
}

ShaderLibrary::Program Link(const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here and go away with the program, so the failure path
    // below needs to delete just the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    ShaderLibrary::Program prog;
    prog.id = p;
    prog.viewProj = glGetUniformLocation(p, "uViewProj");
    // The colour program has no such uniform, so its location is -1.
    prog.texture = glGetUniformLocation(p, "uTexture");
    return prog;
}

}  // namespace

const ShaderLibrary::Program& ShaderLibrary::Get(ShaderKind kind) {
    if (!GLContext::available()) throw std::runtime_error("ShaderLibrary: no GL context");
    if (programsGeneration != GLContext::generation()) {
        if (!hookAdded) {
            GLContext::AddReleaseHook(&ShaderLibrary::Release);
            hookAdded = true;
        }
        programs[0] = Link(kColor);
        programs[1] = Link(kTextured);
        programs[2] = Link(kText);
        // Set after all three links, so if one throws, the next Get tries again instead of
        // returning a partial set.
        programsGeneration = GLContext::generation();
    }
    return programs[static_cast<int>(kind)];
}

void ShaderLibrary::Release() {
    // Programs of another generation are not deleted, as their numbers could name different
    // objects in the current context.
    if (programsGeneration != GLContext::generation()) return;
    for (auto& p : programs) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    programsGeneration = 0;
}

}  // namespace engine
