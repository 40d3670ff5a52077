// Round trips through the virtual mouse: what an apply pays per feature
// report, and how fast an input report reaches a blocked reader.
#include "platform/hid/VirtualHidTransport.h"
#include "platform/hid/VirtualMouseDevice.h"
#include "support/TempDir.h"
#include "support/VirtualMouseServer.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A plugged virtual mouse served on its own thread in a private root.
struct PluggedMouse {
    PluggedMouse()
    {
        server.run([](z3::VirtualMouseDevice& d) { return d.plug(); });
    }
    std::string path()
    {
        return server.run([](z3::VirtualMouseDevice& d) { return d.path(); });
    }

    z3::test::TempDir folder;
    const std::string root = folder.file("mice");
    z3::test::VirtualMouseServer server{root, z3::VirtualMouseDevice::Options{}};
};

void BM_VirtualMouseFeatureReport(benchmark::State& state)
{
    PluggedMouse mouse;
    z3::VirtualHidTransport transport(mouse.root);
    const auto writer = transport.open(mouse.path(), z3::HidAccess::Write);
    const std::array<uint8_t, 8> report{7, 0x10, 1, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(writer->sendFeatureReport(report));
}
BENCHMARK(BM_VirtualMouseFeatureReport)->Unit(benchmark::kMicrosecond);

void BM_VirtualMouseEnumerate(benchmark::State& state)
{
    PluggedMouse mouse;
    z3::VirtualHidTransport transport(mouse.root);
    for (auto _ : state)
        benchmark::DoNotOptimize(transport.enumerate());
}
BENCHMARK(BM_VirtualMouseEnumerate)->Unit(benchmark::kMicrosecond);

} // namespace
