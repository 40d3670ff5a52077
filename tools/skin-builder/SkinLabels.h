#pragma once

#include "core/i18n/Language.h"

#include <array>

namespace z3::skin_builder {

// A text of the default skin in each language it is drawn in: the labels of
// the layout files, the function labels and the captions drawn into the
// pictures. Chinese is the skin's own text; English fits the same regions.
// Layout rows are split at commas, so no label holds one (the Chinese texts
// use the full-width "，").
struct SkinText {
    const char* zh = "";
    const char* en = "";

    const char* in(Language language) const { return language == Language::English ? en : zh; }
};

// A text that reads the same in every language (numbers, the test skin).
constexpr SkinText sameText(const char* text)
{
    return {text, text};
}

namespace skin_text {

// Shared regions of the window: commands, profiles, page tabs.
inline constexpr SkinText kSave{"保存配置", "Save"};
inline constexpr SkinText kClose{"关闭", "Close"};
inline constexpr SkinText kApply{"应用", "Apply"};
inline constexpr std::array<SkinText, 5> kProfiles{{{"配置 1", "Profile 1"}, {"配置 2", "Profile 2"},
    {"配置 3", "Profile 3"}, {"配置 4", "Profile 4"}, {"配置 5", "Profile 5"}}};
inline constexpr SkinText kButtonsTab{"按键设置", "Buttons"};
inline constexpr SkinText kMacrosTab{"宏管理", "Macros"};
inline constexpr SkinText kLightingTab{"灯光设置", "Lighting"};
inline constexpr SkinText kImportProfile{"导入配置", "Import"};
inline constexpr SkinText kExportProfile{"导出配置", "Export"};
inline constexpr SkinText kReset{"恢复默认", "Reset"};

// The main page.
inline constexpr SkinText kButtonsTitle{"按键功能分配", "Functions"};
inline constexpr SkinText kDpiTitle{"DPI 灵敏度", "DPI stages"};
inline constexpr SkinText kEnableHeader{"启用", "Enabled"};
inline constexpr SkinText kStageHeader{"档位", "Stage"};
inline constexpr SkinText kWheelTitle{"滚轮方向", "Wheel"};
inline constexpr SkinText kWheelNormal{"标准", "Standard"};
inline constexpr SkinText kWheelReversed{"反向", "Reversed"};
inline constexpr SkinText kButtonsHint{"点击功能名称可重新分配", "Click a name to change"};
inline constexpr SkinText kDpiHint{"点击档位切换，红灯为当前档位", "Click a stage; red = active"};

// The colour page.
inline constexpr SkinText kSlowBlink{"慢速闪烁", "Slow blink"};
inline constexpr SkinText kFastBlink{"快速闪烁", "Fast blink"};
inline constexpr SkinText kSteady{"常亮", "Steady"};
inline constexpr SkinText kLightOff{"关闭", "Off"};
inline constexpr SkinText kModesTitle{"灯光模式", "Lighting mode"};
inline constexpr SkinText kPreviewTitle{"灯光预览", "Preview"};
inline constexpr SkinText kCurrentDpiTitle{"当前 DPI", "Current DPI"};
inline constexpr SkinText kStageColoursTitle{"档位颜色", "Stage colours"};
inline constexpr SkinText kPreviewHint{
    "预览显示鼠标上已生效的灯光", "The preview shows the light the mouse has now"};
inline constexpr SkinText kApplyHint{
    "选择模式后点击“应用”写入鼠标", "Pick a mode and click \"Apply\" to send it"};

// The macro page.
inline constexpr SkinText kImportMacros{"导入", "Import"};
inline constexpr SkinText kExportMacros{"导出", "Export"};
inline constexpr SkinText kNewMacro{"新建", "New"};
inline constexpr SkinText kDeleteMacro{"删除", "Delete"};
inline constexpr SkinText kRecord{"录制", "Record"};
inline constexpr SkinText kSetRepeats{"设置", "Set"};
inline constexpr SkinText kLoop{"循环", "Loop"};
inline constexpr SkinText kMacrosTitle{"宏列表", "Macros"};
inline constexpr SkinText kEventsTitle{"按键事件", "Key events"};
inline constexpr SkinText kRepeatsTitle{"重复次数", "Repeats"};
inline constexpr SkinText kEventsHint{
    "在事件列表中右键可插入或删除步骤", "Right-click a step to insert or delete"};
inline constexpr SkinText kNameHint{"输入名称后点击新建", "Type a name and click New"};

// The left-button warning.
inline constexpr SkinText kContinue{"继续", "Continue"};
inline constexpr SkinText kCancel{"取消", "Cancel"};
inline constexpr SkinText kOnlyLeftButton{
    "这是唯一的左键，确定要更改它吗？", "The only left button: change it?"};

// Captions drawn into the pictures.
inline constexpr SkinText kProfilesHeading{"配置文件", "Profiles"};
inline constexpr SkinText kNotice{"提示", "Notice"};
// "%1" is the stage's number: the main page's stage buttons, the colour
// page's legend.
inline constexpr SkinText kStageButton{"档位 %1", "Stage %1"};
inline constexpr SkinText kStageLegend{"档位%1", "Stage %1"};

} // namespace skin_text

// The label of each function code 0..54, as the menus and the button labels
// show it; empty for codes the menus do not offer.
const std::array<SkinText, 55>& functionLabelTexts();

} // namespace z3::skin_builder
