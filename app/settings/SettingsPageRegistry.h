#pragma once

#include "app/settings/SettingsDestination.h"

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace quillarbor {

// The one list of settings pages: each destination with the factory that builds its page
// afresh. Pages of other areas (agent connections, text recognition, image hosting) are
// added by whoever builds them; a destination without a page is left out of the sidebar.
class SettingsPageRegistry {
public:
    using Factory = std::function<QWidget*()>;

    void add(SettingsDestination destination, Factory factory);
    bool contains(SettingsDestination destination) const;
    // A new page; nullptr for a destination without one.
    QWidget* make(SettingsDestination destination) const;
    // The destinations with a page, in sidebar order.
    std::vector<SettingsDestination> destinations() const;

private:
    std::map<SettingsDestination, Factory> factories_;
};

} // namespace quillarbor
