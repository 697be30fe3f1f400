#pragma once

#ifndef Q_MOC_RUN
#include "base/Scheduler.h"
#include "base/Settings.h"

#include <optional>
#include <string>
#endif

#include <QMainWindow>

class QToolBar;

class QAction;
class QLabel;
class QSplitter;

namespace quillarbor {

class AppModel;
class EntryImageCache;
class EntryInspectorView;
class HistoryListView;
class LibrarySidebarView;
class SourceApplicationIconCache;
class StorageFailureBanner;

// The library window, "Manage History": categories, the history list and the inspector in
// one splitter, the inspector shown and hidden by "Show Details", the model's short messages
// in a banner at the bottom for two seconds, and above the panes, while copies cannot be
// stored, a banner that says so and why. Escape or Ctrl+W closes it when no control
// takes the key (the search field's Escape first empties the field).
class ContentView final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 920;
    static constexpr int minimumHeight = 560;
    static constexpr std::chrono::milliseconds bannerDuration { 2000 };

    ContentView(AppModel& model, EntryImageCache& images, SourceApplicationIconCache& icons,
        QWidget* parent = nullptr);
    ~ContentView() override;

    LibrarySidebarView& sidebar() { return *sidebar_; }
    HistoryListView& list() { return *list_; }
    EntryInspectorView& inspector() { return *inspector_; }
    QAction& showDetailsAction() { return *showDetails_; }
    // Sets every fixed text again in the in-app language of the moment.
    void retranslate();
    QSplitter& splitter() { return *splitter_; }
    // The banner's text, empty while none shows.
    QString bannerText() const;
    // The banner that says copies are not being recorded, shown while they are not.
    StorageFailureBanner& storageBanner() { return *storageBanner_; }

    // Selects the first listed entry when nothing is selected (each time the window shows).
    void selectFirstEntryIfNeeded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTransientMessage();
    void placeBanner();

    AppModel& model_;
    EntryImageCache& images_;
    SourceApplicationIconCache& icons_;
    LibrarySidebarView* sidebar_;
    HistoryListView* list_;
    EntryInspectorView* inspector_;
    QSplitter* splitter_;
    QAction* showDetails_;
    QLabel* banner_;
    StorageFailureBanner* storageBanner_ = nullptr;
    std::optional<std::string> bannerMessage_;
    base::Scheduler::Token bannerToken_ = 0;
    QToolBar* toolbar_ = nullptr;
    base::Settings::ObserverToken languageObserver_ = 0;
};

} // namespace quillarbor
