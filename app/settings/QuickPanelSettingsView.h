#pragma once

#include "app/quickpanel/QuickPanelRootWidget.h"

#include "app/ui/SettingsComponents.h"

namespace quillarbor {

struct SettingsPageServices;

// The Quick Panel's switches: automatic paste, automatic preview of large images,
// translucency, and a short guide to its keys.
class QuickPanelSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    static constexpr std::string_view translucencyKey = quickPanelTranslucencyKey;
    static constexpr std::string_view autoPreviewKey = "quickPanelAutoPreviewLargeImages";

    explicit QuickPanelSettingsView(SettingsPageServices& services, QWidget* parent = nullptr);
};

} // namespace quillarbor
