// applyConfiguration to the virtual mouse: discovery through the system
// transport, then the whole apply (eight feature reports and the one atomic
// save of config.ini) per iteration. And the idle cost of the listener
// blocked on a quiet mouse, as CPU seconds per minute. Both start their own
// z3-virtual-mouse (beside z3bench in build/bin) in a private folder.
#include "core/config/ConfigStore.h"
#include "core/device/DeviceSession.h"
#include "core/device/Discovery.h"
#include "core/device/HostActionThread.h"
#include "platform/hid/SystemHidTransport.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/NullAdapters.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace z3 {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// A virtual mouse in a private folder, found through Z3_VIRTUAL_MOUSE_DIR.
class BenchMouse {
public:
    // Sets the folder variable before the child starts, so the child inherits it. It then waits up
    // to 100 polls of 50 ms (5 s) for the "bench" entry. If the entry never appears, construction
    // still finishes and discovery in BenchDevice reports the mouse as absent.
    BenchMouse()
    {
        setenv("Z3_VIRTUAL_MOUSE_DIR", m_folder.path().c_str(), 1);
        // Resolves the running binary through /proc/self/exe, a Linux-only path, and looks for the
        // mouse program in the same directory.
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "z3-virtual-mouse";
        // The child's stderr goes straight to this process's stderr; its stdout stays captured by
        // QProcess.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QString::fromStdString(program.string()), {"--name", "bench"});
        for (int i = 0; i < 100 && !fs::exists(m_folder.path() / "bench"); ++i)
            QThread::msleep(50);
        // A further fixed 100 ms wait, even when the entry appeared on the first poll.
        QThread::msleep(100);
    }
    // Asks the child to quit through its stdin and closes that channel. If it is still running
    // after 3 s, it is killed.
    ~BenchMouse()
    {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

private:
    test::TempDir m_folder;
    QProcess m_process;
};

// The program's objects around one discovered virtual mouse.
struct BenchDevice {
    // Members are built in declaration order, so folder and files exist before store uses them.
    // Likewise link, model and ui exist before blink and session take them.
    BenchDevice()
        : store(files, folder.file("config.ini"))
    {
        transport = makeSystemHidTransport();
        NoHotplugRegistration registrar;
        present = discover(*transport, link, registrar).present;
        // Each button's code equals its own number and every DPI stage is enabled, so each apply
        // sends a filled-in model.
        model.profileIndex = 1;
        for (int b = 1; b <= kButtonCount; ++b)
            model.buttonFunctionCode[b] = b;
        for (int s = 1; s <= kStageCount; ++s)
            model.dpiStageEnabled[s] = 1;
    }
    test::TempDir folder;
    PosixFileSystem files;
    ConfigStore store;
    std::unique_ptr<HidTransport> transport;
    DeviceLink link;
    ConfigModel model;
    test::NullProgramUi ui;
    PromptBlinkThread blink{model, ui};
    DeviceSession session{model, link, store, ui, blink};
    bool present = false;
};

void BM_ApplyConfigurationToVirtualMouse(benchmark::State& state)
{
    BenchMouse mouse;
    BenchDevice device;
    if (!device.present) {
        state.SkipWithError("virtual mouse not found");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        device.session.applyConfiguration();
        samples.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    // Takes index size/2; with 200 samples that is index 100, the upper of the two middle values.
    state.counters["median_ms"] = samples[samples.size() / 2];
    // 200 * 99 / 100 = 198. The min with size - 1 keeps the index in range when there are few
    // samples.
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_ApplyConfigurationToVirtualMouse)->Iterations(200)->Unit(benchmark::kMillisecond);

// Adds user and system time for the whole process, all threads included: whole seconds plus
// microseconds divided by 1e6.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_ListenerIdleOnQuietMouse(benchmark::State& state)
{
    BenchMouse mouse;
    BenchDevice device;
    if (!device.present) {
        state.SkipWithError("virtual mouse not found");
        return;
    }
    MacroStore macros;
    test::NullShellActions shell;
    constexpr double kSeconds = 5;
    for (auto _ : state) {
        // The factory yields an empty HostInput pointer.
        HostActionThread listener({device.model, device.link, device.session, macros, shell, device.ui,
            [] { return std::unique_ptr<HostInput>(); }});
        const double before = processCpuSeconds();
        listener.start();
        std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
        const double used = processCpuSeconds() - before;
        listener.stop();
        // Scales the 5 s window to a minute. For example, 0.01 CPU seconds used becomes 0.01 * 60
        // / 5 = 0.12.
        state.counters["cpu_s_per_min"] = used * 60.0 / kSeconds;
    }
}
BENCHMARK(BM_ListenerIdleOnQuietMouse)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace z3
