// Loading and saving a full macro store (12 macros of 255 steps) through a
// real Macro.dat in a temporary folder, and the text codec alone. The save
// includes the atomic replacement (temporary file, fsync, rename).
#include "core/app/ProgramUi.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroFileCodec.h"
#include "core/macro/MacroStore.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace z3 {
namespace {

// A full store loads without a message; any message is a fault.
class NoMessages final : public ProgramUi {
public:
    // Only repaint requests are tolerated; every other call aborts the run.
    void requestRepaint() override { }
    void postMessage(std::string_view) override { std::abort(); }
    void showMessage(std::string_view) override { std::abort(); }
    void closeWindow() override { std::abort(); }
};

// Fills all kMaxMacros records, each with eventCount 255 and every step slot set. Step k is {k, 1
// + k % 2, k * 257}; for example, k = 3 gives {3, 2, 771}. Repeat counts run from 1000 upward.
void fillFullStore(MacroStore& store)
{
    store.modify([](MacroStoreData& data) {
        data.count = MacroStoreData::kMaxMacros;
        for (int i = 0; i < MacroStoreData::kMaxMacros; ++i) {
            MacroRecord& record = data.records[i];
            // Makes names such as "宏 macro C" for i = 2, so the codec handles a non-ASCII
            // character.
            record.setName(u"宏 macro " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
            record.repeatFlag = 1;
            record.setRepeatCount(static_cast<uint16_t>(1000 + i));
            record.eventCount = 255;
            for (size_t k = 0; k < MacroRecord::kStepSlots; ++k)
                record.setEvent(k,
                    {static_cast<uint8_t>(k), static_cast<uint8_t>(1 + k % 2),
                        static_cast<uint16_t>(k * 257)});
        }
    });
}

void BM_SaveFullMacroFile(benchmark::State& state)
{
    const test::TempDir folder;
    PosixFileSystem files;
    MacroStore store;
    fillFullStore(store);
    for (auto _ : state) {
        // Each iteration replaces the same Macro.dat, so the timing covers a full atomic replace
        // every time.
        if (!saveMacroFile(store, files, folder.file("Macro.dat")))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullMacroFile)->Unit(benchmark::kMillisecond);

void BM_LoadFullMacroFile(benchmark::State& state)
{
    const test::TempDir folder;
    PosixFileSystem files;
    MacroStore saved;
    fillFullStore(saved);
    // The file is written once before timing, so the loop measures only reading and decoding.
    saveMacroFile(saved, files, folder.file("Macro.dat"));
    MacroStore store;
    NoMessages messages;
    for (auto _ : state) {
        loadMacroFile(store, files, folder.file("Macro.dat"), messages);
        // Keeps the loaded count in use so the load is not dropped.
        benchmark::DoNotOptimize(store.count());
    }
}
BENCHMARK(BM_LoadFullMacroFile)->Unit(benchmark::kMillisecond);

void BM_MacroFileBytesInMemory(benchmark::State& state)
{
    MacroStore store;
    fillFullStore(store);
    // A snapshot taken once outside the loop leaves only the encoding to be timed.
    const MacroStoreData data = store.snapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(MacroFileCodec::fileBytes(data));
}
BENCHMARK(BM_MacroFileBytesInMemory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace z3
