#include "platform/hid/HidrawTransport.h"
#include "support/TempDir.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// A failed open says why, so that the user can be told to install the udev
// rule (EACCES) rather than to plug the mouse in again.
TEST(HidrawTransport, AFailedOpenKeepsTheReason)
{
    test::TempDir dir;
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir.file("hidraw-gone"), ENOENT},
        {dir.path().string(), EISDIR},
    };
    HidrawTransport transport;
    for (const auto& c : cases) {
        EXPECT_EQ(transport.open(c.path, HidAccess::Write), nullptr) << c.path;
        EXPECT_EQ(transport.lastOpenError(), c.error) << c.path;
    }
}

} // namespace
} // namespace z3
