#pragma once

#include "app/settings/DesktopApplications.h"
#include "app/ui/SettingsComponents.h"

#include <optional>
#include <string>
#include <vector>

class QDialog;
class QPushButton;

namespace quillarbor {

class SettingsBinding;
struct SettingsPageServices;

// Privacy & Security: the desktop's permissions, the two capture protections and the
// applications whose copies are never recorded, stored as desktop-file ids under
// "excludedBundleIdentifiers".
class PrivacySettingsView final : public SettingsPage {
    Q_OBJECT
public:
    PrivacySettingsView(
        SettingsPageServices& services, bool screenSaverServiceAvailable, QWidget* parent = nullptr);

    const std::vector<DesktopApplication>& excludedApplications() const { return excluded_; }
    const std::optional<std::string>& selectionError() const { return selectionError_; }
    // Opens the chooser of installed applications; its "Exclude" adds the chosen one.
    void addApplication();
    // The chooser's result: refused for an entry without id and for Quillarbor itself,
    // unchanged for one already listed, otherwise listed in name order and stored.
    void add(const DesktopApplication& chosen);
    void remove(const std::string& identifier);
    QDialog* chooser() const;
    QWidget* excludedSection() const { return excludedSection_; }

private:
    void save();
    void rebuildList();

    SettingsPageServices& services_;
    SettingsBinding* binding_;
    std::vector<DesktopApplication> excluded_;
    std::optional<std::string> selectionError_;
    QWidget* excludedSlot_;
    QWidget* excludedSection_ = nullptr;
    QWidget* errorSlot_;
    QWidget* chooser_ = nullptr;
};

} // namespace quillarbor
