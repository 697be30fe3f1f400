#include "app/imagehosting/ImageUploadControls.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SymbolIcons.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace quillarbor::imagehosting {

namespace {

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// Red that keeps its contrast on the window colour of either appearance.
QColor failureColor(const QPalette& palette)
{
    return isDark(palette) ? QColor(255, 105, 97) : QColor(200, 16, 32);
}

QString rowHelp(ImageUploadButton::Row row)
{
    switch (row) {
    case ImageUploadButton::Row::running:
        return localizedText("Cancel Upload");
    case ImageUploadButton::Row::linkFailed:
        return localizedText("Image Hosting Settings…");
    case ImageUploadButton::Row::failed:
        return localizedText("Retry Upload");
    case ImageUploadButton::Row::copied:
    case ImageUploadButton::Row::idle:
        return localizedText("Upload Image");
    }
    return {};
}

std::string_view rowSymbol(ImageUploadButton::Row row)
{
    switch (row) {
    case ImageUploadButton::Row::linkFailed:
    case ImageUploadButton::Row::failed:
        return "exclamationmark.icloud";
    case ImageUploadButton::Row::copied:
        return "checkmark.icloud";
    case ImageUploadButton::Row::running:
    case ImageUploadButton::Row::idle:
        return "icloud.and.arrow.up";
    }
    return "icloud.and.arrow.up";
}

} // namespace

UploadJobWatch::UploadJobWatch(
    ImageUploadCoordinator& coordinator, std::string key, std::function<void()> changed)
    : coordinator_(coordinator), key_(std::move(key)), changed_(std::move(changed))
{
    coordinatorToken_ = coordinator_.observe([this] { refresh(); });
    job_ = coordinator_.job(key_);
    if (job_) {
        jobToken_ = job_->observe([this] { changed_(); });
    }
}

UploadJobWatch::~UploadJobWatch()
{
    coordinator_.removeObserver(coordinatorToken_);
    if (job_) {
        job_->removeObserver(jobToken_);
    }
}

void UploadJobWatch::refresh()
{
    std::shared_ptr<ImageUploadJob> newest = coordinator_.job(key_);
    if (newest == job_) {
        return;
    }
    if (job_) {
        job_->removeObserver(jobToken_);
    }
    job_ = std::move(newest);
    if (job_) {
        jobToken_ = job_->observe([this] { changed_(); });
    }
    changed_();
}

ImageUploadButton::ImageUploadButton(ImageUploadCoordinator& coordinator, ImageHostingStore& store,
    std::string jobKey, QSize size, bool editorToolbar, ImageUploadAction action, QWidget* parent)
    : QAbstractButton(parent), coordinator_(coordinator), store_(store), size_(size),
      editorToolbar_(editorToolbar), action_(std::move(action)),
      watch_(coordinator, std::move(jobKey), [this] { update(); }), spinner_(new QTimer(this))
{
    setFixedSize(size_);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    spinner_->setInterval(50);
    connect(spinner_, &QTimer::timeout, this, [this] {
        spinnerAngle_ = (spinnerAngle_ + 30) % 360;
        QWidget::update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { primaryClick(); });
    update();
}

ImageUploadButton::~ImageUploadButton() = default;

ImageUploadButton::Row ImageUploadButton::row() const
{
    const std::shared_ptr<ImageUploadJob>& job = watch_.job();
    if (!job) {
        return Row::idle;
    }
    if (job->running()) {
        return Row::running;
    }
    if (job->error()) {
        return job->result() ? Row::linkFailed : Row::failed;
    }
    return job->copied() ? Row::copied : Row::idle;
}

void ImageUploadButton::update()
{
    const Row current = row();
    setToolTip(rowHelp(current));
    setAccessibleName(rowHelp(current));
    const std::shared_ptr<ImageUploadJob>& job = watch_.job();
    const bool spins
        = current == Row::running && !(job->progress() > 0 && job->phase() == uploadPhase::uploading);
    if (spins && !spinner_->isActive()) {
        spinner_->start();
    } else if (!spins) {
        spinner_->stop();
    }
    QWidget::update();
}

void ImageUploadButton::primaryClick()
{
    switch (row()) {
    case Row::running:
        watch_.job()->cancel();
        return;
    case Row::linkFailed:
        coordinator_.openImageHostingSettings();
        return;
    case Row::failed:
        action_(watch_.job()->profile.id);
        return;
    case Row::copied:
    case Row::idle:
        action_(std::nullopt);
        return;
    }
}

void ImageUploadButton::copyLink(const std::shared_ptr<ImageUploadJob>& job)
{
    if (!job || !job->result()) {
        return;
    }
    if (!coordinator_.copyText) {
        job->setCopied(false);
        return;
    }
    const ImageUploadResult& result = *job->result();
    job->setCopied(coordinator_.copyText(formattedLink(result.url, result.linkFormat)));
}

QMenu* ImageUploadButton::makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const std::shared_ptr<ImageUploadJob> job = watch_.job();
    if (job) {
        if (job->running()) {
            QAction* cancel = menu->addAction(symbolIcon("xmark"), localizedText("Cancel Upload"));
            connect(cancel, &QAction::triggered, menu, [job] { job->cancel(); });
        }
        if (job->result()) {
            QAction* copy = menu->addAction(symbolIcon("link"), localizedText("Copy Link"));
            connect(copy, &QAction::triggered, menu, [this, job] { copyLink(job); });
        }
        menu->addSeparator();
    }
    for (const ImageHostProfile& profile : store_.profiles()) {
        // Names are the user's own: shown as typed, never looked up.
        QAction* host = menu->addAction(
            symbolIcon("icloud.and.arrow.up"), QString::fromStdString(profile.displayName()));
        connect(host, &QAction::triggered, menu, [this, id = profile.id] { action_(id); });
    }
    menu->addSeparator();
    QAction* settings = menu->addAction(symbolIcon("gearshape"), localizedText("Image Hosting Settings…"));
    connect(settings, &QAction::triggered, menu, [this] { coordinator_.openImageHostingSettings(); });
    return menu;
}

void ImageUploadButton::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, height()))
                                                                     : event->globalPos();
    menu->popup(at);
}

void ImageUploadButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    QWidget::update();
    QAbstractButton::enterEvent(event);
}

void ImageUploadButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    QWidget::update();
    QAbstractButton::leaveEvent(event);
}

void ImageUploadButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

void ImageUploadButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    const QColor text = colors.color(QPalette::WindowText);
    const bool dark = isDark(colors);

    // The editor toolbar's highlight; elsewhere the button has none.
    qreal highlight = 0;
    if (editorToolbar_) {
        highlight = isDown() ? (dark ? 0.16 : 0.1) : hovered_ ? (dark ? 0.1 : 0.055) : 0;
    }
    if (highlight > 0) {
        QColor fill = text;
        fill.setAlphaF(highlight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }
    if (hasFocus()) {
        QColor ring = colors.color(QPalette::Highlight);
        painter.setPen(QPen(ring, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }

    const Row current = row();
    const QPointF centre = QRectF(rect()).center();
    if (current != Row::running) {
        const int iconSize = editorToolbar_ ? 18 : 17;
        const bool failed = current == Row::failed || current == Row::linkFailed;
        const QPixmap icon = symbolPixmap(
            rowSymbol(current), iconSize, failed ? failureColor(colors) : text, devicePixelRatioF());
        painter.drawPixmap(QPointF(centre.x() - iconSize / 2.0, centre.y() - iconSize / 2.0), icon);
        return;
    }

    const std::shared_ptr<ImageUploadJob>& job = watch_.job();
    const QRectF ring(centre.x() - 8, centre.y() - 8, 16, 16);
    QColor track = text;
    track.setAlphaF(0.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    const QColor accent = colors.color(QPalette::Highlight);
    if (job->progress() > 0 && job->phase() == uploadPhase::uploading) {
        // From twelve o'clock, clockwise.
        painter.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -static_cast<int>(job->progress() * 360 * 16));
    } else {
        QColor spin = text;
        spin.setAlphaF(0.7);
        painter.setPen(QPen(spin, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, (90 - spinnerAngle_) * 16, -90 * 16);
    }
    const QRectF stop(centre.x() - 3, centre.y() - 3, 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(text);
    painter.drawRoundedRect(stop, 1, 1);
}

ImageUploadFeedback::ImageUploadFeedback(ImageUploadCoordinator& coordinator, std::string jobKey,
    std::optional<int> maxWidth, QWidget* parent, bool keepsOutcome)
    : QWidget(parent), watch_(coordinator, std::move(jobKey), [this] { update(); }),
      keepsOutcome_(keepsOutcome)
{
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    setFont(caption);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (maxWidth) {
        setMaximumWidth(*maxWidth);
    }
    update();
}

QColor ImageUploadFeedback::textColor() const
{
    if (failure_) {
        return failureColor(palette());
    }
    QColor secondary = palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.62);
    return secondary;
}

QSize ImageUploadFeedback::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { std::min(metrics.horizontalAdvance(fullText_) + 2, maximumWidth()), metrics.height() + 2 };
}

QSize ImageUploadFeedback::minimumSizeHint() const
{
    return { std::min(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 4, maximumWidth()),
        fontMetrics().height() + 2 };
}

void ImageUploadFeedback::update()
{
    const std::shared_ptr<ImageUploadJob>& job = watch_.job();
    if (!job || (!job->showsFeedback() && !keepsOutcome_)) {
        hide();
        return;
    }
    const QString phase = localizedText(job->phase());
    fullText_ = job->copied() ? localizedText("Link copied") : phase;
    failure_ = job->error().has_value();
    const QString error = failure_ ? QString::fromStdString(*job->error()) : QString();
    setToolTip(failure_ ? error : phase);
    setAccessibleName(failure_ ? error : fullText_);
    updateGeometry();
    QWidget::update();
    show();
}

void ImageUploadFeedback::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(textColor());
    painter.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(fullText_, Qt::ElideRight, width()));
}

void ImageUploadFeedback::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        update();
    }
}

ImageUploadControl::ImageUploadControl(ImageUploadCoordinator& coordinator, ImageHostingStore& store,
    std::string jobKey, ImageUploadAction action, QWidget* parent)
    : QWidget(parent), feedback_(new ImageUploadFeedback(coordinator, jobKey, 150, this)),
      button_(
          new ImageUploadButton(coordinator, store, jobKey, QSize(28, 28), false, std::move(action), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(feedback_);
    layout->addWidget(button_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

} // namespace quillarbor::imagehosting
