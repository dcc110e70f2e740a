#pragma once

namespace engine {

// Sends an RGBA8 image drawn by the UI to the GPU: one level, linear filtering, clamped at its
// edges. Sprites and the font atlas alike, so the UI's shader meets a single kind of texture and
// a software renderer, which compiles a shader anew for each kind it samples, compiles it once.
// Gives the texture's name; the texture binding of the active unit is left as it was.
unsigned int UploadUiTexture(const unsigned char* rgba, int width, int height);

}  // namespace engine
