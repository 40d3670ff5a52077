#pragma once

#include "core/settings/ProgramSettings.h"

#include <string>

namespace z3 {

// A notice the user sees once per data folder, not at every start: its
// section of the program's settings holds NoticeShown=1 once it was shown.
class OnceNotice {
public:
    OnceNotice(ProgramSettings& settings, std::string section);

    // True when the notice is due (never shown before), and marks it shown.
    // When the mark cannot be saved the notice stays due: better said again
    // than lost.
    bool take();

private:
    ProgramSettings& m_settings;
    std::string m_section;
};

} // namespace z3
