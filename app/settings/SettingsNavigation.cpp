#include "app/settings/SettingsNavigation.h"

#include "app/ui/SettingsWindowPresentation.h"

#include <algorithm>

namespace quillarbor {

SettingsNavigation& SettingsNavigation::shared()
{
    static SettingsNavigation* navigation = new SettingsNavigation;
    return *navigation;
}

void SettingsNavigation::setDestination(std::optional<SettingsDestination> destination)
{
    if (destination_ == destination) {
        return;
    }
    destination_ = destination;
    Q_EMIT destinationChanged();
}

void SettingsNavigation::setSearch(std::string search)
{
    if (search_ == search) {
        return;
    }
    search_ = std::move(search);
    Q_EMIT searchChanged();
}

void openSettings(SettingsDestination destination)
{
    SettingsNavigation& navigation = SettingsNavigation::shared();
    navigation.setSearch({});
    navigation.setDestination(destination);
    SettingsWindowPresentation::instance().present();
}

std::optional<SettingsDestination> selectionForSearch(std::optional<SettingsDestination> current,
    std::string_view search, const std::vector<SettingsDestination>& available)
{
    std::vector<SettingsDestination> found;
    std::copy_if(available.begin(), available.end(), std::back_inserter(found),
        [search](SettingsDestination destination) { return matches(destination, search); });
    if (found.empty()) {
        return std::nullopt;
    }
    const SettingsDestination shown = current.value_or(SettingsDestination::general);
    if (std::find(found.begin(), found.end(), shown) != found.end()) {
        return std::nullopt;
    }
    return found.front();
}

} // namespace quillarbor

#include "moc_SettingsNavigation.cpp"
