#pragma once
#include <cairo.h>

// Icon outlines as paths (filled by the caller), centred on (cx, cy) and
// about s pixels across. Holes use the even-odd rule.
namespace Glyph {
void Play(cairo_t* cr, double cx, double cy, double s);
void Pause(cairo_t* cr, double cx, double cy, double s);
void Home(cairo_t* cr, double cx, double cy, double s);
void Restart(cairo_t* cr, double cx, double cy, double s);
void Gear(cairo_t* cr, double cx, double cy, double s);
void Close(cairo_t* cr, double cx, double cy, double s);
void Rank(cairo_t* cr, double cx, double cy, double s);
void Share(cairo_t* cr, double cx, double cy, double s);
void Store(cairo_t* cr, double cx, double cy, double s);
void Gift(cairo_t* cr, double cx, double cy, double s);
void Wheel(cairo_t* cr, double cx, double cy, double s);
void Note(cairo_t* cr, double cx, double cy, double s);
void Speaker(cairo_t* cr, double cx, double cy, double s);
void Check(cairo_t* cr, double cx, double cy, double s);
void Lock(cairo_t* cr, double cx, double cy, double s);
void Paw(cairo_t* cr, double cx, double cy, double s);
void Heart(cairo_t* cr, double cx, double cy, double s);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
void Back(cairo_t* cr, double cx, double cy, double s);
}  // namespace Glyph
