#include "app/shell/StatusItemController.h"

#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/model/AppVersion.h"
#include "app/model/QuickPanelPresenter.h"
#include "app/model/ShellNotifications.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/shell/ConnectedAgents.h"
#include "app/shell/ExportedStatusMenu.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"
#include "app/ui/WindowPresentation.h"
#include "app/update/UpdaterHandle.h"
#include "base/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QIconEngine>
#include <QPainter>
#include <QRectF>
#include <QSystemTrayIcon>
#include <QTimeZone>

namespace quillarbor {

namespace {

constexpr std::string_view menuBarPreviewCount = "screenshot.menuBarPreviewCount";

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The tray's icon: a fixed image under a theme icon's name. A StatusNotifierItem exports both,
// the name for hosts that find it in their theme and the pixels for the others; an XEmbed
// tray paints the pixels.
class TrayGlyphIconEngine final : public QIconEngine {
public:
    TrayGlyphIconEngine(QImage image, QString name) : image_(std::move(image)), name_(std::move(name)) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const int side = std::min(rect.width(), rect.height());
        const QRect square(
            rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawImage(square, image_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) {
            return {};
        }
        QImage scaled = image_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(1.0);
        return QPixmap::fromImage(scaled);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return { side, side };
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // The sizes panels draw at; a StatusNotifierItem sends each.
        return { QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), image_.size() };
    }

    QString iconName() override { return name_; }
    bool isNull() override { return image_.isNull(); }
    QString key() const override { return QStringLiteral("quillarbor-tray-glyph"); }
    QIconEngine* clone() const override { return new TrayGlyphIconEngine(image_, name_); }

private:
    QImage image_;
    QString name_;
};

} // namespace

QIcon StatusItemController::trayIcon(const QImage& image, bool plainGlyph)
{
    return QIcon(
        new TrayGlyphIconEngine(image, plainGlyph ? QString::fromLatin1(symbolicIconName) : QString()));
}

StatusItemController::StatusItemController(AppModel& model, StatusItemServices services, QObject* parent)
    : QObject(parent), model_(model), services_(std::move(services)), menu_(std::make_unique<QMenu>())
{
    menu_->setMinimumWidth(274);
    connect(menu_.get(), &QMenu::aboutToShow, this, &StatusItemController::rebuildStatusMenu);

    const QImage glyph = trayImage(darkPanel(), {});
    plainGlyph_ = glyph;
    std::function<void(const QImage&)> show;
    if (services_.createTrayIcon) {
        // A panel with a StatusNotifierWatcher gets the item and its menu from here; an XEmbed
        // tray gets the toolkit's icon and the Qt menu.
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (services_.statusNotifierHost ? services_.statusNotifierHost()
                                         : StatusNotifierItem::hostRegistered(bus)) {
            auto* item = new StatusNotifierItem(bus, this);
            if (item->publish()) {
                statusNotifier_ = item;
            } else {
                delete item;
            }
        }
    }
    if (statusNotifier_) {
        statusNotifier_->setToolTip(QStringLiteral("Quillarbor"));
        setTrayImage(glyph);
        statusNotifier_->activated = [this] { toggleQuickPanel(); };
        // The panel asks just before it shows the menu; the rows are made again then, and
        // sent only when they changed.
        statusNotifier_->aboutToShow = [this](int id) {
            if (id != 0) {
                return false;
            }
            const uint before = statusNotifier_->revision();
            rebuildStatusMenu();
            return statusNotifier_->revision() != before;
        };
        exportedMenu_ = std::make_unique<ExportedStatusMenu>(
            *statusNotifier_, [] { return trayImage(isDarkAppearance(), {}); });
        statusNotifier_->clicked = [this](int id) {
            if (const auto* found = exportedMenu_->action(id)) {
                const auto [action, object] = *found;
                perform(action, object);
            }
        };
        show = [this](const QImage& image) { setTrayImage(image); };
    } else if (services_.createTrayIcon) {
        tray_ = new QSystemTrayIcon(this);
        tray_->setIcon(trayIcon(glyph, true));
        tray_->setToolTip(QStringLiteral("Quillarbor"));
        tray_->setContextMenu(menu_.get());
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                toggleQuickPanel();
            }
        });
        show = [this](const QImage& image) { setTrayImage(image); };
    }
    const QColor successColor = darkPanel() ? Qt::white : Qt::black;
    captureFeedback_ = std::make_unique<StatusItemCaptureFeedback>(
        services_.scheduler, glyph,
        [&] {
            QImage check = symbolImage("checkmark.circle.fill", glyphPixels, successColor);
            check.setDevicePixelRatio(glyph.devicePixelRatio());
            return check;
        }(),
        std::move(show));

    connect(&AppearanceNotifier::instance(), &AppearanceNotifier::changed, this,
        &StatusItemController::followScheme);

    ShellNotifications& notifications = ShellNotifications::instance();
    connect(&notifications, &ShellNotifications::screenshotShelfDockDidChange, this,
        &StatusItemController::setDockedPreviewCount);

    // Both stores may tell from another thread; the rebuild always happens here.
    std::weak_ptr<bool> alive = alive_;
    auto onMain = [this, alive] {
        QMetaObject::invokeMethod(
            this,
            [this, alive] {
                if (!alive.expired()) {
                    scheduleRebuild();
                }
            },
            Qt::QueuedConnection);
    };
    historyObserver_ = model_.history().observe([onMain](HistoryStore::Change) { onMain(); });
    connect(&model_, &AppModel::captureStorageFailureChanged, this, &StatusItemController::scheduleRebuild);
    settingsObserver_ = model_.settings().observeAll([this, alive, onMain](const std::string& key) {
        onMain();
        if (key == menuBarPreviewCount) {
            QMetaObject::invokeMethod(
                this,
                [this, alive] {
                    if (!alive.expired()) {
                        refreshStatusButton();
                    }
                },
                Qt::QueuedConnection);
        }
    });
    agentsWatcher_ = new QFileSystemWatcher(this);
    const QString agents = QString::fromStdString((model_.baseURL() / baseFolderPaths::agents).string());
    agentsWatcher_->addPath(agents);
    connect(
        agentsWatcher_, &QFileSystemWatcher::directoryChanged, this, &StatusItemController::scheduleRebuild);

    rebuildStatusMenu();
    if (tray_) {
        tray_->show();
    }
}

QString StatusItemController::qtMenuTitle(const std::string& title)
{
    QString text = qs(title);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

StatusItemController::~StatusItemController()
{
    alive_.reset();
    model_.history().removeObserver(historyObserver_);
    model_.settings().removeObserver(settingsObserver_);
    services_.scheduler.cancel(rebuild_);
    services_.scheduler.cancel(screenshotAction_);
    if (tray_) {
        tray_->setContextMenu(nullptr);
    }
}

bool StatusItemController::darkPanel() const
{
    if (services_.darkPanel) {
        return services_.darkPanel();
    }
    return isDarkAppearance();
}

QImage StatusItemController::trayImage(bool dark, const QString& count)
{
    const qreal ratio = static_cast<qreal>(glyphPixels) / appGlyphSize;
    const int pixels = glyphPixels;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    // The panel's colour is nowhere to be read: a light scheme often comes with a dark panel.
    // The halo, a point wide round each card and filling the gap between them, keeps the two
    // cards readable on either.
    const QPainterPath glyph = appGlyphPath();
    const QColor halo = dark ? QColor(0, 0, 0, 190) : QColor(255, 255, 255, 235);
    painter.strokePath(glyph, QPen(halo, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(glyph, dark ? QColor(0xf2, 0xf2, 0xf2) : QColor(0x1d, 0x1d, 0x1f));
    painter.resetTransform();
    if (count.isEmpty()) {
        painter.end();
        image.setText(QStringLiteral("Description"), QStringLiteral("Quillarbor"));
        image.setDevicePixelRatio(ratio);
        return image;
    }
    // A badge in the lower right corner: tray icons cannot grow sideways as menu-bar items do.
    painter.scale(ratio, ratio);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(count.size() > 1 ? 8 : 9);
    painter.setFont(font);
    const qreal height = 10.5;
    const qreal width = std::max(height, QFontMetricsF(font).horizontalAdvance(count) + 4.0);
    const QRectF badge(appGlyphSize - width, appGlyphSize - height, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? QColor(0xff, 0x6b, 0x5e) : QColor(0xd9, 0x30, 0x25));
    painter.drawRoundedRect(badge, height / 2, height / 2);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, count);
    painter.end();
    image.setText(QStringLiteral("Description"), QStringLiteral("Quillarbor"));
    image.setDevicePixelRatio(ratio);
    return image;
}

void StatusItemController::setTrayImage(const QImage& image)
{
    // Only the plain glyph goes by name: the badge and the check mark are the pixels' own.
    const bool plain = image.cacheKey() == plainGlyph_.cacheKey();
    if (tray_) {
        tray_->setIcon(trayIcon(image, plain));
    }
    if (statusNotifier_) {
        statusNotifier_->setIcon(image, plain ? QString::fromLatin1(symbolicIconName) : QString());
    }
}

void StatusItemController::followScheme()
{
    plainGlyph_ = trayImage(darkPanel(), {});
    captureFeedback_->setOriginalImage(
        countText_.isEmpty() ? plainGlyph_ : trayImage(darkPanel(), countText_));
    if (exportedMenu_) {
        exportedMenu_->forgetIcons();
        scheduleRebuild();
    }
}

void StatusItemController::setDockedPreviewCount(int count)
{
    dockedPreviewCount_ = count;
    refreshStatusButton();
    scheduleRebuild();
}

void StatusItemController::refreshStatusButton()
{
    const bool shown = model_.settings().optionalBoolean(menuBarPreviewCount).value_or(true);
    const QString text = shown && dockedPreviewCount_ >= 1 ? QString::number(dockedPreviewCount_) : QString();
    if (countShown_ && text == countText_) {
        return;
    }
    countShown_ = true;
    countText_ = text;
    plainGlyph_ = trayImage(darkPanel(), {});
    captureFeedback_->setOriginalImage(
        countText_.isEmpty() ? plainGlyph_ : trayImage(darkPanel(), countText_));
    if (tray_) {
        tray_->setToolTip(toolTip());
    }
    if (statusNotifier_) {
        statusNotifier_->setToolTip(toolTip());
    }
}

QString StatusItemController::toolTip() const
{
    if (countText_.isEmpty()) {
        return QStringLiteral("Quillarbor");
    }
    return qs(localizedFormat("Recent Screenshots: %lld", { dockedPreviewCount_ }));
}

void StatusItemController::scheduleRebuild()
{
    if (rebuild_ != 0) {
        return;
    }
    rebuild_ = services_.scheduler.schedule(rebuildDelay, [this] {
        rebuild_ = 0;
        rebuildStatusMenu();
    });
}

std::int64_t StatusItemController::connectedAgents() const
{
    return countConnectedAgents(model_.baseURL() / baseFolderPaths::agents);
}

void StatusItemController::rebuildStatusMenu()
{
    services_.scheduler.cancel(rebuild_);
    rebuild_ = 0;
    const Date now = std::chrono::system_clock::from_time_t(0)
        + std::chrono::milliseconds(services_.now().toMSecsSinceEpoch());
    // Right after a launch the entries may still be read; the menu is made again when they
    // are in, and the launch need not wait for them.
    if (model_.history().hasEntries() && recentEntriesGeneration_ != model_.historyGeneration()) {
        recentEntries_ = recentUntrashedEntries(model_.history().entries());
        recentEntriesGeneration_ = model_.historyGeneration();
    }
    StatusMenuInputs inputs {
        .captureActive = CapturePolicy(model_.settings()).isCaptureActive(now),
        .dockedPreviewCount = dockedPreviewCount_,
        .connectedAgents = connectedAgents(),
        .versionText = appVersionString(),
        .storageFailure = model_.captureStorageFailure(),
        .hasScreenshotWorkspace = model_.screenshots() != nullptr,
        .unavailableScreenshotActions = {},
        .opensFiles = true,
        .keepsPreviews = true,
        .pinsImages = true,
        .canCheckForUpdates = services_.updater && services_.updater->canCheckForUpdates(),
        .updatesUnavailableReason = services_.updater
            ? services_.updater->unavailableReason().value_or(std::string())
            : localized("Updates are not available in this build of Quillarbor."),
        .recentEntries = recentEntries_,
    };
    if (const ScreenshotWorkspaceHandle* workspace = model_.screenshots()) {
        for (ShortcutAction action : screenshotActions()) {
            if (!workspace->performs(action)) {
                inputs.unavailableScreenshotActions.push_back(action);
            }
        }
        inputs.opensFiles = workspace->opensFiles();
        inputs.keepsPreviews = workspace->keepsPreviews();
        inputs.pinsImages = workspace->pinsImages();
    }
    items_ = buildStatusMenu(inputs, model_.settings());
    if (exportedMenu_) {
        exportedMenu_->update(items_);
        return;
    }
    menu_->clear();
    for (QMenu* submenu : menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        submenu->deleteLater();
    }
    fill(*menu_, items_);
}

void StatusItemController::fill(QMenu& menu, const std::vector<StatusMenuItem>& items)
{
    for (const StatusMenuItem& row : items) {
        switch (row.kind) {
        case StatusMenuItem::Kind::separator:
            menu.addSeparator();
            continue;
        case StatusMenuItem::Kind::headerTitle: {
            QAction* action = menu.addAction(
                QIcon(QPixmap::fromImage(trayImage(isDarkAppearance(), {}))), qtMenuTitle(row.title));
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
            action->setEnabled(false);
            action->setToolTip(qs(row.toolTip));
            continue;
        }
        case StatusMenuItem::Kind::headerStatus: {
            QAction* action = menu.addAction(ExportedStatusMenu::statusIcon(row), qtMenuTitle(row.title));
            action->setEnabled(false);
            action->setToolTip(qs(row.toolTip));
            continue;
        }
        case StatusMenuItem::Kind::headerDetail: {
            QAction* action = menu.addAction(qtMenuTitle(row.title));
            action->setEnabled(false);
            action->setToolTip(qs(row.toolTip));
            continue;
        }
        case StatusMenuItem::Kind::item:
            break;
        }
        if (!row.submenu.empty()) {
            auto* submenu = new QMenu(qtMenuTitle(row.title), &menu);
            submenu->setIcon(symbolIcon(row.symbol));
            submenu->setToolTipsVisible(true);
            fill(*submenu, row.submenu);
            menu.addMenu(submenu);
            continue;
        }
        // The key shows after a tab in the title rather than as the action's key sequence,
        // which the toolkit would write its own way ("Meta+Alt+S"); the keys are global ones
        // and work without the menu.
        QAction* action = menu.addAction(symbolIcon(row.symbol),
            row.shortcutText.empty() ? qtMenuTitle(row.title)
                                     : qtMenuTitle(row.title) + QLatin1Char('\t') + qs(row.shortcutText));
        action->setEnabled(row.enabled && row.action != StatusMenuAction::none);
        if (!row.toolTip.empty()) {
            action->setToolTip(qs(row.toolTip));
        }
        if (row.action != StatusMenuAction::none) {
            connect(action, &QAction::triggered, this,
                [this, what = row.action, object = row.representedObject] { perform(what, object); });
        }
    }
    menu.setToolTipsVisible(true);
}

bool StatusItemController::iconContains(QPointF globalPosition) const
{
    if (!tray_ || !tray_->isVisible()) {
        return false;
    }
    // The toolkit maps the embedded icon through the X server, so the rectangle is where the
    // tray placed it on the screen.
    const QRect icon = tray_->geometry();
    return icon.isValid() && QRectF(icon).contains(globalPosition);
}

void StatusItemController::toggleQuickPanel()
{
    QuickPanelPresenter* panel = services_.quickPanel;
    if (!panel) {
        return;
    }
    if (model_.isQuickPanelVisible() && !panel->isDismissing()) {
        panel->dismiss(true);
    } else {
        panel->show();
    }
}

void StatusItemController::playCaptureFeedback()
{
    captureFeedback_->play(services_.reduceMotion && services_.reduceMotion());
}

void StatusItemController::perform(StatusMenuAction action, const std::string& object)
{
    base::Settings& settings = model_.settings();
    ScreenshotWorkspaceHandle* workspace = model_.screenshots();
    switch (action) {
    case StatusMenuAction::none:
        return;
    case StatusMenuAction::screenshot: {
        const std::optional<ShortcutAction> shortcut = shortcutActionFromRaw(object);
        if (!shortcut) {
            return;
        }
        // After the menu has closed, so the capture never shows the menu.
        services_.scheduler.cancel(screenshotAction_);
        screenshotAction_ = services_.scheduler.schedule(screenshotActionDelay, [this, action = *shortcut] {
            screenshotAction_ = 0;
            if (ScreenshotWorkspaceHandle* current = model_.screenshots()) {
                current->perform(action);
            }
        });
        return;
    }
    case StatusMenuAction::openImage:
        WindowPresentation::instance().activateApplicationThenPerform([this] {
            if (ScreenshotWorkspaceHandle* current = model_.screenshots()) {
                current->chooseImagesToOpen();
            }
        });
        return;
    case StatusMenuAction::restoreScreenshot:
        if (workspace) {
            workspace->restoreRecentPreview();
        }
        return;
    case StatusMenuAction::showRecentScreenshots:
        if (workspace) {
            workspace->showRecentScreenshots();
        }
        return;
    case StatusMenuAction::togglePinnedImages:
        if (workspace) {
            workspace->togglePinnedImages();
        }
        return;
    case StatusMenuAction::unlockPinnedImages:
        if (workspace) {
            workspace->unlockPinnedImages();
        }
        return;
    case StatusMenuAction::closePinnedImages:
        if (workspace) {
            workspace->closePinnedImages();
        }
        return;
    case StatusMenuAction::openQuickPanel:
        toggleQuickPanel();
        return;
    case StatusMenuAction::openLibrary:
        if (services_.openLibrary) {
            WindowPresentation::instance().activateApplicationThenPerform(services_.openLibrary);
        }
        return;
    case StatusMenuAction::copyRecent: {
        const std::optional<Uuid> id = Uuid::parse(object);
        if (!id) {
            return;
        }
        for (const ClipboardEntry& entry : model_.history().entries()) {
            if (entry.id == *id) {
                model_.copy(entry, false);
                return;
            }
        }
        return;
    }
    case StatusMenuAction::pauseForThirtyMinutes: {
        const double until = static_cast<double>(services_.now().toMSecsSinceEpoch()) / 1000.0 + 1800.0;
        (void)settings.setReal(captureSettings::capturePausedUntil, until);
        break;
    }
    case StatusMenuAction::pauseUntilTomorrow: {
        // The calendar's next day, so a day of 23 or 25 hours still ends at midnight.
        const QDateTime now = services_.now();
        const QDateTime tomorrow = now.date().addDays(1).startOfDay(now.timeZone());
        const double until = tomorrow.isValid()
            ? static_cast<double>(tomorrow.toMSecsSinceEpoch()) / 1000.0
            : static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0 + 86400.0;
        (void)settings.setReal(captureSettings::capturePausedUntil, until);
        break;
    }
    case StatusMenuAction::resumeCapture:
        (void)settings.setBoolean(captureSettings::captureEnabled, true);
        (void)settings.remove(captureSettings::capturePausedUntil);
        break;
    case StatusMenuAction::checkForUpdates:
        if (services_.updater) {
            UpdaterHandle* updater = services_.updater;
            WindowPresentation::instance().activateApplicationThenPerform(
                [updater] { updater->checkForUpdates(); });
        }
        return;
    case StatusMenuAction::openSettings:
        if (services_.openSettings) {
            services_.openSettings();
        }
        return;
    case StatusMenuAction::quit:
        if (services_.quit) {
            services_.quit();
        } else {
            QCoreApplication::quit();
        }
        return;
    }
    scheduleRebuild();
}

} // namespace quillarbor

#include "moc_StatusItemController.cpp"
