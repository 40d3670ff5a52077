/*
 * Explains unusable collections in the voice of a DeviceTexts. Each role is judged by its handle
 * state (open, failed open, never opened). That state is turned into the matching text, with the
 * collection name, path and OS error. sendFailureText reuses the same judgement when the write
 * handle is not open.
 */
#include "core/device/DeviceProblems.h"

#include "core/device/MouseIds.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace z3 {
namespace {

bool isRole(const HidCollectionEntry& entry, CollectionRole role)
{
    // A role is told by usage page and usage alone.
    return role == CollectionRole::Read
        ? entry.usagePage == mouse::kReadUsagePage && entry.usage == mouse::kReadUsage
        : entry.usagePage == mouse::kWriteUsagePage && entry.usage == mouse::kWriteUsage;
}

std::string osError(int error, const DeviceTexts& texts)
{
    // Error 0 means no cause was recorded, so the texts' unknown-error wording stands in for
    // strerror(0).
    return error == 0 ? std::string(texts.unknownError) : std::string(std::strerror(error));
}

bool isPermission(int error)
{
    return error == EACCES || error == EPERM;
}

std::string openFailureText(CollectionRole role, const std::string& path, int error, const DeviceTexts& texts)
{
    return texts.openFailure(collectionName(role, texts), path, osError(error, texts), isPermission(error));
}

std::string collectionProblem(const DeviceLink& link, CollectionRole role, const DeviceTexts& texts)
{
    const bool read = role == CollectionRole::Read;
    const DeviceLink::HandleState state = read ? link.readState() : link.writeState();
    if (state == DeviceLink::HandleState::Open)
        return {};
    if (state == DeviceLink::HandleState::OpenFailed) {
        const HidCollectionEntry entry = read ? link.readCapabilities() : link.writeCapabilities();
        // The path comes from the capabilities that discovery stored along with the failed open.
        return openFailureText(role, entry.path, read ? link.readOpenError() : link.writeOpenError(), texts);
    }
    // Never opened: discovery passed over it for its report length, or the
    // mouse does not offer it.
    for (const HidCollectionEntry& entry : link.unusableCollections()) {
        if (!isRole(entry, role))
            continue;
        // Only the first unusable entry of the role is reported, with the length of its role:
        // input for read, feature for write.
        const unsigned length = read ? entry.inputReportLength : entry.featureReportLength;
        return texts.unusableReportLength(
            collectionName(role, texts), entry.path, read, length, mouse::kMaxReportLength);
    }
    return texts.collectionMissing(collectionName(role, texts));
}

} // namespace

std::string collectionName(CollectionRole role, const DeviceTexts& texts)
{
    const bool read = role == CollectionRole::Read;
    return texts.collectionName(read, read ? mouse::kReadUsagePage : mouse::kWriteUsagePage);
}

std::vector<std::string> linkProblems(const DeviceLink& link, const DeviceTexts& texts)
{
    std::vector<std::string> problems;
    for (const CollectionRole role : {CollectionRole::Read, CollectionRole::Write}) {
        if (auto problem = collectionProblem(link, role, texts); !problem.empty())
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::string sendFailureText(
    const FeatureReport& report, const DeviceLink& link, int error, const DeviceTexts& texts)
{
    // Four two-digit fields and three spaces take 11 characters plus the terminator, e.g. "05 02
    // 01 00"; snprintf cuts anything longer to the buffer.
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02X %02X %02X %02X", report.reportId,
        static_cast<unsigned>(report.command), report.parameter1, report.parameter2);
    switch (link.writeState()) {
    case DeviceLink::HandleState::Open:
        return texts.reportWriteFailed(bytes, collectionName(CollectionRole::Write, texts),
            link.writeCapabilities().path, osError(error, texts));
    case DeviceLink::HandleState::OpenFailed:
    case DeviceLink::HandleState::NotOpened:
        break;
    }
    // Without an open write handle the errno would only be the link's ENODEV, so the collection's
    // own problem is told instead.
    return texts.reportNotSent(bytes, collectionProblem(link, CollectionRole::Write, texts));
}

} // namespace z3
