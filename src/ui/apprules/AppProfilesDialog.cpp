/*
 * Builds the modal dialog that edits the focus rules held by AppProfiles: a two-column rule list,
 * an id field with a profile box and Add and Remove buttons, a list of other programs' open
 * windows, the fallback profile box, the on/off box and the backend's name. Every edit copies
 * AppProfiles::rules(), changes the copy, passes it to changeRules and then calls showRules, which
 * rebuilds the controls from what AppProfiles now holds. So a change that could not be saved
 * leaves the controls showing the old rules. Choosing a rule or a window fills the id field, so
 * Add either creates a rule or replaces that rule's profile.
 */
#include "ui/apprules/AppProfilesDialog.h"

#include "core/config/ConfigModel.h"
#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/apprules/AppProfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace z3 {
namespace {

// The default skin's colours: its near-black ground and panels, grey frames
// and text, and the red of its accents for focus and selection.
const QString kStyle = QStringLiteral(R"(
QDialog { background: #101318; }
QLabel, QCheckBox { color: #C9CFD8; }
QLineEdit, QComboBox, QTreeWidget, QListWidget {
  background: #0A0C10; color: #C9CFD8; border: 1px solid #2C323C; padding: 2px;
  selection-background-color: #E81F37; selection-color: #FFFFFF; }
QComboBox QAbstractItemView { background: #0A0C10; color: #C9CFD8; border: 1px solid #4A5260; }
QHeaderView::section { background: #20252E; color: #C9CFD8; border: 0; border-right: 1px solid #2C323C;
  padding: 3px 6px; }
QPushButton { background: #20252E; color: #C9CFD8; border: 1px solid #4A5260; padding: 4px 16px; }
QPushButton:hover { background: #333A46; }
QPushButton:pressed { background: #E81F37; color: #FFFFFF; }
QPushButton:disabled { color: #4A5260; border-color: #2C323C; }
QLineEdit:focus, QComboBox:focus, QTreeWidget:focus, QListWidget:focus, QPushButton:focus {
  border: 1px solid #E81F37; }
QCheckBox:focus { color: #FFFFFF; }
QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #4A5260; background: #0A0C10; }
QCheckBox::indicator:checked { background: #E81F37; border-color: #E81F37; }
)");

// Adds one entry per profile, numbered 1 to kProfileCount, each carrying its number as item data.
// findData and currentData rely on that number, and 0 stays free for the default box's "stay"
// entry.
void fillProfiles(QComboBox& box, Language language)
{
    for (int profile = 1; profile <= kProfileCount; ++profile)
        box.addItem(qText(text::appProfileName(language, profile)), profile);
}

// The buddy lets the mnemonic in the label's text move focus to that control; `parent` owns the
// label.
QLabel* buddyLabel(std::string_view text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(qText(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Every widget gets the dialog as its parent, so Qt deletes them all with the dialog; the member
// pointers own nothing themselves.
AppProfilesDialog::AppProfilesDialog(AppProfiles& profiles, QWidget* owner)
    : QDialog(owner)
    , m_profiles(profiles)
    , m_enabled(new QCheckBox(qText(text::in(m_profiles.language(), text::kAppProfilesEnabled)), this))
    , m_rules(new QTreeWidget(this))
    , m_newId(new QLineEdit(this))
    , m_newProfile(new QComboBox(this))
    , m_add(new QPushButton(qText(text::in(m_profiles.language(), text::kAppProfilesAdd)), this))
    , m_remove(new QPushButton(qText(text::in(m_profiles.language(), text::kAppProfilesRemove)), this))
    , m_windows(new QListWidget(this))
    , m_default(new QComboBox(this))
    , m_backend(new QLabel(this))
{
    setWindowTitle(qText(text::in(m_profiles.language(), text::kAppProfilesTitle)));
    setObjectName(QStringLiteral("AppProfilesDialog"));
    setStyleSheet(kStyle);
    setModal(true);

    m_rules->setColumnCount(2);
    m_rules->setHeaderLabels({qText(text::in(m_profiles.language(), text::kAppProfilesApp)),
        qText(text::in(m_profiles.language(), text::kAppProfilesProfile))});
    m_rules->setRootIsDecorated(false);
    m_rules->setUniformRowHeights(true);
    m_rules->header()->setStretchLastSection(false);
    m_rules->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_rules->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Watched so that a Delete pressed in the rule list reaches eventFilter and removes the chosen
    // rule.
    m_rules->installEventFilter(this);
    m_newId->setMaxLength(static_cast<int>(AppRules::kMaxAppIdBytes));
    fillProfiles(*m_newProfile, m_profiles.language());
    // Item data 0 stands for no default profile (std::nullopt), and profiles 1 to kProfileCount
    // follow it.
    m_default->addItem(qText(text::in(m_profiles.language(), text::kAppProfilesStay)), 0);
    fillProfiles(*m_default, m_profiles.language());
    m_backend->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* close = new QPushButton(qText(text::in(m_profiles.language(), text::kAppProfilesClose)), this);
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(buddyLabel(text::in(m_profiles.language(), text::kAppProfilesNewApp), m_newId, this));
    newRow->addWidget(m_newId, 1);
    newRow->addWidget(m_newProfile);
    newRow->addWidget(m_add);
    newRow->addWidget(m_remove);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(
        buddyLabel(text::in(m_profiles.language(), text::kAppProfilesDefault), m_default, this));
    defaultRow->addWidget(m_default);
    defaultRow->addStretch(1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_backend, 1);
    bottomRow->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addWidget(m_rules, 2);
    layout->addLayout(newRow);
    layout->addWidget(
        buddyLabel(text::in(m_profiles.language(), text::kAppProfilesOpenWindows), m_windows, this));
    layout->addWidget(m_windows, 1);
    layout->addLayout(defaultRow);
    layout->addLayout(bottomRow);
    resize(560, 480);

    connect(m_add, &QPushButton::clicked, this, &AppProfilesDialog::addRule);
    connect(m_newId, &QLineEdit::returnPressed, this, &AppProfilesDialog::addRule);
    connect(m_remove, &QPushButton::clicked, this, &AppProfilesDialog::removeRule);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Picking an open window copies its rule id into the id field, ready for Add. The id comes
    // from UserRole, not from the shown "title [id]" text.
    connect(m_windows, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr)
            m_newId->setText(item->data(Qt::UserRole).toString());
    });
    connect(m_windows, &QListWidget::itemActivated, this, [this] { m_newId->setFocus(); });
    // Selecting a rule loads its id and profile into the new-rule row, so changing the profile box
    // and pressing Add replaces that rule. With no row chosen, Remove is disabled.
    connect(m_rules, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_remove->setEnabled(item != nullptr);
        if (item != nullptr) {
            m_newId->setText(item->text(0));
            m_newProfile->setCurrentIndex(m_newProfile->findData(item->data(1, Qt::UserRole)));
        }
    });
    // The result of changeRules is not checked here: showRules reads the rules back, so after a
    // failed save the box returns to the saved state. showRules blocks this box's signals, so that
    // redraw does not call this lambda again.
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        AppRules rules = m_profiles.rules();
        rules.enabled = on;
        m_profiles.changeRules(rules);
        showRules();
    });
    // activated fires only on a user's choice, not on the setCurrentIndex in showRules. Data 0
    // becomes no default; choosing profile 3, for example, stores defaultProfile = 3.
    connect(m_default, &QComboBox::activated, this, [this] {
        AppRules rules = m_profiles.rules();
        const int profile = m_default->currentData().toInt();
        rules.defaultProfile = profile == 0 ? std::nullopt : std::optional<int32_t>(profile);
        m_profiles.changeRules(rules);
        showRules();
    });

    // A backend that lost its desktop is named as such: it may come back.
    const FocusSource& focus = m_profiles.focus();
    const Language language = m_profiles.language();
    // The unsupported backend is recognised by its name, compared with the name of a fresh
    // UnsupportedFocusSource.
    if (focus.name() == UnsupportedFocusSource().name())
        m_backend->setText(qText(text::in(language, text::kAppProfilesUnsupported)));
    else if (focus.state() == FocusSource::State::Gone)
        m_backend->setText(qText(text::appProfilesBackendGone(language, focus.name())));
    else
        m_backend->setText(qText(text::appProfilesBackend(language, focus.name())));
    showRules();
    fillWindows();
    m_enabled->setFocus();
}

void AppProfilesDialog::showRules()
{
    const AppRules& rules = m_profiles.rules();
    // Blocked so that setting the box from the rules does not emit toggled and save the rules
    // again.
    const QSignalBlocker blockEnabled(m_enabled);
    m_enabled->setChecked(rules.enabled);
    // No default maps to item data 0, the "stay" entry.
    m_default->setCurrentIndex(m_default->findData(rules.defaultProfile.value_or(0)));

    // The chosen row is remembered by its id text, because clear() deletes every item; the new row
    // with the same id is chosen again below.
    const QString current = m_rules->currentItem() != nullptr ? m_rules->currentItem()->text(0) : QString();
    m_rules->clear();
    for (const auto& rule : rules.rules) {
        auto* item = new QTreeWidgetItem(
            m_rules, {qText(rule.appId), qText(text::appProfileName(m_profiles.language(), rule.profile))});
        // The profile number is stored on column 1, so selecting the row can set the profile box
        // through findData.
        item->setData(1, Qt::UserRole, rule.profile);
        if (item->text(0) == current)
            m_rules->setCurrentItem(item);
    }
    // Recomputed because the loop may not have found the old row to select again.
    m_remove->setEnabled(m_rules->currentItem() != nullptr);
}

void AppProfilesDialog::fillWindows()
{
    m_windows->clear();
    // Windows without a rule id are skipped, since no rule could name them. A window without a
    // title is shown by its id, so it appears as "editor   [editor]" rather than "Editor
    // [editor]".
    for (const auto& window : m_profiles.otherWindows()) {
        const std::string& id = window.ruleId();
        if (id.empty())
            continue;
        const QString title = window.title.empty() ? qText(id) : qText(window.title);
        auto* item = new QListWidgetItem(
            title + QStringLiteral("   [") + qText(id) + QStringLiteral("]"), m_windows);
        item->setData(Qt::UserRole, qText(id));
    }
}

void AppProfilesDialog::addRule()
{
    // Surrounding blanks are dropped before AppRules::set checks the id.
    const std::string id = m_newId->text().trimmed().toStdString();
    AppRules rules = m_profiles.rules();
    const auto result = rules.set(id, m_newProfile->currentData().toInt());
    // Any result other than Added or Replaced means set refused the id or profile. Nothing is
    // saved, and the id text is selected so the user can type it again.
    if (result != AppRules::Change::Added && result != AppRules::Change::Replaced) {
        m_newId->setFocus();
        m_newId->selectAll();
        return;
    }
    // On a failed save, the typed id stays in the field and the list is not redrawn.
    if (m_profiles.changeRules(rules)) {
        showRules();
        // The row is found by the id as the rules hold it after set, matched with
        // Qt::MatchFixedString, which ignores case.
        const auto found = m_rules->findItems(qText(rules.find(id)->appId), Qt::MatchFixedString, 0);
        if (!found.isEmpty())
            m_rules->setCurrentItem(found.front());
        m_newId->clear();
    }
}

void AppProfilesDialog::removeRule()
{
    QTreeWidgetItem* item = m_rules->currentItem();
    if (item == nullptr)
        return;
    AppRules rules = m_profiles.rules();
    rules.remove(item->text(0).toStdString());
    // The index is taken before the rules change, so that afterwards the row that moves into its
    // place can be selected.
    const int row = m_rules->indexOfTopLevelItem(item);
    if (m_profiles.changeRules(rules)) {
        // Cleared first so that showRules keeps no selection and the choice below decides it.
        m_rules->setCurrentItem(nullptr);
        showRules();
        // Selects the same index, clamped to the last row: removing row 2 of three leaves rows 0
        // and 1, and min(2, 1) selects row 1.
        if (m_rules->topLevelItemCount() > 0)
            m_rules->setCurrentItem(m_rules->topLevelItem(std::min(row, m_rules->topLevelItemCount() - 1)));
    }
}

bool AppProfilesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A Delete in the rule list removes the chosen rule and is consumed; every other event goes on
    // to QDialog.
    if (watched == m_rules && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeRule();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void openAppProfilesDialog(AppProfiles& profiles, QWidget* owner)
{
    // The dialog lives on the stack: exec runs its modal loop and returns once the dialog closes,
    // and the dialog is destroyed on return.
    AppProfilesDialog dialog(profiles, owner);
    dialog.exec();
}

} // namespace z3
