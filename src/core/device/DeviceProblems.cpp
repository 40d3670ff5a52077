#include "core/device/DeviceProblems.h"

#include "core/device/MouseIds.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace z3 {
namespace {

bool isRole(const HidCollectionEntry& entry, CollectionRole role)
{
    return role == CollectionRole::Read
        ? entry.usagePage == mouse::kReadUsagePage && entry.usage == mouse::kReadUsage
        : entry.usagePage == mouse::kWriteUsagePage && entry.usage == mouse::kWriteUsage;
}

std::string osError(int error)
{
    return error == 0 ? std::string("unknown error") : std::string(std::strerror(error));
}

bool isPermission(int error)
{
    return error == EACCES || error == EPERM;
}

std::string openFailureText(CollectionRole role, const std::string& path, int error)
{
    if (isPermission(error)) {
        return "没有权限打开" + collectionName(role) + " " + path + " (" + osError(error)
            + ")：请安装 udev 规则 70-zerrat-z3.rules，然后重新插入鼠标";
    }
    return "无法打开" + collectionName(role) + " " + path + " (" + osError(error) + ")：请重新插入鼠标";
}

std::string collectionProblem(const DeviceLink& link, CollectionRole role)
{
    const bool read = role == CollectionRole::Read;
    const DeviceLink::HandleState state = read ? link.readState() : link.writeState();
    if (state == DeviceLink::HandleState::Open)
        return {};
    if (state == DeviceLink::HandleState::OpenFailed) {
        const HidCollectionEntry entry = read ? link.readCapabilities() : link.writeCapabilities();
        return openFailureText(role, entry.path, read ? link.readOpenError() : link.writeOpenError());
    }
    // Never opened: discovery passed over it for its report length, or the
    // mouse does not offer it.
    for (const HidCollectionEntry& entry : link.unusableCollections()) {
        if (!isRole(entry, role))
            continue;
        const unsigned length = read ? entry.inputReportLength : entry.featureReportLength;
        return collectionName(role) + " " + entry.path + " 的" + (read ? "输入" : "特性") + "报告长度 "
            + std::to_string(length) + " 不可用 (应为 1.." + std::to_string(mouse::kMaxReportLength)
            + ")：这不是可用的 Zerrat Z3";
    }
    return "鼠标没有提供" + collectionName(role) + "：请重新插入鼠标";
}

} // namespace

std::string collectionName(CollectionRole role)
{
    char text[64];
    if (role == CollectionRole::Read)
        std::snprintf(text, sizeof text, "按键接口 (0x%04X)", mouse::kReadUsagePage);
    else
        std::snprintf(text, sizeof text, "配置接口 (0x%04X)", mouse::kWriteUsagePage);
    return text;
}

std::vector<std::string> linkProblems(const DeviceLink& link)
{
    std::vector<std::string> problems;
    for (const CollectionRole role : {CollectionRole::Read, CollectionRole::Write}) {
        if (auto problem = collectionProblem(link, role); !problem.empty())
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::string sendFailureText(const FeatureReport& report, const DeviceLink& link, int error)
{
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02X %02X %02X %02X", report.reportId,
        static_cast<unsigned>(report.command), report.parameter1, report.parameter2);
    std::string text = std::string("配置未发送到鼠标：报告 ") + bytes + " ";
    switch (link.writeState()) {
    case DeviceLink::HandleState::Open:
        return text + "未能发送到" + collectionName(CollectionRole::Write) + " "
            + link.writeCapabilities().path + " (" + osError(error) + ")：请重新插入鼠标后再试";
    case DeviceLink::HandleState::OpenFailed:
    case DeviceLink::HandleState::NotOpened:
        break;
    }
    return text + "未发送：" + collectionProblem(link, CollectionRole::Write);
}

} // namespace z3
