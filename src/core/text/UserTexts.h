#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Every text the program shows its user, in one table: the window's and the
// menus' texts, the fixed message-box texts (byte for byte as users and
// their saved screenshots know them), and the composed texts of the problems
// the program reports about files and the mouse. Widgets, z3ctl and the core
// all take their texts from here; the toolkit side converts them with
// qText() (platform/text/QtText.h).
namespace z3::text {

// The program's name: main window title, task bar, About box, desktop entry.
inline constexpr std::string_view kMainWindowTitle = "Zerrat Z3游戏鼠标";
inline constexpr std::string_view kAboutTitle = "About ORV_Vantor";
inline constexpr std::string_view kAboutVersionPrefix = "ORV_Vantor  ";

// Fixed message-box texts.
inline constexpr std::string_view kConfigFileMissing = "找不到配置文件";
inline constexpr std::string_view kBadSkinRow = "加载ini错误！";
inline constexpr std::string_view kMacroOverflow = "Overflow!!!";
inline constexpr std::string_view kColourPickerInvalid = "取色键无效,请设置为其他键";
inline constexpr std::string_view kInsertMouse = "請插入【Zerrat Z3】USB鼠標";

// The status line: the driver runs, or the prompt to press button `number`
// (a blank while the prompt blinks off).
inline constexpr std::string_view kDriverRunning = "驱动运行中...";
std::string configuredPrompt(std::string_view number);

// The advanced page: the record button, and the event list's name for a
// code without a key name.
inline constexpr std::string_view kRecord = "录制";
inline constexpr std::string_view kStopRecording = "停止";
inline constexpr std::string_view kUnrecordableKey = "不可录制";

// `z3ctl listen` performs the mouse's host functions, so the program does
// not start its own listener (both would act on every press).
inline constexpr std::string_view kListenerRunsElsewhere
    = "z3ctl listen 正在运行，鼠标的主机功能（宏、快捷键、DPI 切换等）由它执行。"
      "为避免每个按键执行两次，本程序不再执行这些功能。"
      "如需由本程序执行，请先结束 z3ctl listen，再重新启动本程序。";

// Said once (the program's settings remember it): host functions cannot
// send keys because /dev/uinput cannot be used, and how to fix that.
inline constexpr std::string_view kHostInputNotice
    = "鼠标的主机功能（宏、快捷键等）目前无法发送按键：本程序无法使用 /dev/uinput。"
      "请安装本程序的 uinput 规则（70-zerrat-z3-uinput.rules）并加载 uinput 模块，"
      "或运行 z3ctl doctor 查看原因和解决办法，然后重新启动本程序。"
      "DPI 切换和配置切换仍可使用。";

// Said once when recording starts on a Wayland desktop, where a program
// receives only the keys typed into its own window.
inline constexpr std::string_view kRecordingWindowOnly
    = "在此桌面上只能录制在本窗口中按下的按键：录制时请保持本窗口处于激活状态。";

// The tray icon's menu, trailing blanks included.
inline constexpr std::string_view kTrayShowWindow = "显示界面   ";
inline constexpr std::string_view kTrayExit = "退出驱动";

// The tray menu's switch for the change notices, off and on (the menu's
// look draws no check box: the mark is in the text).
inline constexpr std::string_view kTrayNotices = "变更通知";
inline constexpr std::string_view kTrayNoticesOn = "变更通知 √";

// The desktop notice of a profile or DPI change that the user did not make
// in the window: the profile, the DPI stage and its DPI number.
std::string changeNotice(int profile, int dpiStage, int dpi);

// The window's system menu.
inline constexpr std::string_view kSystemRestore = "还原(&R)";
inline constexpr std::string_view kSystemMinimise = "最小化(&N)";
inline constexpr std::string_view kSystemClose = "关闭(&C)\tAlt+F4";
inline constexpr std::string_view kSystemAbout = "&About ORV_Vantor...";

// The event list's context menu, trailing blanks included.
inline constexpr std::string_view kInsertBefore = "选项前添加    ";
inline constexpr std::string_view kInsertAfter = "选项后添加 ";
inline constexpr std::string_view kLeftButton = "左键   ";
inline constexpr std::string_view kRightButton = "右键";
inline constexpr std::string_view kMiddleButton = "中键";
inline constexpr std::string_view kPress = "按下  ";
inline constexpr std::string_view kRelease = "释放";
inline constexpr std::string_view kEditPause = "修改延迟";
inline constexpr std::string_view kDeleteStep = "删除此项";

// Names that assistive technology announces for regions of the window
// whose picture carries no text: a button and its function ("按键 3：中键"),
// the DPI stages' controls, the window buttons, the macro name edit.
std::string buttonName(int button, std::string_view function);
std::string stageName(int stage);
std::string stageEnableName(int stage);
std::string stageValueName(int stage, std::string_view dpi);
inline constexpr std::string_view kMinimiseName = "最小化";
inline constexpr std::string_view kHideToTrayName = "隐藏到托盘";
inline constexpr std::string_view kMacroNameEditName = "宏名称";
inline constexpr std::string_view kFunctionMenuName = "按键功能";
inline constexpr std::string_view kAdvancedMenuName = "进阶功能";

// File dialog filters.
inline constexpr std::string_view kProfileFileFilter = "All Files(*.ini)";
inline constexpr std::string_view kMacroFileFilter = "All Files(*.dat)";

// A file (config.ini, Macro.dat, an exported file) could not be saved.
std::string saveFailure(const std::string& path);

// Application profiles: the menu entry, the dialog, and the rule lines of the
// settings file that were skipped on reading (`lines` as read, cut).
inline constexpr std::string_view kAppProfilesMenu = "应用程序配置...";
inline constexpr std::string_view kAppProfilesTitle = "应用程序配置";
inline constexpr std::string_view kAppProfilesEnabled = "根据当前窗口的应用程序自动切换配置(&A)";
inline constexpr std::string_view kAppProfilesApp = "应用程序";
inline constexpr std::string_view kAppProfilesProfile = "配置";
inline constexpr std::string_view kAppProfilesDefault = "其他应用程序或桌面(&D)：";
inline constexpr std::string_view kAppProfilesStay = "保持当前配置";
inline constexpr std::string_view kAppProfilesNewApp = "应用程序标识(&I)：";
inline constexpr std::string_view kAppProfilesAdd = "添加(&N)";
inline constexpr std::string_view kAppProfilesRemove = "删除(&R)";
inline constexpr std::string_view kAppProfilesOpenWindows = "打开的窗口(&W)：";
inline constexpr std::string_view kAppProfilesClose = "关闭(&C)";
inline constexpr std::string_view kAppProfilesUnsupported = "此桌面不支持跟踪当前窗口，不会自动切换配置。";
std::string appProfileName(int profile);
std::string appProfilesBackend(std::string_view name);
// The backend lost its desktop (English: "Focus from: NAME (disconnected)").
std::string appProfilesBackendGone(std::string_view name);
std::string appRulesSkipped(const std::string& path, const std::vector<std::string>& lines);
// Said once on GNOME when the program's Shell extension does not report the
// focus: how to enable it (`uuid`, the extension's id). English: "To switch
// profiles with the focused application on GNOME, enable the program's
// GNOME Shell extension: run gnome-extensions enable UUID in a terminal (if
// it is not found, log out and in again first)."
std::string gnomeExtensionNotice(std::string_view uuid);

// The question before a reset, which replaces every profile and the macros.
inline constexpr std::string_view kResetQuestion
    = "恢复默认将用出厂设置替换全部五个配置和所有宏，当前的设置和录制的宏都会丢失。\n确定要恢复默认吗？";
// A profile file to import could not be read, or holds no exported profile
// (no section [Config7] with settings): nothing was imported.
std::string importUnreadable(const std::string& path);
std::string importWithoutProfile(const std::string& path);
// config.ini is there but cannot be read: not a regular file (a folder, a
// FIFO, a device), larger than `maxBytes`, or not readable (no permission,
// a read error). The program leaves such a file as it is.
std::string configNotAFile(const std::string& path);
std::string configTooLarge(const std::string& path, size_t maxBytes);
std::string configNotReadable(const std::string& path);
// The data folder cannot be written: this run's changes will not be kept.
std::string unwritableDataFolder(const std::string& folder);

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
// The OS error text when no errno was recorded.
inline constexpr std::string_view kUnknownError = "unknown error";

} // namespace z3::text
