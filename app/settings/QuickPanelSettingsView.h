#pragma once

#include "app/model/WindowSettings.h"
#include "app/ui/SettingsComponents.h"

namespace quillarbor {

struct SettingsPageServices;

// The Quick Panel's switches: automatic paste, automatic preview of large images,
// translucency, and a short guide to its keys.
class QuickPanelSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    static constexpr std::string_view translucencyKey = quickPanelSettings::translucency;
    static constexpr std::string_view autoPreviewKey = quickPanelSettings::autoPreviewLargeImages;

    explicit QuickPanelSettingsView(SettingsPageServices& services, QWidget* parent = nullptr);
};

} // namespace quillarbor
