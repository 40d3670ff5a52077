/*
 * Picks and builds the host input injector, uinput or XTest, from the session environment.
 * chooseInjection is handed one of two probes. ConnectingProbe makes the real injectors and keeps
 * them so the chosen one can be handed over. LookingProbe only checks whether each facility would
 * open. selectHostInput and createListenerHostInput use the first, describeHostInput the second.
 * createHostInput builds a new, not yet connected injector for the facility describeHostInput
 * names.
 */
#include "platform/input/HostInputFactory.h"

#include "platform/input/HostInputUinput.h"
#include "platform/input/HostInputXTest.h"

#include <cstdlib>

namespace z3 {

namespace {

std::string variable(const char* name)
{
    // An unset variable reads as an empty string.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string xtestFailure(const std::string& display)
{
    if (display.empty())
        return "no X display (DISPLAY is not set)";
    return "cannot open X display " + display + " with the XTest extension";
}

// Probes by making the real injectors, and keeps them for the caller.
class ConnectingProbe final : public InjectionProbe {
public:
    ConnectingProbe(const SessionEnvironment& environment, UinputSystem& uinput)
        : m_display(environment.display)
        , m_uinputSystem(uinput)
    { }

    std::string tryUinput() override
    {
        // The injector is kept even when create fails. take can still hand it over, and it tries
        // again on later presses.
        m_uinput = std::make_unique<HostInputUinput>(m_uinputSystem);
        return m_uinput->create();
    }
    std::string tryXTest() override
    {
        m_xtest = std::make_unique<HostInputXTest>(m_display);
        // An empty display fails without trying to connect; the injector is kept either way.
        return m_display.empty() || !m_xtest->connect() ? xtestFailure(m_display) : std::string();
    }

    // Moves the kept injector out, leaving this probe without it. Any facility other than Uinput
    // yields the XTest one, which is null if it was never tried.
    std::unique_ptr<HostInput> take(InjectionFacility facility)
    {
        if (facility == InjectionFacility::Uinput)
            return std::move(m_uinput);
        return std::move(m_xtest);
    }

private:
    std::string m_display;
    UinputSystem& m_uinputSystem;
    std::unique_ptr<HostInputUinput> m_uinput;
    std::unique_ptr<HostInputXTest> m_xtest;
};

// Probes without making a device.
class LookingProbe final : public InjectionProbe {
public:
    LookingProbe(const SessionEnvironment& environment, UinputSystem& uinput)
        : m_display(environment.display)
        , m_uinput(uinput)
    { }

    // Opens and closes /dev/uinput without making a device.
    std::string tryUinput() override { return HostInputUinput::probe(m_uinput); }
    std::string tryXTest() override
    {
        if (m_display.empty())
            return xtestFailure(m_display);
        // The test connection is dropped when this function returns.
        HostInputXTest xtest(m_display);
        return xtest.connect() ? std::string() : xtestFailure(m_display);
    }

private:
    std::string m_display;
    UinputSystem& m_uinput;
};

} // namespace

SessionEnvironment processSessionEnvironment()
{
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE")};
}

HostInputSelection selectHostInput(
    InjectionMode mode, const SessionEnvironment& environment, UinputSystem& uinput)
{
    ConnectingProbe probe(environment, uinput);
    InjectionChoice choice = chooseInjection(mode, environment, probe);
    // With no working facility, the preferred facility's injector is handed over anyway.
    const InjectionFacility facility
        = choice.facility == InjectionFacility::None ? choice.preferred : choice.facility;
    return {probe.take(facility), std::move(choice)};
}

std::unique_ptr<HostInput> createListenerHostInput(InjectionMode mode, const InjectionNotices& notices,
    const SessionEnvironment& environment, UinputSystem& uinput)
{
    HostInputSelection selection = selectHostInput(mode, environment, uinput);
    // An empty notice means only the choice line is logged.
    const std::string notice = selection.choice.noticeText();
    if (notices.log) {
        notices.log("host input: " + selection.choice.describe());
        if (!notice.empty())
            notices.log(notice);
    }
    // Only the CannotSendKeys notice is repeated through alert; other notices are only logged.
    if (notices.alert && selection.choice.notice == InjectionChoice::Notice::CannotSendKeys)
        notices.alert(notice);
    return std::move(selection.input);
}

InjectionChoice describeHostInput(
    InjectionMode mode, const SessionEnvironment& environment, UinputSystem& uinput)
{
    LookingProbe probe(environment, uinput);
    return chooseInjection(mode, environment, probe);
}

std::unique_ptr<HostInput> createHostInput()
{
    const SessionEnvironment environment = processSessionEnvironment();
    // describeHostInput keeps nothing open, so the injector below is made fresh, unconnected.
    const InjectionChoice choice = describeHostInput(InjectionMode::Auto, environment);
    const InjectionFacility facility
        = choice.facility == InjectionFacility::None ? choice.preferred : choice.facility;
    if (facility == InjectionFacility::Uinput)
        return std::make_unique<HostInputUinput>();
    return std::make_unique<HostInputXTest>(environment.display);
}

} // namespace z3
