#pragma once

#include "core/app/ProgramUi.h"

#include <mutex>
#include <string>
#include <vector>

namespace z3::test {

// Records what the engine asked of the user interface, in order; safe to
// call from the worker threads. Posted and shown messages both appear as
// "message <text>" in calls() and as their text in shown().
class RecordingProgramUi final : public ProgramUi {
public:
    void requestRepaint() override
    {
        std::lock_guard lock(m_mutex);
        ++m_repaints;
    }
    void postMessage(std::string_view text) override { message(text); }
    void showMessage(std::string_view text) override { message(text); }
    void closeWindow() override { log("window closed"); }
    Language language() const override { return uiLanguage; }

    // The language the engine is told this UI speaks.
    Language uiLanguage = Language::Chinese;

    std::vector<std::string> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    std::vector<std::string> shown() const
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }
    int repaints() const
    {
        std::lock_guard lock(m_mutex);
        return m_repaints;
    }

private:
    void message(std::string_view text)
    {
        std::lock_guard lock(m_mutex);
        m_shown.emplace_back(text);
        m_calls.push_back("message " + std::string(text));
    }
    void log(std::string call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_shown;
    int m_repaints = 0;
};

} // namespace z3::test
