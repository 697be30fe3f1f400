#include "app/settings/ShortcutSettingsView.h"

#include "app/localization/Localization.h"
#include "app/ui/SymbolIcons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace quillarbor {

std::vector<ShortcutAction> ShortcutSettingsView::quickPanelActions()
{
    std::vector<ShortcutAction> actions;
    const auto& screenshots = screenshotActions();
    for (ShortcutAction action : allShortcutActions()) {
        if (action != ShortcutAction::openQuickPanel
            && std::find(screenshots.begin(), screenshots.end(), action) == screenshots.end()) {
            actions.push_back(action);
        }
    }
    return actions;
}

ShortcutSettingsView::ShortcutSettingsView(const HotKeyRecorderServices& services, QWidget* parent)
    : SettingsPage(parent), settings_(services.settings)
{
    setObjectName(QStringLiteral("shortcutSettings"));
    auto section = [&](std::optional<std::string> titleKey, std::optional<std::string> footer,
                       const std::vector<ShortcutAction>& actions) {
        auto* block = new SettingsSection(std::move(titleKey), std::move(footer));
        for (ShortcutAction action : actions) {
            auto* recorder = new HotKeyRecorderView(action, services);
            recorders_.push_back(recorder);
            block->addRow(recorder);
        }
        add(block);
    };
    section(std::string(localizable("Global")),
        std::string(localizable(
            "The global shortcut works while Quillarbor is running, even when another app is active.")),
        { ShortcutAction::openQuickPanel });
    section(std::string(localizable("Text Recognition")), std::nullopt,
        { ShortcutAction::recognizeScreenText, ShortcutAction::translateScreenText });
    std::vector<ShortcutAction> screenshots;
    for (ShortcutAction action : screenshotActions()) {
        if (action != ShortcutAction::recognizeScreenText && action != ShortcutAction::translateScreenText) {
            screenshots.push_back(action);
        }
    }
    section(std::string(localizable("Screenshots")), std::nullopt, screenshots);
    section(std::string(localizable("Quick Panel")), std::nullopt, quickPanelActions());

    auto* footer = new QWidget;
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addStretch(1);
    restoreAll_ = new QPushButton(
        symbolIcon("arrow.counterclockwise"), QString::fromStdString(localized("Restore All Defaults")));
    connect(restoreAll_, &QPushButton::clicked, this, &ShortcutSettingsView::restoreAllDefaults);
    layout->addWidget(restoreAll_);
    add(footer);
}

HotKeyRecorderView* ShortcutSettingsView::recorder(ShortcutAction action) const
{
    auto found = std::find_if(recorders_.begin(), recorders_.end(),
        [action](HotKeyRecorderView* recorder) { return recorder->action() == action; });
    return found == recorders_.end() ? nullptr : *found;
}

void ShortcutSettingsView::restoreAllDefaults()
{
    for (HotKeyRecorderView* recorder : recorders_) {
        recorder->endRecording();
    }
    for (ShortcutAction action : allShortcutActions()) {
        (void)HotKeyConfiguration::save(settings_, defaultConfiguration(action), action);
    }
}

} // namespace quillarbor

#include "moc_ShortcutSettingsView.cpp"
