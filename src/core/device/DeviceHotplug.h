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
class DeviceHotplug {
public:
    DeviceHotplug(const DeviceLink& link, ConfigModel& model, ProgramUi& ui, std::function<bool()> rediscover)
        : m_link(link)
        , m_model(model)
        , m_ui(ui)
        , m_rediscover(std::move(rediscover))
    { }

    void onDeviceChange(const HotplugEvent& event);

private:
    const DeviceLink& m_link;
    ConfigModel& m_model;
    ProgramUi& m_ui;
    std::function<bool()> m_rediscover;
};

} // namespace z3
