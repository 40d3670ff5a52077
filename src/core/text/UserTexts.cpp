#include "core/text/UserTexts.h"

#include <cstdio>
#include <string>

namespace z3::text {

std::string configuredPrompt(std::string_view number)
{
    return "配置完成，请点击鼠标第[" + std::string(number) + "]键运行驱动";
}

std::string buttonName(int button, std::string_view function)
{
    return "按键 " + std::to_string(button) + "：" + std::string(function);
}

std::string stageName(int stage)
{
    return "档位 " + std::to_string(stage);
}

std::string stageEnableName(int stage)
{
    return "启用档位 " + std::to_string(stage);
}

std::string stageValueName(int stage, std::string_view dpi)
{
    return stageName(stage) + "：" + std::string(dpi);
}

std::string saveFailure(const std::string& path)
{
    return "无法保存 " + path + "：请检查该文件夹是否存在、可写，磁盘是否已满";
}

std::string appProfileName(int profile)
{
    return "配置 " + std::to_string(profile);
}

std::string appProfilesBackend(std::string_view name)
{
    return "当前窗口来自：" + std::string(name);
}

std::string appProfilesBackendGone(std::string_view name)
{
    return appProfilesBackend(name) + "（已断开）";
}

std::string appRulesSkipped(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text = path + " 中的以下应用程序配置规则无效，已忽略：";
    for (const auto& line : lines)
        text += "\n" + line;
    return text;
}

std::string gnomeExtensionNotice(std::string_view uuid)
{
    return "要在 GNOME 桌面上根据当前窗口的应用程序自动切换配置，请启用本程序的 GNOME Shell "
           "扩展：在终端中运行 "
           "gnome-extensions enable "
        + std::string(uuid) + "（如提示找不到该扩展，请先注销并重新登录）。";
}

std::string importUnreadable(const std::string& path)
{
    return "无法读取 " + path + "：请检查该文件是否存在、可读。配置未更改。";
}

std::string importWithoutProfile(const std::string& path)
{
    return "无法导入 " + path + "：文件中没有导出的配置（[Config7] 段中没有设置）。配置未更改。";
}

namespace {

std::string unreadableConfig(const std::string& path, const std::string& reason)
{
    return "无法读取配置文件 " + path + "：" + reason
        + "。\n程序不会改动此文件，本次运行中的更改将不会被保存。";
}

} // namespace

std::string configNotAFile(const std::string& path)
{
    return unreadableConfig(path, "它不是普通文件，而是文件夹、管道或设备");
}

std::string configTooLarge(const std::string& path, size_t maxBytes)
{
    return unreadableConfig(
        path, "文件大于 " + std::to_string(maxBytes / (1024 * 1024)) + " MB，不是有效的配置文件");
}

std::string configNotReadable(const std::string& path)
{
    return unreadableConfig(path, "没有读取权限或读取出错");
}

std::string unwritableDataFolder(const std::string& folder)
{
    return "无法写入配置文件夹：\n" + folder + "\n本次运行中的更改将不会被保存。";
}

std::string collectionName(bool read, unsigned usagePage)
{
    char page[16];
    std::snprintf(page, sizeof page, "0x%04X", usagePage & 0xFFFFu);
    return std::string(read ? "按键接口" : "配置接口") + " (" + page + ")";
}

std::string openFailure(
    const std::string& collection, const std::string& path, const std::string& osError, bool permission)
{
    if (permission) {
        return "没有权限打开" + collection + " " + path + " (" + osError
            + ")：请安装 udev 规则 70-zerrat-z3.rules，然后重新插入鼠标";
    }
    return "无法打开" + collection + " " + path + " (" + osError + ")：请重新插入鼠标";
}

std::string unusableReportLength(const std::string& collection, const std::string& path, bool inputReport,
    unsigned length, unsigned maximum)
{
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
    return "配置未发送到鼠标：报告 " + bytes + " 未发送：" + problem;
}

std::string changeNotice(int profile, int dpiStage, int dpi)
{
    return "配置 " + std::to_string(profile) + "  ·  DPI 第" + std::to_string(dpiStage) + "档 "
        + std::to_string(dpi);
}

} // namespace z3::text
