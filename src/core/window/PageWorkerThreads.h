/*
 * Adapts the PageWorkers seam to the two worker threads. Each start forwards to that thread's
 * startIfIdle, so a start while one is already running does nothing. Both threads are held by
 * reference.
 */
#pragma once

#include "core/device/PromptBlinkThread.h"
#include "core/window/LedPreviewThread.h"
#include "core/window/PageWorkers.h"

namespace z3 {

// The page animations on their worker threads.
class PageWorkerThreads final : public PageWorkers {
public:
    PageWorkerThreads(PromptBlinkThread& promptBlink, LedPreviewThread& ledPreview)
        : m_promptBlink(promptBlink)
        , m_ledPreview(ledPreview)
    { }

    void startPromptBlink() override { m_promptBlink.startIfIdle(); }
    void startLedPreview() override { m_ledPreview.startIfIdle(); }

private:
    PromptBlinkThread& m_promptBlink;
    LedPreviewThread& m_ledPreview;
};

} // namespace z3
