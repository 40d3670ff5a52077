// Opening the function menu: from the main window's call to the end of the
// menu's first paint (the two menu pictures decoded and drawn, the ten
// labels laid out), on the offscreen platform with the default skin (read
// from ../app/skins next to this binary).
#include "core/app/AppPaths.h"
#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/io/FileChooser.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/NullAdapters.h"
#include "ui/main/MainWindowContext.h"
#include "ui/popups/FunctionMenu.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace z3 {
namespace {

std::string defaultSkins()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "app" / "skins").string();
}

// Notes the first paint of the function menu, seen application-wide so
// that it cannot be missed however the platform delivers the first expose.
class FirstPaint final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->windowTitle() == QStringLiteral("MainMenuDlg"))
                painted = true;
        }
        return false;
    }
};

void BM_FunctionMenuOpenToFirstPaint(benchmark::State& state)
{
    SilentProgramUi quiet;
    NoFileChooser dialogs;
    PosixFileSystem files;
    SkinRowReader reader(files, quiet);
    SkinLayouts layouts;
    const std::string skins = defaultSkins();
    if (!SkinLoader(reader, skins).loadLayouts(layouts)) {
        state.SkipWithError("default skin not found");
        return;
    }
    QWidget window;
    window.resize(800, 600);
    window.show();
    ConfigModel model;
    MacroStore macros;
    const AppPaths paths(skins);
    const MainWindowContext context{window, layouts, QString::fromStdString(skins), QString(), files, paths,
        model, macros, dialogs, quiet, [] {}, [] {}, [] {}};
    const auto menu = createFunctionMenu(context);
    FirstPaint watch;
    QApplication::instance()->installEventFilter(&watch);
    for (auto _ : state) {
        watch.painted = false;
        menu->openFunctionMenu(2, QRect(100, 66, 156, 34));
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.PauseTiming();
        menu->closeMenus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QApplication::instance()->removeEventFilter(&watch);
}
BENCHMARK(BM_FunctionMenuOpenToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
} // namespace z3
