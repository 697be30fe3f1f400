#pragma once

#include "app/model/WindowSettings.h"
#include "app/ui/SettingsComponents.h"

#include <functional>
#include <string_view>

class QLabel;
class QPushButton;
class QSpinBox;
class QComboBox;
class QMessageBox;

namespace quillarbor {

class AppModel;
class SettingsBinding;

// How long the history keeps what it records, how the library looks, and the two bulk
// operations (clear non-favourites, empty Recently Deleted) after a confirmation, asked as a
// sheet of the settings window while the event loop runs on. Every limit change applies the
// limits once, at the end of the event-loop turn in which it was made.
class HistorySettingsView final : public SettingsPage {
    Q_OBJECT
public:
    static constexpr std::string_view showSourceApplicationKey = librarySettings::showSourceApplication;
    static constexpr std::string_view compactRowsKey = librarySettings::compactRows;

    HistorySettingsView(AppModel& model, SettingsBinding& binding, QWidget* parent = nullptr);
    ~HistorySettingsView() override;

    QComboBox* retentionPicker() const { return retention_; }
    QComboBox* trashPicker() const { return trash_; }
    QSpinBox* maximumStepper() const { return maximum_; }
    QLabel* itemCount() const { return count_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* emptyButton() const { return empty_; }
    // The question a bulk operation waits on; none while none is asked.
    QMessageBox* confirmation() const { return confirmation_; }
    // How many times the limits were applied since the page was made.
    int retentionRuns() const { return retentionRuns_; }
    // Applies the limits at the end of this turn, once however many changes came.
    void scheduleRetention();
    void clearNonFavorites();
    void emptyTrash();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refreshCount();
    void confirm(std::string_view question, std::string_view action, std::function<void()> confirmed);

    AppModel& model_;
    SettingsBinding& binding_;
    QComboBox* retention_;
    QComboBox* trash_;
    QSpinBox* maximum_;
    QLabel* count_;
    QPushButton* clear_;
    QPushButton* empty_;
    QMessageBox* confirmation_ = nullptr;
    std::uint64_t observer_ = 0;
    bool retentionPending_ = false;
    bool countPending_ = false;
    int retentionRuns_ = 0;
};

} // namespace quillarbor
