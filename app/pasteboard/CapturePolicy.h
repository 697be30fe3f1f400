#pragma once

#include "app/entry/ClipboardEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class Pasteboard;
}

namespace quillarbor {

struct PasteboardPayload;

// The settings of the capture side, with their defaults. A stored value of the wrong kind
// reads as absent, so the default applies.
namespace captureSettings {
inline constexpr std::string_view captureEnabled = "captureEnabled"; // true
inline constexpr std::string_view capturePausedUntil
    = "capturePausedUntil"; // seconds since 1970; absent: no pause
inline constexpr std::string_view excludedBundleIdentifiers = "excludedBundleIdentifiers"; // empty list
inline constexpr std::string_view excludePasswordManagers = "excludePasswordManagers"; // true
inline constexpr std::string_view pauseWhenLocked = "pauseWhenLocked"; // true
inline constexpr std::string_view automaticPaste = "automaticPaste"; // true
inline constexpr std::string_view scrollCaptureAutomatic = "scrollCaptureAutomatic"; // true

bool readPauseWhenLocked(const base::Settings& settings);
bool readAutomaticPaste(const base::Settings& settings);
bool readScrollCaptureAutomatic(const base::Settings& settings);
} // namespace captureSettings

// Whether a pasteboard change may be recorded. Every answer is read afresh from the settings,
// so a change on the settings pages or in the tray menu counts from the next poll.
class CapturePolicy {
public:
    explicit CapturePolicy(const base::Settings& settings) : settings_(settings) { }

    // The password managers refused unless "excludePasswordManagers" is false. Compared as
    // whole, case-sensitive texts.
    static const std::vector<std::string>& passwordManagerBundleIdentifiers();

    // An absent identifier is allowed.
    bool allowsSource(const std::optional<std::string>& bundleIdentifier) const;

    // Refuses content a password manager marked secret ("x-kde-passwordManagerHint" with the
    // value "secret"), unless "excludePasswordManagers" is false. Reads only that flavour, so
    // the secret itself is never read.
    bool allowsContent(const platform::Pasteboard& pasteboard) const;
    bool allowsContent(const PasteboardPayload& payload) const;

    // Enabled and not paused until a time after `now`.
    bool isCaptureActive(Date now) const;

private:
    bool excludesPasswordManagers() const;

    const base::Settings& settings_;
};

} // namespace quillarbor
