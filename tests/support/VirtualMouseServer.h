/*
 * Owns a VirtualMouseDevice and a thread that alternates between running queued tasks and a 5 ms
 * poll of the device's descriptors, so all device work happens on that thread. run queues a lambda
 * under the mutex and blocks on its future. The device's feature-report callback appends to the
 * collected list under the same mutex. Destruction sets the stop flag and joins, and the loop
 * unplugs the device on its way out.
 */
#pragma once

#include "platform/hid/VirtualMouseDevice.h"

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace z3::test {

// Runs a VirtualMouseDevice on its own thread, as the tool does, and lets a
// test act on it there. Feature reports received are collected.
class VirtualMouseServer {
public:
    // Members are built in declaration order: the mutex and feature list exist before the device's
    // callback can use them, and the device exists before the thread starts looping on it.
    VirtualMouseServer(std::string root, VirtualMouseDevice::Options options)
        : m_device(
            std::move(root), std::move(options),
            [this](const std::vector<uint8_t>& report) {
                std::lock_guard lock(m_mutex);
                m_features.push_back(report);
            },
            nullptr)
        , m_thread([this] { loop(); })
    { }

    ~VirtualMouseServer()
    {
        m_stop = true;
        m_thread.join();
    }

    // Runs `action` on the device's thread and waits for it.
    template <typename F> auto run(F action) -> decltype(action(std::declval<VirtualMouseDevice&>()))
    {
        std::packaged_task<decltype(action(std::declval<VirtualMouseDevice&>()))()> task(
            [&] { return action(m_device); });
        auto result = task.get_future();
        {
            std::lock_guard lock(m_mutex);
            // The lambda captures the local task by reference. That task stays alive because run
            // waits on the future below before returning.
            m_tasks.emplace_back([&] { task(); });
        }
        // get rethrows any exception that action threw. Calling run from the device thread itself
        // would wait forever, since the loop cannot reach the queued task.
        return result.get();
    }

    std::vector<std::vector<uint8_t>> features() const
    {
        std::lock_guard lock(m_mutex);
        return m_features;
    }

private:
    void loop()
    {
        std::vector<pollfd> fds;
        while (!m_stop) {
            std::vector<std::function<void()>> tasks;
            {
                std::lock_guard lock(m_mutex);
                // Tasks are taken under the lock but run outside it, so an action that triggers
                // the feature callback can take m_mutex again.
                tasks.swap(m_tasks);
            }
            for (auto& task : tasks)
                task();
            fds.clear();
            m_device.appendPollFds(fds);
            // Only a positive count means some descriptor is ready; a timeout (0) or an error (-1)
            // skips handling for this round.
            if (poll(fds.data(), fds.size(), 5) > 0)
                m_device.handlePollFds(fds);
        }
        m_device.unplug();
    }

    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
    std::vector<std::vector<uint8_t>> m_features;
    std::atomic<bool> m_stop{false};
    VirtualMouseDevice m_device;
    std::thread m_thread;
};

} // namespace z3::test
