#pragma once

#include <QDateTime>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointF>
#include <QPointer>

#ifndef Q_MOC_RUN
#include "app/shell/StatusItemCaptureFeedback.h"
#include "app/shell/StatusMenu.h"
#include "app/shell/StatusNotifierItem.h"
#include "base/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>
#endif

class QFileSystemWatcher;
class QSystemTrayIcon;

namespace quillarbor {

class AppModel;
class ExportedStatusMenu;
class QuickPanelPresenter;
class UpdaterHandle;

// What the status item reaches beyond the model. Library and settings open through their
// presenters (never by looking up a main-menu title).
struct StatusItemServices {
    explicit StatusItemServices(base::Scheduler& scheduler) : scheduler(scheduler) { }

    base::Scheduler& scheduler;
    QuickPanelPresenter* quickPanel = nullptr;
    UpdaterHandle* updater = nullptr;
    std::function<void()> openLibrary;
    std::function<void()> openSettings;
    std::function<void()> quit;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // The desktop's wish for less motion, read at each capture.
    std::function<bool()> reduceMotion;
    // Whether the tray's panel is dark, for the glyph's colour.
    std::function<bool()> darkPanel;
    // False in tests of the menu alone: no tray icon is made.
    bool createTrayIcon = true;
    // Whether a panel takes StatusNotifierItems; unset: the session bus's watcher is asked.
    std::function<bool()> statusNotifierHost;
};

// The tray icon, its menu and the check-mark confirmation. Left click toggles the Quick
// Panel; the context menu is rebuilt from the current state when it opens and, since some
// tray hosts never say when they open it, shortly after history, settings, dock count or the
// agents folder change. Main thread.
class StatusItemController final : public QObject {
    Q_OBJECT
public:
    // Changes within this time rebuild the menu once.
    static constexpr base::Scheduler::Duration rebuildDelay { 150 };
    static constexpr base::Scheduler::Duration screenshotActionDelay { 120 };
    static constexpr int glyphPixels = 48;

    StatusItemController(AppModel& model, StatusItemServices services, QObject* parent = nullptr);
    ~StatusItemController() override;

    // The menu an XEmbed tray shows; a StatusNotifierItem exports its rows instead.
    QMenu& menu() { return *menu_; }
    QSystemTrayIcon* trayIcon() { return tray_; }
    // Whether a press (Qt's global coordinates) landed on the icon an XEmbed tray shows: the
    // tray embeds our own window in its panel, so the panel's process is no tray host to us.
    // False with a StatusNotifierItem, whose icon the host draws itself.
    bool iconContains(QPointF globalPosition) const;
    StatusNotifierItem* statusNotifier() { return statusNotifier_; }
    // The rows of the last rebuild.
    const std::vector<StatusMenuItem>& items() const { return items_; }
    StatusItemCaptureFeedback& captureFeedback() { return *captureFeedback_; }

    void rebuildStatusMenu();
    void scheduleRebuild();
    // Brings the icon's badge and tool tip in line with the dock count and
    // "screenshot.menuBarPreviewCount".
    void refreshStatusButton();
    void setDockedPreviewCount(int count);
    int dockedPreviewCount() const { return dockedPreviewCount_; }
    // The count the icon shows; empty for none.
    const QString& countText() const { return countText_; }
    QString toolTip() const;
    // The visual half of a capture confirmation.
    void playCaptureFeedback();
    // Left click and "Open Quick Panel".
    void toggleQuickPanel();
    // Carries out a row's action.
    void perform(StatusMenuAction action, const std::string& representedObject);
    std::int64_t connectedAgents() const;

    // The glyph as the tray shows it, with the badge when a count is given. Its colour follows
    // the desktop's scheme, the best guess at the panel's, and a halo in the opposite colour
    // keeps it legible on a panel of the other kind.
    static QImage trayImage(bool darkPanel, const QString& count);
    // The themed symbolic icon the tray exports with the plain glyph: panels that find it draw
    // it in their own text colour; the others show the glyph's pixels.
    static constexpr const char* symbolicIconName = "wynmora.Quillarbor-symbolic";
    // The icon for a tray image: named after the symbolic icon when it is the plain glyph.
    static QIcon trayIcon(const QImage& image, bool plainGlyph);

    // A row's title as a Qt menu shows it: "&" marks a mnemonic there, so each is doubled.
    static QString qtMenuTitle(const std::string& title);

private:
    void fill(QMenu& menu, const std::vector<StatusMenuItem>& items);
    void setTrayImage(const QImage& image);
    bool darkPanel() const;
    // Draws the glyph again after the scheme changed.
    void followScheme();

    AppModel& model_;
    StatusItemServices services_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* tray_ = nullptr;
    StatusNotifierItem* statusNotifier_ = nullptr;
    // The rows the StatusNotifierItem has; only with one.
    std::unique_ptr<ExportedStatusMenu> exportedMenu_;
    std::unique_ptr<StatusItemCaptureFeedback> captureFeedback_;
    QFileSystemWatcher* agentsWatcher_ = nullptr;
    std::vector<StatusMenuItem> items_;
    // The recent copies as of the history generation they were taken at: after the history is
    // cleared its newest entries are all in the trash, and finding five live ones would walk
    // tens of thousands of entries at every opening. The pointers stay valid while the
    // generation does.
    std::vector<const ClipboardEntry*> recentEntries_;
    std::optional<std::uint64_t> recentEntriesGeneration_;
    int dockedPreviewCount_ = 0;
    QString countText_;
    bool countShown_ = false;
    // The glyph without badge in the colours of the moment, which the tray shows by name.
    QImage plainGlyph_;
    base::Scheduler::Token rebuild_ = 0;
    base::Scheduler::Token screenshotAction_ = 0;
    std::uint64_t historyObserver_ = 0;
    std::uint64_t settingsObserver_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
