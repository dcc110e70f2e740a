#pragma once

// The OpenGL entry points of the backend. On the desktop libepoxy loads them for OpenGL and
// OpenGL ES alike; in the browser WebGL 2 is OpenGL ES 3.0, whose functions are linked in.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Whether the current context is desktop OpenGL rather than OpenGL ES (or WebGL).
bool IsDesktopGl();
// The current context's version times ten: 33 for OpenGL 3.3, 30 for OpenGL ES 3.0.
int ContextVersion();
// The current context's renderer, as NamesSoftwareRenderer reads it. A browser names WebGL
// itself ("WebKit WebGL") unless the unmasked renderer is asked for, which says SwiftShader
// where that draws; the browser's name stands where it will not tell.
const char* RendererName();
// Whether a context's GL_RENDERER string (null for none) names a renderer that draws on the
// CPU: Mesa's llvmpipe or softpipe, or SwiftShader. Its frames are then bound by fill rate.
bool NamesSoftwareRenderer(const char* renderer);

}  // namespace engine::gl
