/*
 * Lays out a fixed-size About dialog: the icon at the top left, the bold name and the version
 * beside it, and a single OK button below.
 */
#include "ui/tray/AboutBox.h"

#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/common/AppIdentity.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace z3 {

// The title is always the Chinese text, whatever language the box is built in.
const QString AboutBox::kTitle = qText(text::kAboutTitle.zh);

AboutBox::AboutBox(QWidget* owner, Language language)
    : QDialog(owner)
{
    setWindowTitle(kTitle);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(mainWindowTitle(language), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // A quarter larger than the label's font, e.g. 9 pt becomes 11.25 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    name->setFont(nameFont);
    auto* version
        = new QLabel(qText(text::in(language, text::kAboutVersionPrefix)) + QStringLiteral(Z3_VERSION), this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    // The stretch keeps the name and version at the top, beside the taller icon.
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon);
    top->addLayout(texts, 1);

    // OK is the default button, so Enter closes the box as well; Escape is
    // QDialog's reject.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(buttons);
    // The dialog takes exactly its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace z3
