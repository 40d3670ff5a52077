/*
 * Checks the table of user-visible texts in text::kAllUserTexts and the functions that compose
 * texts from values. Each entry must have a unique name and both a Chinese and an English text,
 * and text::in must pick the matching one. English texts must hold no CJK characters and no edge
 * blanks unless they are shared with Chinese. Some Chinese texts are pinned byte for byte, and
 * each composer is run in both languages against a full expected string.
 */
#include "core/text/UserTexts.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace z3 {
namespace {

// True when `text` holds a CJK character (the ranges the user-text lint
// looks for, in UTF-8: U+3000..U+30FF, U+4E00..U+9FFF, U+FF00..U+FFEF).
bool holdsChinese(std::string_view text)
{
    // Only three-byte UTF-8 sequences are examined, which is where all three ranges lie. The
    // condition i + 2 < size keeps both following bytes within the view.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto byte
            = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(text[k])); };
        if ((byte(i) & 0xF0u) != 0xE0u)
            continue;
        // The code point takes four bits from the lead byte and six from each following byte; the
        // following bytes are not checked to be continuation bytes.
        const unsigned code
            = ((byte(i) & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF)
            || (code >= 0xFF00 && code <= 0xFFEF))
            return true;
    }
    return false;
}

TEST(UserTexts, EveryEntryHasBothLanguages)
{
    std::set<std::string_view> names;
    for (const auto& [name, entry] : text::kAllUserTexts) {
        // insert returns false in second for a name already in the set.
        EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
        EXPECT_FALSE(entry.zh.empty()) << name;
        EXPECT_FALSE(entry.en.empty()) << name;
        EXPECT_EQ(text::in(Language::Chinese, entry), entry.zh) << name;
        EXPECT_EQ(text::in(Language::English, entry), entry.en) << name;
        // An English text is English (the language menu's "中文" names the
        // language in itself), and has no blanks laid out for the Chinese
        // menus (a text the same in both, as a prefix, keeps its own).
        if (!name.starts_with("kTrayChinese")) {
            EXPECT_FALSE(holdsChinese(entry.en)) << name << ": " << entry.en;
        }
        if (entry.en != entry.zh) {
            EXPECT_NE(entry.en.back(), ' ') << name;
            EXPECT_NE(entry.en.front(), ' ') << name;
        }
    }
}

TEST(UserTexts, ChineseEntriesKeepTheirBytes)
{
    // The texts users and their screenshots know, trailing blanks included.
    EXPECT_EQ(text::kTrayShowWindow.zh, "显示界面   ");
    EXPECT_EQ(text::kInsertBefore.zh, "选项前添加    ");
    EXPECT_EQ(text::kLeftButton.zh, "左键   ");
    EXPECT_EQ(text::kPress.zh, "按下  ");
    EXPECT_EQ(text::kMainWindowTitle.zh, "Zerrat Z3游戏鼠标");
    EXPECT_EQ(text::kInsertMouse.zh, "請插入【Zerrat Z3】USB鼠標");
}

struct ComposedCase {
    const char* what;
    std::string zh;
    std::string en;
    // compose is called once per language, and its result is compared with zh and en.
    std::function<std::string(Language)> compose;
};

TEST(UserTexts, ComposedTextsInBothLanguages)
{
    // skipped is captured by reference in the skipped-rules lambda, so it must outlive the cases.
    const std::vector<std::string> skipped{"bad line", "other"};
    // Expected strings are written out in full, so any change of wording, spacing or punctuation
    // fails. In the too-large case the limit is passed as 4 * 1024 * 1024 bytes and appears as 4
    // MB. Skipped rules follow their header one per line, in the given order.
    const ComposedCase cases[] = {
        {"prompt", "配置完成，请点击鼠标第[3]键运行驱动",
            "Configured: click mouse button [3] to run the driver",
            [](Language l) { return text::configuredPrompt(l, "3"); }},
        {"notice", "配置 2  ·  DPI 第3档 1600", "Profile 2  ·  DPI stage 3 1600",
            [](Language l) { return text::changeNotice(l, 2, 3, 1600); }},
        {"button", "按键 3：中键", "Button 3: Middle",
            [](Language l) { return text::buttonName(l, 3, l == Language::English ? "Middle" : "中键"); }},
        {"stage", "档位 2：800", "Stage 2: 800",
            [](Language l) { return text::stageValueName(l, 2, "800"); }},
        {"stage switch", "启用档位 4", "Enable stage 4",
            [](Language l) { return text::stageEnableName(l, 4); }},
        {"save", "无法保存 /d/config.ini：请检查该文件夹是否存在、可写，磁盘是否已满",
            "Cannot save /d/config.ini: check that the folder exists and is writable and that the disk is "
            "not full",
            [](Language l) { return text::saveFailure(l, "/d/config.ini"); }},
        {"profile", "配置 5", "Profile 5", [](Language l) { return text::appProfileName(l, 5); }},
        {"skipped rules", "/s.ini 中的以下应用程序配置规则无效，已忽略：\nbad line\nother",
            "These application profile rules in /s.ini are not valid and were ignored:\nbad line\nother",
            [&](Language l) { return text::appRulesSkipped(l, "/s.ini", skipped); }},
        {"too large",
            "无法读取配置文件 /c.ini：文件大于 4 "
            "MB，不是有效的配置文件。\n程序不会改动此文件，本次运行中的更改将不会被保存。",
            "Cannot read the configuration file /c.ini: the file is larger than 4 MB, not a valid "
            "configuration "
            "file.\nThe program leaves this file alone; changes made in this run will not be saved.",
            [](Language l) { return text::configTooLarge(l, "/c.ini", 4 * 1024 * 1024); }},
        {"import", "无法导入 /p.ini：文件中没有导出的配置（[Config7] 段中没有设置）。配置未更改。",
            "Cannot import /p.ini: the file holds no exported profile (no settings in section [Config7]). "
            "The "
            "profile is unchanged.",
            [](Language l) { return text::importWithoutProfile(l, "/p.ini"); }},
        {"unwritable", "无法写入配置文件夹：\n/ro\n本次运行中的更改将不会被保存。",
            "Cannot write to the configuration folder:\n/ro\nChanges made in this run will not be saved.",
            [](Language l) { return text::unwritableDataFolder(l, "/ro"); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.compose(Language::Chinese), c.zh) << c.what;
        EXPECT_EQ(c.compose(Language::English), c.en) << c.what;
    }
}

} // namespace
} // namespace z3
