/*
 * Lists hidraw nodes through hidapi and turns each node into one entry per top-level collection,
 * with report lengths from the descriptor that this code reads itself. Opens go through hidapi; a
 * failed open records an errno for lastOpenError() by probing the node directly.
 */
#include "platform/hid/HidrawTransport.h"

#include "core/device/ReportDescriptor.h"
#include "platform/hid/HidapiHandle.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace z3 {
namespace {

std::optional<std::vector<uint8_t>> readSysfsDescriptor(const std::string& node)
{
    const std::string path = "/sys/class/hidraw/" + node + "/device/report_descriptor";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Sized to the largest descriptor the kernel allows; reading stops at end of file or when the
    // buffer is full.
    std::vector<uint8_t> bytes(HID_MAX_DESCRIPTOR_SIZE);
    std::size_t total = 0;
    ssize_t got = 0;
    while (total < bytes.size() && (got = ::read(fd, bytes.data() + total, bytes.size() - total)) > 0)
        total += static_cast<std::size_t>(got);
    ::close(fd);
    // A read error or an empty file counts as unreadable, so the caller falls back to the ioctl.
    if (got < 0 || total == 0)
        return std::nullopt;
    bytes.resize(total);
    return bytes;
}

std::optional<std::vector<uint8_t>> readIoctlDescriptor(const std::string& devicePath)
{
    const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    int size = 0;
    hidraw_report_descriptor descriptor{};
    std::optional<std::vector<uint8_t>> result;
    // The size is checked against the fixed array in hidraw_report_descriptor before the second
    // ioctl fills it.
    if (ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        descriptor.size = static_cast<uint32_t>(size);
        if (ioctl(fd, HIDIOCGRDESC, &descriptor) == 0)
            result.emplace(descriptor.value, descriptor.value + size);
    }
    ::close(fd);
    return result;
}

} // namespace

std::optional<std::vector<uint8_t>> HidrawTransport::readReportDescriptor(const std::string& devicePath)
{
    // The last path element, e.g. "/dev/hidraw3" gives "hidraw3"; a path with no slash is taken
    // whole, since npos + 1 wraps to 0.
    const std::string node = devicePath.substr(devicePath.rfind('/') + 1);
    // Only a hidraw node name has a sysfs folder; any other name, or a failed sysfs read, falls
    // back to the ioctl on the device path.
    if (node.starts_with("hidraw")) {
        if (auto bytes = readSysfsDescriptor(node))
            return bytes;
    }
    return readIoctlDescriptor(devicePath);
}

std::vector<HidCollectionEntry> HidrawTransport::enumerate()
{
    // hidapi lists one item per collection that has a usage, several per
    // node; take each node once, in hidapi's order.
    std::vector<HidCollectionEntry> entries;
    std::vector<std::string> seen;
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info; info = info->next) {
        // Entries without a path and nodes already handled are skipped; a node whose descriptor
        // cannot be read gives no entries.
        if (!info->path || std::ranges::find(seen, info->path) != seen.end())
            continue;
        seen.emplace_back(info->path);
        const auto descriptor = readReportDescriptor(info->path);
        if (!descriptor)
            continue;
        // Ids come from hidapi, usage and report lengths from the parsed descriptor.
        for (const TopLevelCollection& c : parseReportDescriptor(*descriptor)) {
            entries.push_back({info->path, info->vendor_id, info->product_id, c.usagePage, c.usage,
                c.inputReportLength, c.featureReportLength});
        }
    }
    hid_free_enumeration(list);
    return entries;
}

std::unique_ptr<HidHandle> HidrawTransport::open(const std::string& path, HidAccess access)
{
    (void)access; // hidraw nodes open read-write either way
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
        // hidapi does not keep the open's errno: ask the node once more, the
        // way hidapi opens it, to tell "no permission" from "gone".
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // A failed probe gives its own errno (e.g. EACCES or ENOENT); a probe that opens means
        // hidapi failed for another reason, reported as EIO.
        m_lastOpenError = fd < 0 ? errno : EIO;
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    m_lastOpenError = 0;
    return std::make_unique<HidapiHandle>(device);
}

} // namespace z3
