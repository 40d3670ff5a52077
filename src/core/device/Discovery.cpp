/*
 * Finds the mouse among the enumerated HID collections and opens its read and write collections
 * into the DeviceLink. discover clears the link, then walks the first entries in enumeration
 * order. It records every entry with the mouse's vendor and product ids, and opens one for reading
 * or writing when its usage pair matches and its report length fits. A matching usage whose length
 * does not fit is recorded as unusable. The walk ends once the link holds a state other than
 * NotOpened for both collections.
 */
#include "core/device/Discovery.h"

#include "core/device/MouseIds.h"

#include <algorithm>

namespace z3 {
namespace {

bool usableLength(std::size_t length)
{
    // A length of 0 means the collection has no report of that kind; anything above
    // kMaxReportLength would not fit the report buffers, which are sized kMaxReportLength.
    return length > 0 && length <= mouse::kMaxReportLength;
}

bool isReadUsage(const HidCollectionEntry& entry)
{
    return entry.usagePage == mouse::kReadUsagePage && entry.usage == mouse::kReadUsage;
}

bool isWriteUsage(const HidCollectionEntry& entry)
{
    return entry.usagePage == mouse::kWriteUsagePage && entry.usage == mouse::kWriteUsage;
}

} // namespace

DiscoveryResult discover(HidTransport& transport, DeviceLink& link, HotplugRegistrar& registrar)
{
    // Handles of an earlier search belong to a device that has gone away;
    // keeping them would satisfy the stop test with dead handles.
    link.reset();
    DiscoveryResult result;
    const auto entries = transport.enumerate();
    // Entries past kInterfacesTried are never looked at, even when the mouse has not been found
    // yet.
    const std::size_t tried = std::min(entries.size(), mouse::kInterfacesTried);
    for (std::size_t index = 0; index < tried; ++index) {
        const HidCollectionEntry& entry = entries[index];
        result.present = entry.vendorId == mouse::kVendorId && entry.productId == mouse::kProductId;
        if (!result.present)
            continue;
        result.matches.push_back(entry);
        // Every matching entry overwrites the path, so the link keeps the path of the last match
        // it saw.
        link.setDevicePath(entry.path);
        // Called once per matching entry; the registrar may treat the repeats as one.
        registrar.registerForNotifications();
        if (isReadUsage(entry) && usableLength(entry.inputReportLength)) {
            auto handle = transport.open(entry.path, HidAccess::Read);
            // The handle is nullptr when the open failed; the errno from lastOpenError is passed
            // along so the link can say why.
            link.setReadCollection(entry, std::move(handle), transport.lastOpenError());
        } else if (isWriteUsage(entry) && usableLength(entry.featureReportLength)) {
            auto handle = transport.open(entry.path, HidAccess::Write);
            link.setWriteCollection(entry, std::move(handle), transport.lastOpenError());
        } else if (isReadUsage(entry) || isWriteUsage(entry)) {
            // The usage matches but the report length is 0 or too long.
            link.addUnusableCollection(entry);
        }
        // A failed open still changes the state, so the walk can stop without a usable handle.
        if (link.readState() != DeviceLink::HandleState::NotOpened
            && link.writeState() != DeviceLink::HandleState::NotOpened)
            break;
    }
    return result;
}

} // namespace z3
