/*
 * Implements the fake transport's handles and test controls around one Shared block guarded by a
 * single mutex. open records each request and hands out a Handle that holds the Shared pointer and
 * its own path. Test calls such as pushInputReport, unplugAll and unplugAfterSends change that
 * block and notify its condition variable, and handles read and write it under the same lock.
 * Readers sleep on the condition variable until a report for their path is queued, they are
 * stopped, the device is unplugged, or the timeout passes. Because handles hold the shared_ptr,
 * the Shared block lives as long as any handle does.
 */
#include "support/FakeHidTransport.h"

#include <algorithm>

namespace z3::test {

class FakeHidTransport::Handle : public HidHandle {
public:
    Handle(std::shared_ptr<Shared> shared, std::string path)
        : m_shared(std::move(shared))
        , m_path(std::move(path))
    { }

    HidStatus sendFeatureReport(std::span<const uint8_t> report) override
    {
        std::lock_guard lock(m_shared->mutex);
        // A count of 0 means the planned sends have all been taken, so this send is the first one
        // refused, and -1 disarms the plan. For example, unplugAfterSends(2) lets two sends
        // through (2→1→0), and the third unplugs and fails with ENODEV.
        if (m_shared->sendsBeforeUnplug == 0) {
            m_shared->unplugged = true;
            m_shared->sendsBeforeUnplug = -1;
            m_shared->changed.notify_all();
        }
        // Unplugging is checked before sendsFail, so a pulled device reports ENODEV even when
        // sends are also set to fail.
        if (m_shared->unplugged)
            return HidStatus::failed(ENODEV);
        if (m_shared->sendsFail)
            return HidStatus::failed(EPIPE);
        m_shared->sent.push_back({m_path, {report.begin(), report.end()}});
        // Only sends that succeeded count toward the planned unplug.
        if (m_shared->sendsBeforeUnplug > 0)
            --m_shared->sendsBeforeUnplug;
        return {};
    }

    HidReadResult readInputReport(std::span<uint8_t> buffer, std::chrono::milliseconds timeout) override
    {
        std::unique_lock lock(m_shared->mutex);
        auto ready = [&] {
            return m_stopped || m_shared->unplugged
                || std::ranges::any_of(m_shared->input, [&](const auto& r) { return r.first == m_path; });
        };
        // blocked counts readers while they are inside the wait, which is what blockedReaders
        // reports to a test that needs a reader asleep before it acts.
        ++m_shared->blocked;
        const bool woken = m_shared->changed.wait_for(lock, timeout, ready);
        --m_shared->blocked;
        if (!woken)
            return {HidReadStatus::Timeout, 0};
        // If several conditions hold at once, stopping wins over unplugging, and unplugging wins
        // over a queued report.
        if (m_stopped)
            return {HidReadStatus::Stopped, 0};
        if (m_shared->unplugged)
            return {HidReadStatus::Failed, 0};
        // A match exists here, because ready was true and neither stop nor unplug holds. The deque
        // is in push order, so the oldest report for this path is taken.
        auto it = std::ranges::find_if(m_shared->input, [&](const auto& r) { return r.first == m_path; });
        // A report longer than the buffer is cut to the buffer's size, and its remainder is lost
        // when the entry is erased.
        const std::size_t length = std::min(buffer.size(), it->second.size());
        std::copy_n(it->second.begin(), length, buffer.begin());
        m_shared->input.erase(it);
        return {HidReadStatus::Report, length};
    }

    void stopReading() override
    {
        std::lock_guard lock(m_shared->mutex);
        // m_stopped belongs to this handle alone. notify_all wakes every reader, but only this
        // handle's predicate becomes true.
        m_stopped = true;
        m_shared->changed.notify_all();
    }

private:
    std::shared_ptr<Shared> m_shared;
    std::string m_path;
    bool m_stopped = false; // guarded by m_shared->mutex
};

std::unique_ptr<HidHandle> FakeHidTransport::open(const std::string& path, HidAccess access)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->opens.push_back({path, access});
    // A failing open is still recorded in opens. lastOpenError keeps openError until the next
    // successful open resets it to 0.
    if (failingOpens.contains(path)) {
        m_lastOpenError = openError;
        return nullptr;
    }
    m_lastOpenError = 0;
    return std::make_unique<Handle>(m_shared, path);
}

void FakeHidTransport::pushInputReport(const std::string& path, std::vector<uint8_t> bytes)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->input.emplace_back(path, std::move(bytes));
    m_shared->changed.notify_all();
}

void FakeHidTransport::unplugAll()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->unplugged = true;
    m_shared->changed.notify_all();
}

void FakeHidTransport::unplugAfterSends(int count)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->sendsBeforeUnplug = count;
}

void FakeHidTransport::setSendsFail(bool fail)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->sendsFail = fail;
}

int FakeHidTransport::blockedReaders() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->blocked;
}

std::vector<FakeHidTransport::Open> FakeHidTransport::opens() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->opens;
}

std::vector<FakeHidTransport::SentReport> FakeHidTransport::sentReports() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->sent;
}

} // namespace z3::test
