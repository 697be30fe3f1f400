#include "app/settings/QuickPanelSettingsView.h"

#include "app/localization/Localization.h"
#include "app/model/SystemPermission.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"

namespace quillarbor {

QuickPanelSettingsView::QuickPanelSettingsView(SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent)
{
    setObjectName(QStringLiteral("quickPanelSettings"));
    auto* binding = new SettingsBinding(services.settings, this);
    auto* paste = new SettingsSection(std::string(localizable("Paste")), std::nullopt);
    paste->addRow(
        binding->toggleRow(captureSettings::automaticPaste, true, localizable("Paste automatically"),
            std::string(localizable(
                "Return to the previous app and paste the Quick Panel selection. Quillarbor sends one "
                "Ctrl+V, which needs synthetic input (XTEST).")),
            [](bool on) {
                if (on && !isGranted(SystemPermission::syntheticInput)) {
                    AccessibilityPermissionGuideController::accessibility().present(false, {});
                }
            }));
    add(paste);
    auto* preview = new SettingsSection(std::string(localizable("Preview")), std::nullopt);
    preview->addRow(binding->toggleRow(autoPreviewKey, quickPanelSettings::defaultAutoPreviewLargeImages,
        localizable("Automatically preview large images"),
        std::string(localizable("Open preview when a large image becomes selected in the Quick Panel."))));
    add(preview);
    auto* appearance = new SettingsSection(std::string(localizable("Appearance")), std::nullopt);
    appearance->addRow(binding->toggleRow(translucencyKey, quickPanelSettings::defaultTranslucency,
        localizable("Translucent Quick Panel"),
        std::string(localizable("Keep the destination app visible behind the temporary panel."))));
    add(appearance);
    add(new SettingsNotice("keyboard", localizable("Made for the Keyboard"),
        localizable(
            "Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. "
            "Right-click a card for its actions."),
        nullptr));
}

} // namespace quillarbor

#include "moc_QuickPanelSettingsView.cpp"
