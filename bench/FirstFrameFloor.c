/* The floor of a first frame that draws what the game's main screen shows, on this machine: the
 * bare window's start, then the fewest programs and draw states such a frame needs, each drawn
 * once. A software renderer (llvmpipe) compiles code for every program and state pair at its
 * first draw, so this is what any game drawing that picture pays before it is on screen.
 *
 *   first_frame_floor [--frames N] [--trivial N]
 *
 * Without --trivial it draws the smallest main-screen frame: a depth-only pass into a shadow map,
 * one lit program that samples it (opaque for the land and sky, blended for the sea), and one
 * textured program with blending for text and sprites, straight into the window. With
 * --trivial N it draws N programs that each only write a constant colour, all in one state: the
 * cost of a program as such. The first frame is reported on stderr in the game's words; with
 * --frames N it draws N frames and prints their mean cost, as the bare window does. */
#include <SDL.h>
#include <epoxy/gl.h>

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ProbeWindow.h"

enum { kShadowSize = 512, kAtlasSize = 256 };

static GLuint Stage(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    const char* parts[2] = {"#version 330 core\n", source};
    glShaderSource(shader, 2, parts, NULL);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof(log), NULL, log);
        fprintf(stderr, "first_frame_floor: shader does not compile: %s\n", log);
        exit(1);
    }
    return shader;
}

static GLuint Program(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    GLuint stages[2] = {Stage(GL_VERTEX_SHADER, vertex), Stage(GL_FRAGMENT_SHADER, fragment)};
    glAttachShader(program, stages[0]);
    glAttachShader(program, stages[1]);
    glLinkProgram(program);
    glDeleteShader(stages[0]);
    glDeleteShader(stages[1]);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        fprintf(stderr, "first_frame_floor: program does not link\n");
        exit(1);
    }
    return program;
}

/* One vertex layout for every pass: position, normal, colour with alpha, texture coordinate. */
typedef struct {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
} Vertex;

static const char* kSceneVertex =
    "layout(location = 0) in vec3 position;\n"
    "layout(location = 1) in vec3 normal;\n"
    "layout(location = 2) in vec4 color;\n"
    "uniform mat4 viewProjection;\n"
    "uniform mat4 shadowMatrix;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "out vec4 vShadow;\n"
    "void main() {\n"
    "    vNormal = normal;\n"
    "    vColor = color;\n"
    "    vShadow = shadowMatrix * vec4(position, 1.0);\n"
    "    gl_Position = viewProjection * vec4(position, 1.0);\n"
    "}\n";

static const char* kDepthFragment = "void main() {}\n";

/* Sun and sky light, one filtered shadow tap; a zero normal is unlit (the sky). */
static const char* kLitFragment =
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "in vec4 vShadow;\n"
    "uniform sampler2DShadow shadowMap;\n"
    "uniform vec3 toLight;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float lit = texture(shadowMap, vShadow.xyz / vShadow.w);\n"
    "    float sun = max(dot(vNormal, toLight), 0.0) * lit;\n"
    "    float unlit = 1.0 - min(dot(vNormal, vNormal), 1.0);\n"
    "    fragColor = vec4(vColor.rgb * (0.35 + 0.65 * sun + unlit), vColor.a);\n"
    "}\n";

static const char* kUiVertex =
    "layout(location = 0) in vec3 position;\n"
    "layout(location = 2) in vec4 color;\n"
    "layout(location = 3) in vec2 uv;\n"
    "out vec4 vColor;\n"
    "out vec2 vUv;\n"
    "void main() {\n"
    "    vColor = color;\n"
    "    vUv = uv;\n"
    "    gl_Position = vec4(position, 1.0);\n"
    "}\n";

static const char* kUiFragment =
    "in vec4 vColor;\n"
    "in vec2 vUv;\n"
    "uniform sampler2D atlas;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vColor * texture(atlas, vUv); }\n";

static const char* kTrivialVertex =
    "layout(location = 0) in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";

/* A quad as two triangles, in the plane z = depth, coloured and lit from above or not at all. */
static void Quad(Vertex* out, float x0, float y0, float x1, float y1, float depth, float up,
                 const float color[4]) {
    const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 6; ++i) {
        Vertex v = {{corners[i][0], corners[i][1], depth},
                    {0.0f, up, up},
                    {color[0], color[1], color[2], color[3]},
                    {(corners[i][0] + 1.0f) * 0.5f, (corners[i][1] + 1.0f) * 0.5f}};
        out[i] = v;
    }
}

typedef struct {
    GLuint depth, lit, ui;
    GLuint shadowFramebuffer, shadowMap, atlas;
    GLuint vertexArray, buffer;
    GLuint* trivial;
    int trivialCount;
} Frame;

static void SetUpVertices(Frame* frame) {
    static const float kSky[4] = {0.5f, 0.7f, 0.9f, 1.0f};
    static const float kLand[4] = {0.8f, 0.7f, 0.4f, 1.0f};
    static const float kSea[4] = {0.1f, 0.4f, 0.6f, 0.7f};
    static const float kText[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Vertex vertices[24];
    Quad(vertices + 0, -1.0f, 0.0f, 1.0f, 1.0f, 0.9f, 0.0f, kSky);
    Quad(vertices + 6, -0.5f, -0.6f, 0.5f, 0.2f, 0.5f, 0.7f, kLand);
    Quad(vertices + 12, -1.0f, -1.0f, 1.0f, 0.0f, 0.6f, 0.7f, kSea);
    Quad(vertices + 18, -0.3f, -0.9f, 0.3f, -0.7f, 0.0f, 0.0f, kText);
    glGenVertexArrays(1, &frame->vertexArray);
    glBindVertexArray(frame->vertexArray);
    glGenBuffers(1, &frame->buffer);
    glBindBuffer(GL_ARRAY_BUFFER, frame->buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, position));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, normal));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    for (GLuint i = 0; i < 4; ++i)
        glEnableVertexAttribArray(i);
}

static void SetUpMainScreen(Frame* frame) {
    frame->depth = Program(kSceneVertex, kDepthFragment);
    frame->lit = Program(kSceneVertex, kLitFragment);
    frame->ui = Program(kUiVertex, kUiFragment);

    glGenTextures(1, &frame->shadowMap);
    glBindTexture(GL_TEXTURE_2D, frame->shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, NULL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &frame->shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frame->shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, frame->shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    /* Text and sprites share one atlas of one kind: RGBA8, one level. */
    unsigned char* texels = malloc(kAtlasSize * kAtlasSize * 4);
    for (int i = 0; i < kAtlasSize * kAtlasSize * 4; ++i)
        texels[i] = (unsigned char)(i * 37);
    glGenTextures(1, &frame->atlas);
    glBindTexture(GL_TEXTURE_2D, frame->atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels);
    free(texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static const float kToShadow[16] = {0.5f, 0, 0,    0, 0,    0.5f, 0,    0,
                                        0,    0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    GLuint scene[2] = {frame->depth, frame->lit};
    for (int i = 0; i < 2; ++i) {
        glUseProgram(scene[i]);
        glUniformMatrix4fv(glGetUniformLocation(scene[i], "viewProjection"), 1, GL_FALSE,
                           kIdentity);
        glUniformMatrix4fv(glGetUniformLocation(scene[i], "shadowMatrix"), 1, GL_FALSE, kToShadow);
    }
    glUseProgram(frame->lit);
    glUniform1i(glGetUniformLocation(frame->lit, "shadowMap"), 0);
    glUniform3f(glGetUniformLocation(frame->lit, "toLight"), 0.0f, 0.7f, 0.7f);
    glUseProgram(frame->ui);
    glUniform1i(glGetUniformLocation(frame->ui, "atlas"), 1);
}

static void SetUpTrivial(Frame* frame) {
    frame->trivial = calloc((size_t)frame->trivialCount, sizeof(GLuint));
    for (int i = 0; i < frame->trivialCount; ++i) {
        /* A colour of its own makes each a program of its own, in the shader cache too. */
        char fragment[160];
        snprintf(
            fragment, sizeof(fragment),
            "out vec4 fragColor;\nvoid main() { fragColor = vec4(%d.0 / 255.0, 0.5, 0.5, 1.0); }\n",
            i % 256);
        frame->trivial[i] = Program(kTrivialVertex, fragment);
    }
}

static void DrawMainScreen(const Frame* frame) {
    /* The sun's view: land only, depth only. */
    glBindFramebuffer(GL_FRAMEBUFFER, frame->shadowFramebuffer);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(frame->depth);
    glDrawArrays(GL_TRIANGLES, 6, 6);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kProbeWidth, kProbeHeight);
    glClearColor(0.1f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame->shadowMap);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame->atlas);
    /* Land and sky, opaque; then the sea over them, blended. */
    glUseProgram(frame->lit);
    glDrawArrays(GL_TRIANGLES, 0, 12);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 12, 6);
    /* Text and sprites on top. */
    glDisable(GL_DEPTH_TEST);
    glUseProgram(frame->ui);
    glDrawArrays(GL_TRIANGLES, 18, 6);
    glDisable(GL_BLEND);
}

static void DrawTrivial(const Frame* frame) {
    glViewport(0, 0, kProbeWidth, kProbeHeight);
    glClearColor(0.1f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < frame->trivialCount; ++i) {
        glUseProgram(frame->trivial[i]);
        glDrawArrays(GL_TRIANGLES, 18, 6);
    }
}

static void DrawFrame(void* user) {
    const Frame* frame = user;
    if (frame->trivialCount >= 0) {
        DrawTrivial(frame);
    } else {
        DrawMainScreen(frame);
    }
}

int main(int argc, char** argv) {
    const double start = MonotonicSeconds();
    int frames = 1;
    Frame frame;
    memset(&frame, 0, sizeof(frame));
    frame.trivialCount = -1;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--trivial") == 0 && i + 1 < argc) {
            frame.trivialCount = atoi(argv[++i]);
        } else {
            fprintf(stderr, "usage: first_frame_floor [--frames N] [--trivial N]\n");
            return 2;
        }
    }
    ProbeWindow probe;
    if (!OpenProbeWindow(&probe, "first_frame_floor")) return 1;

    SetUpVertices(&frame);
    if (frame.trivialCount >= 0) {
        SetUpTrivial(&frame);
    } else {
        SetUpMainScreen(&frame);
    }
    RunProbeFrames(&probe, frames, start, DrawFrame, &frame);

    free(frame.trivial);
    CloseProbeWindow(&probe);
    return 0;
}
