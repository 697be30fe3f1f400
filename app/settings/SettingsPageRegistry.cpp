#include "app/settings/SettingsPageRegistry.h"

namespace quillarbor {

void SettingsPageRegistry::add(SettingsDestination destination, Factory factory)
{
    factories_[destination] = std::move(factory);
}

bool SettingsPageRegistry::contains(SettingsDestination destination) const
{
    return factories_.contains(destination);
}

QWidget* SettingsPageRegistry::make(SettingsDestination destination) const
{
    const auto found = factories_.find(destination);
    return found == factories_.end() ? nullptr : found->second();
}

std::vector<SettingsDestination> SettingsPageRegistry::destinations() const
{
    std::vector<SettingsDestination> listed;
    for (SettingsDestination destination : allSettingsDestinations) {
        if (contains(destination)) {
            listed.push_back(destination);
        }
    }
    return listed;
}

} // namespace quillarbor
