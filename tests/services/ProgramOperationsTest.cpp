// The operations the desktop reaches (the bus, z3ctl): a bad argument or an
// absent mouse is refused before anything is sent, a profile is chosen and
// applied whole, a DPI stage is set or stepped as the mouse's buttons do
// (its report, its stored level), and a failure comes back with its reason.
#include "core/state/MouseControl.h"
#include "services/EnglishDeviceTexts.h"
#include "services/ProgramServices.h"
#include "support/FakeHidTransport.h"
#include "support/RecordingProgramUi.h"
#include "support/TempDir.h"

#include <atomic>
#include <core/device/MouseIds.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace z3 {
namespace {

using Status = OperationResult::Status;

// Profile 1: stages 1..3 enabled, 4 not, level 0. Profile 5 exists too.
constexpr char kConfig[] = "[Init]\nCurConfig=1\n"
                           "[Config1]\nK1=1\nK2=2\nK3=3\nK4=4\nK5=5\nK6=6\nDPI_LEVEL=0\n"
                           "DPI_SET1=1\nDPI_SET2=2\nDPI_SET3=4\nDPI_SET4=0\n"
                           "DPI_SET_EN1=1\nDPI_SET_EN2=1\nDPI_SET_EN3=1\nDPI_SET_EN4=0\n"
                           "[Config5]\nK1=1\nK2=2\nK3=3\nK4=4\nK5=5\nK6=6\nLED_STATUS=3\n";

// Builds services over a temporary folder. config chooses whether config.ini holds kConfig or is a
// directory that exists but cannot be read as a file. mouse chooses whether the two collections of
// the mouse on the transport are discovered.
struct Fixture {
    explicit Fixture(bool mouse = true, bool config = true)
    {
        if (config)
            test::writeFile(dir.file("config.ini"), kConfig);
        else
            std::filesystem::create_directory(dir.file("config.ini")); // there, but unreadable
        transport.entries = {
            {"/dev/hidraw1", mouse::kVendorId, mouse::kProductId, 0xFF00, 1, 8, 0},
            {"/dev/hidraw2", mouse::kVendorId, mouse::kProductId, 0xFF01, 1, 0, 8},
        };
        // Counts every observer call so a test can compare the count before and after an
        // operation.
        services.setStateObserver([this] { ++changes; });
        services.load();
        if (mouse)
            services.discoverOnce(transport);
    }

    // The feature reports sent so far, as "07 09 01 A0".
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (const auto& report : transport.sentReports()) {
            char text[16];
            std::snprintf(text, sizeof text, "%02X %02X %02X %02X", report.bytes[0], report.bytes[1],
                report.bytes[2], report.bytes[3]);
            out.push_back(text);
        }
        return out;
    }

    test::TempDir dir;
    test::FakeHidTransport transport;
    test::RecordingProgramUi ui;
    // Results carry English reason texts while the UI gets the window's texts, which the
    // failed-send test tells apart.
    ProgramServices services{{.paths = AppPaths(dir.path().string()),
        .ui = ui,
        .makeListenerInput = {},
        .deviceTexts = &kWindowDeviceTexts,
        .reasonTexts = &kEnglishDeviceTexts}};
    std::atomic<int> changes{0};
};

struct OperationCase {
    const char* name;
    std::function<OperationResult(ProgramServices&)> run;
    int32_t startProfile; // loaded before the operation
    // Written straight into the model after startProfile is loaded, so the operation starts from
    // this level with no report sent for it.
    int32_t startLevel;
    // Expected:
    Status status;
    std::string argument;
    std::vector<std::string> reports; // empty: none sent
    int32_t profile;
    int32_t dpiLevel;
};

// Lets gtest name a failing case by its name instead of printing its fields.
void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramOperationsTest : public ::testing::TestWithParam<OperationCase> { };

// Applying a profile whole sends eight reports; the two profiles here differ only in the last byte
// of the last one.
const std::vector<std::string> kProfile1Reports = {"07 10 01 01", "07 10 02 02", "07 10 03 03", "07 10 04 04",
    "07 10 05 05", "07 10 06 1F", "07 11 00 00", "07 09 00 90"};
const std::vector<std::string> kProfile5Reports = {"07 10 01 01", "07 10 02 02", "07 10 03 03", "07 10 04 04",
    "07 10 05 05", "07 10 06 1F", "07 11 00 00", "07 09 00 83"};

TEST_P(ProgramOperationsTest, RefusesBeforeSendingAndOtherwiseSendsWhatTheMouseButtonsOrTheWindowWould)
{
    const OperationCase& c = GetParam();
    Fixture f;
    f.services.load(c.startProfile);
    f.services.model().dpiLevel = c.startLevel;
    const int changesBefore = f.changes;

    const OperationResult result = c.run(f.services);

    EXPECT_EQ(result.status, c.status) << result.text;
    EXPECT_EQ(result.argument, c.argument);
    EXPECT_EQ(f.sent(), c.reports);
    EXPECT_EQ(f.services.model().profileIndex.load(), c.profile);
    EXPECT_EQ(f.services.model().dpiLevel.load(), c.dpiLevel);
    // A success must reach the observer, and the stored current profile follows whole-profile
    // sends. ProfileFiveAppliedWhole sends eight reports and stores 5, while StageTwoSetAndStored
    // sends one and leaves the 1 from kConfig.
    if (result.ok()) {
        EXPECT_GT(f.changes, changesBefore) << "the observer did not hear of the change";
        EXPECT_EQ(f.services.configStore().readCurConfig(), c.reports.size() > 1 ? c.profile : 1);
    }
}

using D = StepDirection;
// Stages are numbered from 1 and levels from 0, so selectDpiStage(2) gives level 1 and the report
// 07 09 01 A0. Profiles wrap between 1 and 5 both ways. DPI steps stop at the first stage and at
// the last enabled one, resending the current stage.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramOperationsTest,
    ::testing::Values(OperationCase{"ProfileFiveAppliedWhole", [](auto& s) { return s.selectProfile(5); }, 1,
                          0, Status::Ok, "", kProfile5Reports, 5, 0},
        OperationCase{"ProfileZeroRefused", [](auto& s) { return s.selectProfile(0); }, 1, 0,
            Status::BadArgument, "profile", {}, 1, 0},
        OperationCase{"ProfileSixRefused", [](auto& s) { return s.selectProfile(6); }, 1, 0,
            Status::BadArgument, "profile", {}, 1, 0},
        OperationCase{"PreviousFromOneWrapsToFive", [](auto& s) { return s.stepProfile(D::Previous); }, 1, 0,
            Status::Ok, "", kProfile5Reports, 5, 0},
        OperationCase{"NextFromFiveWrapsToOne", [](auto& s) { return s.stepProfile(D::Next); }, 5, 0,
            Status::Ok, "", kProfile1Reports, 1, 0},
        OperationCase{"StageTwoSetAndStored", [](auto& s) { return s.selectDpiStage(2); }, 1, 0, Status::Ok,
            "", {"07 09 01 A0"}, 1, 1},
        OperationCase{"DisabledStageRefused", [](auto& s) { return s.selectDpiStage(4); }, 1, 0,
            Status::BadArgument, "stage", {}, 1, 0},
        OperationCase{"StageFiveRefused", [](auto& s) { return s.selectDpiStage(5); }, 1, 0,
            Status::BadArgument, "stage", {}, 1, 0},
        // Stage 4 is disabled: up from stage 3 stays, and is sent again.
        OperationCase{"UpStopsAtTheLastEnabledStage", [](auto& s) { return s.stepDpiStage(D::Next); }, 1, 2,
            Status::Ok, "", {"07 09 02 C0"}, 1, 2},
        OperationCase{"DownFromTheFirstStays", [](auto& s) { return s.stepDpiStage(D::Previous); }, 1, 0,
            Status::Ok, "", {"07 09 00 90"}, 1, 0},
        OperationCase{"DownSkipsNothingEnabled", [](auto& s) { return s.stepDpiStage(D::Previous); }, 1, 2,
            Status::Ok, "", {"07 09 01 A0"}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOperations, WithoutTheMouseEveryOperationIsRefusedAndNothingChanges)
{
    const std::function<OperationResult(ProgramServices&)> operations[] = {
        [](auto& s) { return s.selectProfile(2); },
        [](auto& s) { return s.stepProfile(StepDirection::Next); },
        [](auto& s) { return s.selectDpiStage(2); },
        [](auto& s) { return s.stepDpiStage(StepDirection::Next); },
        [](auto& s) { return s.applyCurrent(); },
    };
    for (const auto& operation : operations) {
        // Without discovery, every operation returns NoMouse, sends nothing and leaves profile 1
        // and level 0 as loaded.
        Fixture f(false);
        EXPECT_EQ(operation(f.services).status, Status::NoMouse);
        EXPECT_TRUE(f.sent().empty());
        EXPECT_EQ(f.services.model().profileIndex.load(), 1);
        EXPECT_EQ(f.services.model().dpiLevel.load(), 0);
    }
}

// A config.ini that is there but cannot be read holds no profile of the
// user's: nothing is loaded over the model and nothing is sent.
TEST(ProgramOperations, AnUnreadableConfigSendsNothing)
{
    const std::function<OperationResult(ProgramServices&)> operations[] = {
        [](auto& s) { return s.selectProfile(2); },
        [](auto& s) { return s.selectDpiStage(1); },
        [](auto& s) { return s.stepDpiStage(StepDirection::Next); },
        [](auto& s) { return s.applyCurrent(); },
    };
    for (const auto& operation : operations) {
        // config.ini is a directory here; each operation gives NotSaved with that reason and sends
        // nothing.
        Fixture f(true, false);
        const OperationResult result = operation(f.services);
        EXPECT_EQ(result.status, Status::NotSaved);
        EXPECT_NE(result.text.find("exists but cannot be read; nothing was sent"), std::string::npos)
            << result.text;
        EXPECT_TRUE(f.sent().empty());
    }
}

// The window's apply takes the model as it is (the user applied it); after
// it the operations work again.
TEST(ProgramOperations, TheWindowsApplyLiftsTheHoldOnAnUnreadableConfig)
{
    Fixture f(true, false);
    f.services.model().dpiStageEnabled[1] = 1;
    // The window's apply sends the model as it stands. Afterwards applyCurrent sends again instead
    // of refusing, the same number of reports, so the count doubles.
    f.services.apply();
    const size_t sentByTheWindow = f.sent().size();
    const OperationResult result = f.services.applyCurrent();
    EXPECT_EQ(result.text.find("nothing was sent"), std::string::npos) << result.text;
    EXPECT_EQ(f.sent().size(), 2 * sentByTheWindow);
}

// A report the mouse refuses: the caller gets the reason in English, the
// window its own text (once).
TEST(ProgramOperations, AFailedSendComesBackWithItsReason)
{
    Fixture f;
    // Every send now fails. The result names the first refused report, and the window is shown
    // exactly one message in its own texts rather than the English one.
    f.transport.setSendsFail(true);
    const OperationResult result = f.services.selectProfile(2);
    EXPECT_EQ(result.status, Status::NotReached);
    EXPECT_NE(
        result.text.find("the configuration did not reach the mouse: report 07 10 01"), std::string::npos)
        << result.text;
    ASSERT_EQ(f.ui.shown().size(), 1u);
    EXPECT_EQ(f.ui.shown()[0].find("the configuration"), std::string::npos)
        << "the window got the English text";
}

} // namespace
} // namespace z3
