/*
 * Composes the user-facing texts that carry values such as numbers, paths and reasons, choosing
 * English or Chinese per call. Most functions take a Language and pick one of two literal
 * templates; the device-problem texts from collectionName on build Chinese only, with
 * collectionName's result fed into the others as their `collection` argument. Shared pieces, such
 * as stageName inside stageValueName or the private unreadableConfig frame, keep the wording of
 * related texts aligned.
 */
#include "core/text/UserTexts.h"

#include <cstdio>
#include <string>

namespace z3::text {

namespace {

// Any language other than English falls through to the Chinese text in every function here.
bool english(Language language)
{
    return language == Language::English;
}

} // namespace

std::string configuredPrompt(Language language, std::string_view number)
{
    // `number` is copied as given, so a blank passed for the blink-off phase appears between the
    // brackets unchanged.
    if (english(language))
        return "Configured: click mouse button [" + std::string(number) + "] to run the driver";
    return "配置完成，请点击鼠标第[" + std::string(number) + "]键运行驱动";
}

std::string buttonName(Language language, int button, std::string_view function)
{
    if (english(language))
        return "Button " + std::to_string(button) + ": " + std::string(function);
    return "按键 " + std::to_string(button) + "：" + std::string(function);
}

std::string stageName(Language language, int stage)
{
    return (english(language) ? "Stage " : "档位 ") + std::to_string(stage);
}

std::string stageEnableName(Language language, int stage)
{
    return (english(language) ? "Enable stage " : "启用档位 ") + std::to_string(stage);
}

std::string stageValueName(Language language, int stage, std::string_view dpi)
{
    // Chinese uses the full-width colon with no following space, English a colon and a space;
    // stage 2 with "1600" gives "Stage 2: 1600".
    return stageName(language, stage) + (english(language) ? ": " : "：") + std::string(dpi);
}

std::string saveFailureZh(const std::string& path)
{
    return "无法保存 " + path + "：请检查该文件夹是否存在、可写，磁盘是否已满";
}

std::string saveFailure(Language language, const std::string& path)
{
    if (english(language))
        return "Cannot save " + path
            + ": check that the folder exists and is writable and that the disk is not full";
    // The Chinese branch reuses saveFailureZh so the window's device texts and this function give
    // the same wording.
    return saveFailureZh(path);
}

std::string appProfileName(Language language, int profile)
{
    return (english(language) ? "Profile " : "配置 ") + std::to_string(profile);
}

std::string appProfilesBackend(Language language, std::string_view name)
{
    return (english(language) ? "Active window from: " : "当前窗口来自：") + std::string(name);
}

std::string appProfilesBackendGone(Language language, std::string_view name)
{
    // Builds on appProfilesBackend so the disconnected form is the same text with a suffix.
    return appProfilesBackend(language, name) + (english(language) ? " (disconnected)" : "（已断开）");
}

std::string appRulesSkipped(Language language, const std::string& path, const std::vector<std::string>& lines)
{
    std::string text = english(language)
        ? "These application profile rules in " + path + " are not valid and were ignored:"
        : path + " 中的以下应用程序配置规则无效，已忽略：";
    // Each skipped line goes on its own line after the heading; an empty list leaves only the
    // heading.
    for (const auto& line : lines)
        text += "\n" + line;
    return text;
}

std::string gnomeExtensionNotice(Language language, std::string_view uuid)
{
    if (english(language))
        return "To switch profiles with the focused application on GNOME, enable the program's GNOME Shell "
               "extension: run gnome-extensions enable "
            + std::string(uuid) + " in a terminal (if it is not found, log out and in again first).";
    return "要在 GNOME 桌面上根据当前窗口的应用程序自动切换配置，请启用本程序的 GNOME Shell "
           "扩展：在终端中运行 "
           "gnome-extensions enable "
        + std::string(uuid) + "（如提示找不到该扩展，请先注销并重新登录）。";
}

std::string importUnreadable(Language language, const std::string& path)
{
    if (english(language))
        return "Cannot read " + path
            + ": check that the file exists and is readable. The profile is unchanged.";
    return "无法读取 " + path + "：请检查该文件是否存在、可读。配置未更改。";
}

std::string importWithoutProfile(Language language, const std::string& path)
{
    if (english(language))
        return "Cannot import " + path
            + ": the file holds no exported profile (no settings in section [Config7]). The profile is "
              "unchanged.";
    return "无法导入 " + path + "：文件中没有导出的配置（[Config7] 段中没有设置）。配置未更改。";
}

namespace {

std::string unreadableConfig(Language language, const std::string& path, const std::string& reason)
{
    // Shared frame for the three config.ini reading texts: the path, the caller's reason, then the
    // note that this run's changes are not saved.
    if (english(language))
        return "Cannot read the configuration file " + path + ": " + reason
            + ".\nThe program leaves this file alone; changes made in this run will not be saved.";
    return "无法读取配置文件 " + path + "：" + reason
        + "。\n程序不会改动此文件，本次运行中的更改将不会被保存。";
}

} // namespace

std::string configNotAFile(Language language, const std::string& path)
{
    return unreadableConfig(language, path,
        english(language) ? "it is not a regular file but a folder, a pipe or a device"
                          : "它不是普通文件，而是文件夹、管道或设备");
}

std::string configTooLarge(Language language, const std::string& path, size_t maxBytes)
{
    // Whole mebibytes by integer division: 16777216 bytes gives "16", and any limit under 1048576
    // bytes would read as "0".
    const std::string megabytes = std::to_string(maxBytes / (1024 * 1024));
    return unreadableConfig(language, path,
        english(language) ? "the file is larger than " + megabytes + " MB, not a valid configuration file"
                          : "文件大于 " + megabytes + " MB，不是有效的配置文件");
}

std::string configNotReadable(Language language, const std::string& path)
{
    return unreadableConfig(language, path,
        english(language) ? "it cannot be read (no permission or a read error)" : "没有读取权限或读取出错");
}

std::string unwritableDataFolder(Language language, const std::string& folder)
{
    if (english(language))
        return "Cannot write to the configuration folder:\n" + folder
            + "\nChanges made in this run will not be saved.";
    return "无法写入配置文件夹：\n" + folder + "\n本次运行中的更改将不会被保存。";
}

std::string collectionName(bool read, unsigned usagePage)
{
    char page[16];
    // Masked to 16 bits and printed as four upper-case hex digits, so 0xFF00 gives "0xFF00" and
    // 0x1FF00 the same; the 16-byte buffer fits the at most 7 characters plus the terminator.
    std::snprintf(page, sizeof page, "0x%04X", usagePage & 0xFFFFu);
    return std::string(read ? "按键接口" : "配置接口") + " (" + page + ")";
}

std::string openFailure(
    const std::string& collection, const std::string& path, const std::string& osError, bool permission)
{
    // Access-rights failures point at installing the udev rule before replugging; other errors
    // only ask for a replug.
    if (permission) {
        return "没有权限打开" + collection + " " + path + " (" + osError
            + ")：请安装 udev 规则 70-zerrat-z3.rules，然后重新插入鼠标";
    }
    return "无法打开" + collection + " " + path + " (" + osError + ")：请重新插入鼠标";
}

std::string unusableReportLength(const std::string& collection, const std::string& path, bool inputReport,
    unsigned length, unsigned maximum)
{
    // `inputReport` picks the input-report wording, otherwise the feature-report wording; the
    // allowed range printed is 1..maximum.
    return collection + " " + path + " 的" + (inputReport ? "输入" : "特性") + "报告长度 "
        + std::to_string(length) + " 不可用 (应为 1.." + std::to_string(maximum)
        + ")：这不是可用的 Zerrat Z3";
}

std::string collectionMissing(const std::string& collection)
{
    return "鼠标没有提供" + collection + "：请重新插入鼠标";
}

std::string reportWriteFailed(const std::string& bytes, const std::string& collection,
    const std::string& path, const std::string& osError)
{
    return "配置未发送到鼠标：报告 " + bytes + " 未能发送到" + collection + " " + path + " (" + osError
        + ")：请重新插入鼠标后再试";
}

std::string reportNotSent(const std::string& bytes, const std::string& problem)
{
    // For a report that was never written because the collection could not be used; `problem` is
    // appended after the colon as given.
    return "配置未发送到鼠标：报告 " + bytes + " 未发送：" + problem;
}

std::string changeNotice(Language language, int profile, int dpiStage, int dpi)
{
    // Both languages set the profile apart from the DPI part with two spaces around a middle dot.
    if (english(language))
        return "Profile " + std::to_string(profile) + "  ·  DPI stage " + std::to_string(dpiStage) + " "
            + std::to_string(dpi);
    return "配置 " + std::to_string(profile) + "  ·  DPI 第" + std::to_string(dpiStage) + "档 "
        + std::to_string(dpi);
}

} // namespace z3::text
