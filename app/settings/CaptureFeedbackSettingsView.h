#pragma once

#include "app/screenshot/capture/CaptureFeedback.h"
#include "app/ui/SettingsComponents.h"

class QComboBox;
class QSlider;
class QLabel;
class QToolButton;

namespace quillarbor {

class SettingsBinding;
struct SettingsPageServices;

// The "Copy Feedback" section of the General page: the sound after a saved copy, which one,
// how loud (with a preview), and the tray icon's confirmation.
class CaptureFeedbackSettingsView final : public SettingsSection {
    Q_OBJECT
public:
    static constexpr std::string_view soundEnabledKey = captureFeedbackSettings::soundEnabled;
    static constexpr std::string_view soundKey = captureFeedbackSettings::sound;
    static constexpr std::string_view volumeKey = captureFeedbackSettings::volume;
    static constexpr std::string_view visualKey = captureFeedbackSettings::visualEnabled;
    static constexpr double defaultVolume = captureFeedbackSettings::defaultVolume;

    CaptureFeedbackSettingsView(
        SettingsBinding& binding, SettingsPageServices& services, QWidget* parent = nullptr);
    ~CaptureFeedbackSettingsView() override;

    SettingsToggleRow* soundRow() const { return soundEnabled_; }
    QComboBox* soundPicker() const { return picker_; }
    QSlider* volumeSlider() const { return slider_; }
    QToolButton* previewButton() const { return preview_; }
    void previewSound();

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    SettingsBinding& binding_;
    SettingsPageServices& services_;
    SettingsToggleRow* soundEnabled_;
    SettingsRow* soundRowControl_;
    SettingsRow* volumeRow_;
    QComboBox* picker_;
    QToolButton* preview_;
    QSlider* slider_;
    QLabel* percent_;
};

} // namespace quillarbor
