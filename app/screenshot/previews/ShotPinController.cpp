#include "app/screenshot/previews/ShotPinController.h"

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/screenshot/previews/ShotPinView.h"
#include "app/ui/WindowPresentation.h"
#include "platform/MainThread.h"
#include "platform/PanelFocus.h"
#include "platform/TaskbarHints.h"

#include <QApplication>
#include <QCursor>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double largestSide = 480.0;
constexpr double smallestSide = 80.0;
constexpr double controlBarWidth = 196.0;
constexpr QSizeF screenlessArea { 1000.0, 800.0 };
constexpr double screenlessScale = 2.0;
constexpr double edgeBand = 6.0;
constexpr int hoverFadeMilliseconds = 150;

double usableSide(double side)
{
    return std::isfinite(side) && side > 0.0 ? side : 1.0;
}

QRect pixelFrame(const QRectF& frame)
{
    return { static_cast<int>(std::lround(frame.x())), static_cast<int>(std::lround(frame.y())),
        std::max(1, static_cast<int>(std::lround(frame.width()))),
        std::max(1, static_cast<int>(std::lround(frame.height()))) };
}

Qt::CursorShape edgeCursor(unsigned edges)
{
    const bool horizontal = (edges & (shotPinLeft | shotPinRight)) != 0;
    const bool vertical = (edges & (shotPinTop | shotPinBottom)) != 0;
    if (horizontal && vertical) {
        const bool falling = edges == (shotPinLeft | shotPinTop) || edges == (shotPinRight | shotPinBottom);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal) {
        return Qt::SizeHorCursor;
    }
    return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

} // namespace

QSizeF shotPinPixelSize(QSizeF pixelSize)
{
    return { usableSide(pixelSize.width()), usableSide(pixelSize.height()) };
}

QRectF shotPinInitialFrame(QSizeF pixelSize, std::optional<QRectF> visibleArea, double scale)
{
    const QSizeF pixels = shotPinPixelSize(pixelSize);
    const QRectF area = visibleArea.value_or(QRectF(QPointF(0, 0), screenlessArea));
    const double ratio = visibleArea ? (std::isfinite(scale) && scale > 0.0 ? scale : 1.0) : screenlessScale;
    const double factor = std::min({ largestSide / std::max(pixels.width(), pixels.height()), 1.0 / ratio,
        std::max(area.width(), 1.0) / pixels.width(), std::max(area.height(), 1.0) / pixels.height() });
    const QSizeF size = pixels * factor;
    return { area.center() - QPointF(size.width(), size.height()) / 2.0, size };
}

QSizeF shotPinMinimumSize(QSizeF size)
{
    const double longer = std::max(size.width(), size.height());
    if (!(longer > 0.0)) {
        return size;
    }
    return size * std::min(smallestSide / longer, 1.0);
}

std::optional<QRectF> shotPinRefitFrame(QRectF frame, QSizeF imageSize, std::optional<QSizeF> screenSize)
{
    const double ratio = imageSize.width() / imageSize.height();
    if (!std::isfinite(ratio) || !(ratio > 0.0)) {
        return std::nullopt;
    }
    const QSizeF room = screenSize.value_or(screenlessArea);
    const double width = std::min({ frame.width(), room.width(), ratio * room.height() });
    return QRectF(frame.topLeft(), QSizeF(width, width / ratio));
}

bool shotPinShowsControlBar(double width)
{
    return width >= controlBarWidth;
}

unsigned shotPinEdgesAt(QSizeF size, QPointF point)
{
    unsigned edges = shotPinNoEdge;
    if (point.x() < edgeBand) {
        edges |= shotPinLeft;
    } else if (point.x() >= size.width() - edgeBand) {
        edges |= shotPinRight;
    }
    if (point.y() < edgeBand) {
        edges |= shotPinTop;
    } else if (point.y() >= size.height() - edgeBand) {
        edges |= shotPinBottom;
    }
    return edges;
}

QRectF shotPinResizedFrame(QRectF start, unsigned edges, QPointF delta, QSizeF aspect, QSizeF minimum)
{
    double ratio = aspect.width() / aspect.height();
    if (!std::isfinite(ratio) || !(ratio > 0.0)) {
        ratio = start.width() / std::max(start.height(), 1.0);
    }
    const bool horizontal = (edges & (shotPinLeft | shotPinRight)) != 0;
    const bool vertical = (edges & (shotPinTop | shotPinBottom)) != 0;
    if (!horizontal && !vertical) {
        return start;
    }
    double width = start.width()
        + ((edges & shotPinRight) != 0       ? delta.x()
                : (edges & shotPinLeft) != 0 ? -delta.x()
                                             : 0.0);
    double height = start.height()
        + ((edges & shotPinBottom) != 0     ? delta.y()
                : (edges & shotPinTop) != 0 ? -delta.y()
                                            : 0.0);
    // A corner follows whichever side the pointer stretched more.
    const bool byWidth = horizontal
        && (!vertical
            || std::abs(width / std::max(start.width(), 1.0) - 1.0)
                >= std::abs(height / std::max(start.height(), 1.0) - 1.0));
    if (byWidth) {
        height = width / ratio;
    } else {
        width = height * ratio;
    }
    const double least = std::max(minimum.width(), minimum.height() * ratio);
    if (!(width >= least)) {
        width = least;
        height = width / ratio;
    }
    const double x = (edges & shotPinLeft) != 0 ? start.right() - width : start.left();
    const double y = (edges & shotPinTop) != 0 ? start.bottom() - height : start.top();
    return { x, y, width, height };
}

// ShotPinPanel

ShotPinPanel::ShotPinPanel(ShotPinSettings& settings, const ShotPinEnvironment& environment)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::NoDropShadowWindowHint),
      settings_(&settings), environment_(environment)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
}

ShotPinPanel::~ShotPinPanel() = default;

void ShotPinPanel::setOnAllDesktops(bool all)
{
    if (environment_.hints != nullptr && testAttribute(Qt::WA_WState_Created)) {
        environment_.hints->setSticky(winId(), all, isVisible());
    }
}

void ShotPinPanel::orderFront()
{
    if (isVisible()) {
        raise();
        return;
    }
    if (platform::TaskbarHints* hints = environment_.hints) {
        // Set while unmapped, so the window manager places the pin with them from the start:
        // on the desktop the user is on, or on all of them.
        const std::uint64_t id = winId();
        hints->setSkipTaskbar(id, true, false);
        hints->setKeepAbove(id, true, false);
        hints->setSticky(id, settings_ && settings_->allSpaces(), false);
    }
    show();
}

void ShotPinPanel::orderOut()
{
    if (hasKeyboard_ && environment_.focus != nullptr) {
        environment_.focus->restoreFocus();
    }
    hasKeyboard_ = false;
    hide();
}

void ShotPinPanel::takeKeyboard(std::uint32_t eventTime)
{
    if (platform::PanelFocus* focus = environment_.focus) {
        const auto window = static_cast<platform::PanelFocus::Window>(winId());
        if (!hasKeyboard_) {
            focus->rememberFocus();
        }
        // The server's own time first; a server that refuses it gets the press's time.
        hasKeyboard_ = focus->takeFocus(window, 0) || focus->takeFocus(window, eventTime);
    } else {
        activateWindow();
    }
    setFocus(Qt::MouseFocusReason);
}

void ShotPinPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        orderOut();
        return;
    }
    if (settings_ && settings_->locked()) {
        return;
    }
    const int step = (event->modifiers() & Qt::ShiftModifier) != 0 ? shiftArrowStep : arrowStep;
    QPoint offset;
    switch (event->key()) {
    case Qt::Key_Left:
        offset = { -step, 0 };
        break;
    case Qt::Key_Right:
        offset = { step, 0 };
        break;
    case Qt::Key_Up:
        offset = { 0, -step };
        break;
    case Qt::Key_Down:
        offset = { 0, step };
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    move(pos() + offset);
}

bool ShotPinPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // The user clicked elsewhere: the keyboard is no longer ours to give back.
        hasKeyboard_ = false;
    }
    return QWidget::event(event);
}

void ShotPinPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(rect());
    }
}

void ShotPinPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (systemMoving_) {
        systemMoving_ = false;
        if (onUserMoved) {
            onUserMoved();
        }
    }
}

// ShotPinMoveView

ShotPinMoveView::ShotPinMoveView(ShotPinSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(&settings)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

ShotPinPanel* ShotPinMoveView::panel() const
{
    return qobject_cast<ShotPinPanel*>(window());
}

void ShotPinMoveView::mousePressEvent(QMouseEvent* event)
{
    ShotPinPanel* pin = panel();
    if (event->button() != Qt::LeftButton || pin == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    pin->takeKeyboard(static_cast<std::uint32_t>(event->timestamp()));
    if (!settings_ || settings_->locked() || !pin->isMovable()) {
        return;
    }
    startFrame_ = QRectF(pin->geometry());
    startPointer_ = event->globalPosition();
    systemMove_ = false;
    moving_ = false;
    resizing_ = pin->isResizable() ? shotPinEdgesAt(QSizeF(size()), event->position()) : shotPinNoEdge;
    // The window manager's move starts once the pointer leaves the press: a plain click only
    // hands the pin the keyboard.
    pressed_ = resizing_ == shotPinNoEdge;
}

void ShotPinMoveView::mouseMoveEvent(QMouseEvent* event)
{
    ShotPinPanel* pin = panel();
    if (pin == nullptr) {
        return;
    }
    const QPointF delta = event->globalPosition() - startPointer_;
    if (resizing_ != shotPinNoEdge) {
        if (!settings_ || settings_->locked()) {
            resizing_ = shotPinNoEdge;
            return;
        }
        pin->setGeometry(pixelFrame(
            shotPinResizedFrame(startFrame_, resizing_, delta, pin->contentAspect, pin->minimumContentSize)));
        return;
    }
    if (moving_) {
        pin->move(pixelFrame(startFrame_.translated(delta)).topLeft());
        return;
    }
    if (pressed_ && (event->buttons() & Qt::LeftButton) != 0
        && delta.manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        if (!settings_ || settings_->locked()) {
            return;
        }
        pin->systemMoving_ = true;
        // Caught up with the pointer first: the window manager moves the pin from here on.
        pin->move(pixelFrame(startFrame_.translated(delta)).topLeft());
        QWindow* handle = pin->windowHandle();
        // Without a window manager that moves windows, the pin follows the pointer itself; so
        // it does when the pointer's moves still reach it (the window manager did not take
        // over, as some do when the move starts after the press).
        moving_ = handle == nullptr || !handle->startSystemMove();
        startFrame_ = QRectF(pin->geometry());
        startPointer_ = event->globalPosition();
        systemMove_ = !moving_;
        return;
    }
    if (systemMove_ && (event->buttons() & Qt::LeftButton) != 0) {
        systemMove_ = false;
        moving_ = true;
        pin->move(pixelFrame(startFrame_.translated(delta)).topLeft());
        return;
    }
    const bool resizable = settings_ && !settings_->locked() && pin->isResizable();
    setCursor(resizable ? edgeCursor(shotPinEdgesAt(QSizeF(size()), event->position())) : Qt::ArrowCursor);
}

void ShotPinMoveView::mouseReleaseEvent(QMouseEvent* event)
{
    resizing_ = shotPinNoEdge;
    moving_ = false;
    pressed_ = false;
    systemMove_ = false;
    QWidget::mouseReleaseEvent(event);
}

// ShotPinHostingView

ShotPinHostingView::ShotPinHostingView(
    ShotPinSettings& settings, bool translucent, std::function<bool()> reduceMotion, QWidget* parent)
    : QWidget(parent), settings_(&settings), reduceMotion_(std::move(reduceMotion))
{
    setAttribute(Qt::WA_TranslucentBackground);
    view_ = new ShotPinView(settings, translucent, this);
    auto* effect = new QGraphicsOpacityEffect(view_);
    effect->setOpacity(0.0);
    view_->setGraphicsEffect(effect);
    fade_ = new QVariantAnimation(this);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setControlsOpacity(value.toDouble()); });
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        // Faded out, the controls leave the accessibility tree too.
        view_->setVisible(settings_ && settings_->hovered());
    });
    connect(&settings, &ShotPinSettings::hoveredChanged, this, &ShotPinHostingView::syncHover);
    view_->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    syncHover();
}

bool ShotPinHostingView::takesPointerAt(QSizeF size, QPointF point)
{
    const bool inClose = point.x() >= size.width() - closeRegion.width() && point.x() < size.width()
        && point.y() >= 0 && point.y() < closeRegion.height();
    const bool inBar = point.x() >= size.width() / 2 - barRegion.width() / 2
        && point.x() < size.width() / 2 + barRegion.width() / 2
        && point.y() >= size.height() - barRegion.height() && point.y() < size.height();
    return inClose || inBar;
}

void ShotPinHostingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
    view_->relayout();
    // The controls' own shapes within the two regions: a press beside a control still moves
    // the pin.
    const QSizeF bounds(size());
    QRegion input;
    for (const QRect& area : view_->controlsRegion()) {
        if (takesPointerAt(bounds, area.topLeft()) && takesPointerAt(bounds, area.bottomRight())) {
            input += area;
        }
    }
    setMask(input.isEmpty() ? QRegion(0, 0, 1, 1) : input);
}

void ShotPinHostingView::syncHover()
{
    const bool hovered = settings_ && settings_->hovered();
    setAttribute(Qt::WA_TransparentForMouseEvents, !hovered);
    const double target = hovered ? 1.0 : 0.0;
    fade_->stop();
    if (hovered) {
        view_->show();
    }
    if ((reduceMotion_ && reduceMotion_()) || controlsOpacity_ == target) {
        setControlsOpacity(target);
        view_->setVisible(hovered);
        return;
    }
    fade_->setDuration(hoverFadeMilliseconds);
    fade_->setStartValue(controlsOpacity_);
    fade_->setEndValue(target);
    fade_->start();
}

void ShotPinHostingView::setControlsOpacity(double opacity)
{
    controlsOpacity_ = opacity;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view_->graphicsEffect())) {
        effect->setOpacity(opacity);
    }
}

// ShotPinContainer

ShotPinContainer::ShotPinContainer(
    ShotPinSettings& settings, const ShotPinEnvironment& environment, bool translucent, QWidget* parent)
    : QWidget(parent), settings_(&settings), environment_(environment), translucent_(translucent)
{
    if (translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    interaction_ = new ShotPinMoveView(settings, this);
    host_ = new ShotPinHostingView(settings, translucent, environment.reduceMotion, this);
    connect(&settings, &ShotPinSettings::imageChanged, this, [this] {
        rescale();
        update();
    });
    connect(&settings, &ShotPinSettings::opacityChanged, this, qOverload<>(&QWidget::update));
}

ShotPinContainer::~ShotPinContainer() = default;

void ShotPinContainer::updateHover()
{
    if (!settings_) {
        return;
    }
    QWidget* panel = window();
    const bool over
        = panel != nullptr && panel->isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    settings_->setHovered(over);
}

void ShotPinContainer::rescale()
{
    const QImage image = settings_ ? settings_->image() : QImage();
    if (image.isNull()) {
        scaled_ = {};
        scaledSource_ = 0;
        return;
    }
    const double ratio = devicePixelRatioF();
    const QSize target(std::max(1, static_cast<int>(std::lround(width() * ratio))),
        std::max(1, static_cast<int>(std::lround(height() * ratio))));
    const qint64 source = image.cacheKey();
    if ((source == scaledSource_ && scaled_.size() == target)
        || (source == pendingSource_ && target == pendingSize_)) {
        return;
    }
    if (!environment_.background || environment_.mainThread == nullptr) {
        scaled_ = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
        scaledSource_ = source;
        return;
    }
    if (source != scaledSource_ || scaled_.isNull()) {
        // A quick sample to show at once; the smooth copy replaces it when the worker is done.
        scaled_ = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        scaled_.setDevicePixelRatio(ratio);
        scaledSource_ = source;
    }
    pendingSource_ = source;
    pendingSize_ = target;
    environment_.background([image, target, ratio, source, alive = std::weak_ptr<bool>(alive_), this,
                                mainThread = environment_.mainThread] {
        QImage smooth = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        smooth.setDevicePixelRatio(ratio);
        mainThread->post([smooth = std::move(smooth), target, source, alive, this] {
            if (alive.expired() || source != pendingSource_ || target != pendingSize_) {
                return;
            }
            scaled_ = smooth;
            scaledSource_ = source;
            pendingSource_ = 0;
            pendingSize_ = {};
            update();
        });
    });
}

void ShotPinContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!translucent_) {
        // Without a compositor nothing behind the window can show; the window colour stands in.
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
    rescale();
    if (scaled_.isNull() || !settings_) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a compositor a faded image would only show the window colour: the setting waits
    // for one.
    painter.setOpacity(translucent_ ? settings_->opacity() : 1.0);
    painter.drawImage(QRectF(rect()), scaled_);
}

void ShotPinContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    interaction_->setGeometry(rect());
    host_->setGeometry(rect());
    rescale();
}

void ShotPinContainer::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (settings_) {
        settings_->setHovered(true);
    }
}

void ShotPinContainer::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (settings_) {
        settings_->setHovered(false);
    }
}

// ShotPinController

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
    window_->setGeometry(pixelFrame(frame));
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

#include "moc_ShotPinController.cpp"
