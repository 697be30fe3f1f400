#pragma once

#include "app/ui/SettingsComponents.h"

class QComboBox;
class QLineEdit;

namespace quillarbor {

class SettingsBinding;
struct SettingsPageServices;

// The screenshot preferences: permissions, capture options, area constraints, what follows
// each capture and the editor's window policy. Every control is bound to one
// "screenshot." key with the default its reader applies.
class ScreenshotSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    explicit ScreenshotSettingsView(SettingsPageServices& services, QWidget* parent = nullptr);

    // -1 stands for "Custom…".
    static int autoHideSelection(bool customChosen, std::int64_t storedSeconds);
    QComboBox* autoHidePicker() const { return autoHide_; }
    QLineEdit* secondsField() const { return seconds_; }
    QLineEdit* widthField() const { return width_; }
    QLineEdit* heightField() const { return height_; }
    QWidget* previewOptions() const { return previewOptions_; }
    SettingsToggleRow* windowOutline() const { return outline_; }
    // The choice of "Auto-hide Previews": a preset stores its seconds, "Custom…" (-1) the
    // custom duration clamped to 15...3600.
    void chooseAutoHide(int seconds);
    // The seconds field: clamped to 15...3600, stored as the custom duration, then in force.
    void enterCustomSeconds(std::int64_t seconds);
    void restoreDefaultActions();

private:
    void refresh();

    SettingsBinding* binding_;
    bool customAutoHide_ = false;
    SettingsToggleRow* outline_;
    QComboBox* autoHide_;
    QWidget* secondsRow_;
    QLineEdit* seconds_;
    QLineEdit* width_;
    QLineEdit* height_;
    QWidget* previewOptions_;
};

} // namespace quillarbor
