#include "ui/macro/ListLines.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace z3 {
namespace {

class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    explicit FixedHeightDelegate(QListWidget& list)
        : QStyledItemDelegate(&list)
        , m_list(list)
    { }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), listLineHeight(m_list)};
    }

private:
    QListWidget& m_list;
};

// Presses on no line are dropped: a list box keeps its selection then,
// where the toolkit's list would clear it.
class KeepSelectionFilter final : public QObject {
public:
    explicit KeepSelectionFilter(QListWidget& list)
        : QObject(&list)
        , m_list(list)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the viewport is watched; the list is not touched for other
        // events, which also arrive while the list is being destroyed.
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
            || type == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() != Qt::NoButton && !m_list.indexAt(mouse->position().toPoint()).isValid())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget& m_list;
};

} // namespace

void makeListBox(QListWidget& list)
{
    list.setItemDelegate(new FixedHeightDelegate(list));
    list.setUniformItemSizes(true);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.viewport()->installEventFilter(new KeepSelectionFilter(list));
}

int listLineHeight(const QListWidget& list)
{
    return list.fontMetrics().height() + 3;
}

} // namespace z3
