/*
 * Test doubles shared by the action tests: a hex formatter for sent reports, a recording shell
 * that can be read across threads, and DeviceFixture. DeviceFixture wires a fake HID transport, a
 * DeviceLink, an in-memory config.ini and a DeviceSession together. Its members are constructed
 * top to bottom, and store, blink and session take references to members declared before them, so
 * reordering the declarations would hand them unconstructed objects. sent() and ini() read back
 * what the session wrote to the transport and to the file system.
 */
#pragma once

#include "core/config/ConfigStore.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceSession.h"
#include "core/device/MouseIds.h"
#include "core/device/PromptBlinkThread.h"
#include "core/host/ShellActions.h"
#include "core/ini/ProfileFile.h"
#include "support/FakeClocks.h"
#include "support/FakeHidTransport.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingInput.h"
#include "support/RecordingProgramUi.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace z3::test::actions {

// Bytes as "07 10 01 01 ..." so that failures read like the wire.
inline std::string hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        // Each byte becomes two uppercase hex digits; the buffer holds them plus the terminator. A
        // space goes before every byte but the first, so {0x07, 0x10} gives "07 10" and an empty
        // vector gives an empty string.
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// Records what the user interface was asked to do, in order.
using RecordingUi = test::RecordingProgramUi;

using test::FakeWaitClock;
using test::RecordingInput;

// Records shell calls; safe to read while the listener thread writes.
class RecordingShell final : public ShellActions {
public:
    void openComputer() override { record("computer"); }
    void lockSession() override { record("lock"); }
    void openCalculator() override { record("calculator"); }
    void openTerminal() override { record("terminal"); }

    // Returns a copy taken under the lock, so the caller keeps reading it while the listener goes
    // on recording.
    std::vector<std::string> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    void record(std::string call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// A mouse on a fake transport with a model, a config.ini in memory and a
// session over them: what apply and the listener work on.
struct DeviceFixture {
    static constexpr const char* kPath = "/dev/hidraw-z3";
    static constexpr const char* kIni = "/z3/config.ini";

    explicit DeviceFixture(uint16_t featureLength = 8, uint16_t inputLength = 8)
    {
        // Both collections sit on the same path. The input one carries only an input length and
        // the feature one only a feature length, so a test can size either side through the
        // constructor.
        HidCollectionEntry input{kPath, mouse::kVendorId, mouse::kProductId, mouse::kReadUsagePage,
            mouse::kReadUsage, inputLength, 0};
        HidCollectionEntry feature{kPath, mouse::kVendorId, mouse::kProductId, mouse::kWriteUsagePage,
            mouse::kWriteUsage, 0, featureLength};
        link.setDevicePath(kPath);
        link.setReadCollection(input, transport.open(kPath, HidAccess::Read));
        link.setWriteCollection(feature, transport.open(kPath, HidAccess::Write));
        model.profileIndex = 1;
        setDefaults();
    }

    // Each button gets its own number as its code, every stage is enabled, and stage 1's value is
    // 1. The loops run from 1 up to the count, so these arrays are used from index 1.
    void setDefaults()
    {
        for (int b = 1; b <= kButtonCount; ++b)
            model.buttonFunctionCode[b] = b;
        for (int s = 1; s <= kStageCount; ++s)
            model.dpiStageEnabled[s] = 1;
        model.dpiStageValue[1] = 1;
    }

    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (const auto& r : transport.sentReports())
            out.push_back(hex(r.bytes));
        return out;
    }

    // Reads a key back from config.ini as the session last wrote it, or "<no file>" when nothing
    // has been written yet. Values are read with a limit of 64.
    std::string ini(std::string_view section, std::string_view key) const
    {
        auto found = files.files.find(kIni);
        if (found == files.files.end())
            return "<no file>";
        return ProfileFile::parse(found->second).read(section, key, 64);
    }

    FakeHidTransport transport;
    DeviceLink link;
    ConfigModel model;
    MemoryFileSystem files;
    ConfigStore store{files, kIni};
    RecordingUi ui;
    // The blink sleeps until a test steps this clock.
    test::SteppedClock blinkClock;
    PromptBlinkThread blink{model, ui, std::chrono::milliseconds(500), &blinkClock};
    DeviceSession session{model, link, store, ui, blink};
};

} // namespace z3::test::actions
