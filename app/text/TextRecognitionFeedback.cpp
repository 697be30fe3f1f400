#include "app/text/TextRecognitionFeedback.h"

#include "app/localization/LocalizedText.h"
#include "platform/HotKeys.h"
#include "platform/KeyCodeTable.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double capsuleGap = 10;
constexpr double capsuleMaximumWidth = 420;

base::Scheduler::Duration seconds(double value)
{
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(value * 1000)));
}

// Where the capsule goes: below the region when there is room, else above it, else inside its
// bottom edge; centred on the region and kept on the screen.
QRectF capsuleRect(const TextRecognitionLensModel& model, const QSizeF& size)
{
    const QRectF& region = model.region;
    double x = region.center().x() - size.width() / 2;
    x = std::clamp(x, 8.0, std::max(8.0, model.size.width() - size.width() - 8));
    double y = region.bottom() + capsuleGap;
    if (y + size.height() > model.size.height() - 8) {
        y = region.top() - capsuleGap - size.height();
    }
    if (y < 8) {
        y = region.bottom() - size.height() - capsuleGap;
    }
    return QRectF(QPointF(x, y), size);
}

} // namespace

// The overlay window: draws the model, easing between its states.
class TextRecognitionLensView final : public QWidget {
public:
    TextRecognitionLensView(const QRectF& screenFrame, bool composited, std::function<bool()> reduceMotion)
        : QWidget(nullptr,
            Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::Tool
                | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
          composited_(composited), reduceMotion_(std::move(reduceMotion))
    {
        setAttribute(Qt::WA_TranslucentBackground, composited_);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWindowTitle(localizedText("Text Recognition"));
        setGeometry(screenFrame.toAlignedRect());
        sweep_.setStartValue(0.0);
        sweep_.setEndValue(1.0);
        sweep_.setDuration(1400);
        sweep_.setLoopCount(-1);
        // A sweep or a shake moves inside the lens only; a fade repaints the screen only while the
        // shade changes. At 3840 x 2160 a whole window is over 30 MB to paint each frame.
        connect(&sweep_, &QVariantAnimation::valueChanged, this, [this] { update(lensBounds()); });
        fade_.setStartValue(0.0);
        fade_.setEndValue(1.0);
        connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            const double t = value.toDouble();
            for (std::size_t i = 0; i < current_.size(); ++i) {
                current_[i] = from_[i] + (target_[i] - from_[i]) * t;
            }
            if (composited_ && from_[0] != target_[0]) {
                update();
            } else {
                update(QRegion(lensBounds()) + capsuleBounds());
            }
        });
    }

    void apply(const TextRecognitionLensModel& model)
    {
        model_ = model;
        from_ = current_;
        target_ = { model.dim, model.lifted ? 1.0 : 0.0, model.lensVisible ? 1.0 : 0.0,
            model.capsuleVisible ? 1.0 : 0.0, model.linesShown ? 1.0 : 0.0 };
        if (!started_) {
            current_ = target_;
            from_ = target_;
            started_ = true;
        }
        fade_.stop();
        fade_.setDuration(reduceMotion_() ? 120 : 240);
        fade_.start();
        if (model.phase == TextRecognitionLensModel::Phase::scanning && !reduceMotion_()) {
            if (sweep_.state() != QAbstractAnimation::Running) {
                sweep_.start();
            }
        } else {
            sweep_.stop();
        }
        if (model.shakes != shakes_) {
            shakes_ = model.shakes;
            shakeStart_ = std::chrono::steady_clock::now();
        }
        if (!composited_) {
            // No translucency: only the lens and the capsule are the window.
            QRegion shape(lensRect().adjusted(-6, -6, 6, 6).toAlignedRect());
            if (model.capsuleVisible) {
                shape += capsuleRect(model_, capsuleSize()).adjusted(-2, -2, 2, 2).toAlignedRect();
            }
            setMask(shape);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double dim = current_[0];
        const double lift = current_[1];
        const double lens = current_[2];
        const double capsule = current_[3];
        const double lines = current_[4];
        if (composited_ && dim > 0.001) {
            paintShade(painter, event->region(), QColor(0, 0, 0, static_cast<int>(dim * 255)));
        }
        if (lens > 0.001) {
            painter.save();
            painter.setOpacity(lens);
            QRectF frame = lensRect();
            const double scale = 1 + 0.02 * lift - 0.04 * (1 - lens);
            frame = QRectF(frame.center() - QPointF(frame.width() * scale / 2, frame.height() * scale / 2),
                frame.size() * scale);
            frame.translate(shakeOffset(), 0);
            QPainterPath outline;
            outline.addRoundedRect(frame, 10, 10);
            // Under an opaque lens the shadow would be painted over at once: only its rim is.
            const bool opaqueLens = lens >= 0.999 && !model_.image.hasAlphaChannel();
            if (composited_ && lift > 0.01) {
                for (int ring = 1; ring <= 6; ++ring) {
                    QPainterPath glow;
                    glow.setFillRule(Qt::OddEvenFill);
                    glow.addRoundedRect(
                        frame.adjusted(-ring, -ring + 3, ring, ring + 3), 10 + ring, 10 + ring);
                    if (opaqueLens) {
                        glow.addRect(frame.adjusted(12, 12, -12, -12));
                    }
                    painter.fillPath(glow, QColor(0, 0, 0, static_cast<int>(10 * lift)));
                }
            }
            // The picture is drawn with its corners already rounded, from a copy made once:
            // clipping a scaled picture to a rounded outline every frame cost more than the rest
            // of the frame.
            painter.drawImage(frame, roundedLens());
            painter.setClipPath(outline);
            if (sweep_.state() == QAbstractAnimation::Running) {
                const double y = frame.top() + frame.height() * sweep_.currentValue().toDouble();
                QLinearGradient band(0, y - 40, 0, y);
                band.setColorAt(0, QColor(10, 132, 255, 0));
                band.setColorAt(1, QColor(10, 132, 255, 90));
                painter.fillRect(QRectF(frame.left(), y - 40, frame.width(), 40), band);
                painter.fillRect(QRectF(frame.left(), y - 1, frame.width(), 2), QColor(10, 132, 255, 200));
            }
            if (lines > 0.001) {
                const double sx = frame.width() / std::max(1.0, model_.region.width());
                const double sy = frame.height() / std::max(1.0, model_.region.height());
                // A highlighter's ink rather than a veil: what was dark stays dark, so a QR code
                // under its box keeps its contrast and can still be read off the screen.
                painter.setCompositionMode(QPainter::CompositionMode_Multiply);
                for (const QRectF& line : model_.lines) {
                    const QRectF box(frame.left() + line.x() * sx, frame.top() + line.y() * sy,
                        line.width() * sx, line.height() * sy);
                    painter.fillRect(
                        box.adjusted(-2, -1, 2, 1), QColor(255, 214, 10, static_cast<int>(90 * lines)));
                }
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            painter.setClipping(false);
            const QColor edge = model_.phase == TextRecognitionLensModel::Phase::failed ? QColor(255, 69, 58)
                : model_.phase == TextRecognitionLensModel::Phase::recognized           ? QColor(48, 209, 88)
                                                                              : QColor(255, 255, 255);
            painter.setPen(QPen(edge, 2));
            painter.drawPath(outline);
            painter.restore();
        }
        if (capsule > 0.001 && model_.message) {
            painter.save();
            painter.setOpacity(capsule);
            const QRectF box = capsuleRect(model_, capsuleSize());
            QPainterPath pill;
            pill.addRoundedRect(box, 14, 14);
            painter.fillPath(pill, QColor(28, 28, 30, 235));
            painter.setPen(QColor(255, 255, 255, 40));
            painter.drawPath(pill);
            painter.setPen(Qt::white);
            QFont title = font();
            title.setPixelSize(13);
            title.setWeight(QFont::DemiBold);
            painter.setFont(title);
            const QRectF text = box.adjusted(14, 8, -14, -8);
            painter.drawText(QRectF(text.left(), text.top(), text.width(), 18),
                Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(title).elidedText(*model_.message, Qt::ElideRight, text.width()));
            if (model_.detail) {
                QFont small = font();
                small.setPixelSize(12);
                painter.setFont(small);
                painter.setPen(QColor(235, 235, 245, 160));
                const QString first = model_.detail->section(QLatin1Char('\n'), 0, 0).simplified();
                painter.drawText(QRectF(text.left(), text.top() + 20, text.width(), 16),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(small).elidedText(first, Qt::ElideRight, text.width()));
            }
            painter.restore();
        }
    }

private:
    QRectF lensRect() const { return model_.region; }

    // What a frame of the lens can touch: its lifted size, the shadow below it and a shake.
    QRect lensBounds() const { return lensRect().adjusted(-30, -30, 30, 36).toAlignedRect(); }

    QRect capsuleBounds() const
    {
        if (!model_.message) {
            return {};
        }
        return capsuleRect(model_, capsuleSize()).adjusted(-2, -2, 2, 2).toAlignedRect();
    }

    // The shade outside the region, in the part of the window being painted: plain rectangles
    // written straight in (the window's pixels are cleared before a paint), and a path only for
    // the rounded corners of the hole.
    void paintShade(QPainter& painter, const QRegion& painted, const QColor& shade) const
    {
        const QRect hole = model_.region.toAlignedRect();
        const QRegion outside = (QRegion(rect()) - QRegion(hole)) & painted;
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : outside) {
            painter.fillRect(part, shade);
        }
        painter.restore();
        if (painted.intersects(hole)) {
            QPainterPath corners;
            corners.setFillRule(Qt::OddEvenFill);
            corners.addRect(hole);
            corners.addRoundedRect(model_.region, 10, 10);
            painter.fillPath(corners, shade);
        }
    }

    // The region's picture with its corners rounded, made again only when the region or the
    // picture changes.
    const QImage& roundedLens() const
    {
        const QSizeF size = model_.region.size();
        const QSize pixels = size.toSize();
        if (roundedLens_.size() != pixels || roundedLensKey_ != model_.image.cacheKey()) {
            QImage rounded(pixels, QImage::Format_ARGB32_Premultiplied);
            rounded.fill(Qt::transparent);
            QPainter painter(&rounded);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath outline;
            outline.addRoundedRect(QRectF(QPointF(), size), 10, 10);
            painter.setClipPath(outline);
            painter.drawImage(QRectF(QPointF(), size), model_.image);
            painter.end();
            roundedLens_ = std::move(rounded);
            roundedLensKey_ = model_.image.cacheKey();
        }
        return roundedLens_;
    }

    QSizeF capsuleSize() const
    {
        QFont title = font();
        title.setPixelSize(13);
        title.setWeight(QFont::DemiBold);
        double width = QFontMetricsF(title).horizontalAdvance(model_.message.value_or(QString())) + 28;
        if (model_.detail) {
            width = std::max(width, 240.0);
        }
        return QSizeF(std::min(std::max(width, 120.0), capsuleMaximumWidth), model_.detail ? 52 : 34);
    }

    double shakeOffset() const
    {
        if (shakes_ == 0) {
            return 0;
        }
        const double elapsed
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - shakeStart_).count();
        if (elapsed > 0.42) {
            return 0;
        }
        const_cast<TextRecognitionLensView*>(this)->update(lensBounds());
        return 8 * std::sin(elapsed / 0.42 * 3 * 2 * M_PI) * (1 - elapsed / 0.42);
    }

    bool composited_;
    std::function<bool()> reduceMotion_;
    TextRecognitionLensModel model_;
    bool started_ = false;
    std::array<double, 5> current_ {};
    std::array<double, 5> from_ {};
    std::array<double, 5> target_ {};
    QVariantAnimation fade_;
    QVariantAnimation sweep_;
    int shakes_ = 0;
    std::chrono::steady_clock::time_point shakeStart_;
    mutable QImage roundedLens_;
    mutable qint64 roundedLensKey_ = 0;
};

std::optional<std::size_t> screenIndexForRegion(const std::vector<QRectF>& screenFrames, const QRectF& region)
{
    if (screenFrames.empty()) {
        return std::nullopt;
    }
    std::size_t best = 0;
    double bestArea = -1;
    for (std::size_t i = 0; i < screenFrames.size(); ++i) {
        const QRectF shared = screenFrames[i].intersected(region);
        const double area = shared.isEmpty() ? 0 : shared.width() * shared.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

TextRecognitionFeedback::TextRecognitionFeedback(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{ }

TextRecognitionFeedback::~TextRecognitionFeedback()
{
    cancelSteps();
    removeEscapeKey();
}

QWidget* TextRecognitionFeedback::window() const
{
    return view_.get();
}

void TextRecognitionFeedback::changed()
{
    if (view_ && model_) {
        view_->apply(*model_);
    }
    Q_EMIT modelChanged();
}

void TextRecognitionFeedback::cancelSteps()
{
    for (base::Scheduler::Token token : steps_) {
        services_.scheduler.cancel(token);
    }
    steps_.clear();
}

void TextRecognitionFeedback::schedule(double delay, std::function<void(TextRecognitionLensModel&)> step)
{
    steps_.push_back(services_.scheduler.schedule(
        seconds(std::max(0.0, delay)), [this, scheduled = std::weak_ptr(model_), step = std::move(step)] {
            auto model = scheduled.lock();
            if (!model || model != model_) {
                return;
            }
            step(*model);
        }));
}

void TextRecognitionFeedback::show(const QImage& image, const QRectF& region, double dim)
{
    dismiss(false);
    const std::vector<Screen> screens = services_.screens ? services_.screens() : std::vector<Screen> {};
    std::vector<QRectF> frames;
    for (const Screen& screen : screens) {
        frames.push_back(screen.frame);
    }
    const std::optional<std::size_t> index = screenIndexForRegion(frames, region);
    if (!index) {
        return;
    }
    const QRectF frame = frames[*index];
    const QRectF local = region.translated(-frame.topLeft()).intersected(QRectF(QPointF(), frame.size()));
    if (local.isEmpty()) {
        return;
    }
    model_ = std::make_shared<TextRecognitionLensModel>();
    model_->size = frame.size();
    model_->region = local;
    model_->image = image;
    model_->dim = dim;
    if (services_.showsWindow) {
        const bool composited = !services_.composited || services_.composited();
        view_ = std::make_unique<TextRecognitionLensView>(frame, composited, services_.reduceMotion);
        view_->apply(*model_);
        view_->show();
    }
    Q_EMIT modelChanged();
    schedule(0, [this](TextRecognitionLensModel& model) {
        // Escape is taken on this later turn: the capture that selected the region still holds
        // its own Escape while it hands the region over, and one key cannot be held twice.
        if (services_.hotKeys != nullptr && model.phase == TextRecognitionLensModel::Phase::scanning) {
            escapeRegistered_ = !services_.hotKeys->registerHotKey(
                escapeHotKeyIdentifier, platform::storedKeyCodes::escape, 0, [self = QPointer(this)] {
                    if (self) {
                        self->handleEscape();
                    }
                });
        }
        model.dim = 0;
        model.lifted = true;
        changed();
    });
}

void TextRecognitionFeedback::handleEscape()
{
    if (model_ && model_->phase == TextRecognitionLensModel::Phase::scanning && onCancel) {
        onCancel();
    }
}

void TextRecognitionFeedback::showProgress(const QString& message)
{
    if (!model_ || model_->phase != TextRecognitionLensModel::Phase::scanning) {
        return;
    }
    model_->message = message;
    model_->detail.reset();
    model_->capsuleVisible = true;
    changed();
}

void TextRecognitionFeedback::outcome(TextRecognitionLensModel::Phase phase, const QString& message,
    std::optional<QString> detail, double collapseAfter, double hideMessageAfter)
{
    removeEscapeKey();
    const bool reduceMotion = services_.reduceMotion && services_.reduceMotion();
    model_->phase = phase;
    if (phase == TextRecognitionLensModel::Phase::recognized) {
        model_->linesShown = true;
    } else if (!reduceMotion) {
        model_->shakes += 3;
    }
    model_->message = message;
    model_->detail = std::move(detail);
    model_->capsuleVisible = true;
    changed();
    schedule(collapseAfter, [this](TextRecognitionLensModel& model) {
        model.lensVisible = false;
        model.lifted = false;
        changed();
    });
    schedule(hideMessageAfter, [this](TextRecognitionLensModel& model) {
        model.capsuleVisible = false;
        changed();
    });
    schedule(hideMessageAfter + 0.25, [this](TextRecognitionLensModel&) { tearDown(); });
}

void TextRecognitionFeedback::showRecognized(
    const QString& message, const QString& detail, const std::vector<QRectF>& lines)
{
    if (!model_) {
        return;
    }
    const double width = model_->region.width();
    const double height = model_->region.height();
    model_->lines.clear();
    for (const QRectF& box : lines) {
        model_->lines.emplace_back(
            box.x() * width, (1 - box.bottom()) * height, box.width() * width, box.height() * height);
    }
    const bool reduceMotion = services_.reduceMotion && services_.reduceMotion();
    outcome(TextRecognitionLensModel::Phase::recognized, message, detail, reduceMotion ? 0.35 : 0.8, 2.6);
}

void TextRecognitionFeedback::showEmpty(const QString& message)
{
    if (model_) {
        outcome(TextRecognitionLensModel::Phase::empty, message, std::nullopt, 1.2, 2.6);
    }
}

void TextRecognitionFeedback::showFailure(const QString& message)
{
    if (model_) {
        outcome(TextRecognitionLensModel::Phase::failed, message, std::nullopt, 1.6, 4.7);
    }
}

void TextRecognitionFeedback::handOffToResultWindow()
{
    if (!model_) {
        return;
    }
    removeEscapeKey();
    model_->lensVisible = false;
    model_->capsuleVisible = false;
    model_->dim = 0;
    changed();
    schedule(0.22, [this](TextRecognitionLensModel&) { dismiss(false); });
}

void TextRecognitionFeedback::dismiss(bool animated)
{
    cancelSteps();
    removeEscapeKey();
    if (animated && model_) {
        model_->lensVisible = false;
        model_->capsuleVisible = false;
        model_->dim = 0;
        changed();
        // Tied to this model: a show in between keeps its new overlay.
        schedule(0.17, [this](TextRecognitionLensModel&) { tearDown(); });
        return;
    }
    tearDown();
}

void TextRecognitionFeedback::tearDown()
{
    cancelSteps();
    if (view_) {
        view_->hide();
        view_.reset();
    }
    if (model_) {
        model_.reset();
        Q_EMIT modelChanged();
    }
}

void TextRecognitionFeedback::removeEscapeKey()
{
    if (escapeRegistered_ && services_.hotKeys != nullptr) {
        services_.hotKeys->unregisterHotKey(escapeHotKeyIdentifier);
    }
    escapeRegistered_ = false;
}

} // namespace quillarbor

#include "moc_TextRecognitionFeedback.cpp"
