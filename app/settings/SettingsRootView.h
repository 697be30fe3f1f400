#pragma once

#include "app/settings/SettingsDestination.h"

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

class SettingsBinding;
class SettingsPageRegistry;

// The settings window's content: a sidebar with the search field and the pages that match
// it, and the selected page in a scrolling detail column. Selection and search are those of
// SettingsNavigation::shared(); the window title is the page title. A change of the interface
// language rebuilds sidebar and page; the appearance is applied on show and on change.
class SettingsRootView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize minimumContentSize { 780, 540 };
    static constexpr int sidebarMinimumWidth = 210;
    static constexpr int sidebarIdealWidth = 224;
    static constexpr int sidebarMaximumWidth = 244;

    SettingsRootView(
        const SettingsPageRegistry& registry, base::Settings& settings, QWidget* parent = nullptr);
    ~SettingsRootView() override;

    // Moves the selection to the first page found when the page shown is not among them.
    void updateSelection(const std::string& search);

    QLineEdit* searchField() const { return search_; }
    QListWidget* sidebar() const { return sidebar_; }
    QLabel* noResults() const { return noResults_; }
    QWidget* page() const { return page_; }
    QSize minimumSizeHint() const override
    {
        return QWidget::minimumSizeHint().expandedTo(minimumContentSize);
    }
    SettingsDestination shownDestination() const { return shown_; }
    // The destinations the sidebar lists now, in order.
    std::vector<SettingsDestination> listedDestinations() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the selection to General when it names a page without one; true when it moved.
    bool leaveMissingPage();
    void rebuildSidebar();
    void showPage();
    void updateTitle();
    void retranslate();

    const SettingsPageRegistry& registry_;
    base::Settings& settings_;
    SettingsBinding* binding_;
    QLineEdit* search_;
    QListWidget* sidebar_;
    QLabel* noResults_;
    QScrollArea* detail_;
    QWidget* page_ = nullptr;
    SettingsDestination shown_ = SettingsDestination::general;
    bool rebuilding_ = false;
};

} // namespace quillarbor
