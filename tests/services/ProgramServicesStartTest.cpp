// The services' one start-up: the profile before the owner's steps, the
// owner's steps before discovery, and nothing sent when the owner stops it,
// the mouse is absent or config.ini cannot be read.
#include "services/ProgramServices.h"
#include "support/RecordingProgramUi.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace z3 {
namespace {

struct StartCase {
    const char* name;
    bool unreadableConfig;
    bool ownerGoesOn;
    bool mousePresent;
    // Expected:
    std::vector<std::string> steps;
    bool applied;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramServicesStartTest : public ::testing::TestWithParam<StartCase> { };

TEST_P(ProgramServicesStartTest, RunsTheStepsInOrderAndSendsOnlyAReadableProfileToAPresentMouse)
{
    const StartCase& c = GetParam();
    test::TempDir dir;
    if (c.unreadableConfig)
        std::filesystem::create_directory(dir.file("config.ini")); // there, but not a file
    test::RecordingProgramUi ui;
    ProgramServices services({.paths = AppPaths(dir.path().string()), .ui = ui, .makeListenerInput = {}});

    std::vector<std::string> steps;
    const StartReport report = services.start({
        .profile = 3,
        .macros = StartSteps::Macros::Skip,
        .discover =
            [&] {
                steps.push_back("discover");
                return c.mousePresent;
            },
        .afterProfile =
            [&](const std::string& problem) {
                // The profile is loaded before the owner's first step.
                steps.push_back(services.model().profileIndex == 3 ? "profile" : "no profile");
                steps.push_back(problem.empty() ? "config ok" : "config problem");
                return true;
            },
        .beforeDiscovery =
            [&] {
                steps.push_back("owner");
                return c.ownerGoesOn;
            },
    });

    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(report.configProblem.empty(), !c.unreadableConfig);
    EXPECT_EQ(report.stoppedByOwner, !c.ownerGoesOn);
    EXPECT_EQ(report.mousePresent, c.ownerGoesOn && c.mousePresent);
    EXPECT_EQ(services.model().devicePresent.load(), report.mousePresent);
    EXPECT_EQ(report.applied.has_value(), c.applied);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramServicesStartTest,
    ::testing::Values(
        StartCase{"Applied", false, true, true, {"profile", "config ok", "owner", "discover"}, true},
        StartCase{"UnreadableConfigSendsNothing", true, true, true,
            {"profile", "config problem", "owner", "discover"}, false},
        StartCase{"OwnerStopsBeforeDiscovery", false, false, true, {"profile", "config ok", "owner"}, false},
        StartCase{"NoMouse", false, true, false, {"profile", "config ok", "owner", "discover"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace z3
