#pragma once

#include "app/model/HotKeyConfiguration.h"
#include "platform/HotKeyIdentifiers.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QAbstractButton;
class QLabel;

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class HotKeys;
}

namespace quillarbor {

class ShortcutKeycapsView;

// What the recorder needs of the application.
struct HotKeyRecorderServices {
    base::Settings& settings;
    // The availability test of global combinations; none accepts every combination.
    platform::HotKeys* hotKeys = nullptr;
    // The application's own grabs are suspended while a recorder records.
    std::function<void(bool suspended)> suspendGlobalHotKeys = {};
    // The unshifted key symbol (level 0, first group as fallback) of an X key code; none
    // takes the symbol the event carries, with letters lowered.
    std::function<std::optional<std::uint32_t>(std::uint32_t keycode)> unshiftedKeySymbol = {};
    // Whether the application can carry out the action; none: every action. A recorder of one it
    // cannot is greyed and says so, since its shortcut would do nothing.
    std::function<bool(ShortcutAction)> isAvailable = {};
};

// Shows and changes the shortcut of one action. A click starts recording: the keyboard is
// grabbed and the application's own global shortcuts are let go, so every combination reaches
// the recorder; the next key press is checked and saved, or refused with a message. Recording
// ends on Escape, a saved key, or when the recorder hides, loses the focus or goes away.
class HotKeyRecorderView final : public QWidget {
    Q_OBJECT
public:
    // The identifier under which the availability test grabs a combination for a moment.
    static constexpr std::uint32_t testHotKeyIdentifier
        = platform::hotKeyIdentifiers::shortcutAvailabilityTest;

    HotKeyRecorderView(ShortcutAction action, HotKeyRecorderServices services, QWidget* parent = nullptr);
    ~HotKeyRecorderView() override;

    ShortcutAction action() const { return action_; }
    const HotKeyConfiguration& configuration() const { return configuration_; }
    bool isRecording() const { return recording_; }
    const std::optional<std::string>& validationMessage() const { return message_; }
    QAbstractButton* button() const { return button_; }
    QString detailText() const;

    void beginRecording();
    void endRecording();
    // One key press while recording, as stored key code, modifiers and typed characters.
    void handleKeyPress(const RecordedKeyPress& press);
    void restoreDefault();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The refusal message for a candidate, or none when it may be saved.
    std::optional<std::string> refusal(const HotKeyConfiguration& candidate, bool checkAvailability) const;
    void save(const HotKeyConfiguration& configuration);
    void updateView();

    ShortcutAction action_;
    HotKeyRecorderServices services_;
    HotKeyConfiguration configuration_;
    bool recording_ = false;
    std::optional<std::string> message_;
    QLabel* title_;
    QLabel* detail_;
    QAbstractButton* button_;
    ShortcutKeycapsView* keycaps_;
    QLabel* prompt_;
    QLabel* messageLabel_;
};

// The description under each action's title.
std::string_view actionDescriptionKey(ShortcutAction action);

} // namespace quillarbor
