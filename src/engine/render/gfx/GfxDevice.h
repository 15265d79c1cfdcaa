#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/gfx/BloomPass.h"
#include "engine/render/gfx/FrameDiff.h"
#include "engine/render/gfx/LabelRasters.h"
#include "engine/render/gfx/ScaledCopies.h"
#include "engine/render/gfx/SideFill.h"
#include "engine/render/Sprite.h"
#include "engine/render/gfx/TextureCache.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Window;
enum class TextAnchor;

// A vertex in logical screen pixels (origin bottom-left, y up).
struct GfxVertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
    bool operator==(const GfxVertex&) const = default;
};

enum class GfxBlend { Alpha, Add, Multiply };

// The drawing seam over SDL_Renderer (engine side only). Everything is laid
// out in logical pixels (Screen: 1080 x 1920 on a 9:16 screen) and drawn into
// one target texture; the platform shows it in the window, or keeps it in
// memory when headless. In a window the target has the window's resolution
// (a step of at least half the logical one); in memory it has the game
// area's own pixels (the screen's, up to 3:4). Pictures and text rasters are made at that scale, so a small
// window costs a fraction of the memory and the fill. Textures of images are uploaded once and keyed by Image::id;
// text rasters are cached per label.
// This class records a frame's draws and runs them; its parts keep the
// pictures' textures (TextureCache), the software renderer's scaled copies
// (ScaledCopies), the label rasters and fonts (LabelRasters) and the glow
// (BloomPass). A frame's draws are recorded and run at EndFrame. A frame that
// records exactly what the previous one did keeps the target as it is; one
// that differs in a few draws redraws only the regions those draws cover
// (FrameDiff), so a screen that barely moves (a menu, the pause panel) costs
// its small changes. Draws wholly hidden under a later opaque one that covers
// the target are skipped, and so is the clear.
class GfxDevice {
public:
    // The design size; the logical size of the frame is Screen's.
    static constexpr int kWidth = 1080, kHeight = 1920;

    explicit GfxDevice(SDL_Renderer* r, bool software);
    ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // The device drawing the current frame (set between BeginFrame and EndFrame).
    static GfxDevice* Current();
    static GfxDevice* Last();  // the most recently created live device

    bool ok() const { return target_ != nullptr; }
    // Target pixels per logical pixel, and the target's size.
    float resolutionScale() const { return scale_; }
    int targetWidth() const { return tw_; }
    int targetHeight() const { return th_; }
    // Fits the resolution to a window output of outW x outH pixels: the
    // smallest step not below it. A change of it or of the screen's shape
    // remakes the target and drops every cached texture and raster (they are
    // made again at the new scale).
    void FitOutput(int outW, int outH);
    static float ScaleForOutput(int outW, int outH);
    SDL_Renderer* renderer() const { return renderer_; }
    bool software() const { return software_; }

    void BeginFrame(Color clear);
    void EndFrame();
    int64_t framesDrawn() const { return framesDrawn_; }
    // Frames whose draws actually ran, in full or in part (the others
    // repeated their predecessor), and of those the ones drawn in part.
    int64_t framesRendered() const { return framesRendered_; }
    int64_t framesPartial() const { return framesPartial_; }
    // The target's contents are lost or changed behind our back (device
    // reset): the next frame is drawn in full.
    void InvalidateFrame() { frameValid_ = false; }
    // Off: every frame is drawn in full (benchmarks of the drawing itself).
    static void SetFrameReuse(bool on);
    static bool FrameReuse();
    // Off: a frame that differs is drawn in full, not only where it changed
    // (tests compare the two).
    static void SetPartialRedraw(bool on);

    // Sprite (or image rect) drawn into a screen-space quad given by an affine
    // map of the unit square (0,0)-(1,1) to screen pixels.
    void DrawSprite(const Sprite& s, const Affine2& unitToScreen, Color c, bool flipX = false, bool flipY = false,
                    GfxBlend blend = GfxBlend::Alpha);
    // Sprite part: uv rect (0..1 of the sprite, origin bottom-left) into the quad.
    void DrawSpritePart(const Sprite& s, Rect uv, const Affine2& unitToScreen, Color c);
    void FillRect(const Affine2& unitToScreen, Color c);
    // Triangles (3 indices each); texture nullptr draws plain colours.
    void DrawTriangles(const Sprite* texture, const GfxVertex* v, int nv, const int* idx, int ni,
                       GfxBlend blend = GfxBlend::Alpha);
    // Software renderers: a plain-coloured strip given as vertex pairs
    // (2 per point, as a triangle strip), filled without triangles.
    void FillStrip(const GfxVertex* v, int points);
    // A soft white dot (particles without a sprite).
    const Sprite& DotSprite();

    // Text in a node rect (size w x h, node space from the rect's bottom-left
    // corner mapped by rectToScreen). key identifies the label for the cache.
    void DrawText(const void* key, const std::string& text, const std::string& fontPath, int fontSize,
                  TextAnchor align, bool wrap, Vec2 rectSize, const Affine2& rectToScreen, Color c);
    Vec2 MeasureText(const std::string& text, const std::string& fontPath, int fontSize, bool wrap, float width);

    // Post-effect: the frame blurred, multiplied by tint and intensity, added on top.
    void ApplyBloom(Color tint, float intensity);

    // Reads the target into img (RGBA, top row first, the target's size).
    bool ReadPixels(Image& img);
    // Draws the last frame again, in full, elsewhere and reads that into img
    // (tests compare it with the target, which may have been drawn in part).
    bool RedrawLastInFull(Image& img);
    // The whole screen as shown, at the renderer's output size: the target
    // and, beside a narrower game area, the sides filled (SideFill).
    bool ReadScreen(Image& img);
    // Shows the target letterboxed in the window, the sides filled, and presents it.
    void Present(SDL_Window* window);
    // Logical letterbox rect inside the window's output, in output pixels.
    Rect LetterboxIn(int outW, int outH) const;

    // Frees cached textures whose images or labels are gone.
    void Sweep();
    size_t cachedTextures() const { return textures_.size(); }
    int64_t textureBytes() const { return textures_.bytes(); }  // pictures' own textures
    size_t cachedScaled() const { return scaled_.size(); }
    int64_t scaledBytes() const { return scaled_.bytes(); }
    size_t cachedLabels() const { return labels_.size(); }

private:
    enum class CmdKind : uint8_t { Sprite, Fill, Triangles, Strip, Text, Bloom };
    // One recorded draw; equal commands draw equal pixels (images never
    // change after their first draw, a label's texture changes generation
    // whenever it is rasterised again).
    struct DrawCmd {
        CmdKind kind = CmdKind::Sprite;
        GfxBlend blend = GfxBlend::Alpha;
        bool flipX = false, flipY = false;
        uint64_t imageId = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        Affine2 m;
        Color color;
        float value = 0;  // bloom intensity
        uint32_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
        const void* label = nullptr;
        uint64_t labelGen = 0;
        SDL_Texture* labelTex = nullptr;
        PixelRect ink;  // a label's visible pixels in its raster
        // What it covers on the target (SDL's pixels, y down), and whether a
        // clip would change its pixels inside the clip (scaled blits).
        PixelRect bounds;
        bool wholeOnly = false;
        bool covers = false;  // opaque over the whole target
        bool operator==(const DrawCmd&) const = default;
    };
    struct FrameRecord {
        Color clear;
        std::vector<DrawCmd> cmds;
        std::vector<std::shared_ptr<const Image>> images;  // keeps drawn images alive until run
        std::vector<GfxVertex> vertices;
        std::vector<int> indices;
        void Clear();
        bool SameDraws(const FrameRecord& o) const;
        // Whether command i draws what o's command j does.
        bool SameCmd(size_t i, const FrameRecord& o, size_t j) const;
    };
    DrawCmd& Record(CmdKind kind, const std::shared_ptr<const Image>& img = nullptr);
    void Submit();  // outside a frame, draws at once
    // Runs f's draws from command first on (the earlier ones are hidden),
    // each only where it meets one of clip (all of the target when empty).
    void Run(const FrameRecord& f, size_t first = 0, const std::vector<PixelRect>& clip = {});
    // Makes the textures of the pictures that these draws need.
    void Upload(const FrameRecord& f, size_t first, const std::vector<PixelRect>& clip);
    void RunRange(const FrameRecord& f, size_t from, size_t to, const std::vector<PixelRect>& clip);
    void Clear(Color c, const std::vector<PixelRect>& clip);
    // The index of the last draw covering the whole target with opaque
    // pixels (the draws before it are hidden), or 0.
    size_t FirstVisible(const FrameRecord& f) const;
    // Fills in k's bounds and whether it may be clipped, at record time.
    void Bound(DrawCmd& k, const GfxVertex* v = nullptr, int nv = 0);
    // Where this frame differs from the last one drawn (from its first
    // visible draws on); false when it differs wholly.
    bool Diff(size_t first, size_t previousFirst, FrameDiff& d) const;
    // Draws the recorded frame as far as it differs from the last one (all
    // of it unless reuse); false when nothing needed drawing.
    bool DrawRecorded(bool reuse);
    // Runs the frame where clip says (all of it when empty); a glow is
    // added from base_ when useBase (software renderers keep the glow's
    // samples instead), so a later frame may be drawn in part.
    void RunFrame(const FrameRecord& f, size_t first, std::vector<PixelRect> clip, bool useBase);
    void RunGlowFrame(const FrameRecord& f, size_t first, size_t bloomAt, std::vector<PixelRect> clip);
    // The clear if needed and the draws before the glow, where clip says.
    void DrawBelowGlow(const FrameRecord& f, size_t first, size_t bloomAt, const std::vector<PixelRect>& clip);
    // d grown until the draws from command from on that a clip would change
    // lie wholly inside or outside it; empty (all of the target) when too big.
    std::vector<PixelRect> Widened(const FrameRecord& f, size_t from, FrameDiff& d) const;
    void RunCmd(const DrawCmd& k, const std::shared_ptr<const Image>& img, const FrameRecord& f);
    // How a sprite is blitted (software renderers avoid scaling and rotating
    // where they can).
    enum class SpritePath : uint8_t { None, Direct, DirectScaled, Copy, Float, Rotated, Triangles };
    struct SpriteBlit {
        SpritePath path = SpritePath::None;
        int mode = 0;  // SDL_BlendMode
        int flip = 0;  // SDL_RendererFlip bits
        double angle = 0;
        float lx = 0, ly = 0;
        struct {
            float x, y, w, h;
        } dst{};  // SDL's float rect
        struct {
            int x, y, w, h;
        } d{};  // whole pixels, software renderers
    };
    SpriteBlit PlanSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY, GfxBlend blend) const;
    // Software: blends copy, multiplied by tint (R, G, B, A bytes), into the
    // render target's pixels at to (its size) where the copy has ink, within
    // the region being redrawn: the target is read back there, blended in a
    // loop of our own and written again. False when the mode (an
    // SDL_BlendMode) is not one such a loop knows.
    bool BlendInMemory(const ScaledCopies::Pixels& copy, PixelRect to, uint32_t tint, int mode);
    // The same from the rect from of a streaming texture (software textures
    // are plain memory); false when it cannot be read.
    bool BlendFromTexture(SDL_Texture* tex, const SDL_Rect& from, PixelRect to, uint32_t tint, int mode);
    void RunSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY, GfxBlend blend);
    // Whether the blit's pixels cover the whole target.
    bool Covers(const SpriteBlit& p) const;
    // Sets SDL's clip to the region being redrawn, if any.
    void ApplyClip();
    void RunFill(const Affine2& m, Color c);
    void RunTriangles(const Image* img, const GfxVertex* v, int nv, const int* idx, int ni, GfxBlend blend);
    void RunStrip(const GfxVertex* v, int points);
    void RunText(const DrawCmd& k);
    // Whether the unit square mapped by m (target pixels) misses the target.
    bool OutsideTarget(const Affine2& m) const;

    // Logical to target pixels (y still up).
    Affine2 ToTarget(const Affine2& m) const { return Affine2::Scale({scale_, scale_}) * m; }
    const GfxVertex* ToTarget(const GfxVertex* v, int n);
    // A sprite's rect in its picture's texture at the current scale.
    ScaledCopies::Source SourceRect(const Sprite& s) const;
    void CreateTarget();
    // Draws the target, its sides filled, into the renderer's output.
    void Compose();
    // Takes the screen's current shape; true when it changed.
    bool FitScreen();
    void DropTextures();
    SDL_Texture* TextureOf(const Image& img);

    static constexpr int64_t kSweepEvery = 30;  // rendered frames
    SDL_Renderer* renderer_;
    bool software_;
    float scale_ = 1;
    // The largest frame texture the renderer takes (the software one names
    // no limit: the largest screen's side); scales stay within it, however
    // narrow or tall the window.
    int maxTexW_ = 8192, maxTexH_ = 8192;
    float WithinTextureLimit(float s) const;
    int tw_ = kWidth, th_ = kHeight;
    float lw_ = kWidth, lh_ = kHeight;  // the logical size the target is made for
    uint64_t screenGen_ = 0;
    bool windowed_ = false;
    bool fitToOutput_ = false;  // the target follows an output (a window), not the screen's pixels
    std::vector<GfxVertex> targetVerts_;
    SDL_Texture* target_ = nullptr;
    // The frame before its glow, kept while frames with a glow are drawn in
    // part (the glow of a changed region is added again from it).
    SDL_Texture* base_ = nullptr;
    bool baseValid_ = false;
    // Software: the glow's samples describe the target below its glow.
    bool glowKept_ = false;
    TextureCache textures_;
    ScaledCopies scaled_;
    LabelRasters labels_;
    BloomPass bloom_;
    SideFill sides_;
    std::vector<SDL_FRect> rects_;
    std::vector<uint32_t> blendBand_;  // target pixels being blended
    const PixelRect* clip_ = nullptr;  // the region being redrawn
    std::shared_ptr<Image> dotImage_;
    Sprite dot_;
    std::vector<float> xy_, uv_;
    std::vector<int> colors_;
    // Texture ages count rendered frames, so a long still screen frees nothing.
    int64_t framesDrawn_ = 0;
    int64_t framesRendered_ = 0;
    int64_t framesPartial_ = 0;
    bool inFrame_ = false;
    bool frameValid_ = false;
    FrameRecord frame_, previous_;
    size_t previousFirst_ = 0;  // previous_'s first visible draw
    FrameDiff diff_;
};

// Draws the scene: camera pass (sprites, ropes, particles, camera-space and
// world canvases by sorting layer), bloom, overlay canvases, then OnGUI.
class Scene;
void DrawScene(Scene& scene, GfxDevice& dev);
