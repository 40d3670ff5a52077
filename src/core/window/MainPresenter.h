#pragma once

#include "core/a11y/FocusMoves.h"
#include "core/config/ConfigModel.h"
#include "core/io/FileChooser.h"
#include "core/macro/MacroPageCommands.h"
#include "core/skin/SkinLayouts.h"
#include "core/window/MainView.h"
#include "core/window/PageWorkers.h"
#include "core/window/PaintPlan.h"

#include <cstdint>
#include <string>

namespace z3 {

// The main window's pointer logic without a widget: which region is under
// the pointer in each layout, what a press or a release on it does on each
// page, and the page switches with their entry and exit actions. The
// window forwards its pointer events here and paints from `hover()` and
// the model. The presenter drives the macro page, the page animations and
// the file chooser itself, through their core seams. UI thread only.
class MainPresenter {
public:
    using Hover = WindowViewState::Hover;

    // `dataDirectory`: where the profile files are chosen (the folder of
    // config.ini), in the file system's encoding.
    MainPresenter(const SkinLayouts& layouts, ConfigModel& model, MainView& view, MainCommands& commands,
        PageWorkers& workers, std::string dataDirectory)
        : m_layouts(layouts)
        , m_model(model)
        , m_view(view)
        , m_commands(commands)
        , m_workers(workers)
        , m_dataDirectory(std::move(dataDirectory))
    { }
    // It points into itself (the plug-ins it stands in for).
    MainPresenter(const MainPresenter&) = delete;
    MainPresenter& operator=(const MainPresenter&) = delete;

    // The plug-ins: the macro page (its button regions and controls do
    // nothing without it) and the file chooser (the profile import and
    // export do nothing without it). Either may be null; each must outlive
    // the presenter or be replaced first.
    void setMacroPage(MacroPageCommands* page) { m_macroPage = page != nullptr ? page : &m_noMacroPage; }
    void setFileChooser(FileChooser* chooser)
    {
        m_fileChooser = chooser != nullptr ? chooser : &m_noFileChooser;
    }

    // Hit-tests the point (window coordinates) in the three layouts and
    // repaints at once for each layout whose region changed.
    void pointerMoved(int32_t x, int32_t y);
    // Left button pressed or released at a point: the hover is brought up to
    // date first, then the region under the pointer acts.
    void pressed(int32_t x, int32_t y);
    void released(int32_t x, int32_t y);
    // A modal dialog over the window has ended (the warning, a file dialog,
    // a message box). The release of a press that opened it went to the
    // dialog, so the press ends here: nothing stays drawn pressed.
    void modalDialogEnded();

    // Shows a page with its entry and exit actions; the shown page's tab does
    // nothing.
    void showPage(Page page);

    // The keyboard: Tab and the arrows move the focus over the shown page's
    // regions (moveFocus), Space and Enter activate the focused one. True
    // when the key was used.
    bool keyPressed(FocusKey key);
    // Does what a click (press and release) on the region does, whatever
    // the pointer is over. A region that is not on the shown page, or that
    // is drawn disabled there, does nothing. True when it acted.
    bool activate(const RegionRef& region);
    // Puts the focus on a region of the shown page that takes it (assistive
    // technology asks for it); false otherwise.
    bool setFocus(const RegionRef& region);
    const std::optional<RegionRef>& focus() const { return m_focus; }
    // The shown page's accessible tree as far as the keyboard needs it
    // (roles, states, groups; macro names are not filled in).
    AccessibleTree focusTree() const;

    Page page() const { return m_model.currentPage; }
    const Hover& hover() const { return m_hover; }
    bool pressedFlag() const { return m_pressed; }

private:
    void pressHovered();
    void releaseHovered();
    void dropStaleFocus();
    void pressOnMain();
    void pressOnAdvanced();
    void pressOnColour();
    void openFunctionMenu(int32_t region);
    void stopMacroRecording();

    const SkinLayouts& m_layouts;
    ConfigModel& m_model;
    MainView& m_view;
    MainCommands& m_commands;
    PageWorkers& m_workers;
    const std::string m_dataDirectory;
    NoMacroPageCommands m_noMacroPage;
    NoFileChooser m_noFileChooser;
    MacroPageCommands* m_macroPage = &m_noMacroPage;
    FileChooser* m_fileChooser = &m_noFileChooser;
    Hover m_hover;
    Hover m_painted; // the hover at the last repaint decision
    bool m_pressed = false;
    std::optional<RegionRef> m_focus;
};

} // namespace z3
