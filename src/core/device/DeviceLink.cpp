/*
 * Keeps what discovery found behind one mutex. Setters replace the states and handles, and getters
 * copy them out. Reads and sends copy the shared handle under the lock but use it outside the
 * lock, so a blocking read never holds the lock that discovery and stopReading need.
 */
#include "core/device/DeviceLink.h"

#include <cerrno>
#include <utility>

namespace z3 {

void DeviceLink::reset()
{
    // m_stopped is kept, so a rediscovery after shutdown began cannot make reads work again.
    std::lock_guard lock(m_mutex);
    m_devicePath.clear();
    m_read = {};
    m_write = {};
    m_unusable.clear();
}

void DeviceLink::addUnusableCollection(const HidCollectionEntry& entry)
{
    std::lock_guard lock(m_mutex);
    m_unusable.push_back(entry);
}

std::vector<HidCollectionEntry> DeviceLink::unusableCollections() const
{
    std::lock_guard lock(m_mutex);
    return m_unusable;
}

void DeviceLink::setDevicePath(std::string path)
{
    std::lock_guard lock(m_mutex);
    m_devicePath = std::move(path);
}

void DeviceLink::setReadCollection(
    const HidCollectionEntry& capabilities, std::unique_ptr<HidHandle> handle, int openError)
{
    std::lock_guard lock(m_mutex);
    m_read.capabilities = capabilities;
    // The state follows the handle alone: a null handle with error 0 still reads OpenFailed, and
    // an open handle drops any error passed.
    m_read.state = handle ? HandleState::Open : HandleState::OpenFailed;
    m_read.openError = handle ? 0 : openError;
    m_read.handle = std::move(handle);
    // A read handle set after stopReading is stopped at once, so a reader blocked on it cannot
    // hang shutdown.
    if (m_stopped && m_read.handle)
        m_read.handle->stopReading();
}

void DeviceLink::setWriteCollection(
    const HidCollectionEntry& capabilities, std::unique_ptr<HidHandle> handle, int openError)
{
    std::lock_guard lock(m_mutex);
    m_write.capabilities = capabilities;
    m_write.state = handle ? HandleState::Open : HandleState::OpenFailed;
    m_write.openError = handle ? 0 : openError;
    m_write.handle = std::move(handle);
}

std::string DeviceLink::devicePath() const
{
    std::lock_guard lock(m_mutex);
    return m_devicePath;
}

DeviceLink::HandleState DeviceLink::readState() const
{
    std::lock_guard lock(m_mutex);
    return m_read.state;
}

DeviceLink::HandleState DeviceLink::writeState() const
{
    std::lock_guard lock(m_mutex);
    return m_write.state;
}

int DeviceLink::readOpenError() const
{
    std::lock_guard lock(m_mutex);
    return m_read.openError;
}

int DeviceLink::writeOpenError() const
{
    std::lock_guard lock(m_mutex);
    return m_write.openError;
}

HidCollectionEntry DeviceLink::readCapabilities() const
{
    std::lock_guard lock(m_mutex);
    return m_read.capabilities;
}

HidCollectionEntry DeviceLink::writeCapabilities() const
{
    std::lock_guard lock(m_mutex);
    return m_write.capabilities;
}

std::size_t DeviceLink::inputReportLength() const
{
    std::lock_guard lock(m_mutex);
    return m_read.capabilities.inputReportLength;
}

std::size_t DeviceLink::featureReportLength() const
{
    std::lock_guard lock(m_mutex);
    return m_write.capabilities.featureReportLength;
}

std::shared_ptr<HidHandle> DeviceLink::readHandle() const
{
    std::lock_guard lock(m_mutex);
    return m_read.handle;
}

std::shared_ptr<HidHandle> DeviceLink::writeHandle() const
{
    std::lock_guard lock(m_mutex);
    return m_write.handle;
}

HidStatus DeviceLink::sendFeatureReport(std::span<const uint8_t> report) const
{
    // The local shared copy keeps the handle alive for this send even if discovery replaces it
    // meanwhile.
    const auto handle = writeHandle();
    if (!handle)
        return HidStatus::failed(ENODEV);
    return handle->sendFeatureReport(report);
}

HidReadResult DeviceLink::readInputReport(std::span<uint8_t> buffer, std::chrono::milliseconds timeout) const
{
    std::shared_ptr<HidHandle> handle;
    {
        std::lock_guard lock(m_mutex);
        // Tested under the lock that stopReading takes, so no read starts on a handle after the
        // stop.
        if (m_stopped)
            return {HidReadStatus::Stopped, 0};
        handle = m_read.handle;
    }
    if (!handle)
        return {HidReadStatus::Failed, 0};
    // Outside the lock: holding it through a blocking read would keep stopReading from reaching
    // the handle.
    return handle->readInputReport(buffer, timeout);
}

void DeviceLink::stopReading()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    // Handles set later are stopped in setReadCollection instead.
    if (m_read.handle)
        m_read.handle->stopReading();
}

} // namespace z3
