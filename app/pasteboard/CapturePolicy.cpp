#include "app/pasteboard/CapturePolicy.h"

#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "platform/Pasteboard.h"

#include <algorithm>

namespace quillarbor {

namespace {

bool isSecretHint(std::string_view value)
{
    return base::trimWhitespaceAndNewlines(value) == "secret";
}

} // namespace

bool captureSettings::readPauseWhenLocked(const base::Settings& settings)
{
    return settings.boolean(captureSettings::pauseWhenLocked, true);
}

bool captureSettings::readAutomaticPaste(const base::Settings& settings)
{
    return settings.boolean(captureSettings::automaticPaste, true);
}

bool captureSettings::readScrollCaptureAutomatic(const base::Settings& settings)
{
    return settings.boolean(captureSettings::scrollCaptureAutomatic, true);
}

const std::vector<std::string>& CapturePolicy::passwordManagerBundleIdentifiers()
{
    static const std::vector<std::string> identifiers {
        "com.1password.1password",
        "com.agilebits.onepassword7",
        "com.bitwarden.desktop",
        "com.lastpass.LastPass",
        // The same managers' Linux desktop-file ids (packages, Flatpak and Snap), and KeePassXC.
        "1password",
        "bitwarden",
        "bitwarden_bitwarden",
        "org.keepassxc.KeePassXC",
        "keepassxc",
        "keepassxc_keepassxc",
    };
    return identifiers;
}

bool CapturePolicy::excludesPasswordManagers() const
{
    return settings_.boolean(captureSettings::excludePasswordManagers, true);
}

bool CapturePolicy::allowsSource(const std::optional<std::string>& bundleIdentifier) const
{
    if (!bundleIdentifier) {
        return true;
    }
    std::vector<std::string> excluded = settings_.textList(captureSettings::excludedBundleIdentifiers, {});
    if (std::ranges::find(excluded, *bundleIdentifier) != excluded.end()) {
        return false;
    }
    if (!excludesPasswordManagers()) {
        return true;
    }
    const auto& managers = passwordManagerBundleIdentifiers();
    return std::ranges::find(managers, *bundleIdentifier) == managers.end();
}

bool CapturePolicy::allowsContent(const platform::Pasteboard& pasteboard) const
{
    if (!excludesPasswordManagers()) {
        return true;
    }
    std::size_t count = pasteboard.itemCount().value_or(0);
    for (std::size_t item = 0; item < count; ++item) {
        std::vector<std::string> types = pasteboard.itemTypes(item);
        if (std::ranges::find(types, pasteboardTypes::passwordManagerHint) == types.end()) {
            continue;
        }
        std::optional<std::string> hint = pasteboard.itemData(item, pasteboardTypes::passwordManagerHint);
        if (hint && isSecretHint(*hint)) {
            return false;
        }
    }
    return true;
}

bool CapturePolicy::allowsContent(const PasteboardPayload& payload) const
{
    if (!excludesPasswordManagers()) {
        return true;
    }
    for (const PasteboardPayload::Item& item : payload.items) {
        for (const PasteboardPayload::Representation& flavour : item.representations) {
            if (flavour.uti == pasteboardTypes::passwordManagerHint && isSecretHint(flavour.value)) {
                return false;
            }
        }
    }
    return true;
}

bool CapturePolicy::isCaptureActive(Date now) const
{
    if (!settings_.boolean(captureSettings::captureEnabled, true)) {
        return false;
    }
    double pausedUntil = settings_.real(captureSettings::capturePausedUntil, 0);
    if (pausedUntil <= 0) {
        return true;
    }
    double nowSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return pausedUntil <= nowSeconds;
}

} // namespace quillarbor
