#include "SkinLabels.h"

namespace z3::skin_builder {

const std::array<SkinText, 55>& functionLabelTexts()
{
    static const std::array<SkinText, 55> labels = {{
        {},
        // Function menu rows 1..10: six functions, four categories.
        {"左键", "Left click"},
        {"右键", "Right click"},
        {"中键", "Middle click"},
        {"前进", "Forward"},
        {"后退", "Back"},
        {"DPI 循环切换", "DPI cycle"},
        {"鼠标进阶", "Mouse extras"},
        {"多媒体", "Media"},
        {"宏命令", "Macros"},
        {"快捷功能", "Shortcuts"},
        // Category "鼠标进阶", codes 11..18.
        {"左键双击", "Double click"},
        {"左键连击", "Rapid click"},
        {"滚轮向上", "Scroll up"},
        {"滚轮向下", "Scroll down"},
        {"滚轮左倾", "Tilt left"},
        {"滚轮右倾", "Tilt right"},
        {"DPI 增加", "DPI up"},
        {"DPI 减少", "DPI down"},
        // 19 and 20 are not offered.
        {"取色键", "Colour picker"},
        {},
        // Category "多媒体", codes 21..26.
        {"播放/暂停", "Play/Pause"},
        {"下一曲", "Next track"},
        {"上一曲", "Previous track"},
        {"音量增大", "Volume up"},
        {"音量减小", "Volume down"},
        {"静音", "Mute"},
        // 27..30 are not offered.
        {},
        {},
        {},
        {},
        // Category "快捷功能", codes 31..40.
        {"复制", "Copy"},
        {"粘贴", "Paste"},
        {"全选", "Select all"},
        {"撤销", "Undo"},
        {"关闭窗口", "Close window"},
        {"打开文件管理器", "Open file manager"},
        {"锁定屏幕", "Lock screen"},
        {"计算器", "Calculator"},
        {"终端", "Terminal"},
        {"切换配置", "Switch profile"},
        // 41..52 show the stored macro's name; these are the fallbacks.
        {"宏 1", "Macro 1"},
        {"宏 2", "Macro 2"},
        {"宏 3", "Macro 3"},
        {"宏 4", "Macro 4"},
        {"宏 5", "Macro 5"},
        {"宏 6", "Macro 6"},
        {"宏 7", "Macro 7"},
        {"宏 8", "Macro 8"},
        {"宏 9", "Macro 9"},
        {"宏 10", "Macro 10"},
        {"宏 11", "Macro 11"},
        {"宏 12", "Macro 12"},
        // 53 and 54 are not offered.
        {},
        {},
    }};
    return labels;
}

} // namespace z3::skin_builder
