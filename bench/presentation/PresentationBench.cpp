// One static frame drawn headless with the software renderer at full
// resolution: 300 sprites, 40 rope strips, 150 UI nodes of which 40 are text
// labels.
// - LabelCache: the frame drawn in full every time (frame reuse off), label
//   rasters cached or made afresh; bound: cached under 6 ms. The labels alone
//   (a frame of just the 40 labels) show the cache's own gain.
// - FrameReuse: the same still frame with frame reuse on, so an unchanged
//   frame is recognised and not drawn again, against frame reuse off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/GfxDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {
// Built by append: GCC 12 warns falsely on "literal" + std::string in Release.
std::string Named(const char* stem, int i) {
    std::string n = stem;
    n += std::to_string(i);
    return n;
}

SpritePtr MakeSprite(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
        img->rgba[i] = r, img->rgba[i + 1] = g, img->rgba[i + 2] = b;
        img->rgba[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
    }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    return s;
}

bool g_labelsOnly = false;

void BuildScene(Scene&) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    SpritePtr small = MakeSprite(64, 64, 200, 120, 60);
    for (int i = 0; i < (g_labelsOnly ? 0 : 300); ++i) {
        GameObject* g = GameObject::Create(Named("s", i));
        g->transform.localPosition = {-5 + float(i % 20) * 0.5f, -9 + float(i / 20) * 1.2f, 0};
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = small;
        sr->sortingLayerName = std::to_string(1 + i % 8);
    }
    for (int i = 0; i < (g_labelsOnly ? 0 : 40); ++i) {
        auto* lr = GameObject::Create(Named("rope", i))->AddComponent<LineRenderer>();
        for (int k = 0; k <= 20; ++k) {
            float f = float(k) / 20;
            lr->positions.push_back({-5.4f + 10.8f * f, -9 + float(i) * 0.45f - 0.3f * 4 * f * (1 - f), 0});
        }
        lr->SetWidth(0.06f);
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SpritePtr panel = MakeSprite(32, 32, 60, 90, 160);
    for (int i = 0; i < (g_labelsOnly ? 40 : 150); ++i) {
        GameObject* g = GameObject::Create(Named("ui", i), canvas);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchor({0, 0});
        rt->sizeDelta = {200, 60};
        rt->SetAnchoredPosition({110 + float(i % 5) * 215, 40 + float(i / 5) * 62});
        if (i < 40) {
            auto* t = g->AddComponent<Text>();
            t->text = "分数 Score " + std::to_string(i * 37);
            t->fontSize = 28;
        } else {
            g->AddComponent<UiImage>()->sprite = panel;
        }
    }
}

void Frame(benchmark::State& state, bool cache, bool labelsOnly, bool reuse) {
    g_labelsOnly = labelsOnly;
    Log::SetEcho(false);
    std::string dir = std::filesystem::temp_directory_path() / "whiskbot-bench-presentation";
    App app;
    AppOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 1;
    if (app.Configure(o) != 0) {
        state.SkipWithError("configure failed");
        return;
    }
    auto platform = CreatePlatform(o);
    if (!platform) {
        state.SkipWithError("no renderer");
        return;
    }
    app.SetPlatform(std::move(platform));
    app.scene().Load(BuildScene);
    Text::SetCacheEnabled(cache);
    GfxDevice::SetFrameReuse(reuse);
    // The platform's device; frames are drawn without reading them back.
    GfxDevice* dev = GfxDevice::Last();
    DrawScene(app.scene(), *dev);  // warm: textures uploaded
    long before = Text::rasterCount();
    int64_t rendered = dev->framesRendered();
    for (auto _ : state) DrawScene(app.scene(), *dev);
    state.counters["rasters/frame"] = double(Text::rasterCount() - before) / double(state.iterations());
    state.counters["drawn/frame"] = double(dev->framesRendered() - rendered) / double(state.iterations());
    Text::SetCacheEnabled(true);
    GfxDevice::SetFrameReuse(true);
}
}  // namespace

static void BM_LabelCacheOn_FullRedraw(benchmark::State& s) { Frame(s, true, false, false); }
static void BM_LabelCacheOff_FullRedraw(benchmark::State& s) { Frame(s, false, false, false); }
static void BM_LabelCacheOn_LabelsOnly(benchmark::State& s) { Frame(s, true, true, false); }
static void BM_LabelCacheOff_LabelsOnly(benchmark::State& s) { Frame(s, false, true, false); }
static void BM_FrameReuseOn_StillFrame(benchmark::State& s) { Frame(s, true, false, true); }
static void BM_FrameReuseOff_StillFrame(benchmark::State& s) { Frame(s, true, false, false); }
BENCHMARK(BM_LabelCacheOn_FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelCacheOff_FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelCacheOn_LabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelCacheOff_LabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameReuseOn_StillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameReuseOff_StillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
