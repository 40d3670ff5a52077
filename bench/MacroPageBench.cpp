// The macro page's widgets on the offscreen platform: entering the page with
// a full store (12 macros of 255 steps: the controls created, the macro list
// filled and the current macro's 509 lines shown) and filling the event list
// of a 255-step macro again (choosing a macro in the list).
#include "core/app/AppPaths.h"
#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/io/FileChooser.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinLayouts.h"
#include "support/MemoryFileSystem.h"
#include "support/NullAdapters.h"
#include "ui/macro/MacroPage.h"

#include <QCoreApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace z3 {
namespace {

// A plain window and a macro page over a store of `macros` macros of 255
// steps each.
struct PageRig {
    QWidget window;
    SkinLayouts layouts;
    ConfigModel model;
    MacroStore store;
    NoFileChooser dialogs;
    SilentProgramUi messages;
    test::MemoryFileSystem files;
    AppPaths paths{"/bench"};
    std::unique_ptr<MacroPage> page;

    explicit PageRig(int macros)
    {
        layouts.controls[MacroPageControl::RepeatCountEdit] = {20, 10, 100, 20};
        layouts.controls[MacroPageControl::NameEdit] = {20, 40, 200, 20};
        layouts.controls[MacroPageControl::MacroList] = {20, 70, 200, 230};
        layouts.controls[MacroPageControl::EventList] = {240, 70, 260, 230};
        store.modify([&](MacroStoreData& data) {
            for (int i = 0; i < macros; ++i) {
                data.createMacro(u"macro " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
                MacroRecord& record = data.records[data.current];
                for (int k = 0; k < 255; ++k)
                    record.setEvent(k,
                        {static_cast<uint8_t>('A' + k % 26), static_cast<uint8_t>(k % 2 == 0 ? 1 : 2),
                            static_cast<uint16_t>(k)});
                record.eventCount = 255;
            }
        });
        window.resize(640, 400);
        window.show();
        page = std::make_unique<MacroPage>(MainWindowContext{
            window, layouts, {}, {}, files, paths, model, store, dialogs, messages, [] {}, [] {}, [] {}});
    }
};

void BM_MacroPageEnterWithFullStore(benchmark::State& state)
{
    PageRig rig(12);
    for (auto _ : state) {
        rig.page->commands().createControls();
        rig.page->commands().refillMacroList();
        QCoreApplication::processEvents(); // laid out and shown
        benchmark::DoNotOptimize(rig.page->widgets().eventListCount());
        state.PauseTiming();
        rig.page->commands().destroyControls();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MacroPageEnterWithFullStore)->Unit(benchmark::kMillisecond);

void BM_MacroPageShowMacroOf255Steps(benchmark::State& state)
{
    PageRig rig(2);
    rig.page->commands().createControls();
    rig.page->commands().refillMacroList();
    QListWidget& list = *rig.page->widgets().macroList();
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        list.setCurrentRow(row); // the user's choice: the event list is refilled
        benchmark::DoNotOptimize(rig.page->widgets().eventListCount());
    }
}
BENCHMARK(BM_MacroPageShowMacroOf255Steps)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace z3
