#pragma once

#include "core/app/ProgramUi.h"
#include "core/text/UserTexts.h"

#include <mutex>
#include <ostream>
#include <string_view>
#include <utility>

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
    void postMessage(std::string_view text) override { writeLine(inEnglish(text)); }
    void showMessage(std::string_view text) override { writeLine(inEnglish(text)); }
    void closeWindow() override { }

    void writeLine(std::string_view text)
    {
        std::lock_guard lock(m_mutex);
        m_err << text << std::endl;
    }

    // z3ctl speaks English: the window's fixed message-box texts (which the
    // core gives this UI in the window's own language, Chinese) in its
    // words; any other text as it is.
    static std::string_view inEnglish(std::string_view text)
    {
        static constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
            {text::kColourPickerInvalid.zh,
                "z3ctl: the colour picker cannot be set to a button; set that button to another function"},
            // The only file z3ctl reads that says so: Macro.dat.
            {text::kConfigFileMissing.zh,
                "z3ctl: Macro.dat cannot be read; buttons set to macros play nothing"},
        };
        for (const auto& [window, console] : kTexts) {
            if (text == window)
                return console;
        }
        return text;
    }

private:
    std::ostream& m_err;
    std::mutex m_mutex;
};

} // namespace z3::ctl
