#include "app/shell/StatusMenu.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/localization/Localization.h"
#include "app/model/HotKeyConfiguration.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>

namespace quillarbor {

namespace {

struct ShortcutRow {
    ShortcutAction action;
    std::string_view symbol;
};

constexpr std::array mainShortcutRows {
    ShortcutRow { ShortcutAction::captureScreenshot, "viewfinder" },
    ShortcutRow { ShortcutAction::recognizeScreenText, "text.viewfinder" },
    ShortcutRow { ShortcutAction::translateScreenText, "translate" },
    ShortcutRow { ShortcutAction::editRecentImage, "pencil.tip.crop.circle" },
};

constexpr std::array toolShortcutRows {
    ShortcutRow { ShortcutAction::captureActiveWindow, "macwindow.on.rectangle" },
    ShortcutRow { ShortcutAction::captureWindow, "macwindow" },
    ShortcutRow { ShortcutAction::captureScreen, "display" },
    ShortcutRow { ShortcutAction::captureAllDisplays, "display.2" },
    ShortcutRow { ShortcutAction::captureScrollVertical, "arrow.up.and.down" },
    ShortcutRow { ShortcutAction::captureScrollHorizontal, "arrow.left.and.right" },
    ShortcutRow { ShortcutAction::capturePreviousArea, "arrow.clockwise" },
};

StatusMenuItem item(std::string title, std::string_view symbol, StatusMenuAction action, bool enabled = true)
{
    StatusMenuItem row;
    row.title = std::move(title);
    row.symbol = std::string(symbol);
    row.action = action;
    row.enabled = enabled;
    return row;
}

void withKeyEquivalent(StatusMenuItem& row, const base::Settings& settings, ShortcutAction action)
{
    row.keyEquivalent = menuKeyEquivalent(settings, action);
    if (row.keyEquivalent) {
        row.shortcutText = HotKeyConfiguration::load(settings, action).displayText();
    }
}

void withKeyEquivalent(StatusMenuItem& row, MenuKeyEquivalent key, std::string_view shown)
{
    row.keyEquivalent = key;
    row.shortcutText = HotKeyConfiguration::displayText(key.modifiers, shown);
}

// A screenshot row the workspace cannot carry out stays in its place, greyed, saying why.
StatusMenuItem unavailableUnless(StatusMenuItem row, bool available)
{
    if (row.enabled && !available) {
        row.enabled = false;
        row.toolTip = localized("Not available in this version.");
    }
    return row;
}

StatusMenuItem shortcutItem(const base::Settings& settings, const StatusMenuInputs& inputs,
    ShortcutAction action, std::string_view symbol)
{
    StatusMenuItem row
        = item(title(action), symbol, StatusMenuAction::screenshot, inputs.hasScreenshotWorkspace);
    row.representedObject = std::string(rawValue(action));
    const auto& unavailable = inputs.unavailableScreenshotActions;
    if (std::find(unavailable.begin(), unavailable.end(), action) != unavailable.end()) {
        return unavailableUnless(std::move(row), false);
    }
    withKeyEquivalent(row, settings, action);
    return row;
}

constexpr std::size_t recentTitleBytes = 4096;

StatusMenuItem recentCopies(const std::vector<const ClipboardEntry*>& entries)
{
    StatusMenuItem holder
        = item(localized("Recent Copies"), "clock.arrow.circlepath", StatusMenuAction::none);
    std::size_t shown = 0;
    for (const ClipboardEntry* entry : entries) {
        if (!entry || entry->isInTrash()) {
            continue;
        }
        // The row shows a few dozen characters and its tip a few lines: the menu, made again at
        // every change of the history, takes no more of a copy than that, whatever its size.
        const std::string fullTitle = entryTitle(*entry, recentTitleBytes);
        const bool cut = fullTitle.size() + 4 > recentTitleBytes;
        // A masked entry shows as its card does: nothing of the value, in the title or the tip.
        // Where the title was cut, the whole text decides, as it does for the card.
        const bool masked = isMaskedEntry(*entry, fullTitle) && (!cut || isMaskedEntry(*entry));
        const std::string displayed = masked ? localized("Sensitive content") : fullTitle;
        StatusMenuItem row = item(recentCopyTitle(displayed),
            masked ? "lock" : kindSymbol(effectiveKind(*entry)), StatusMenuAction::copyRecent);
        row.representedObject = entry->id.upperString();
        row.toolTip
            = entry->sourceApplication ? entry->sourceApplication->name + "\n" + displayed : displayed;
        holder.submenu.push_back(std::move(row));
        if (++shown == recentCopiesShown) {
            break;
        }
    }
    if (holder.submenu.empty()) {
        holder.submenu.push_back(item(localized("No Recent Copies"), "", StatusMenuAction::none, false));
    }
    return holder;
}

} // namespace

std::string recentCopyTitle(std::string_view title)
{
    const QString collapsed
        = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).simplified();
    const QList<uint> scalars = collapsed.toUcs4();
    if (static_cast<std::size_t>(scalars.size()) <= recentTitleLength) {
        return collapsed.toStdString();
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData()),
               static_cast<qsizetype>(recentTitleLength))
               .toStdString()
        + "…";
}

std::optional<MenuKeyEquivalent> menuKeyEquivalent(const base::Settings& settings, ShortcutAction action)
{
    const HotKeyConfiguration configuration = HotKeyConfiguration::load(settings, action);
    const std::optional<std::u32string> key = configuration.menuKeyEquivalent();
    if (!key || key->empty()) {
        return std::nullopt;
    }
    constexpr std::uint32_t known = 4096 | 2048 | 512 | 256;
    return MenuKeyEquivalent { key->front(), configuration.carbonModifiers & known };
}

std::vector<StatusMenuItem> buildStatusMenu(const StatusMenuInputs& inputs, const base::Settings& settings)
{
    std::vector<StatusMenuItem> menu;
    menu.reserve(24);
    const std::string agentsText = inputs.connectedAgents != 0
        ? localizedFormat("Origin Link: %lld Agents Connected", { inputs.connectedAgents })
        : localized("Origin Link: Not Connected");

    // The header: tray hosts draw exported menus themselves, so it is two plain rows.
    StatusMenuItem name = item("Quillarbor " + inputs.versionText, "", StatusMenuAction::none, false);
    name.kind = StatusMenuItem::Kind::headerTitle;
    name.toolTip = agentsText;
    menu.push_back(std::move(name));
    if (const std::optional<CaptureStorageFailure>& failure = inputs.storageFailure) {
        // Said until a copy is stored again, paused or not: the next copy would fail as well.
        StatusMenuItem status = item(
            CaptureStorageFailure::title(), "exclamationmark.triangle.fill", StatusMenuAction::none, false);
        status.kind = StatusMenuItem::Kind::headerStatus;
        status.warning = true;
        status.toolTip = failure->description;
        menu.push_back(std::move(status));
        StatusMenuItem reason = item(failure->reason(), "", StatusMenuAction::none, false);
        reason.kind = StatusMenuItem::Kind::headerDetail;
        reason.toolTip = failure->description;
        menu.push_back(std::move(reason));
    } else {
        StatusMenuItem status
            = item(inputs.captureActive ? localized("Clipboard active") : localized("Clipboard paused"),
                "circle.fill", StatusMenuAction::none, false);
        status.kind = StatusMenuItem::Kind::headerStatus;
        status.toolTip = agentsText;
        status.active = inputs.captureActive;
        menu.push_back(std::move(status));
    }
    menu.push_back(StatusMenuItem::separator());

    const bool screenshots = inputs.hasScreenshotWorkspace;
    if (inputs.dockedPreviewCount >= 1) {
        menu.push_back(unavailableUnless(
            item(localizedFormat("Show Recent Screenshots (%lld)", { inputs.dockedPreviewCount }),
                "photo.stack", StatusMenuAction::showRecentScreenshots, screenshots),
            inputs.keepsPreviews));
        menu.push_back(StatusMenuItem::separator());
    }
    for (const ShortcutRow& row : mainShortcutRows) {
        menu.push_back(shortcutItem(settings, inputs, row.action, row.symbol));
    }
    StatusMenuItem tools = item(localized("Screenshot Tools"), "photo.stack", StatusMenuAction::none);
    for (const ShortcutRow& row : toolShortcutRows) {
        tools.submenu.push_back(shortcutItem(settings, inputs, row.action, row.symbol));
    }
    tools.submenu.push_back(StatusMenuItem::separator());
    tools.submenu.push_back(unavailableUnless(item(localized("Open Image or Project…"), "photo.badge.plus",
                                                  StatusMenuAction::openImage, screenshots),
        inputs.opensFiles));
    tools.submenu.push_back(unavailableUnless(item(localized("Restore Screenshot Preview"), "rectangle.stack",
                                                  StatusMenuAction::restoreScreenshot, screenshots),
        inputs.keepsPreviews));
    tools.submenu.push_back(StatusMenuItem::separator());
    tools.submenu.push_back(unavailableUnless(item(localized("Show / Hide Pinned Images"), "pin",
                                                  StatusMenuAction::togglePinnedImages, screenshots),
        inputs.pinsImages));
    tools.submenu.push_back(unavailableUnless(item(localized("Unlock Pinned Images"), "lock.open",
                                                  StatusMenuAction::unlockPinnedImages, screenshots),
        inputs.pinsImages));
    tools.submenu.push_back(unavailableUnless(
        item(localized("Close Pinned Images"), "xmark", StatusMenuAction::closePinnedImages, screenshots),
        inputs.pinsImages));
    menu.push_back(std::move(tools));
    menu.push_back(StatusMenuItem::separator());

    StatusMenuItem quickPanel
        = item(localized("Open Quick Panel"), "rectangle.on.rectangle", StatusMenuAction::openQuickPanel);
    withKeyEquivalent(quickPanel, settings, ShortcutAction::openQuickPanel);
    menu.push_back(std::move(quickPanel));
    menu.push_back(item(localized("Manage History..."), "square.stack.3d.up", StatusMenuAction::openLibrary));
    menu.push_back(recentCopies(inputs.recentEntries));
    menu.push_back(StatusMenuItem::separator());

    if (inputs.captureActive) {
        StatusMenuItem pause = item(localized("Pause Recording"), "pause.circle", StatusMenuAction::none);
        pause.submenu.push_back(
            item(localized("Pause for 30 Minutes"), "clock", StatusMenuAction::pauseForThirtyMinutes));
        pause.submenu.push_back(
            item(localized("Pause Until Tomorrow"), "sunrise", StatusMenuAction::pauseUntilTomorrow));
        menu.push_back(std::move(pause));
    } else {
        menu.push_back(item(localized("Resume Recording"), "play.circle", StatusMenuAction::resumeCapture));
    }
    menu.push_back(item(agentsText, inputs.connectedAgents != 0 ? "link.circle.fill" : "link",
        StatusMenuAction::none, false));
    menu.push_back(StatusMenuItem::separator());
    StatusMenuItem updates = item(localized("Check for Updates"), "arrow.triangle.2.circlepath",
        StatusMenuAction::checkForUpdates, inputs.canCheckForUpdates);
    if (!inputs.canCheckForUpdates) {
        updates.toolTip = inputs.updatesUnavailableReason;
    }
    menu.push_back(std::move(updates));
    StatusMenuItem settingsRow = item(localized("Settings..."), "gearshape", StatusMenuAction::openSettings);
    withKeyEquivalent(settingsRow, MenuKeyEquivalent { U',', 256 }, ",");
    menu.push_back(std::move(settingsRow));
    StatusMenuItem quit = item(localized("Quit Quillarbor"), "power", StatusMenuAction::quit);
    withKeyEquivalent(quit, MenuKeyEquivalent { U'q', 256 }, "Q");
    menu.push_back(std::move(quit));
    return menu;
}

std::string stripTitleEllipsis(std::string_view title)
{
    if (title.ends_with("…")) {
        title.remove_suffix(std::string_view("…").size());
    } else if (title.ends_with("...")) {
        title.remove_suffix(3);
    }
    return std::string(title);
}

} // namespace quillarbor
