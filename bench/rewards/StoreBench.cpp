// The skin store's update cost, in a Release build: one frame's update of the
// real game scene (update, routines; nothing is drawn: the store drawn in a
// window is bench_desktop's) with the store open in the menu and its
// carousel animating a step, median under 50 us (thread CPU time). The store
// asks the stored settings about ownership two or three times a frame; the
// same update with the store closed is measured beside it.
// The bound is reported as a counter; nothing here fails on a miss.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <time.h>
#include <vector>

#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"
#include "rewards/SkinStore.h"
#include "widgets/SkinScrollView.h"
#include "widgets/SkinScrollViewGroup.h"

namespace {

// The real scene in the menu of a headless app, with a few looks owned.
struct Menu : BenchGame {
    SkinStore* store = nullptr;

    Menu() {
        store = ctr->skinStore();
        for (int id : {1, 4, 6, 9}) app.settings().SetInt(SkinStore::OwnedKey(id), 0);
    }
};

void BM_StoreOpenCarouselAnimatingUpdate(benchmark::State& state) {
    Menu m;
    m.ctr->view->skinStoreBtn->Click();
    m.Frames(30);  // the previews load their frames
    SkinScrollView* view = m.store->scrollView;
    std::vector<double> us;
    int k = 0;
    for (auto _ : state) {
        // Every measured frame animates a step: a new one starts (as a swipe
        // would) whenever the last has snapped; outer and inner take turns.
        SkinScrollViewGroup* g = view->GetCardItem(view->m_SceneStart);
        if (!view->moving() && !g->moving()) {
            bool ok = (k++ % 3 == 0) ? view->MoveOneTick(k % 2 == 0) : g->MoveOneTick(k % 2 == 0);
            if (!ok) state.SkipWithError("the carousel refused a step");
        }
        double t0 = ThreadCpuSeconds();
        m.app.RunFrame(kFrame);
        double t1 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        us.push_back((t1 - t0) * 1e6);
    }
    if (!m.store->panel->activeSelf()) state.SkipWithError("the store closed");
    state.counters["median_us"] = Median(us);
    state.counters["median_bound_met"] = Median(us) < 50;
    state.counters["steps"] = k;
}

void BM_MenuUpdateStoreClosed(benchmark::State& state) {
    Menu m;
    m.Frames(30);
    std::vector<double> us;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        m.app.RunFrame(kFrame);
        double t1 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        us.push_back((t1 - t0) * 1e6);
    }
    state.counters["median_us"] = Median(us);
}

}  // namespace

BENCHMARK(BM_StoreOpenCarouselAnimatingUpdate)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuUpdateStoreClosed)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
