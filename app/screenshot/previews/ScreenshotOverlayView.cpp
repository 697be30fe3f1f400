#include "app/screenshot/previews/ScreenshotOverlayView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "app/screenshot/previews/ShotImageDragView.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QEasingCurve>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr int cardRadius = 15;
constexpr int controlsPadding = 10;
constexpr int barSpacing = 2;
constexpr QSize barButtonSize { 24, 28 };
constexpr int fadeMilliseconds = 150;

// A control region: paints its own backdrop (the close button's circle, the bar's capsule)
// and hands the pointer to the buttons inside. The controls' opacity is the painter's, not a
// graphics effect: an effect inside the tile's own (while the tile fades) or inside a picture
// of the tile (the moving stack) is drawn from the wrong place, turning the card grey.
class OverlayRegion final : public QWidget {
public:
    OverlayRegion(
        QWidget* parent, std::function<double()> opacity, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(parent), opacity_(std::move(opacity)), paint_(std::move(paint))
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity_());
        paint_(painter, rect());
    }

private:
    std::function<double()> opacity_;
    std::function<void(QPainter&, const QRect&)> paint_;
};

// A borderless symbol button drawn at the controls' opacity.
class OverlaySymbolButton final : public QToolButton {
public:
    OverlaySymbolButton(QWidget* parent, std::function<double()> opacity)
        : QToolButton(parent), opacity_(std::move(opacity))
    { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity_());
        const QIcon::Mode mode
            = !isEnabled() ? QIcon::Disabled : (underMouse() ? QIcon::Active : QIcon::Normal);
        const QSize size = iconSize();
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        icon().paint(&painter, target, Qt::AlignCenter, mode, isDown() ? QIcon::On : QIcon::Off);
    }

private:
    std::function<double()> opacity_;
};

// The system's materials, as the window colour: the ultra-thin one lets the desktop through
// with a compositor, the regular one a little less.
QColor material(const QPalette& palette, bool translucent, bool regular)
{
    QColor colour = palette.color(QPalette::Window);
    if (translucent) {
        colour.setAlphaF(regular ? 0.9f : 0.8f);
    }
    return colour;
}

void paintSpinner(QPainter& painter, QPointF centre, double radius, int step, const QColor& colour)
{
    // Twelve spokes, the brightest turning round one step per tick.
    painter.save();
    painter.translate(centre);
    for (int spoke = 0; spoke < 12; ++spoke) {
        QColor shade = colour;
        shade.setAlphaF(static_cast<float>(0.15 + 0.85 * ((spoke - step + 24) % 12) / 11.0));
        QPen pen(shade, radius * 0.22, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const double angle = spoke * M_PI / 6.0;
        painter.drawLine(QPointF(std::sin(angle), -std::cos(angle)) * radius * 0.5,
            QPointF(std::sin(angle), -std::cos(angle)) * radius);
    }
    painter.restore();
}

} // namespace

ScreenshotOverlayView::ScreenshotOverlayView(ScreenshotEditorState& state, ScreenshotPreviewHost& host,
    ShotImageDragView& dragView, ScreenshotPreviewCountdown& countdown, ShotFloatingImageContainer& container,
    Options options)
    : QObject(&container), state_(&state), host_(host), dragView_(&dragView), countdown_(countdown),
      container_(container), options_(std::move(options))
{
    const auto opacity = [this] { return controlsOpacity_; };
    closeRegion_ = new OverlayRegion(&container, opacity, [this](QPainter& painter, const QRect&) {
        const QRectF circle = QRectF(close_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(material(container_.palette(), options_.translucent, false));
        painter.drawEllipse(circle);
    });
    barRegion_ = new OverlayRegion(&container, opacity, [this](QPainter& painter, const QRect& bounds) {
        const int width = 12 + 5 * barButtonSize.width() + 4 * barSpacing;
        const int height = 8 + barButtonSize.height();
        const QRectF capsule(
            (bounds.width() - width) / 2.0, bounds.height() - controlsPadding - height, width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(material(container_.palette(), options_.translucent, false));
        painter.drawPath(continuousCapsule(capsule));
        QColor border(Qt::white);
        border.setAlphaF(0.24f);
        painter.setPen(QPen(border, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(continuousCapsule(capsule.adjusted(0.25, 0.25, -0.25, -0.25)));
    });
    close_ = symbolButton(closeRegion_, "xmark", localizable("Close preview"));
    close_->setIconSize(QSize(10, 10));
    close_->setFixedSize(24, 24);
    copy_ = symbolButton(barRegion_, "square.on.square", localizable("Copy"));
    edit_ = symbolButton(barRegion_, "pencil.tip.crop.circle", localizable("Edit"));
    pin_ = symbolButton(barRegion_, "pin", localizable("Pin to Screen"));
    // The upload slot: the image-hosting button with its host menu takes this place once there.
    upload_ = symbolButton(barRegion_, "icloud.and.arrow.up", localizable("Upload"));
    more_ = symbolButton(barRegion_, "ellipsis", localizable("More Actions"));
    menu_ = new QMenu(more_);
    more_->setMenu(menu_);
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setStyleSheet(
        more_->styleSheet() + QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    connect(menu_, &QMenu::aboutToShow, this, &ScreenshotOverlayView::rebuildMenu);

    const auto withState = [this](auto action) {
        return [this, action] {
            if (state_) {
                action(*state_);
            }
        };
    };
    connect(close_, &QToolButton::clicked, this,
        withState([this](ScreenshotEditorState& s) { host_.dismissPreview(s, true); }));
    connect(
        copy_, &QToolButton::clicked, this, withState([this](ScreenshotEditorState& s) { host_.copy(s); }));
    connect(edit_, &QToolButton::clicked, this,
        withState([this](ScreenshotEditorState& s) { host_.openEditor(s); }));
    connect(pin_, &QToolButton::clicked, this, withState([this](ScreenshotEditorState& s) { host_.pin(s); }));
    connect(upload_, &QToolButton::clicked, this,
        withState([this](ScreenshotEditorState& s) { host_.upload(s, std::nullopt); }));

    closeRegion_->raise();
    barRegion_->raise();
    fade_ = new QVariantAnimation(this);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setControlsOpacity(value.toDouble()); });

    spinner_ = new QTimer(this);
    spinner_->setInterval(80);
    connect(spinner_, &QTimer::timeout, this, [this] {
        spinnerStep_ = (spinnerStep_ + 1) % 12;
        container_.update();
    });

    container.setPainter([this](QPainter& painter, const QRect& bounds) { paint(painter, bounds); });
    container.onLayout = [this](const QRect& bounds) { layout(bounds); };
    container.onHover = [this](bool hovering) { setHovered(hovering); };
    dragView_->onThumbnail = [this] { container_.update(); };

    connect(&state, &ScreenshotEditorState::documentChanged, this, &ScreenshotOverlayView::syncDocument);
    connect(&state, &ScreenshotEditorState::previewChanged, this, &ScreenshotOverlayView::syncImage);
    connect(&state, &ScreenshotEditorState::isExportingChanged, this, &ScreenshotOverlayView::syncExporting);
    connect(&state, &ScreenshotEditorState::errorChanged, &container, qOverload<>(&QWidget::update));
    connect(&state, &ScreenshotEditorState::notificationChanged, &container, qOverload<>(&QWidget::update));
    connect(
        &countdown, &ScreenshotPreviewCountdown::secondsChanged, &container, qOverload<>(&QWidget::update));
    syncDocument();
    syncImage();
    syncExporting();
    layout(container.rect());
}

ScreenshotOverlayView::~ScreenshotOverlayView()
{
    if (dragView_) {
        dragView_->onThumbnail = nullptr;
    }
}

QToolButton* ScreenshotOverlayView::symbolButton(QWidget* parent, const char* symbol, const char* tooltip)
{
    auto* button = new OverlaySymbolButton(parent, [this] { return controlsOpacity_; });
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(15, 15));
    button->setFixedSize(barButtonSize);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(localizedText(tooltip));
    button->setAccessibleName(localizedText(tooltip));
    button->setObjectName(QString::fromLatin1(symbol));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void ScreenshotOverlayView::rebuildMenu()
{
    menu_->clear();
    const auto add = [this](const char* title, auto action) {
        connect(menu_->addAction(localizedText(title)), &QAction::triggered, this, [this, action] {
            if (state_) {
                action(*state_);
            }
        });
    };
    add(localizable("Save…"), [this](ScreenshotEditorState& s) { host_.saveAs(s); });
    add(localizable("Recognize Text"), [this](ScreenshotEditorState& s) {
        host_.openEditor(s);
        s.recognizeText(false);
    });
    add(localizable("Recognize and Translate Text"), [this](ScreenshotEditorState& s) {
        host_.openEditor(s);
        s.recognizeText(true);
    });
    const std::vector<ScreenshotEditorState*> recent = host_.recentEditors();
    if (recent.size() < 2) {
        return;
    }
    QMenu* submenu = menu_->addMenu(localizedText("Recent Screenshots"));
    for (ScreenshotEditorState* editor : recent) {
        // Titles are the user's own words: shown as they are, never looked up.
        QAction* action = submenu->addAction(editor->document().title);
        action->setData(QString::fromStdString(editor->document().id.upperString()));
        connect(action, &QAction::triggered, this, [this, editor = QPointer<ScreenshotEditorState>(editor)] {
            if (editor) {
                host_.presentPreview(*editor);
            }
        });
    }
}

void ScreenshotOverlayView::setHovered(bool hovered)
{
    if (hovered_ == hovered) {
        return;
    }
    hovered_ = hovered;
    if (countdown_.onHover) {
        countdown_.onHover(hovered);
    }
    syncExporting();
}

double ScreenshotOverlayView::controlsOpacity() const
{
    return controlsOpacity_;
}

void ScreenshotOverlayView::setControlsOpacity(double opacity)
{
    controlsOpacity_ = opacity;
    // The regions lie over the container: its update repaints them and their buttons.
    container_.update();
}

void ScreenshotOverlayView::syncExporting()
{
    const bool exporting = state_ && state_->isExporting();
    copy_->setEnabled(!exporting);
    const double target = (hovered_ || exporting) ? 1.0 : restingControlsOpacity;
    fade_->stop();
    if ((options_.reduceMotion && options_.reduceMotion()) || target == controlsOpacity_) {
        setControlsOpacity(target);
        return;
    }
    fade_->setDuration(fadeMilliseconds);
    fade_->setStartValue(controlsOpacity_);
    fade_->setEndValue(target);
    fade_->start();
}

void ScreenshotOverlayView::syncDocument()
{
    if (state_ && dragView_) {
        dragView_->update(state_->document());
    }
}

void ScreenshotOverlayView::syncImage()
{
    if (!dragView_) {
        return;
    }
    const bool hasImage = state_ && !state_->preview().isNull();
    dragView_->setImage(hasImage ? state_->preview() : QImage());
    if (hasImage) {
        spinner_->stop();
    } else {
        spinner_->start();
    }
    container_.update();
}

void ScreenshotOverlayView::layout(const QRect& bounds)
{
    closeRegion_->setGeometry(
        bounds.right() + 1 - closeRegionSize, bounds.top(), closeRegionSize, closeRegionSize);
    close_->move(closeRegionSize - controlsPadding - close_->width(), controlsPadding);
    barRegion_->setGeometry(bounds.center().x() + 1 - barRegionWidth / 2,
        bounds.bottom() + 1 - barRegionHeight, barRegionWidth, barRegionHeight);
    const int barWidth = 12 + 5 * barButtonSize.width() + 4 * barSpacing;
    int x = (barRegionWidth - barWidth) / 2 + 6;
    const int y = barRegionHeight - controlsPadding - 4 - barButtonSize.height();
    for (QToolButton* button : { copy_, edit_, pin_, upload_, more_ }) {
        button->move(x, y);
        x += barButtonSize.width() + barSpacing;
    }
}

void ScreenshotOverlayView::paint(QPainter& painter, const QRect& bounds)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPalette palette = container_.palette();
    const QRectF card = QRectF(bounds).adjusted(1, 1, -1, -1);
    const QPainterPath shape = continuousRoundedRect(card, cardRadius);

    // A one-point shadow below the card, within the padding around it.
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawPath(continuousRoundedRect(card.translated(0, 1), cardRadius));
    painter.setBrush(material(palette, options_.translucent, false));
    painter.drawPath(shape);

    painter.save();
    painter.setClipPath(shape);
    const QImage picture = dragView_ ? dragView_->thumbnail() : QImage();
    if (state_ && !state_->preview().isNull() && !picture.isNull()) {
        const QRectF area = card.adjusted(3, 3, -3, -3);
        QSizeF size = QSizeF(picture.deviceIndependentSize()).scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(area.center() - QPointF(size.width(), size.height()) / 2.0, size), picture);
    } else if (!state_ || state_->preview().isNull()) {
        const QColor text = palette.color(QPalette::WindowText);
        paintSpinner(painter, card.center() - QPointF(0, 16), 8, spinnerStep_, text);
        QFont font = container_.font();
        font.setPixelSize(11);
        painter.setFont(font);
        QColor secondary = text;
        secondary.setAlphaF(0.7f);
        painter.setPen(secondary);
        painter.drawText(QRectF(card.left(), card.center().y() - 3, card.width(), 16), Qt::AlignCenter,
            localizedText("Preparing image…"));
    }
    painter.restore();

    if (const auto& seconds = countdown_.seconds()) {
        QFont font = container_.font();
        font.setPixelSize(10);
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        const QString text = QString::fromStdString(localizedFormat("%llds", { *seconds }));
        const QFontMetricsF metrics(font);
        const QSizeF badge(metrics.horizontalAdvance(text) + 12, metrics.height() + 8);
        const double right = bounds.right() + 1 - controlsPadding - close_->width() - 6;
        const QRectF capsule(right - badge.width(),
            controlsPadding + (close_->height() - badge.height()) / 2.0, badge.width(), badge.height());
        painter.save();
        painter.setOpacity(controlsOpacity_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(material(palette, options_.translucent, true));
        painter.drawPath(continuousCapsule(capsule));
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(capsule, Qt::AlignCenter, text);
        painter.restore();
    }

    if (state_ && state_->error()) {
        QFont font = container_.font();
        font.setPixelSize(11);
        painter.setFont(font);
        const QRectF room = card.adjusted(8 + 12, 8 + 12, -8 - 12, -8 - 12);
        const QRectF text = painter.fontMetrics().boundingRect(
            room.toRect(), Qt::AlignCenter | Qt::TextWordWrap, *state_->error());
        const QRectF backdrop = text.adjusted(-12, -12, 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(material(palette, options_.translucent, true));
        painter.drawPath(continuousRoundedRect(backdrop, 10));
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, *state_->error());
    }

    // A notice of what an action from the tile came to (the upload's link copied, or why it
    // failed): the editor's toast, a symbol and at most two lines, above the bar.
    if (state_ && state_->notification()) {
        const QString& notice = *state_->notification();
        const bool failure = state_->notificationIsFailure();
        QFont font = container_.font();
        font.setPixelSize(12);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        constexpr double symbolSize = 14;
        constexpr double spacing = 8;
        const double widest = std::max(40.0, card.width() - 16 - 24 - symbolSize - spacing);
        // Two lines at most, the second cut short with an ellipsis: a long reason stays inside
        // the notice on the smallest tile.
        QString first = notice;
        QString second;
        {
            QTextLayout wrapped(notice, font);
            wrapped.beginLayout();
            QTextLine line = wrapped.createLine();
            if (line.isValid()) {
                line.setLineWidth(widest);
                first = notice.mid(line.textStart(), line.textLength()).trimmed();
                second = notice.mid(line.textStart() + line.textLength()).trimmed();
            }
            wrapped.endLayout();
        }
        second = metrics.elidedText(second, Qt::ElideRight, widest);
        first = metrics.elidedText(first, Qt::ElideRight, widest);
        const QString shown = second.isEmpty() ? first : first + QLatin1Char('\n') + second;
        const double textWidth = std::ceil(std::max(
            metrics.horizontalAdvance(first), second.isEmpty() ? 0.0 : metrics.horizontalAdvance(second)));
        const double textHeight = std::ceil(metrics.lineSpacing() * (second.isEmpty() ? 1 : 2));
        const QSizeF size(12 + symbolSize + spacing + textWidth + 12, std::max(symbolSize, textHeight) + 16);
        const double bottom = card.bottom() - barRegionHeight - 2;
        const QRectF toast(card.center().x() - size.width() / 2.0,
            std::max(card.top() + 8, bottom - size.height()), size.width(), size.height());
        const bool dark = palette.color(QPalette::Window).lightness() < 128;
        const QPainterPath shape = continuousRoundedRect(toast.adjusted(0.5, 0.5, -0.5, -0.5), 10);
        painter.save();
        painter.fillPath(shape, FloatingPanelStyle { .cornerRadius = 10, .dark = dark }.background(false));
        QColor border = palette.color(QPalette::WindowText);
        border.setAlphaF(0.06f);
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
        const QColor secondary = palette.color(QPalette::PlaceholderText);
        const QPixmap symbol = symbolPixmap(failure ? "exclamationmark.triangle" : "checkmark.circle",
            static_cast<int>(symbolSize), secondary, painter.device()->devicePixelRatioF());
        painter.drawPixmap(QPointF(toast.left() + 12, toast.center().y() - symbolSize / 2.0), symbol);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRectF(toast.left() + 12 + symbolSize + spacing,
                             toast.center().y() - textHeight / 2.0, textWidth, textHeight),
            Qt::AlignCenter, shown);
        painter.restore();
    }
}

} // namespace quillarbor

#include "moc_ScreenshotOverlayView.cpp"
