#pragma once
#include <cairo.h>

#include <string>

// Writes an image surface as an 8-bit PNG with the pixels and colour type
// cairo_surface_write_to_png gives (straight alpha; RGB when every pixel is
// opaque), but with unfiltered rows: the game decodes its pictures at every
// launch, and unfiltering costs more there than the bigger files do.
bool WritePng(cairo_surface_t* surface, const std::string& path);
