#include "app/settings/QuickPanelSettingsView.h"

#include "app/model/AccessibilityPermissionGuideController.h"
#include "app/model/SystemPermission.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"

namespace quillarbor {

QuickPanelSettingsView::QuickPanelSettingsView(SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent)
{
    setObjectName(QStringLiteral("quickPanelSettings"));
    auto* binding = new SettingsBinding(services.settings, this);
    auto* paste = new SettingsSection(std::string("Paste"), std::nullopt);
    paste->addRow(binding->toggleRow(captureSettings::automaticPaste, true, "Paste automatically",
        std::string("Return to the previous app and paste the Quick Panel selection. Quillarbor sends one "
                    "Ctrl+V, which needs synthetic input (XTEST)."),
        [](bool on) {
            if (on && !isGranted(SystemPermission::accessibility)) {
                AccessibilityPermissionGuideController::accessibility().present(false, {});
            }
        }));
    add(paste);
    auto* preview = new SettingsSection(std::string("Preview"), std::nullopt);
    preview->addRow(binding->toggleRow(autoPreviewKey, true, "Automatically preview large images",
        std::string("Open preview when a large image becomes selected in the Quick Panel.")));
    add(preview);
    auto* appearance = new SettingsSection(std::string("Appearance"), std::nullopt);
    appearance->addRow(binding->toggleRow(translucencyKey, true, "Translucent Quick Panel",
        std::string("Keep the destination app visible behind the temporary panel.")));
    add(appearance);
    add(new SettingsNotice("keyboard", "Made for the Keyboard",
        "Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. "
        "Right-click a card for its actions.",
        nullptr));
}

} // namespace quillarbor

#include "moc_QuickPanelSettingsView.cpp"
