#pragma once

#include "core/i18n/Language.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Every text the program shows its user, in one table, in Chinese (the
// program's own language, byte for byte as users and their saved
// screenshots know it) and in English: the window's and the menus' texts,
// the fixed message-box texts, and the composed texts of the problems the
// program reports about files and the mouse. Widgets, z3ctl and the core all
// take their texts from here, in the language they are given; the toolkit
// side converts them with qText() (platform/text/QtText.h).
namespace z3::text {

// One fixed text in both languages.
struct UserText {
    std::string_view zh;
    std::string_view en;
};

// The text of `entry` in `language`.
constexpr std::string_view in(Language language, const UserText& entry)
{
    return language == Language::English ? entry.en : entry.zh;
}

// The fixed texts: name, Chinese, English. Each is declared once below as
// `inline constexpr UserText name`, and listed in kAllUserTexts so that a
// test sees every entry. Trailing blanks in a Chinese text are part of its
// layout in the owner-drawn menus; the English texts need none.
// clang-format off
#define Z3_USER_TEXTS(X) \
    /* The program's name: main window title, task bar, About box. */ \
    X(kMainWindowTitle, "Zerrat Z3游戏鼠标", "Zerrat Z3 Gaming Mouse") \
    X(kAboutTitle, "About ORV_Vantor", "About ORV_Vantor") \
    X(kAboutVersionPrefix, "ORV_Vantor  ", "ORV_Vantor  ") \
    /* Fixed message-box texts. */ \
    X(kConfigFileMissing, "找不到配置文件", "Configuration file not found") \
    X(kBadSkinRow, "加载ini错误！", "Error loading an ini file!") \
    X(kMacroOverflow, "Overflow!!!", "Overflow!!!") \
    X(kColourPickerInvalid, "取色键无效,请设置为其他键", "The colour picker button is not valid: set it to another key") \
    X(kInsertMouse, "請插入【Zerrat Z3】USB鼠標", "Please plug in the Zerrat Z3 USB mouse") \
    /* The status line while the driver runs. */ \
    X(kDriverRunning, "驱动运行中...", "Driver running...") \
    /* The advanced page: the record button, and the event list's name for */ \
    /* a code without a key name. */ \
    X(kRecord, "录制", "Record") \
    X(kStopRecording, "停止", "Stop") \
    X(kUnrecordableKey, "不可录制", "Not recordable") \
    /* `z3ctl listen` performs the mouse's host functions, so the program */ \
    /* does not start its own listener (both would act on every press). */ \
    X(kListenerRunsElsewhere, \
        "z3ctl listen 正在运行，鼠标的主机功能（宏、快捷键、DPI 切换等）由它执行。" \
        "为避免每个按键执行两次，本程序不再执行这些功能。" \
        "如需由本程序执行，请先结束 z3ctl listen，再重新启动本程序。", \
        "z3ctl listen is running and performs the mouse's host functions (macros, shortcuts, DPI " \
        "switching). So that no key is performed twice, this program does not perform them. To have this " \
        "program perform them, stop z3ctl listen and start this program again.") \
    /* Said once (the program's settings remember it): host functions */ \
    /* cannot send keys because /dev/uinput cannot be used, and the fix. */ \
    X(kHostInputNotice, \
        "鼠标的主机功能（宏、快捷键等）目前无法发送按键：本程序无法使用 /dev/uinput。" \
        "请安装本程序的 uinput 规则（70-zerrat-z3-uinput.rules）并加载 uinput 模块，" \
        "或运行 z3ctl doctor 查看原因和解决办法，然后重新启动本程序。" \
        "DPI 切换和配置切换仍可使用。", \
        "The mouse's host functions (macros, shortcuts) cannot send keys now: this program cannot use " \
        "/dev/uinput. Install the program's uinput rule (70-zerrat-z3-uinput.rules) and load the uinput " \
        "module, or run z3ctl doctor to see the cause and the fix, then start this program again. DPI " \
        "and profile switching still work.") \
    /* Said once when recording starts on a Wayland desktop, where a */ \
    /* program receives only the keys typed into its own window. */ \
    X(kRecordingWindowOnly, \
        "在此桌面上只能录制在本窗口中按下的按键：录制时请保持本窗口处于激活状态。", \
        "On this desktop only the keys pressed in this window can be recorded: keep this window active " \
        "while recording.") \
    /* The tray icon's menu, and its switch for the change notices, off */ \
    /* and on (the menu's look draws no check box: the mark is in the */ \
    /* text). The language entries name each language in itself. */ \
    X(kTrayShowWindow, "显示界面   ", "Show window") \
    X(kTrayExit, "退出驱动", "Exit") \
    X(kTrayNotices, "变更通知", "Change notices") \
    X(kTrayNoticesOn, "变更通知 √", "Change notices √") \
    X(kTrayChinese, "中文", "中文") \
    X(kTrayChineseOn, "中文 √", "中文 √") \
    X(kTrayEnglish, "English", "English") \
    X(kTrayEnglishOn, "English √", "English √") \
    /* The window's system menu. */ \
    X(kSystemRestore, "还原(&R)", "&Restore") \
    X(kSystemMinimise, "最小化(&N)", "Mi&nimize") \
    X(kSystemClose, "关闭(&C)\tAlt+F4", "&Close\tAlt+F4") \
    X(kSystemAbout, "&About ORV_Vantor...", "&About ORV_Vantor...") \
    /* The event list's context menu. */ \
    X(kInsertBefore, "选项前添加    ", "Insert Before") \
    X(kInsertAfter, "选项后添加 ", "Insert After") \
    X(kLeftButton, "左键   ", "Left Button") \
    X(kRightButton, "右键", "Right Button") \
    X(kMiddleButton, "中键", "Middle Button") \
    X(kPress, "按下  ", "Press") \
    X(kRelease, "释放", "Release") \
    X(kEditPause, "修改延迟", "Edit Delay") \
    X(kDeleteStep, "删除此项", "Delete") \
    /* Names that assistive technology announces for regions of the */ \
    /* window whose picture carries no text. */ \
    X(kMinimiseName, "最小化", "Minimize") \
    X(kHideToTrayName, "隐藏到托盘", "Hide to tray") \
    X(kMacroNameEditName, "宏名称", "Macro name") \
    X(kFunctionMenuName, "按键功能", "Button function") \
    X(kAdvancedMenuName, "进阶功能", "Advanced functions") \
    /* File dialog filters. */ \
    X(kProfileFileFilter, "All Files(*.ini)", "All Files(*.ini)") \
    X(kMacroFileFilter, "All Files(*.dat)", "All Files(*.dat)") \
    /* Application profiles: the menu entry and the dialog. */ \
    X(kAppProfilesMenu, "应用程序配置...", "Application Profiles...") \
    X(kAppProfilesTitle, "应用程序配置", "Application Profiles") \
    X(kAppProfilesEnabled, "根据当前窗口的应用程序自动切换配置(&A)", \
        "Switch the profile &automatically by the application of the active window") \
    X(kAppProfilesApp, "应用程序", "Application") \
    X(kAppProfilesProfile, "配置", "Profile") \
    X(kAppProfilesDefault, "其他应用程序或桌面(&D)：", "Other applications or the &desktop:") \
    X(kAppProfilesStay, "保持当前配置", "Keep the current profile") \
    X(kAppProfilesNewApp, "应用程序标识(&I)：", "Application &ID:") \
    X(kAppProfilesAdd, "添加(&N)", "Add (&N)") \
    X(kAppProfilesRemove, "删除(&R)", "&Remove") \
    X(kAppProfilesOpenWindows, "打开的窗口(&W)：", "Open &windows:") \
    X(kAppProfilesClose, "关闭(&C)", "&Close") \
    X(kAppProfilesUnsupported, "此桌面不支持跟踪当前窗口，不会自动切换配置。", \
        "This desktop does not tell which window is active: the profile is not switched automatically.") \
    /* The question before a reset, which replaces every profile and the */ \
    /* macros. */ \
    X(kResetQuestion, \
        "恢复默认将用出厂设置替换全部五个配置和所有宏，当前的设置和录制的宏都会丢失。\n确定要恢复默认吗？", \
        "Reset to defaults replaces all five profiles and all macros with the factory settings; the current " \
        "settings and the recorded macros are lost.\nReset to defaults?") \
    /* The OS error text when no errno was recorded. */ \
    X(kUnknownError, "unknown error", "unknown error")
// clang-format on

#define Z3_DECLARE_USER_TEXT(name, zh, en) inline constexpr UserText name{zh, en};
Z3_USER_TEXTS(Z3_DECLARE_USER_TEXT)
#undef Z3_DECLARE_USER_TEXT

// Every fixed text by its name, for the checks that each is there in both
// languages.
struct NamedUserText {
    std::string_view name;
    UserText text;
};
#define Z3_LIST_USER_TEXT(name, zh, en) NamedUserText{#name, UserText{zh, en}},
inline constexpr NamedUserText kAllUserTexts[] = {Z3_USER_TEXTS(Z3_LIST_USER_TEXT)};
#undef Z3_LIST_USER_TEXT
#undef Z3_USER_TEXTS

// The status line's prompt to press button `number` (a blank while the
// prompt blinks off).
std::string configuredPrompt(Language language, std::string_view number);

// The desktop notice of a profile or DPI change that the user did not make
// in the window: the profile, the DPI stage and its DPI number.
std::string changeNotice(Language language, int profile, int dpiStage, int dpi);

// Names that assistive technology announces: a button and its function
// ("按键 3：中键"), the DPI stages' controls.
std::string buttonName(Language language, int button, std::string_view function);
std::string stageName(Language language, int stage);
std::string stageEnableName(Language language, int stage);
std::string stageValueName(Language language, int stage, std::string_view dpi);

// A file (config.ini, Macro.dat, an exported file) could not be saved.
std::string saveFailure(Language language, const std::string& path);

// Application profiles: a profile's name in the dialog, the desktop's way of
// telling the active window (also when it lost its desktop), and the rule
// lines of the settings file that were skipped on reading (`lines` as read,
// cut).
std::string appProfileName(Language language, int profile);
std::string appProfilesBackend(Language language, std::string_view name);
std::string appProfilesBackendGone(Language language, std::string_view name);
std::string appRulesSkipped(
    Language language, const std::string& path, const std::vector<std::string>& lines);
// Said once on GNOME when the program's Shell extension does not report the
// focus: how to enable it (`uuid`, the extension's id).
std::string gnomeExtensionNotice(Language language, std::string_view uuid);

// A profile file to import could not be read, or holds no exported profile
// (no section [Config7] with settings): nothing was imported.
std::string importUnreadable(Language language, const std::string& path);
std::string importWithoutProfile(Language language, const std::string& path);
// config.ini is there but cannot be read: not a regular file (a folder, a
// FIFO, a device), larger than `maxBytes`, or not readable (no permission,
// a read error). The program leaves such a file as it is.
std::string configNotAFile(Language language, const std::string& path);
std::string configTooLarge(Language language, const std::string& path, size_t maxBytes);
std::string configNotReadable(Language language, const std::string& path);
// The data folder cannot be written: this run's changes will not be kept.
std::string unwritableDataFolder(Language language, const std::string& folder);

// The window's Chinese texts of the mouse's problems (DeviceTexts.h); the
// English window speaks the English set the services hold
// (services/EnglishDeviceTexts.h), which z3ctl speaks too.
// The mouse's two collections as the texts name them: `read` for the
// button collection, else the configuration collection, with its usage page.
std::string collectionName(bool read, unsigned usagePage);
// Opening `collection` at `path` failed with `osError`; `permission` when
// the reason is access rights (the udev rule is missing).
std::string openFailure(
    const std::string& collection, const std::string& path, const std::string& osError, bool permission);
// Discovery passed over `collection` for its report length.
std::string unusableReportLength(const std::string& collection, const std::string& path, bool inputReport,
    unsigned length, unsigned maximum);
// The mouse does not offer `collection`.
std::string collectionMissing(const std::string& collection);
// A report (`bytes`, in hex) did not reach the mouse: the write on the open
// collection failed, or the collection could not be used (`problem`).
std::string reportWriteFailed(const std::string& bytes, const std::string& collection,
    const std::string& path, const std::string& osError);
std::string reportNotSent(const std::string& bytes, const std::string& problem);
// saveFailure in Chinese, for the window's DeviceTexts.
std::string saveFailureZh(const std::string& path);

} // namespace z3::text
