#pragma once

#include "app/ui/SettingsComponents.h"

class QPushButton;
class QLabel;

namespace quillarbor {

class AppUpdater;

// The update controls: a view of the application's updater, which owns the settings they
// change. Without a running updater (a build without a feed, test mode, no updater at all) the
// controls are off and the reason stands under "Check for Updates".
class UpdateSettingsRows final : public QWidget {
    Q_OBJECT
public:
    explicit UpdateSettingsRows(SettingsSection& section, AppUpdater* updater, QWidget* parent = nullptr);

    QPushButton* checkButton() const { return check_; }
    SettingsToggleRow* automaticChecks() const { return checks_; }
    SettingsToggleRow* automaticDownloads() const { return downloads_; }
    // Why no check can start, while none can; hidden otherwise.
    QLabel* unavailableReason() const { return reason_; }
    void refresh();

private:
    AppUpdater* updater_;
    QPushButton* check_;
    SettingsToggleRow* checks_;
    SettingsToggleRow* downloads_;
    SettingsRow* lastChecked_;
    QLabel* lastCheckedValue_;
    QLabel* reason_;
};

// The About page: the application's icon, name and description, its version, the update
// controls and two statements.
class AboutSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    explicit AboutSettingsView(AppUpdater* updater, QWidget* parent = nullptr);
    UpdateSettingsRows* updateRows() const { return updates_; }

private:
    UpdateSettingsRows* updates_;
};

} // namespace quillarbor
