#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

class SettingsToggleRow;

// The one way a settings page talks to the stored settings: controls are shown from a key
// read with its reader's default, a user's change is written at once, and a change made
// elsewhere (another page, the tray, another process) is shown again on the main thread, once
// per event-loop turn however many writes came. Setting up a control writes nothing.
class SettingsBinding final : public QObject {
    Q_OBJECT
public:
    explicit SettingsBinding(base::Settings& settings, QObject* parent = nullptr);
    ~SettingsBinding() override;

    base::Settings& settings() const { return settings_; }

    // Runs `refresh` on the main thread after `key` changed, coalesced per turn.
    void follow(std::string_view key, std::function<void()> refresh);

    // A switch row bound to a Boolean key.
    SettingsToggleRow* toggleRow(std::string_view key, bool defaultValue, std::string titleKey,
        std::optional<std::string> detailKey, std::function<void(bool)> afterChange = {});
    // A switch row whose value is one bit of an integer key: flipping it sets or clears that bit
    // alone.
    SettingsToggleRow* bitToggleRow(std::string_view key, std::int64_t defaultValue, std::int64_t bit,
        std::string titleKey, std::optional<std::string> detailKey);

    // Pickers of fixed choices, each an English label key and the stored value. A stored value
    // that matches no choice selects nothing and stays stored.
    QComboBox* integerPicker(std::string_view key, std::int64_t defaultValue,
        std::vector<std::pair<std::string, std::int64_t>> choices, std::function<void()> afterChange = {});
    QComboBox* textPicker(std::string_view key, std::string defaultValue,
        std::vector<std::pair<std::string, std::string>> choices, std::function<void()> afterChange = {});
    QComboBox* realPicker(
        std::string_view key, double defaultValue, std::vector<std::pair<std::string, double>> choices);

private:
    void changed(const std::string& key);

    base::Settings& settings_;
    std::uint64_t observer_ = 0;
    std::multimap<std::string, std::function<void()>, std::less<>> refreshes_;
    std::vector<std::string> pending_;
};

} // namespace quillarbor
