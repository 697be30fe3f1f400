#pragma once

#include "app/model/CaptureStorageFailure.h"
#include "app/model/ShortcutAction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

struct ClipboardEntry;

// What a status-menu row does when chosen. The controller carries them out.
enum class StatusMenuAction {
    none,
    screenshot,
    openImage,
    restoreScreenshot,
    showRecentScreenshots,
    togglePinnedImages,
    unlockPinnedImages,
    closePinnedImages,
    openQuickPanel,
    openLibrary,
    copyRecent,
    pauseForThirtyMinutes,
    pauseUntilTomorrow,
    resumeCapture,
    checkForUpdates,
    openSettings,
    quit,
};

// A menu key as stored: the key character as menus show it (function keys as the private-use
// characters U+F704 + n for Fn) and the stored modifier mask (control 4096, option 2048,
// shift 512, command 256).
struct MenuKeyEquivalent {
    char32_t key = 0;
    std::uint32_t modifiers = 0;
    bool operator==(const MenuKeyEquivalent&) const = default;
};

// One row of the status menu, built fresh at every opening.
struct StatusMenuItem {
    enum class Kind { item, separator, headerTitle, headerStatus, headerDetail };
    Kind kind = Kind::item;
    std::string title;
    // Symbol name for the icon table; empty for none.
    std::string symbol;
    StatusMenuAction action = StatusMenuAction::none;
    // The shortcut action's raw value, or an entry's UUID text.
    std::string representedObject;
    bool enabled = true;
    std::string toolTip;
    std::optional<MenuKeyEquivalent> keyEquivalent;
    // The key equivalent as the menu shows it, in the notation of every shortcut the
    // application shows ("Super+Alt+S"); empty without one.
    std::string shortcutText;
    std::vector<StatusMenuItem> submenu;
    // The header's status line: whether its dot is green.
    bool active = false;
    // The header's status line: a warning in place of the dot.
    bool warning = false;

    static StatusMenuItem separator()
    {
        StatusMenuItem row;
        row.kind = Kind::separator;
        return row;
    }
};

// Everything the menu shows, gathered by the controller at the moment it opens.
struct StatusMenuInputs {
    bool captureActive = true;
    std::int64_t dockedPreviewCount = 0;
    std::int64_t connectedAgents = 0;
    std::string versionText;
    // Why copies are not being recorded; none while they are.
    std::optional<CaptureStorageFailure> storageFailure;
    // Screenshot rows are disabled while no screenshot workspace exists, and each one whose
    // command the workspace cannot carry out, with the reason on the row.
    bool hasScreenshotWorkspace = false;
    std::vector<ShortcutAction> unavailableScreenshotActions;
    bool opensFiles = true;
    bool keepsPreviews = true;
    bool pinsImages = true;
    // Whether the updater can start a check now; no updater: false.
    bool canCheckForUpdates = false;
    // Why it cannot, said on the disabled "Check for Updates"; empty when there is nothing to say.
    std::string updatesUnavailableReason;
    // Newest first, trashed ones included; at most the first few untrashed are shown.
    std::vector<const ClipboardEntry*> recentEntries;
};

inline constexpr std::size_t recentCopiesShown = 5;
inline constexpr std::size_t recentTitleLength = 36;

// Collapses every run of white space to one blank and cuts after 36 characters (counted as
// Unicode scalars) with "…".
std::string recentCopyTitle(std::string_view title);
// The key a menu shows for a stored shortcut: none for names such as "Return".
std::optional<MenuKeyEquivalent> menuKeyEquivalent(const base::Settings& settings, ShortcutAction action);
// The untrashed entries among the newest, at most five, newest first. Walks only as far as
// needed, so it costs the same at any history size.
template<typename Range> std::vector<const ClipboardEntry*> recentUntrashedEntries(const Range& entries);

// The whole menu, header first.
std::vector<StatusMenuItem> buildStatusMenu(const StatusMenuInputs& inputs, const base::Settings& settings);

// Removes one trailing "…" or "..." from a title.
std::string stripTitleEllipsis(std::string_view title);

} // namespace quillarbor

#include "app/entry/ClipboardEntry.h"

template<typename Range>
std::vector<const quillarbor::ClipboardEntry*> quillarbor::recentUntrashedEntries(const Range& entries)
{
    std::vector<const ClipboardEntry*> taken;
    for (const ClipboardEntry& entry : entries) {
        if (!entry.isInTrash()) {
            taken.push_back(&entry);
            if (taken.size() == recentCopiesShown) {
                break;
            }
        }
    }
    return taken;
}
