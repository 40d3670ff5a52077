#pragma once

#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/device/DeviceLink.h"
#include "core/device/HidTransport.h"

#include <functional>
#include <string_view>

namespace z3 {

// True when `path` names the same device as `savedPath`, ignoring the case of
// the letters A..Z only. An empty saved path matches nothing.
bool matchesSavedPath(std::string_view path, std::string_view savedPath);

// Reacts to arrival and removal of the saved device (UI thread):
// - arrival while absent: the model's presence becomes the result of a new
//   discovery (`rediscover`);
// - removal: presence cleared, then the window closes (tray icon first),
//   which ends the program;
// - anything else, or another device: nothing.
// A resident program (in the tray at login) outlives the mouse instead: a
// removal only clears presence, any arrival while absent looks for the
// mouse again (a replugged mouse may get another device path), and the
// owner hears of both through `presenceChanged`.
class DeviceHotplug {
public:
    DeviceHotplug(const DeviceLink& link, ConfigModel& model, ProgramUi& ui, std::function<bool()> rediscover)
        : m_link(link)
        , m_model(model)
        , m_ui(ui)
        , m_rediscover(std::move(rediscover))
    { }

    void onDeviceChange(const HotplugEvent& event);

    // Makes the program resident: see above. `presenceChanged` is called
    // with the new presence after a removal and after a successful arrival.
    void setResident(std::function<void(bool present)> presenceChanged)
    {
        m_presenceChanged = std::move(presenceChanged);
    }

private:
    const DeviceLink& m_link;
    ConfigModel& m_model;
    ProgramUi& m_ui;
    std::function<bool()> m_rediscover;
    std::function<void(bool)> m_presenceChanged; // set when resident
};

} // namespace z3
