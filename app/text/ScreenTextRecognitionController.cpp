#include "app/text/ScreenTextRecognitionController.h"

#include "app/localization/LocalizedText.h"
#include "app/text/RecognizedTextEditor.h"
#include "app/text/ScreenTextRecognitionView.h"
#include "base/Log.h"
#include "base/Settings.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

base::Scheduler::Duration after(double seconds)
{
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(seconds * 1000)));
}

// The editor's insets (10 + 10), the divider (1) and the footer (44).
constexpr double chromeHeight = 65;
// The translation pane's header (16) and spacing (6), its insets (8 + 10) and its divider.
constexpr double paneChromeHeight = 41;

} // namespace

QRectF resultWindowFrame(const std::vector<QRectF>& screenFrames, const std::vector<QRectF>& workAreas,
    const QRectF& region, double maximumWidth,
    const std::function<double(double width, const QRectF& workArea)>& height)
{
    QRectF area(0, 0, 800, 600);
    if (!screenFrames.empty()) {
        std::size_t best = 0;
        double bestArea = -1;
        for (std::size_t i = 0; i < screenFrames.size(); ++i) {
            const QRectF shared = screenFrames[i].intersected(region);
            const double size = shared.isEmpty() ? 0 : shared.width() * shared.height();
            if (size > bestArea) {
                best = i;
                bestArea = size;
            }
        }
        area = best < workAreas.size() ? workAreas[best] : screenFrames[best];
    }
    const double w = std::min(area.width() - 40, maximumWidth);
    const double h = height(w, area);
    const QPointF centre = area.contains(region.center()) ? region.center() : area.center();
    // When the window cannot keep both margins, the right one wins across and the top one
    // down: its title bar stays on the screen.
    const double x = std::min(std::max(centre.x() - w / 2, area.left() + 20), area.right() - w - 20);
    const double y = std::max(std::min(centre.y() - h / 2, area.bottom() - h - 20), area.top() + 20);
    return QRectF(x, y, w, h);
}

ScreenTextRecognitionController::ScreenTextRecognitionController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), translation_(services_.translation),
      recognition_(services_.scheduler, services_.mainThread, services_.launcher, services_.engines),
      feedback_(services_.feedback)
{
    translation_.onUpdate = [self = QPointer(this)] {
        if (self) {
            self->translationDidUpdate();
        }
    };
}

ScreenTextRecognitionController::~ScreenTextRecognitionController()
{
    close();
}

QWidget* ScreenTextRecognitionController::window() const
{
    return window_.get();
}

void ScreenTextRecognitionController::cancelTask(base::Scheduler::Token& token)
{
    services_.scheduler.cancel(token);
    token = 0;
}

bool ScreenTextRecognitionController::readsShowResultWindow() const
{
    return services_.settings.optionalBoolean(showRecognizedTextWindowKey).value_or(false);
}

QString ScreenTextRecognitionController::windowTitle() const
{
    return translates || translation_.isActive() ? localizedText("Translation Result")
                                                 : localizedText("Recognized Text");
}

QString ScreenTextRecognitionController::translationTarget() const
{
    return TranslationSettings::load(services_.settings).targetLanguage;
}

void ScreenTextRecognitionController::publish()
{
    Q_EMIT changed();
}

void ScreenTextRecognitionController::setText(const QString& text)
{
    if (text_ == text) {
        return;
    }
    text_ = text;
    // Editing takes back "Copied".
    didCopy_ = false;
    publish();
}

void ScreenTextRecognitionController::recognize(const QImage& image, const QRectF& region)
{
    close();
    text_.clear();
    error_.reset();
    didCopy_ = false;
    isRecognizing_ = true;
    sourceImage_ = image;
    region_ = region;
    feedback_.onCancel = [self = QPointer(this)] {
        if (self) {
            self->close();
        }
    };
    feedback_.show(image, region, 0.3);
    startRecognition();
}

void ScreenTextRecognitionController::startRecognition()
{
    if (!sourceImage_) {
        return;
    }
    cancelTask(presentTask_);
    text_.clear();
    error_.reset();
    didCopy_ = false;
    isRecognizing_ = true;
    translation_.reset();
    cancelTask(progressTask_);
    const bool ready = TextRecognitionSession::isModelReady();
    const QString message = ready ? localizedText("Recognizing text…")
                                  : localizedText("Preparing text recognition for first use…");
    progressTask_ = services_.scheduler.schedule(after(ready ? 0.6 : 0.25), [this, message] {
        progressTask_ = 0;
        if (isRecognizing_ && (!window_ || !window_->isVisible())) {
            feedback_.showProgress(message);
        }
    });
    publish();
    recognition_.recognize([image = *sourceImage_]() -> std::expected<QImage, QString> { return image; },
        [self = QPointer(this)](TextRecognitionOutcome outcome) {
            if (self) {
                self->handleRecognition(outcome);
            }
        });
}

void ScreenTextRecognitionController::handleRecognition(const TextRecognitionOutcome& outcome)
{
    cancelTask(progressTask_);
    isRecognizing_ = false;
    const bool showsWindow = readsShowResultWindow();
    if (!outcome) {
        base::log::error(
            base::LogCategory::Capture, "Text recognition failed: {}", outcome.error().toStdString());
        error_ = outcome.error();
        feedback_.showFailure(outcome.error());
    } else {
        text_ = outcome->text;
        if (text_.trimmed().isEmpty()) {
            feedback_.showEmpty(localizedText("No text found in this region"));
        } else if (translates) {
            showResultWindow();
            startTranslation();
        } else {
            didCopy_ = onCopy && onCopy(text_);
            if (didCopy_) {
                feedback_.showRecognized(localizedText("Text copied to clipboard"), text_, outcome->lines);
            } else {
                feedback_.showFailure(localizedText("Could not copy recognized text. Try again."));
                showResultWindow();
            }
        }
    }
    if (!showsWindow) {
        if (!window_ && didCopy_) {
            sourceImage_.reset();
        }
    } else if (!window_) {
        const bool immediately = (services_.reduceMotion && services_.reduceMotion()) || text_.isEmpty();
        presentTask_ = services_.scheduler.schedule(after(immediately ? 0 : 0.45), [this] {
            presentTask_ = 0;
            showResultWindow();
        });
    }
    publish();
    fitWindow(false);
}

double ScreenTextRecognitionController::preferredContentHeight(double width, const QRectF& workArea) const
{
    const double cap = std::max(workArea.height() * 0.75, 150.0);
    double height = 161;
    if (!isRecognizing_ && !error_ && !text_.isEmpty()) {
        const double textWidth = width - 28;
        if (!translation_.isActive()) {
            height = recognizedTextHeight(text_, textWidth, 3) + chromeHeight;
        } else {
            const double available = cap - chromeHeight - paneChromeHeight;
            const double translated = translation_.error()
                ? recognizedTextHeight(*translation_.error(), textWidth, 1) + 44
                : recognizedTextHeight(translation_.text(), textWidth, 2);
            const double least = recognizedTextHeight(QStringLiteral(" "), textWidth, 2);
            const double recognized = recognizedTextHeight(text_, textWidth, 2);
            const double editor
                = std::max(least, std::min(recognized, std::max(available * 0.5, available - translated)));
            height = translated + paneChromeHeight + editor + chromeHeight;
        }
    }
    return std::min(std::max(height, 150.0), cap);
}

void ScreenTextRecognitionController::showResultWindow()
{
    if (window_) {
        publish();
        return;
    }
    std::vector<QRectF> frames;
    std::vector<QRectF> areas;
    if (services_.screens) {
        for (const auto& [frame, area] : services_.screens()) {
            frames.push_back(frame);
            areas.push_back(area);
        }
    }
    userSized_ = false;
    const QRectF frame = resultWindowFrame(frames, areas, region_, maximumContentWidth,
        [this](double width, const QRectF& area) { return preferredContentHeight(width, area); });
    window_ = std::make_unique<ScreenTextRecognitionView>(*this);
    window_->setMinimumSize(minimumContentSize.toSize());
    window_->sizingByController = true;
    window_->setGeometry(frame.toAlignedRect());
    window_->sizingByController = false;
    connect(window_.get(), &ScreenTextRecognitionView::resizedByUser, this, [this] { userSized_ = true; });
    // Above other applications' windows until it settles.
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    cancelTask(levelSettleTask_);
    if (services_.showsWindows) {
        if (services_.presentWindow) {
            services_.presentWindow(window_.get());
        } else {
            window_->show();
        }
    }
    settleLevel();
    if (feedback_.model()) {
        feedback_.handOffToResultWindow();
    }
}

void ScreenTextRecognitionController::settleLevel()
{
    cancelTask(levelSettleTask_);
    levelSettleTask_ = services_.scheduler.schedule(after(0.6), [this] {
        levelSettleTask_ = 0;
        if (!window_) {
            return;
        }
        // Afterwards it floats only while another application is active.
        const auto follow = [this] {
            if (!window_) {
                return;
            }
            const bool active = !services_.isApplicationActive || services_.isApplicationActive();
            const bool floating = window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (floating == !active) {
                return;
            }
            const bool visible = window_->isVisible();
            window_->setWindowFlag(Qt::WindowStaysOnTopHint, !active);
            if (visible && services_.showsWindows) {
                window_->show();
            }
        };
        disconnect(activation_);
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            activation_ = connect(application, &QGuiApplication::applicationStateChanged, this, follow);
        }
        follow();
    });
}

void ScreenTextRecognitionController::fitWindow(bool growOnly)
{
    if (!window_ || userSized_) {
        return;
    }
    QRectF area(0, 0, 800, 600);
    if (services_.screens) {
        const auto screens = services_.screens();
        const QRectF current = window_->geometry();
        for (const auto& [frame, workArea] : screens) {
            if (frame.contains(current.center())) {
                area = workArea;
                break;
            }
        }
    }
    const QRect geometry = window_->geometry();
    const double height = preferredContentHeight(geometry.width(), area);
    if (std::abs(height - geometry.height()) <= 1 || (growOnly && geometry.height() >= height)) {
        return;
    }
    // The top edge stays; a window that would leave the work area moves up onto it.
    double y = geometry.top();
    if (y + height > area.bottom()) {
        y = std::max(area.bottom() - height, area.top());
    }
    window_->sizingByController = true;
    window_->setGeometry(geometry.left(), static_cast<int>(std::lround(y)), geometry.width(),
        static_cast<int>(std::lround(height)));
    window_->sizingByController = false;
}

void ScreenTextRecognitionController::translationDidUpdate()
{
    publish();
    fitWindow(translation_.isTranslating());
}

void ScreenTextRecognitionController::startTranslation()
{
    if (text_.isEmpty() || isRecognizing_) {
        return;
    }
    const TranslationSettings settings = TranslationSettings::load(services_.settings);
    translation_.translate(text_, settings, nullptr,
        [self = QPointer(this), copies = settings.copiesTranslation](const QString& translated) {
            if (self) {
                self->finishTranslation(translated, copies);
            }
        });
    publish();
    fitWindow(false);
}

void ScreenTextRecognitionController::finishTranslation(const QString& translated, bool copies)
{
    if (copies && !translated.isEmpty()) {
        translation_.setDidCopy(onCopy && onCopy(translated));
    }
    publish();
    fitWindow(false);
}

void ScreenTextRecognitionController::copyText(std::optional<QString> value)
{
    const QString text = value.value_or(text_);
    didCopy_ = false;
    publish();
    if (text.isEmpty() || isRecognizing_ || !onCopy || !onCopy(text)) {
        return;
    }
    didCopy_ = true;
    close();
}

void ScreenTextRecognitionController::copyTranslation(std::optional<QString> value)
{
    const QString text = value.value_or(translation_.text());
    if (text.isEmpty() || translation_.isTranslating() || !onCopy || !onCopy(text)) {
        return;
    }
    translation_.setDidCopy(true);
    close();
}

void ScreenTextRecognitionController::selectAnotherRegion()
{
    close();
    if (onSelectAgain) {
        onSelectAgain();
    }
}

void ScreenTextRecognitionController::openSettings()
{
    if (services_.openSettings) {
        services_.openSettings();
    }
}

void ScreenTextRecognitionController::close()
{
    cancelTask(progressTask_);
    cancelTask(presentTask_);
    feedback_.dismiss(true);
    recognition_.cancel();
    translation_.reset();
    sourceImage_.reset();
    isRecognizing_ = false;
    disconnect(activation_);
    cancelTask(levelSettleTask_);
    if (window_) {
        if (services_.cancelPresentation) {
            services_.cancelPresentation(window_.get());
        }
        window_->hide();
        // Later: close() may come from one of the window's own buttons.
        window_.release()->deleteLater();
    }
}

} // namespace quillarbor

#include "moc_ScreenTextRecognitionController.cpp"
