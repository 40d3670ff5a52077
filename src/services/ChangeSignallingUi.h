#pragma once

#include "core/app/ProgramUi.h"

#include <functional>

namespace z3 {

// The owner's UI seam, passed through, that also says "the state may have
// changed" whenever the services ask for a repaint: every change of the
// mouse's state (an apply, a DPI step, a profile switch, on any thread)
// asks for one. The observer runs on the calling thread; it is set before
// the workers start and not changed afterwards.
class ChangeSignallingUi final : public ProgramUi {
public:
    explicit ChangeSignallingUi(ProgramUi& inner)
        : m_inner(inner)
    { }

    void setObserver(std::function<void()> changed) { m_changed = std::move(changed); }
    void signalChange()
    {
        if (m_changed)
            m_changed();
    }

    void requestRepaint() override
    {
        m_inner.requestRepaint();
        signalChange();
    }
    void postMessage(std::string_view text) override { m_inner.postMessage(text); }
    void showMessage(std::string_view text) override { m_inner.showMessage(text); }
    void closeWindow() override { m_inner.closeWindow(); }
    Language language() const override { return m_inner.language(); }

private:
    ProgramUi& m_inner;
    std::function<void()> m_changed;
};

} // namespace z3
