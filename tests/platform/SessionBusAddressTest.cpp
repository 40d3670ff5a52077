/*
 * Checks that refuseSessionBusAutolaunch sets DBUS_SESSION_BUS_ADDRESS to disabled: only when it
 * is unset or empty, and leaves any other address, autolaunch: included, as it was.
 */
#include "platform/bus/SessionBusAddress.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>

namespace z3::bus {
namespace {

constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";

// Each case starts from its own value of the address and puts the
// process's own back afterwards.
class SessionBusAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kAddress))
            m_saved = qgetenv(kAddress);
    }
    void TearDown() override
    {
        if (m_saved)
            qputenv(kAddress, *m_saved);
        else
            qunsetenv(kAddress);
    }

private:
    // Empty when the variable was unset, so TearDown removes it rather than setting it empty.
    std::optional<QByteArray> m_saved;
};

TEST_F(SessionBusAddressTest, OnlyAMissingOrEmptyAddressIsRefused)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        QByteArray after;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "disabled:"},
        {"empty", QByteArray(""), "disabled:"},
        {"a running bus", QByteArray("unix:path=/run/user/1000/bus"), "unix:path=/run/user/1000/bus"},
        {"explicitly autolaunch", QByteArray("autolaunch:"), "autolaunch:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets or removes the variable first, so none inherits the previous case's
        // value.
        if (c.before)
            qputenv(kAddress, *c.before);
        else
            qunsetenv(kAddress);
        refuseSessionBusAutolaunch();
        EXPECT_EQ(qgetenv(kAddress), c.after);
    }
}

} // namespace
} // namespace z3::bus
