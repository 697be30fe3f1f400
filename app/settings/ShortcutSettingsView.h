#pragma once

#include "app/settings/HotKeyRecorderView.h"
#include "app/ui/SettingsComponents.h"

#include <vector>

class QPushButton;

namespace quillarbor {

// One recorder per shortcut action, in four sections, and "Restore All Defaults".
class ShortcutSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    ShortcutSettingsView(const HotKeyRecorderServices& services, QWidget* parent = nullptr);

    const std::vector<HotKeyRecorderView*>& recorders() const { return recorders_; }
    HotKeyRecorderView* recorder(ShortcutAction action) const;
    QPushButton* restoreAllButton() const { return restoreAll_; }
    void restoreAllDefaults();
    // Every action that is neither the Quick Panel's global shortcut nor a screenshot action.
    static std::vector<ShortcutAction> quickPanelActions();

private:
    base::Settings& settings_;
    std::vector<HotKeyRecorderView*> recorders_;
    QPushButton* restoreAll_;
};

} // namespace quillarbor
