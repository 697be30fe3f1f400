#include "app/quickpanel/preview/QuickPanelPreviewFactory.h"

#include "app/library/EntryImageCache.h"
#include "app/quickpanel/preview/PreviewBubbleController.h"
#include "app/ui/AppAppearance.h"
#include "platform/DesktopPreferences.h"
#include "platform/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillarbor {
namespace {

platform::ScreenGeometry screenGeometry()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return platform::ScreenGeometry(primary != nullptr ? QRectF(primary->geometry()) : QRectF());
}

} // namespace

std::function<std::unique_ptr<QuickPanelPreviewController>()> quickPanelPreviewFactory(
    QuickPanelPreviewServices services)
{
    return [services]() -> std::unique_ptr<QuickPanelPreviewController> {
        PreviewBubbleController::Environment environment;
        environment.scheduler = &services.scheduler;
        platform::DesktopPreferences* preferences = services.preferences;
        environment.reduceMotion
            = [preferences] { return preferences != nullptr && preferences->reduceMotion(); };
        // The scheme the windows are drawn in: the user's choice of appearance over the desktop's.
        environment.isDark = [] { return isDarkAppearance(); };
        environment.compositing = services.compositing;
        environment.focus = services.focus;
        environment.makeUploadControl = services.makeUploadControl;
        environment.loadGraphicsDriver = services.loadGraphicsDriver;
        environment.visibleFrame = [](QWidget* parent) -> std::optional<QRectF> {
            const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
            if (screen == nullptr) {
                return std::nullopt;
            }
            return screenGeometry().toBottomUp(QRectF(screen->availableGeometry()));
        };
        environment.parentFrame = [](QWidget* parent) {
            return parent != nullptr ? screenGeometry().toBottomUp(QRectF(parent->frameGeometry()))
                                     : QRectF();
        };
        environment.toTopLeft = [](const QRectF& bottomUp) { return screenGeometry().toTopLeft(bottomUp); };
        environment.thumbnail = [](const ClipboardEntry& entry) {
            std::optional<EntryImage> image = EntryImageCache::shared().image(entry);
            return image && image->isThumbnail() ? image->thumbnail : QImage();
        };
        return std::make_unique<PreviewBubbleController>(std::move(environment));
    };
}

} // namespace quillarbor
