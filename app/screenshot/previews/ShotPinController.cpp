#include "app/screenshot/previews/ShotPinController.h"

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/ui/WindowPresentation.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantAnimation>

#include <cmath>

namespace quillarbor {

ShotPinController::ShotPinController(
    QImage image, QSizeF pixelSize, const QString& title, ShotPinEnvironment environment)
    : environment_(std::move(environment)), settings_(std::make_unique<ShotPinSettings>()),
      window_(std::make_unique<ShotPinPanel>(*settings_, environment_))
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const std::optional<QRectF> area
        = screen != nullptr ? std::optional<QRectF>(QRectF(screen->availableGeometry())) : std::nullopt;
    const QRectF frame
        = shotPinInitialFrame(pixelSize, area, screen != nullptr ? screen->devicePixelRatio() : 0.0);

    const bool translucent = environment_.hasCompositor && environment_.hasCompositor();
    if (translucent) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
    }
    window_->setWindowTitle(title);
    settings_->window = window_.get();
    settings_->setImage(std::move(image));
    container_ = new ShotPinContainer(*settings_, environment_, translucent, window_.get());
    if (WindowPresentation* presentation = environment_.presentation) {
        window_->onUserMoved = [presentation, panel = window_.get()] { presentation->cancel(panel); };
    }
    fade_ = new QVariantAnimation(window_.get());
    QObject::connect(fade_, &QVariantAnimation::valueChanged, window_.get(),
        [panel = window_.get()](const QVariant& value) { panel->setWindowOpacity(value.toDouble()); });
    applyFrame(frame);
}

namespace {

QSizeF statePixelSize(const ScreenshotEditorState& state)
{
    QSizeF size = state.document().outputSize();
    if (state.document().quarterTurns % 2 != 0) {
        size.transpose();
    }
    return size;
}

} // namespace

ShotPinController::ShotPinController(const ScreenshotEditorState& state, ShotPinEnvironment environment)
    : ShotPinController(
        state.preview(), statePixelSize(state), state.document().title, std::move(environment))
{ }

ShotPinController::~ShotPinController() = default;

void ShotPinController::applyFrame(const QRectF& frame)
{
    window_->contentAspect = frame.size();
    window_->minimumContentSize = shotPinMinimumSize(frame.size());
    window_->setMinimumSize(QSize(static_cast<int>(std::floor(window_->minimumContentSize.width())),
        static_cast<int>(std::floor(window_->minimumContentSize.height()))));
    window_->setGeometry(shotPinPixelFrame(frame));
}

void ShotPinController::fitToImage(std::optional<QImage> image)
{
    if (!image || image->isNull()) {
        return;
    }
    const QSizeF size = image->deviceIndependentSize();
    settings_->setImage(std::move(*image));
    QScreen* screen = window_->screen();
    const std::optional<QSizeF> room = screen != nullptr
        ? std::optional<QSizeF>(QSizeF(screen->availableGeometry().size()))
        : std::nullopt;
    if (auto frame = shotPinRefitFrame(QRectF(window_->geometry()), size, room)) {
        applyFrame(*frame);
    }
}

void ShotPinController::present()
{
    fade_->stop();
    window_->setWindowOpacity(0.0);
    window_->orderFront();
    container_->updateHover();
    if (environment_.reduceMotion && environment_.reduceMotion()) {
        window_->setWindowOpacity(1.0);
        return;
    }
    fade_->setDuration(fadeMilliseconds);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->start();
}

void ShotPinController::orderOut()
{
    settings_->setHovered(false);
    window_->orderOut();
}

bool ShotPinController::isVisible() const
{
    return window_->isVisible();
}

} // namespace quillarbor
