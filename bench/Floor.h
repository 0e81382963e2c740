#pragma once
// The floor: the smallest program that does the work a game frame or the game's start must do,
// run in the same surfaceless EGL / GLES 3 context at the same 720 x 1280, so the game's figures
// can be given as a multiple of it.
//   - a floor frame clears the screen and draws a given number of vertex-coloured triangles
//     (tiling the picture's square, as the board shows a picture) from one static buffer made
//     once, in one draw call, then waits for the GPU (glFinish); it reads nothing back;
//   - the floor start opens the context, clears one frame and waits for it.
// The benches time the game and the floor back to back (game, floor, game, floor ...) in one run
// and print the medians' ratio, so a loaded machine slows both alike.
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Backends.h"
#include "engine/render/GL.h"
#include "engine/render/Screen.h"

namespace benchfloor {

inline double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Opens the headless context as the game does (the backend becomes the engine's), clears one
// frame and waits for it; the time it took, in milliseconds. The context stays open.
inline double Start(int width = 720, int height = 1280) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Engine::SetBackend(engine::CreateHeadlessBackend(width, height));
    glBindFramebuffer(GL_FRAMEBUFFER, engine::Screen::framebuffer());
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    return MsSince(t0);
}

// `triangles` triangles in a static buffer of the current context, drawn by Frame().
class Scene {
public:
    explicit Scene(int triangles) : count_(triangles) {
        struct V {
            float x, y;
            unsigned char rgba[4];
        };
        // Cells of a grid over the 720-pixel square in the upper part of the screen, two each.
        int cols = 1;
        while (cols * cols * 2 < triangles) ++cols;
        const float cell = 2.0f / static_cast<float>(cols), top = 0.9f, aspect = 720.0f / 1280.0f;
        std::vector<V> v;
        v.reserve(static_cast<size_t>(triangles) * 3);
        for (int i = 0; i < triangles; ++i) {
            const int c = i / 2;
            const float x = -1.0f + static_cast<float>(c % cols) * cell, y = top - static_cast<float>(c / cols) * cell * aspect;
            const float e = cell, f = cell * aspect;
            const unsigned char k = static_cast<unsigned char>(0x30 + (i % 16) * 12);
            const V a{x, y, {k, 0x80, 0xf0, 0xff}}, b{x + e, y, {k, 0x80, 0xf0, 0xff}};
            const V d{x, y - f, {k, 0x80, 0xf0, 0xff}}, g{x + e, y - f, {k, 0x80, 0xf0, 0xff}};
            if (i % 2 == 0) v.insert(v.end(), {a, b, d});
            else v.insert(v.end(), {b, g, d});
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(V)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(2 * sizeof(float)));
        glBindVertexArray(0);
        const char* vs =
            "#version 300 es\nlayout(location=0) in vec2 p; layout(location=1) in vec4 c; out vec4 vc;\n"
            "void main() { vc = c; gl_Position = vec4(p, 0.0, 1.0); }\n";
        const char* fs =
            "#version 300 es\nprecision mediump float; in vec4 vc; out vec4 o;\nvoid main() { o = vc; }\n";
        program_ = glCreateProgram();
        for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &text, nullptr);
            glCompileShader(s);
            GLint ok = 0;
            glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
            if (!ok) throw std::runtime_error("floor: shader does not compile");
            glAttachShader(program_, s);
            glDeleteShader(s);
        }
        glLinkProgram(program_);
    }
    ~Scene() {
        glDeleteProgram(program_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One frame: clear, draw, wait; milliseconds.
    double Frame() const {
        const auto t0 = std::chrono::steady_clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, engine::Screen::framebuffer());
        glViewport(0, 0, engine::Screen::width(), engine::Screen::height());
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, count_ * 3);
        glBindVertexArray(0);
        glFinish();
        return MsSince(t0);
    }
    int triangles() const { return count_; }

private:
    int count_;
    GLuint vao_ = 0, vbo_ = 0, program_ = 0;
};

}  // namespace benchfloor
