/*
 * Tests chooseInjection, which picks how host keys are sent from the mode, the session variables
 * and a probe's answers. ScriptedProbe takes the place of the probe. It returns one failure text
 * per facility, empty meaning the facility worked, and records the order of the tries. Each case
 * then checks the chosen facility, the notice, the order of tries, the preferred facility and the
 * number of failures. Further tests check the describe() and noticeText() strings and
 * parseInjectionMode.
 */
#include "core/host/InjectionChoice.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using Facility = InjectionFacility;
using Notice = InjectionChoice::Notice;

// Answers each facility as told and records the order it was tried in
// ("u" uinput, "x" XTest).
class ScriptedProbe final : public InjectionProbe {
public:
    ScriptedProbe(std::string uinputFailure, std::string xtestFailure)
        : m_uinputFailure(std::move(uinputFailure))
        , m_xtestFailure(std::move(xtestFailure))
    { }
    // Each call appends its letter, so tried shows both which facilities were probed and in what
    // order.
    std::string tryUinput() override
    {
        tried += "u";
        return m_uinputFailure;
    }
    std::string tryXTest() override
    {
        tried += "x";
        return m_xtestFailure;
    }
    std::string tried;

private:
    std::string m_uinputFailure;
    std::string m_xtestFailure;
};

// An empty answer means the facility worked; any other text is its failure reason.
constexpr const char* kOk = "";
constexpr const char* kNoAccess = "no access to /dev/uinput (Permission denied)";
constexpr const char* kNoX = "cannot open X display :0";

// One row: the inputs and the expected facility, notice and order of tries.
struct ChoiceCase {
    const char* name;
    InjectionMode mode;
    SessionEnvironment environment; // DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE
    const char* uinput;             // the probe's answers
    const char* xtest;
    Facility facility;
    Notice notice;
    const char* tried;
};

// In Auto mode, uinput is tried first whenever a Wayland variable is set or there is no display,
// and XTest first on plain X11; a forced mode tries only its own facility.
const ChoiceCase kChoiceCases[] = {
    // Wayland, told by either variable: uinput, which every client sees.
    {"wayland_display", InjectionMode::Auto, {"", "wayland-0", ""}, kOk, kOk, Facility::Uinput, Notice::None,
        "u"},
    {"wayland_session_type", InjectionMode::Auto, {"", "", "wayland"}, kOk, kOk, Facility::Uinput,
        Notice::None, "u"},
    // XWayland sets DISPLAY too: still uinput, XTest is not even opened.
    {"xwayland", InjectionMode::Auto, {":0", "wayland-0", "wayland"}, kOk, kOk, Facility::Uinput,
        Notice::None, "u"},
    // Without /dev/uinput, XTest still reaches the XWayland clients.
    {"xwayland_no_uinput", InjectionMode::Auto, {":0", "wayland-0", ""}, kNoAccess, kOk, Facility::XTest,
        Notice::X11Only, "ux"},
    {"wayland_no_uinput", InjectionMode::Auto, {"", "wayland-0", ""}, kNoAccess, kOk, Facility::None,
        Notice::CannotSendKeys, "u"},
    {"xwayland_nothing_works", InjectionMode::Auto, {":0", "wayland-0", ""}, kNoAccess, kNoX, Facility::None,
        Notice::CannotSendKeys, "ux"},
    // X11: XTest, uinput only when XTest fails.
    {"x11", InjectionMode::Auto, {":0", "", "x11"}, kOk, kOk, Facility::XTest, Notice::None, "x"},
    {"x11_empty_wayland_display", InjectionMode::Auto, {":0", "", ""}, kOk, kOk, Facility::XTest,
        Notice::None, "x"},
    {"x11_without_xtest", InjectionMode::Auto, {":0", "", "x11"}, kOk, kNoX, Facility::Uinput, Notice::None,
        "xu"},
    {"x11_nothing_works", InjectionMode::Auto, {":0", "", "x11"}, kNoAccess, kNoX, Facility::None,
        Notice::CannotSendKeys, "xu"},
    // No display at all (a console, a service): uinput only.
    {"console", InjectionMode::Auto, {"", "", "tty"}, kOk, kOk, Facility::Uinput, Notice::None, "u"},
    {"console_no_uinput", InjectionMode::Auto, {"", "", ""}, kNoAccess, kOk, Facility::None,
        Notice::CannotSendKeys, "u"},
    // A forced facility is the only one tried.
    {"forced_xtest_on_wayland", InjectionMode::XTest, {":0", "wayland-0", ""}, kOk, kOk, Facility::XTest,
        Notice::X11Only, "x"},
    {"forced_uinput_on_x11", InjectionMode::Uinput, {":0", "", "x11"}, kOk, kOk, Facility::Uinput,
        Notice::None, "u"},
    {"forced_uinput_fails", InjectionMode::Uinput, {":0", "", "x11"}, kNoAccess, kOk, Facility::None,
        Notice::CannotSendKeys, "u"},
    {"forced_xtest_fails", InjectionMode::XTest, {"", "", ""}, kOk, kNoX, Facility::None,
        Notice::CannotSendKeys, "x"},
};

TEST(InjectionChoice, FollowsTheSessionAndWhatWorks)
{
    for (const ChoiceCase& c : kChoiceCases) {
        // SCOPED_TRACE adds the case name to every failure in this iteration.
        SCOPED_TRACE(c.name);
        ScriptedProbe probe(c.uinput, c.xtest);
        const InjectionChoice choice = chooseInjection(c.mode, c.environment, probe);
        EXPECT_EQ(choice.facility, c.facility);
        EXPECT_EQ(choice.notice, c.notice);
        EXPECT_EQ(probe.tried, c.tried);
        // The first facility tried is the one to keep trying.
        EXPECT_EQ(choice.preferred, c.tried[0] == 'u' ? Facility::Uinput : Facility::XTest);
        // Every facility tried except the chosen one leaves a failure: "ux" ending at XTest leaves
        // one, and "ux" ending at None leaves two.
        EXPECT_EQ(
            choice.failures.size(), std::string(c.tried).size() - (c.facility == Facility::None ? 0 : 1));
        // A notice text exists exactly when the notice is not None.
        EXPECT_EQ(choice.noticeText().empty(), c.notice == Notice::None);
    }
}

TEST(InjectionChoice, TheFallbackSaysWhyAndWhatStillWorks)
{
    // Both facilities fail on XWayland, so the notice gives each reason in the order of the tries
    // and ends with what still works.
    ScriptedProbe probe(kNoAccess, kNoX);
    const InjectionChoice choice = chooseInjection(InjectionMode::Auto, {":0", "wayland-0", ""}, probe);
    EXPECT_EQ(choice.noticeText(),
        "host functions cannot send keys: uinput: no access to /dev/uinput (Permission denied); xtest: "
        "cannot "
        "open X display :0. DPI steps and profile switches still work.");
    // describe() gives the result, then the session cause, then each failure.
    EXPECT_EQ(choice.describe(),
        "none: Wayland session (WAYLAND_DISPLAY=wayland-0, DISPLAY=:0); uinput failed: no access to "
        "/dev/uinput (Permission denied); xtest failed: cannot open X display :0");
}

TEST(InjectionChoice, DescribesTheChoiceAndItsCause)
{
    struct {
        InjectionMode mode;
        SessionEnvironment environment;
        const char* uinput;
        const char* described;
        const char* notice;
    } const cases[] = {
        {InjectionMode::Auto, {"", "wayland-0", ""}, kOk,
            "uinput: Wayland session (WAYLAND_DISPLAY=wayland-0)", ""},
        {InjectionMode::Auto, {":1", "", "x11"}, kOk, "xtest: X11 session (XDG_SESSION_TYPE=x11, DISPLAY=:1)",
            ""},
        {InjectionMode::Auto, {"", "", ""}, kOk, "uinput: no display", ""},
        {InjectionMode::Uinput, {":1", "", ""}, kOk, "uinput: requested; X11 session (DISPLAY=:1)", ""},
        {InjectionMode::Auto, {":0", "wayland-0", ""}, kNoAccess,
            "xtest: Wayland session (WAYLAND_DISPLAY=wayland-0, DISPLAY=:0); uinput failed: no access to "
            "/dev/uinput (Permission denied)",
            "host functions send keys to X11 applications only, not to native Wayland ones; uinput: no "
            "access to "
            "/dev/uinput (Permission denied)"},
    };
    // Only the uinput answer varies; XTest always works here, so the last row falls back to XTest
    // with the X11-only notice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.described);
        ScriptedProbe probe(c.uinput, kOk);
        const InjectionChoice choice = chooseInjection(c.mode, c.environment, probe);
        EXPECT_EQ(choice.describe(), c.described);
        EXPECT_EQ(choice.noticeText(), c.notice);
    }
}

TEST(InjectionChoice, ParsesTheModeNamesOnly)
{
    // Only the exact lower-case names parse; other letter case, a trailing blank, empty text and
    // session names all give nullopt.
    EXPECT_EQ(parseInjectionMode("auto"), InjectionMode::Auto);
    EXPECT_EQ(parseInjectionMode("xtest"), InjectionMode::XTest);
    EXPECT_EQ(parseInjectionMode("uinput"), InjectionMode::Uinput);
    for (const char* bad : {"", "XTest", "uinput ", "x11", "wayland"})
        EXPECT_EQ(parseInjectionMode(bad), std::nullopt) << bad;
}

} // namespace
} // namespace z3
