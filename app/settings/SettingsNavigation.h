#pragma once

#include "app/settings/SettingsDestination.h"

#include <QObject>

#include <optional>
#include <string>

namespace quillarbor {

// The page selected in the settings sidebar and the sidebar's search text, shared by the
// whole application so that any code can open the settings at a page; both outlive the
// settings window. Setters notify only when the value changes. Main thread.
class SettingsNavigation final : public QObject {
    Q_OBJECT
public:
    // Created on first use with General selected and an empty search.
    static SettingsNavigation& shared();

    // None: the user cleared the sidebar's selection; the window then shows General.
    std::optional<SettingsDestination> destination() const { return destination_; }
    void setDestination(std::optional<SettingsDestination> destination);
    // The page the detail column shows: the destination, or General.
    SettingsDestination shownDestination() const
    {
        return destination_.value_or(SettingsDestination::general);
    }
    const std::string& search() const { return search_; }
    void setSearch(std::string search);

Q_SIGNALS:
    void destinationChanged();
    void searchChanged();

private:
    SettingsNavigation() = default;

    std::optional<SettingsDestination> destination_ = SettingsDestination::general;
    std::string search_;
};

// Opens the settings window at a page: empties the search, selects the page, then presents
// the window through the shell's presentation.
void openSettings(SettingsDestination destination);

// The page the selection should move to when the search changes: the first matching page
// among `available` (sidebar order) when the page shown does not match; nothing when the
// shown page still matches or nothing matches.
std::optional<SettingsDestination> selectionForSearch(std::optional<SettingsDestination> current,
    std::string_view search, const std::vector<SettingsDestination>& available);

} // namespace quillarbor
