#pragma once

#include "app/ui/SettingsComponents.h"

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;

namespace quillarbor {

class AppModel;
class HistorySettingsView;
class SettingsBinding;
struct SettingsPageServices;

// The storage half of History & Storage: how much the history takes, split the way the
// storage limit counts it, the limit itself, and the library and workspace folders. Usage is
// recomputed at most once per event-loop turn while the page is shown.
class StorageSettingsView final : public SettingsPage {
    Q_OBJECT
public:
    StorageSettingsView(AppModel& model, SettingsBinding& binding, SettingsPageServices& services,
        HistorySettingsView* history, QWidget* parent = nullptr);
    ~StorageSettingsView() override;

    QComboBox* limitPicker() const { return limit_; }
    QLabel* value(int row) const { return values_[static_cast<std::size_t>(row)]; }
    QProgressBar* usageBar() const { return bar_; }
    // "12.5 MiB of 1 GiB" beside the bar.
    QLabel* usageFigure() const { return usageFigure_; }
    QWidget* usageRow() const { return usageRow_; }
    QLabel* workspacePath() const { return workspace_; }
    void refresh();

private:
    void scheduleRefresh();

    AppModel& model_;
    SettingsBinding& binding_;
    std::array<QLabel*, 5> values_ {};
    QWidget* usageRow_;
    QProgressBar* bar_;
    QLabel* usageFigure_;
    QComboBox* limit_;
    QLabel* library_;
    QLabel* workspace_;
    std::uint64_t observer_ = 0;
    bool refreshPending_ = false;
};

} // namespace quillarbor
