#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/GfxSdl.h"

// Drawing a recorded frame at its end: not at all when it shows what the
// last one did, only where it changed when it differs in a few draws, in
// full otherwise; in each case from its first visible draw on.

using gfx::Byte;

namespace {
bool g_partial = true;

bool SameClear(Color a, Color b) { return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b); }
}  // namespace

void GfxDevice::SetPartialRedraw(bool on) { g_partial = on; }

size_t GfxDevice::FirstVisible(const FrameRecord& f) const {
    for (size_t i = f.cmds.size(); i-- > 0;)
        if (f.cmds[i].covers) return i;
    return 0;
}

bool GfxDevice::Diff(size_t first, size_t previousFirst, FrameDiff& d) const {
    const FrameRecord &a = previous_, &b = frame_;
    // Where no draw covers the target, the clear colour shows.
    bool aBare = previousFirst >= a.cmds.size() || !a.cmds[previousFirst].covers;
    bool bBare = first >= b.cmds.size() || !b.cmds[first].covers;
    if ((aBare || bBare) && !SameClear(a.clear, b.clear)) return false;
    const size_t na = a.cmds.size() - std::min(previousFirst, a.cmds.size());
    const size_t nb = b.cmds.size() - std::min(first, b.cmds.size());
    auto same = [&](size_t i, size_t j) { return b.SameCmd(first + j, a, previousFirst + i); };
    // A changed draw changes the pixels it covered and those it covers now.
    auto mark = [&](size_t i, size_t j) {
        if (i < na) d.Add(a.cmds[previousFirst + i].bounds);
        if (j < nb) d.Add(b.cmds[first + j].bounds);
        return !d.TooBig();
    };
    if (na == nb) {
        for (size_t i = 0; i < na; ++i)
            if (!same(i, i) && !mark(i, i)) return false;
        return true;
    }
    // Draws added or removed: what lies between the common start and end.
    size_t head = 0, tail = 0, n = std::min(na, nb);
    while (head < n && same(head, head)) ++head;
    while (tail < n - head && same(na - 1 - tail, nb - 1 - tail)) ++tail;
    for (size_t i = head; i < na - tail; ++i)
        if (!mark(i, nb)) return false;
    for (size_t j = head; j < nb - tail; ++j)
        if (!mark(na, j)) return false;
    return true;
}

bool GfxDevice::DrawRecorded(bool reuse) {
    const size_t first = FirstVisible(frame_);
    size_t blooms = 0;
    for (size_t i = first; i < frame_.cmds.size(); ++i) blooms += frame_.cmds[i].kind == CmdKind::Bloom;
    diff_.Reset(tw_, th_);
    // A frame that barely moves: few of its draws differ from the last one's.
    const bool small = reuse && frameValid_ && blooms <= 1 && Diff(first, previousFirst_, diff_);
    const bool same = small && diff_.empty();
    if (!same) {
        ++framesRendered_;
        bool partial = small && g_partial && (blooms == 0 || (software_ ? glowKept_ : baseValid_));
        // Draws that a clip would change are redrawn whole.
        if (partial) Widened(frame_, first, diff_);
        partial = partial && !diff_.TooBig();
        framesPartial_ += partial;
        RunFrame(frame_, first, partial ? diff_.rects() : std::vector<PixelRect>{}, small && g_partial);
        frameValid_ = target_ != nullptr;
    }
    previousFirst_ = first;
    return !same;
}

void GfxDevice::RunFrame(const FrameRecord& f, size_t first, std::vector<PixelRect> clip, bool useBase) {
    const size_t n = f.cmds.size();
    size_t bloomAt = n;
    for (size_t i = first; i < n && bloomAt == n; ++i)
        if (f.cmds[i].kind == CmdKind::Bloom) bloomAt = i;
    glowKept_ = false;
    if (bloomAt < n && software_) return RunGlowFrame(f, first, bloomAt, std::move(clip));
    if (bloomAt < n && useBase && !base_) {
        base_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw_, th_);
        baseValid_ = false;
    }
    const bool viaBase = bloomAt < n && useBase && base_;
    // A screen that moves needs no copy of its frame: the memory goes back.
    if (!viaBase && base_ && clip.empty()) {
        SDL_DestroyTexture(base_);
        base_ = nullptr;
    }
    SDL_SetRenderTarget(renderer_, viaBase ? base_ : target_);
    Upload(f, first, clip);
    DrawBelowGlow(f, first, bloomAt, clip);
    baseValid_ = viaBase;
    if (bloomAt == n) return;
    const DrawCmd& k = f.cmds[bloomAt];
    if (!viaBase) {
        bloom_.Run(target_, target_, tw_, th_, k.color, k.value);
        RunRange(f, bloomAt + 1, n, {});
        return;
    }
    // The glow is made from the whole frame so far; where it changed joins
    // the regions redrawn from here on.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(target_, &mode);
    SDL_SetTextureScaleMode(base_, mode);
    FrameDiff glow;
    glow.Reset(tw_, th_);
    bloom_.Make(base_, tw_, th_, clip.empty() ? nullptr : &glow);
    if (!clip.empty()) {
        for (const PixelRect& r : clip) glow.Add(r);
        clip = Widened(f, bloomAt + 1, glow);
    }
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    gfx::ColorMod(base_, Color::White());
    if (clip.empty()) SDL_RenderCopy(renderer_, base_, nullptr, nullptr);
    for (const PixelRect& r : clip) {
        SDL_Rect q{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderCopy(renderer_, base_, &q, &q);
    }
    bloom_.Add(target_, tw_, th_, k.color, k.value, clip);
    SDL_SetRenderTarget(renderer_, target_);
    RunRange(f, bloomAt + 1, n, clip);
}

void GfxDevice::DrawBelowGlow(const FrameRecord& f, size_t first, size_t bloomAt, const std::vector<PixelRect>& clip) {
    if (first >= f.cmds.size() || !f.cmds[first].covers) Clear(f.clear, clip);
    RunRange(f, first, bloomAt, clip);
}

std::vector<PixelRect> GfxDevice::Widened(const FrameRecord& f, size_t from, FrameDiff& d) const {
    for (bool grew = true; grew && !d.TooBig();) {
        grew = false;
        for (size_t i = from; i < f.cmds.size(); ++i)
            if (f.cmds[i].wholeOnly && d.Cover(f.cmds[i].bounds)) grew = true;
    }
    return d.TooBig() ? std::vector<PixelRect>{} : d.rects();
}

void GfxDevice::RunGlowFrame(const FrameRecord& f, size_t first, size_t bloomAt, std::vector<PixelRect> clip) {
    // The glow's samples of the frame are kept instead of a copy of it: in
    // part, the frame below the glow is drawn where it changed and sampled
    // there; where the glow changed too, it is drawn again below the glow.
    SDL_SetRenderTarget(renderer_, target_);
    Upload(f, first, clip);
    DrawBelowGlow(f, first, bloomAt, clip);
    const DrawCmd& k = f.cmds[bloomAt];
    FrameDiff glow;
    glow.Reset(tw_, th_);
    bloom_.Make(target_, tw_, th_, clip.empty() ? nullptr : &glow, clip.empty() ? nullptr : &clip);
    if (!clip.empty() && !glow.empty()) {
        for (const PixelRect& r : clip) glow.Add(r);
        clip = Widened(f, first, glow);
        SDL_SetRenderTarget(renderer_, target_);
        Upload(f, first, clip);
        DrawBelowGlow(f, first, bloomAt, clip);
    }
    bloom_.Add(target_, tw_, th_, k.color, k.value, clip);
    SDL_SetRenderTarget(renderer_, target_);
    glowKept_ = bloom_.KeepsSamples(tw_, th_);
    RunRange(f, bloomAt + 1, f.cmds.size(), clip);
}

bool GfxDevice::RedrawLastInFull(Image& img) {
    if (!target_) return false;
    // Into a scratch target, with every other state as it is.
    SDL_Texture *kept = target_, *keptBase = base_;
    const bool keptValid = baseValid_, keptGlow = glowKept_;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw_, th_);
    base_ = nullptr;
    bool ok = false;
    if (target_) {
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(kept, &mode);
        SDL_SetTextureScaleMode(target_, mode);
        RunFrame(previous_, previousFirst_, {}, false);
        ok = ReadPixels(img);
        SDL_DestroyTexture(target_);
    }
    target_ = kept, base_ = keptBase, baseValid_ = keptValid, glowKept_ = keptGlow;
    return ok;
}
