#include "app/model/ShortcutAction.h"

#include "app/localization/Localization.h"
#include "app/model/HotKeyConfiguration.h"
#include "platform/KeyCodeTable.h"

namespace quillarbor {

namespace {

using namespace platform::storedModifiers;

constexpr std::uint32_t controlOption = control | option;
constexpr std::uint32_t controlOptionShift = control | option | shift;

struct ActionRow {
    ShortcutAction action;
    std::string_view raw;
    std::string_view title;
    bool global;
    bool modifier;
    std::uint32_t keyCode;
    std::uint32_t modifiers;
    std::string_view displayKey;
};

// The one registry of shortcut actions: adding one touches this table only.
constexpr std::array<ActionRow, shortcutActionCount> rows { {
    { ShortcutAction::openQuickPanel, "openQuickPanel", localizable("Open Quick Panel"), true, true, 9,
        controlOption, "V" },
    { ShortcutAction::captureScreenshot, "captureScreenshot", localizable("Capture Area…"), true, true, 1,
        controlOption, "S" },
    { ShortcutAction::capturePreviousArea, "capturePreviousArea", localizable("Capture Previous Area"), true,
        true, 1, controlOptionShift, "S" },
    { ShortcutAction::editRecentImage, "editRecentImage", localizable("Edit Recent Image…"), true, true, 14,
        controlOption, "E" },
    { ShortcutAction::recognizeScreenText, "recognizeScreenText", localizable("Recognize Screen Text"), true,
        true, 17, controlOption, "T" },
    { ShortcutAction::translateScreenText, "translateScreenText",
        localizable("Recognize and Translate Screen Text"), true, true, 16, controlOption, "Y" },
    { ShortcutAction::captureActiveWindow, "captureActiveWindow", localizable("Capture Active Window"), true,
        true, 13, controlOptionShift, "W" },
    { ShortcutAction::captureWindow, "captureWindow", localizable("Capture Window…"), true, true, 13,
        controlOption, "W" },
    { ShortcutAction::captureScreen, "captureScreen", localizable("Capture Screen…"), true, true, 2,
        controlOption, "D" },
    { ShortcutAction::captureAllDisplays, "captureAllDisplays", localizable("Capture All Displays"), true,
        true, 2, controlOptionShift, "D" },
    { ShortcutAction::captureScrollVertical, "captureScrollVertical", localizable("Scroll Vertically"), true,
        true, 15, controlOption, "R" },
    { ShortcutAction::captureScrollHorizontal, "captureScrollHorizontal", localizable("Scroll Horizontally"),
        true, true, 15, controlOptionShift, "R" },
    { ShortcutAction::paste, "paste", localizable("Paste Selection"), false, false, 36, 0, "Return" },
    { ShortcutAction::copyOnly, "copyOnly", localizable("Copy Without Pasting"), false, true, 8, command,
        "C" },
    { ShortcutAction::pastePlainText, "pastePlainText", localizable("Paste as Plain Text"), false, false, 36,
        shift, "Return" },
    { ShortcutAction::preview, "preview", localizable("Preview"), false, false, 49, 0, "Space" },
    { ShortcutAction::togglePin, "togglePin", localizable("Toggle Favorite"), false, true, 35, command, "P" },
    { ShortcutAction::deleteSelection, "delete", localizable("Delete Selection"), false, false, 51, 0,
        "Delete" },
    { ShortcutAction::revealInFinder, "revealInFinder", localizable("Show in File Manager"), false, true, 3,
        command | option, "F" },
    { ShortcutAction::moreActions, "moreActions", localizable("Card Context Menu"), false, true, 36,
        command | option, "Return" },
} };

const ActionRow& row(ShortcutAction action)
{
    return rows[static_cast<std::size_t>(action)];
}

template<std::size_t... I> constexpr bool rowsInEnumOrder(std::index_sequence<I...>)
{
    return ((static_cast<std::size_t>(rows[I].action) == I) && ...);
}
static_assert(rowsInEnumOrder(std::make_index_sequence<shortcutActionCount>()));

} // namespace

const std::array<ShortcutAction, shortcutActionCount>& allShortcutActions()
{
    static const std::array<ShortcutAction, shortcutActionCount> actions = [] {
        std::array<ShortcutAction, shortcutActionCount> list {};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            list[i] = rows[i].action;
        }
        return list;
    }();
    return actions;
}

const std::array<ShortcutAction, 11>& screenshotActions()
{
    static constexpr std::array<ShortcutAction, 11> actions {
        ShortcutAction::captureScreenshot,
        ShortcutAction::capturePreviousArea,
        ShortcutAction::editRecentImage,
        ShortcutAction::captureWindow,
        ShortcutAction::captureScreen,
        ShortcutAction::captureAllDisplays,
        ShortcutAction::captureScrollVertical,
        ShortcutAction::captureScrollHorizontal,
        ShortcutAction::captureActiveWindow,
        ShortcutAction::recognizeScreenText,
        ShortcutAction::translateScreenText,
    };
    return actions;
}

std::string_view rawValue(ShortcutAction action)
{
    return row(action).raw;
}

std::optional<ShortcutAction> shortcutActionFromRaw(std::string_view raw)
{
    for (const ActionRow& candidate : rows) {
        if (candidate.raw == raw) {
            return candidate.action;
        }
    }
    return std::nullopt;
}

std::string title(ShortcutAction action)
{
    return localized(row(action).title);
}

bool isGlobal(ShortcutAction action)
{
    return row(action).global;
}

bool requiresModifier(ShortcutAction action)
{
    return row(action).modifier;
}

HotKeyConfiguration defaultConfiguration(ShortcutAction action)
{
    const ActionRow& found = row(action);
    return { found.keyCode, found.modifiers, std::string(found.displayKey) };
}

} // namespace quillarbor
