#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace z3 {

class AppProfiles;

// The dialog "application profiles": the rules (application id, profile),
// a new rule typed or taken from the windows open now, removal, the profile
// for every other application and the desktop (or stay), on/off, and the
// focus backend in use. Each change is saved at once and takes effect at
// once; one that cannot be saved is told and the dialog shows what the file
// still holds. Dark, with the skin's red accent; every control is reached
// with Tab or its underlined letter, Delete removes the chosen rule. Modal:
// no profile follows the focus while it is open.
class AppProfilesDialog final : public QDialog {
    Q_OBJECT
public:
    AppProfilesDialog(AppProfiles& profiles, QWidget* owner);

    // For tests: the controls.
    QCheckBox& enabledBox() { return *m_enabled; }
    QTreeWidget& ruleList() { return *m_rules; }
    QListWidget& windowList() { return *m_windows; }
    QLineEdit& newId() { return *m_newId; }
    QComboBox& newProfile() { return *m_newProfile; }
    QComboBox& defaultProfile() { return *m_default; }
    QPushButton& addButton() { return *m_add; }
    QPushButton& removeButton() { return *m_remove; }
    QLabel& backendLabel() { return *m_backend; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRules();
    void fillWindows();
    void addRule();
    void removeRule();

    AppProfiles& m_profiles;
    QCheckBox* m_enabled;
    QTreeWidget* m_rules;
    QLineEdit* m_newId;
    QComboBox* m_newProfile;
    QPushButton* m_add;
    QPushButton* m_remove;
    QListWidget* m_windows;
    QComboBox* m_default;
    QLabel* m_backend;
};

// Opens the dialog over `owner` and returns when it is closed.
void openAppProfilesDialog(AppProfiles& profiles, QWidget* owner);

} // namespace z3
