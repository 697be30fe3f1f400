#pragma once

#include "app/ui/SettingsComponents.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QComboBox;

namespace quillarbor {

class AppModel;
class SettingsBinding;

// How long the history keeps what it records, how the library looks, and the two bulk
// operations (clear non-favourites, empty Recently Deleted) after a confirmation. Every limit
// change applies the limits once, at the end of the event-loop turn in which it was made.
class HistorySettingsView final : public SettingsPage {
    Q_OBJECT
public:
    static constexpr std::string_view showSourceApplicationKey = "showSourceApplication";
    static constexpr std::string_view compactRowsKey = "compactRows";

    HistorySettingsView(AppModel& model, SettingsBinding& binding, QWidget* parent = nullptr);
    ~HistorySettingsView() override;

    QComboBox* retentionPicker() const { return retention_; }
    QComboBox* trashPicker() const { return trash_; }
    QSpinBox* maximumStepper() const { return maximum_; }
    QLabel* itemCount() const { return count_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* emptyButton() const { return empty_; }
    // How many times the limits were applied since the page was made.
    int retentionRuns() const { return retentionRuns_; }
    // Applies the limits at the end of this turn, once however many changes came.
    void scheduleRetention();
    void clearNonFavorites();
    void emptyTrash();

private:
    void refreshCount();

    AppModel& model_;
    SettingsBinding& binding_;
    QComboBox* retention_;
    QComboBox* trash_;
    QSpinBox* maximum_;
    QLabel* count_;
    QPushButton* clear_;
    QPushButton* empty_;
    std::uint64_t observer_ = 0;
    bool retentionPending_ = false;
    bool countPending_ = false;
    int retentionRuns_ = 0;
};

} // namespace quillarbor
