#pragma once

#include "core/a11y/AccessibleNode.h"
#include "core/config/ConfigModel.h"
#include "core/skin/SkinLayouts.h"
#include "core/window/LedPreviewThread.h"
#include "core/window/MainPresenter.h"
#include "core/window/MainView.h"
#include "core/window/PageWorkerThreads.h"
#include "core/window/PaintPlan.h"
#include "platform/skin/PictureCache.h"
#include "platform/skin/WindowShape.h"
#include "ui/common/AccessibleSkinnedWindow.h"
#include "ui/main/FunctionMenuPort.h"
#include "ui/main/MacroPagePort.h"
#include "ui/main/TrayPort.h"

#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>

namespace z3 {

class MacroStore;
class PromptBlinkThread;

// The skinned main window: frameless, shaped by the skin's mask, painted
// from the skin's pictures. Pointer events go to the MainPresenter, which
// decides what they do; the window paints what the model and the presenter
// say, and carries out the presenter's requests (repaints, dragging, the
// plug-ins). A plug-in that is not set leaves its regions doing nothing.
// UI thread only, except requestRepaint().
class MainWindow final : public QWidget, public AccessibleNodeSource, private MainView {
    Q_OBJECT
public:
    struct Services {
        const SkinLayouts& layouts;
        ConfigModel& model;
        MacroStore& macros;
        MainCommands& commands;
        PromptBlinkThread& promptBlink;
        QString skinsDirectory;
        std::string dataDirectory;             // file choosers open here (the file system's encoding)
        Language language = Language::Chinese; // of the title, the drawn texts and the questions
    };

    explicit MainWindow(Services services);
    ~MainWindow() override;

    // Starts decoding the mask and the main page's pictures on worker
    // threads (start-up, once the layouts are loaded), so the device can be
    // brought up meanwhile.
    void preloadSkin();
    // Cuts the window's outline from the skin's mask and takes its size
    // (start-up, after the layouts are loaded). Without a decodable mask the
    // window stays a plain rectangle of the normal picture's size. False,
    // and the window left as it was, when the main page's pictures cannot
    // make a usable window (picturesServe).
    bool applyShape();

    void setFunctionMenu(std::unique_ptr<FunctionMenuPort> port);
    void setTray(std::unique_ptr<TrayPort> port);
    void setMacroPage(std::unique_ptr<MacroPagePort> port);
    // Replaces the Qt file dialogs (tests answer them). Before the plug-ins
    // are set: the macro page keeps the chooser it was given.
    void setFileChooser(std::unique_ptr<FileChooser> chooser);
    FileChooser& fileChooser() { return *m_fileChooser; }

    // Runs instead of closing when the window is asked to close: the
    // program's close sequence.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    // Shows the window normal-sized and in front, also from the tray.
    void restore();
    // The close sequence's and the mouse removal's steps: the tray icon
    // goes, then the window goes and the program ends.
    void removeTrayIcon();
    void destroyWindow();

    // Any thread: the model or a worker's state changed. On the UI thread
    // the window then repaints only the area whose drawing changed (for the
    // prompt blink: the status line and the prompt's button).
    void requestRepaint();

    // A macro is being recorded, or one of the program's popups or modal
    // dialogs is open: what follows the focus waits.
    bool busy() const;

    // The picture the next paint puts on the screen (tests, benchmarks).
    const QImage& composeFrame();
    // Composes the first frame before the window is shown (start-up, while
    // the UI thread would otherwise wait): the first paint then puts it on
    // the screen and composes only what changed since.
    void composeAhead();

    MainPresenter& presenter() { return m_presenter; }
    const MainPresenter& presenter() const { return m_presenter; }

    // AccessibleNodeSource: the shown page's regions (windowAccessibleTree);
    // a `Control` index is a MacroPageControl.
    QAccessible::Role accessibleRole() const override { return QAccessible::Window; }
    AccessibleTree accessibleTree() const override;
    bool focusRegion(const RegionRef& region) override;
    void activateLater(const RegionRef& region) override;
    QWidget* controlWidget(int32_t index) const override;
    const LedPreviewThread& ledPreview() const { return m_ledPreview; }
    QSize paintSize() const { return m_paintSize; }

signals:
    // The first paint has reached the screen: work that the user does not
    // see at once (the tray) can be set up now without delaying it.
    void firstPainted();

protected:
    // Before the window maps: a window that would show partly outside the
    // screen's available area (a small screen, a restore after the window
    // was dragged half off) moves inside it; one already inside stays where
    // it is, so the window manager still places a new window.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainView
    void repaintNow() override;
    void invalidate() override { update(); }
    void startDrag() override;
    void minimise() override;
    void hideToTray() override;
    void closeMenus() override;
    bool confirmLeftButtonWarning(const PixelRect& anchor) override;
    void openFunctionMenu(int button, const PixelRect& anchor) override;
    bool confirm(const text::UserText& question) override;

    // A rectangle of the window in screen coordinates.
    QRect onScreen(const PixelRect& region) const;
    WindowViewState viewState() const;
    void repaintChanged();
    // The keyboard: Tab, the arrows, Space, Enter and Escape move the focus
    // ring and activate regions. True when the key was used.
    bool navigationKey(const QKeyEvent& key);
    // Gives the toolkit's focus to the focused macro page control, or back
    // to the window for a painted region.
    void followFocus();
    // The macro page control a widget belongs to, or -1.
    int32_t controlIndexOf(const QWidget* widget) const;
    // Tells assistive technology what changed since the last call: states,
    // names, the focus, the page's children.
    void announceChanges();

    Services m_services;
    // Before the presenter, which drives the workers; the LED preview's
    // thread itself is last.
    PageWorkerThreads m_workers;
    MainPresenter m_presenter;
    PictureCache m_pictures;
    QImage m_canvas;
    PaintPlan m_lastPlan;       // what the canvas shows
    AccessibleTree m_announced; // what assistive technology was last told
    WindowShape m_shape;
    std::future<WindowShape> m_shapeLoading;
    std::future<void> m_fontLoading;
    bool m_painted = false;
    bool m_composedAhead = false; // the canvas holds m_lastPlan in full
    QSize m_paintSize{800, 640};

    std::unique_ptr<FileChooser> m_fileChooser;
    std::unique_ptr<FunctionMenuPort> m_functionMenu;
    std::unique_ptr<TrayPort> m_tray;
    std::unique_ptr<MacroPagePort> m_macroPage;
    std::function<void()> m_closeHandler;

    // Moving the window ourselves where no window manager does it.
    bool m_dragging = false;
    // Wayland: a press began a drag; the compositor's move is asked for at
    // the first move with the button held.
    bool m_systemMovePending = false;
    QPoint m_dragOffset;

    // Last: joined before anything it reports to goes away.
    LedPreviewThread m_ledPreview;
};

} // namespace z3
