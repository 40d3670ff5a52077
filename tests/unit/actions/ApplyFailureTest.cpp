// An apply that does not reach the mouse must say so: it is not recorded as
// applied, the user is told once what failed and what to do.
#include "ActionFakes.h"
#include "core/device/DeviceProblems.h"
#include "core/device/Discovery.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using test::actions::DeviceFixture;

// Both helpers build collections on the fixture's path. input() sets only an input report length
// and feature() only a feature report length, so a case can give either side an unusable size.
constexpr const char* kPath = DeviceFixture::kPath;

HidCollectionEntry input(uint16_t length = 8)
{
    return {kPath, mouse::kVendorId, mouse::kProductId, mouse::kReadUsagePage, mouse::kReadUsage, length, 0};
}
HidCollectionEntry feature(uint16_t length = 8)
{
    return {
        kPath, mouse::kVendorId, mouse::kProductId, mouse::kWriteUsagePage, mouse::kWriteUsage, 0, length};
}

// config.ini before the apply: profile 5 applied, Config6 holds its state.
constexpr const char* kIniBefore = "[Init]\nCurConfig=5\n[Config6]\nK1=9\n";

// One way the configuration side can be unusable, together with the text the failure message must
// contain.
struct Layout {
    const char* name;
    std::vector<HidCollectionEntry> entries;
    bool writeOpenFails;
    int sendsBeforeUnplug; // -1: stays plugged
    const char* failure;   // expected in the text shown to the user
};

class ApplyFailure : public ::testing::TestWithParam<Layout> {
protected:
    // Replaces the transport's collections with the layout's, then runs discovery, which must
    // still find the mouse present so that only the apply fails. Profile 2 with code 14 on button
    // 3 makes Config2 K3 the check that the profile itself was saved.
    void SetUp() override
    {
        const Layout& layout = GetParam();
        f.files.files[DeviceFixture::kIni] = kIniBefore;
        f.transport.entries = layout.entries;
        if (layout.writeOpenFails)
            f.transport.failingOpens.insert(kPath);
        test::CountingRegistrar registrar;
        ASSERT_TRUE(discover(f.transport, f.link, registrar).present);
        // Counting from here, the transport accepts that many sends and then acts as unplugged.
        if (layout.sendsBeforeUnplug >= 0)
            f.transport.unplugAfterSends(layout.sendsBeforeUnplug);
        f.model.profileIndex = 2;
        f.model.buttonFunctionCode[3] = 14;
    }

    std::vector<std::string> messages() const
    {
        // Keeps only the message calls, stripping the 8-character "message " prefix.
        std::vector<std::string> shown;
        for (const auto& call : f.ui.calls())
            if (call.starts_with("message "))
                shown.push_back(call.substr(8));
        return shown;
    }

    DeviceFixture f;
};

TEST_P(ApplyFailure, IsNotRecordedAsAppliedAndTellsTheUserOnce)
{
    const Layout& layout = GetParam();
    const ApplyResult result = f.session.applyConfiguration();
    EXPECT_FALSE(result.reachedMouse());
    EXPECT_TRUE(result.saved());
    EXPECT_NE(result.sendFailure.find(layout.failure), std::string::npos) << result.sendFailure;
    // A value of -1 (never unplugged) means nothing is sent at all, so both counts clamp it to 0.
    // With 3, three reports go out and the fourth, "07 10 04 04", is named in the failure.
    EXPECT_EQ(f.sent().size(), static_cast<size_t>(std::max(layout.sendsBeforeUnplug, 0)));
    EXPECT_EQ(result.reportsSent, std::max(layout.sendsBeforeUnplug, 0));

    // The applied state stays what the mouse last got; the profile is the
    // user's data and is stored.
    EXPECT_EQ(f.ini("Init", "CurConfig"), "5");
    EXPECT_EQ(f.ini("Config6", "K1"), "9");
    EXPECT_EQ(f.ini("Config2", "K3"), "14");
    // The model still went through the whole apply.
    EXPECT_FALSE(f.model.driverRunning);
    // Button 6 keeps its default code 6, which is host-handled, so it is the prompted button.
    EXPECT_EQ(f.model.promptButton, 6);

    ASSERT_EQ(messages(), std::vector<std::string>{result.sendFailure});
    // Failing again (a power event, the user pressing apply) is not shown a
    // second time.
    f.session.applyConfiguration();
    EXPECT_EQ(messages().size(), 1u);
}

// Each layout becomes its own test, named after Layout::name.
INSTANTIATE_TEST_SUITE_P(Layouts, ApplyFailure,
    ::testing::Values(Layout{"FeatureLengthZero", {input(), feature(0)}, false, -1, "特性报告长度 0 不可用"},
        Layout{"FeatureLengthAboveLimit", {input(), feature(4097)}, false, -1, "特性报告长度 4097 不可用"},
        Layout{"OnlyTheInputCollection", {input()}, false, -1, "鼠标没有提供配置接口 (0xFF01)"},
        Layout{"NoPermission", {input(), feature()}, true, -1, "请安装 udev 规则"},
        Layout{"UnpluggedAfterThreeReports", {input(), feature()}, false, 3, "07 10 04 04"},
        Layout{"UnpluggedBeforeTheFirst", {input(), feature()}, false, 0, "No such device"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ApplyFailureText, NamesTheReportTheCollectionAndTheOsError)
{
    DeviceFixture f;
    // Every send fails, so the first button report is the one the text names, along with the OS
    // error.
    f.transport.setSendsFail(true);
    const ApplyResult result = f.session.applyConfiguration();
    EXPECT_EQ(result.sendFailure,
        std::string("配置未发送到鼠标：报告 07 10 01 01 未能发送到配置接口 (0xFF01) ") + kPath
            + " (Broken pipe)：请重新插入鼠标后再试");
}

TEST(ApplyFailureText, AGoodApplyRearmsTheMessage)
{
    DeviceFixture f;
    // The sequence is failure, success, failure. The second failure is shown too, making two
    // messages in all.
    f.transport.setSendsFail(true);
    f.session.applyConfiguration();
    f.transport.setSendsFail(false);
    EXPECT_TRUE(f.session.applyConfiguration().ok());
    f.transport.setSendsFail(true);
    f.session.applyConfiguration();
    EXPECT_EQ(f.ui.calls().size(), 2u) << "each failure after a good apply is shown";
}

TEST(ApplyFailureText, AFailedSaveIsShownAndTheReportsStillCount)
{
    DeviceFixture f;
    // Only the save fails. The reports still reach the mouse, and the save failure becomes the
    // single message.
    f.files.failWrites = true;
    const ApplyResult result = f.session.applyConfiguration();
    EXPECT_TRUE(result.reachedMouse());
    EXPECT_EQ(result.saveFailure,
        std::string("无法保存 ") + DeviceFixture::kIni + "：请检查该文件夹是否存在、可写，磁盘是否已满");
    EXPECT_EQ(f.ui.calls(), std::vector<std::string>{"message " + result.saveFailure});

    // The listener's DPI step reports its failed save the same way (once).
    f.session.stepDpi(ButtonDpiAction::Up);
    EXPECT_EQ(f.ui.calls().size(), 1u);
}

TEST(ApplyFailureText, AConfigFileThatCannotBeReadIsNamedNotTheDisk)
{
    DeviceFixture f;
    // A config.ini that is not a regular file gets its own text, and no write is made over it.
    f.files.brokenReads[DeviceFixture::kIni] = FileSystem::ReadStatus::NotAFile;
    const ApplyResult result = f.session.applyConfiguration();
    EXPECT_TRUE(result.reachedMouse());
    EXPECT_EQ(result.saveFailure, text::configNotAFile(Language::Chinese, DeviceFixture::kIni));
    EXPECT_EQ(f.files.writes, 0);
}

TEST(LinkProblems, SaysWhyEachCollectionCannotBeUsed)
{
    struct Case {
        const char* name;
        std::vector<HidCollectionEntry> entries;
        int openError; // 0: opens succeed
        std::vector<std::string> problems;
    };
    const std::string path = kPath;
    const Case cases[] = {
        {"both open", {input(), feature()}, 0, {}},
        {"permission", {input(), feature()}, EACCES,
            {"没有权限打开按键接口 (0xFF00) " + path
                    + " (Permission denied)：请安装 udev 规则 70-zerrat-z3.rules，然后重新插入鼠标",
                "没有权限打开配置接口 (0xFF01) " + path
                    + " (Permission denied)：请安装 udev 规则 70-zerrat-z3.rules，然后重新插入鼠标"}},
        {"gone", {input(), feature()}, ENOENT,
            {"无法打开按键接口 (0xFF00) " + path + " (No such file or directory)：请重新插入鼠标",
                "无法打开配置接口 (0xFF01) " + path + " (No such file or directory)：请重新插入鼠标"}},
        {"input length 5000, feature only", {input(5000)}, 0,
            {"按键接口 (0xFF00) " + path
                    + " 的输入报告长度 5000 不可用 (应为 1..4096)：这不是可用的 Zerrat Z3",
                "鼠标没有提供配置接口 (0xFF01)：请重新插入鼠标"}},
    };
    // Each case gets its own transport and link. When openError is set, every open on the path
    // fails with that errno. Problems are listed for the input collection first, then the
    // configuration one.
    for (const Case& c : cases) {
        test::FakeHidTransport transport;
        transport.entries = c.entries;
        if (c.openError != 0) {
            transport.failingOpens.insert(kPath);
            transport.openError = c.openError;
        }
        DeviceLink link;
        test::CountingRegistrar registrar;
        discover(transport, link, registrar);
        EXPECT_EQ(linkProblems(link), c.problems) << c.name;
    }
}

} // namespace
} // namespace z3
