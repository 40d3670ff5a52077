#pragma once

#include "core/doctor/DoctorFacts.h"
#include "core/doctor/DoctorTexts.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace z3 {

// How a line of the report counts: Fault lines make the exit status 1;
// Info and Warning lines tell, without failing.
enum class DoctorVerdict { Ok, Info, Warning, Fault };

struct DoctorLine {
    DoctorVerdict verdict = DoctorVerdict::Ok;
    std::string text;
};

struct Diagnosis {
    std::vector<DoctorLine> lines;
    int exitCode = 0; // 0 when no line is a Fault, else 1
};

// The content of the project's system files, for the commands that install
// them where they are missing: the rule lines of each udev rule file.
struct ShippedFiles {
    std::vector<std::string> mouseRule;
    std::vector<std::string> uinputRule;
};

// One line per check, in this order: the mouse, /dev/uinput, the session
// and its host-input facility, the session bus, the tray host, the
// notification server, autostart, the running program. Faults carry the
// shell commands that fix them.
//
// A missing tray host is a Fault only while autostart is on (the login
// start shows nothing but the tray icon), else a Warning; a missing
// notification server is a Warning (only the change notices are lost); no
// session bus is a Fault on a desktop session and a Warning on a console.
Diagnosis diagnose(const DoctorFacts& facts, const DoctorTexts& texts, const ShippedFiles& shipped);

// `pattern` with each "{}" replaced by the next of `values` (left as it is
// when the values run out).
std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> values);

// `text` as one shell word: single-quoted, its own single quotes escaped.
std::string shellQuote(std::string_view text);

} // namespace z3
