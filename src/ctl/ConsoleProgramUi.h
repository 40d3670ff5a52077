#pragma once

#include "core/app/ProgramUi.h"

#include <mutex>
#include <ostream>

namespace z3::ctl {

// The program's UI seam without a window: every message is a line on
// standard error (the listener may post from its thread, so lines are
// written whole, one at a time); repaints and the window's close have
// nothing to do.
class ConsoleProgramUi final : public ProgramUi {
public:
    explicit ConsoleProgramUi(std::ostream& err)
        : m_err(err)
    { }

    void requestRepaint() override { }
    void postMessage(std::string_view text) override { writeLine(text); }
    void showMessage(std::string_view text) override { writeLine(text); }
    void closeWindow() override { }

    void writeLine(std::string_view text)
    {
        std::lock_guard lock(m_mutex);
        m_err << text << std::endl;
    }

private:
    std::ostream& m_err;
    std::mutex m_mutex;
};

} // namespace z3::ctl
