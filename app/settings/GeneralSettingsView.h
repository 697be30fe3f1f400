#pragma once

#include "app/ui/SettingsComponents.h"

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace quillarbor {

class SettingsBinding;
class SystemPermissionRow;
struct SettingsPageServices;

// The first settings page: recording, launch at login, copy feedback, appearance, the task-bar
// icon, the interface language and the accessibility (synthetic input) state.
class GeneralSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    explicit GeneralSettingsView(SettingsPageServices& services, QWidget* parent = nullptr);

    SettingsToggleRow* launchAtLoginRow() const { return launchAtLogin_; }
    SettingsNotice* launchAtLoginError() const { return launchAtLoginError_; }
    QComboBox* appearancePicker() const { return appearance_; }
    QComboBox* languagePicker() const { return language_; }
    // Re-reads the launch-at-login entry and the accessibility state.
    void refreshStatus();
    void updateLaunchAtLogin(bool enabled);

protected:
    bool event(QEvent* event) override;

private:
    SettingsPageServices& services_;
    SettingsBinding* binding_;
    SettingsToggleRow* launchAtLogin_;
    QComboBox* appearance_;
    QComboBox* language_;
    SettingsNotice* launchAtLoginError_ = nullptr;
    QWidget* errorSlot_;
    QLabel* authorized_;
    QWidget* notAuthorized_;
};

} // namespace quillarbor
