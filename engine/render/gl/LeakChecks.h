#pragma once

namespace engine::gl {

// Keeps the loaded OpenGL drivers loaded until the program ends. A driver unloaded at exit
// strands its own allocations where the leak checker can no longer name them; pinned, they are
// named and freed in order. Call it while a context exists.
void PinOpenGlDrivers();

}  // namespace engine::gl
