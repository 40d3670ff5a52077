#pragma once

#include "core/apprules/ProfileFollower.h"
#include "core/config/ConfigModel.h"
#include "core/window/MainView.h"

#include <functional>

namespace z3 {

// Carries out what the ProfileFollower decides: the profile is chosen and
// applied the way the window's profile buttons and its apply button do it
// (the window shows it, CurConfig and the reports follow; a failed apply is
// told as any failed apply is). The owner feeds it the focus, the rules and
// whether the program is busy. UI thread only.
class FocusSwitcher {
public:
    FocusSwitcher(ProfileFollower::OwnWindows own, ConfigModel& model, MainCommands& commands,
        std::function<void()> repaint)
        : m_follower(std::move(own))
        , m_model(model)
        , m_commands(commands)
        , m_repaint(std::move(repaint))
    { }

    const AppRules& rules() const { return m_follower.rules(); }
    bool isOwn(const FocusedWindow& window) const { return m_follower.isOwn(window); }

    void focusChanged(const std::optional<FocusedWindow>& window)
    {
        carryOut(m_follower.focusChanged(window, m_model.profileIndex));
    }
    void rulesChanged(AppRules rules)
    {
        carryOut(m_follower.rulesChanged(std::move(rules), m_model.profileIndex));
    }
    void busyChanged(bool busy) { carryOut(m_follower.busyChanged(busy, m_model.profileIndex)); }

private:
    void carryOut(std::optional<int32_t> profile)
    {
        if (!profile)
            return;
        m_commands.selectProfile(*profile);
        m_commands.apply();
        m_repaint();
    }

    ProfileFollower m_follower;
    ConfigModel& m_model;
    MainCommands& m_commands;
    std::function<void()> m_repaint;
};

} // namespace z3
