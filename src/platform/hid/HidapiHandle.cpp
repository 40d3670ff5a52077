/*
 * Wraps a hidapi device as a HidHandle: feature reports go straight to hidapi, while input reads
 * are split into short hidapi waits so that a stop flag set from another thread by stopReading()
 * is seen between them. The destructor closes the device, so the owner destroys the handle only
 * once no read is running.
 */
#include "platform/hid/HidapiHandle.h"

#include <algorithm>
#include <cerrno>
#include <hidapi/hidapi.h>

namespace z3 {
namespace {

constexpr auto kReadSlice = std::chrono::milliseconds(50);

} // namespace

HidapiHandle::HidapiHandle(hid_device* device)
    : m_device(device)
{ }

HidapiHandle::~HidapiHandle()
{
    hid_close(m_device);
}

HidStatus HidapiHandle::sendFeatureReport(std::span<const uint8_t> report)
{
    if (report.empty())
        return HidStatus::failed(EINVAL);
    // Cleared first so the errno reported belongs to this send and not to an earlier call.
    errno = 0;
    if (hid_send_feature_report(m_device, report.data(), report.size()) >= 0)
        return {};
    // hidapi keeps the ioctl's errno; a failure without one still fails.
    return HidStatus::failed(errno != 0 ? errno : EIO);
}

HidReadResult HidapiHandle::readInputReport(std::span<uint8_t> buffer, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        if (m_stopped.load())
            return {HidReadStatus::Stopped, 0};
        // The time left of the whole timeout. For example, 120 ms gives waits of 50, 50 and 20 ms,
        // then either a last 0 ms wait (non-blocking) or a negative rest, which ends in Timeout.
        const auto left
            = timeout - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (left.count() < 0)
            return {HidReadStatus::Timeout, 0};
        const auto slice = std::min(left, std::chrono::milliseconds(kReadSlice));
        const int got
            = hid_read_timeout(m_device, buffer.data(), buffer.size(), static_cast<int>(slice.count()));
        if (got < 0)
            return {HidReadStatus::Failed, 0};
        if (got > 0)
            return {HidReadStatus::Report, static_cast<std::size_t>(got)};
        // An empty 0 ms wait means the whole timeout is used up.
        if (left.count() == 0)
            return {HidReadStatus::Timeout, 0};
    }
}

void HidapiHandle::stopReading()
{
    m_stopped.store(true);
}

} // namespace z3
