#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <functional>

namespace z3 {

// The macro page's event list: a borderless list with fixed-height lines,
// scrolled line by line, that can put a bordered edit over one line. The
// list only reports what happens to the edit (Enter or Escape released in
// it, focus lost, the list resized or scrolled while it is open); what that
// means is the caller's business. UI thread only.
class EventListWidget final : public QListWidget {
    Q_OBJECT
public:
    enum class EditorEvent { Enter, Escape, FocusLost, ListMoved };
    using EditorHandler = std::function<void(EditorEvent)>;

    explicit EventListWidget(QWidget* parent = nullptr);
    // Closes an open edit silently: its handler is not told.
    ~EventListWidget() override;

    void setEditorHandler(EditorHandler handler) { m_editorHandler = std::move(handler); }

    // Height of every line in pixels.
    int lineHeight() const;

    // Opens the edit over `line` (2 pixels taller above and below) holding
    // `text` all selected, with the keyboard focus. Nothing when one is open
    // or the line does not exist.
    void openLineEditor(int line, const QString& text);
    void closeLineEditor();
    bool editorOpen() const { return m_editor != nullptr; }
    QString editorText() const;
    QLineEdit* editor() const { return m_editor; }

    // A key press of Enter or Escape meant for the open edit, seen before it
    // reached the edit (the main window consumes these presses). An edit
    // closes only on the release of a key pressed while it was open, so the
    // release of the key that chose the menu command does not close it.
    void notePressForEditor(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reportLater(EditorEvent event);

    EditorHandler m_editorHandler;
    QPointer<QLineEdit> m_editor;
    bool m_enterArmed = false;
    bool m_escapeArmed = false;
};

} // namespace z3
