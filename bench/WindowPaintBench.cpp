// One repaint of the main window with the default skin (read from
// ../app/skins next to this binary), as a hover change does it: compose the
// paint plan and draw the whole window off-screen. Side by side in one run:
// with the decoded pictures cached (what the window does), and decoding the
// page's pictures for every paint (the naive way). And the prompt blink's
// repaint, which draws only the area that changed.
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "core/window/PaintPlan.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/PictureCache.h"
#include "platform/skin/PlanPainter.h"
#include "platform/skin/SilentLayoutLoad.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace z3 {
namespace {

QString skinsDirectory()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return QString::fromStdString((exe.parent_path().parent_path() / "app" / "skins").string());
}

struct Fixture {
    Fixture()
    {
        layouts = loadLayoutsSilently(skinsDirectory().toStdString());
        for (int button = 1; button <= kButtonCount; ++button)
            model.buttonFunctionCode[button] = button;
        for (int stage = 1; stage <= kStageCount; ++stage) {
            model.dpiStageEnabled[stage] = 1;
            model.dpiStageRegion[stage] = 45 + 5 * (stage - 1) + stage;
        }
        model.profileIndex = 1;
    }
    SkinLayouts layouts;
    ConfigModel model;
    WindowViewState view;
    QImage canvas;
    const QSize size{800, 640};
};

void BM_HoverRepaintCached(benchmark::State& state)
{
    Fixture f;
    PictureCache pictures(skinsDirectory());
    int flip = 0;
    for (auto _ : state) {
        f.view.hover.main = 18 + (flip++ & 1);
        paintPlan(composePaint(f.layouts, f.model, f.view), pictures, f.canvas, f.size);
        benchmark::DoNotOptimize(f.canvas.constBits());
    }
}
BENCHMARK(BM_HoverRepaintCached)->Unit(benchmark::kMillisecond);

void BM_HoverRepaintDecodingEachPaint(benchmark::State& state)
{
    Fixture f;
    int flip = 0;
    for (auto _ : state) {
        PictureCache pictures(skinsDirectory()); // nothing kept between paints
        f.view.hover.main = 18 + (flip++ & 1);
        paintPlan(composePaint(f.layouts, f.model, f.view), pictures, f.canvas, f.size);
        benchmark::DoNotOptimize(f.canvas.constBits());
    }
}
BENCHMARK(BM_HoverRepaintDecodingEachPaint)->Unit(benchmark::kMillisecond);

// The prompt blink: only the status line and the prompt's button change, so
// only they are drawn (the area and the drawing, as the window does it).
void BM_PromptBlinkRepaint(benchmark::State& state)
{
    Fixture f;
    f.model.driverRunning = false;
    f.model.promptButton = 4;
    PictureCache pictures(skinsDirectory());
    PaintPlan last = composePaint(f.layouts, f.model, f.view);
    paintPlan(last, pictures, f.canvas, f.size);
    const QRect whole(QPoint(0, 0), f.size);
    int64_t pixels = 0;
    for (auto _ : state) {
        f.model.promptBlinkOn = !f.model.promptBlinkOn;
        PaintPlan next = composePaint(f.layouts, f.model, f.view);
        const QRegion area = changedArea(last, next, whole);
        paintPlan(next, pictures, f.canvas, f.size, area);
        for (const QRect& r : area)
            pixels += static_cast<int64_t>(r.width()) * r.height();
        last = std::move(next);
    }
    state.counters["area_px"] = benchmark::Counter(static_cast<double>(pixels) / state.iterations());
}
BENCHMARK(BM_PromptBlinkRepaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace z3
