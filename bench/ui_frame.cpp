// Per-frame cost of the UI: laying out a screen of 300 widgets (texts, images, buttons with
// labels, some in rows and a scrolling grid) and building its draw list. The goal is 1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace gallop;
using namespace gallop::ui;

namespace {

// Picked by i % 8 for the hundred icons, so icon 8 is "coin" again and the first four names get 13
// icons, the last four 12.
const char* kIcons[] = {"coin", "star", "lock", "horse", "trophy", "cart", "gear", "home"};

// 100 texts, 100 images and 100 buttons (each a sliced image with a label).
std::vector<Text*> buildScreen() {
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, and each call builds the screen anew. Without the resets the old widgets
    // would be laid out and drawn too.
    World::reset();
    UiSystem::reset();
    Input::setScreenSize(1920, 1080);
    std::vector<Text*> readouts;
    Entity* canvas = Entity::create("Canvas");
    canvas->addComponent<Canvas>();
    for (int r = 0; r < 10; ++r) {
        Entity* row = Entity::create("Row", canvas);
        // Rows 30 high step by 34, which leaves gaps of 4. The last starts at 316 and ends at 346,
        // short of the icons at 360. Ten labels of 120 with nine gaps of 6 take 1254 of the 1260
        // width.
        row->addComponent<Rect>()->place(Align::TopLeft, {10, 10 + 34.f * float(r)}, {1260, 30});
        row->addComponent<RowLayout>()->spacing = 6;
        for (int i = 0; i < 10; ++i) {
            Entity* e = Entity::create("Label", row);
            e->addComponent<Rect>()->setSize({120, 30});
            auto* t = e->addComponent<Text>();
            t->text = "Score " + std::to_string(r * 10 + i);
            // Sizes cycle through 20, 24 and 28 while bold alternates, so each row mixes all six
            // combinations.
            t->fontSize = 20 + float(i % 3) * 4;
            t->bold = i % 2;
            // Borrowed pointers: the world's entities hold the texts, so the list must not be used
            // after the next World::reset().
            readouts.push_back(t);
        }
    }
    Entity* icons = Entity::create("Icons", canvas);
    icons->addComponent<Rect>()->place(Align::TopLeft, {10, 360}, {600, 300});
    icons->addComponent<GridLayout>()->cellSize = {56, 56};
    for (int i = 0; i < 100; ++i) {
        Entity* e = Entity::create("Icon", icons);
        e->addComponent<Rect>();
        auto* img = e->addComponent<Image>();
        img->sprite = kIcons[i % 8];
        // Icons 0, 10, ... 90 take the radial fill, so ten of the hundred are drawn as a partial
        // sweep.
        if (i % 10 == 0) {
            img->type = Image::Type::Filled;
            img->fillMethod = FillMethod::Radial360;
            img->fillAmount = 0.6f;
        }
    }
    Entity* view = Entity::create("List", canvas);
    view->addComponent<Rect>()->place(Align::TopRight, {-10, 360}, {640, 350});
    view->addComponent<Image>()->type = Image::Type::Sliced;
    auto* scroll = view->addComponent<ScrollView>();
    Entity* content = Entity::create("Content", view);
    auto* cr = content->addComponent<Rect>();
    cr->span({0, 0}, {1, 0});
    cr->pivot = {0.5f, 0.f};
    auto* grid = content->addComponent<GridLayout>();
    // At most four cells fit across, 4 * 150 + 3 * 8 = 624 of 640, so the buttons need at least 25
    // rows: 1692 high against the view's 350. That leaves plenty to scroll.
    grid->cellSize = {150, 60};
    grid->cellSpacing = {8, 8};
    grid->fitContent = true;
    scroll->content = cr;
    for (int i = 0; i < 100; ++i) {
        Entity* b = Entity::create("Button", content);
        b->addComponent<Rect>();
        auto* img = b->addComponent<Image>();
        img->sprite = "button";
        img->type = Image::Type::Sliced;
        b->addComponent<Button>();
        Entity* label = Entity::create("Label", b);
        label->addComponent<Rect>();
        auto* t = label->addComponent<Text>();
        t->text = "Level " + std::to_string(i + 1);
        t->align = Align::Center;
        t->bold = true;
    }
    UiSystem::rebuild(); // glyphs and sprites made once, as in the game's first frame
    return readouts;
}

void UiFrameStatic(benchmark::State& state) {
    // Built before the timed loop, so creating the entities is not part of the measured frame.
    buildScreen();
    size_t vertices = 0, commands = 0;
    for (auto _ : state) {
        const DrawList& list = UiSystem::rebuild();
        vertices = list.vertices.size();
        commands = list.commands.size();
        // Keeps the optimiser from treating the result as unused and dropping work.
        benchmark::DoNotOptimize(list.indices.data());
    }
    // Plain counters, not rates: they give the size of the last frame's draw list, not a sum over
    // the iterations.
    state.counters["vertices"] = double(vertices);
    state.counters["commands"] = double(commands);
    World::reset();
}
// In microseconds the 1 ms goal reads as 1000.
BENCHMARK(UiFrameStatic)->Unit(benchmark::kMicrosecond);

// As in a ride: a score of readouts change every frame (the clock, cash, positions).
void UiFrameChangingText(benchmark::State& state) {
    std::vector<Text*> readouts = buildScreen();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Indices 0, 5, ... 95 touch two labels in each row. Each number grows by 7 a frame (the
        // first shows 7, then 14), so none of the twenty repeats its previous text.
        for (int i = 0; i < 20; ++i) readouts[size_t(i * 5)]->text = std::to_string(n * 7 + i);
        benchmark::DoNotOptimize(UiSystem::rebuild().indices.data());
    }
    World::reset();
}
BENCHMARK(UiFrameChangingText)->Unit(benchmark::kMicrosecond);

// Placing only, as the input step does before it picks.
void UiLayoutOnly(benchmark::State& state) {
    buildScreen();
    // No draw list is asked for here, and no widget changes between passes.
    for (auto _ : state) UiSystem::layout();
    World::reset();
}
BENCHMARK(UiLayoutOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Keeps the engine's log lines from mixing with the benchmark report.
    Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
