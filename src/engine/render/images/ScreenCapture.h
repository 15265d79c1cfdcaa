#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

// Pixels of the drawn frame, and PNG encoding.
namespace ScreenCapture {
// The last drawn frame (1080 x 1920, RGBA, rows top to bottom). Call it from
// an end-of-frame routine to get the frame just drawn; in headless runs, where
// frames are drawn only on demand, it draws this frame first. False without a
// renderer.
bool CaptureFrame(Image& out);

// PNG bytes of an image (empty on failure), and back.
std::string EncodePNG(const Image& img);
bool DecodeImage(const std::string& bytes, Image& out);
bool SavePNG(const Image& img, const std::string& path);
bool LoadPNG(const std::string& path, Image& out);

// Engine side: the platform that can draw and read frames.
void SetProvider(std::function<bool(Image&)> provider);
}  // namespace ScreenCapture
