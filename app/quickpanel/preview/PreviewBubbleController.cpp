#include "app/quickpanel/preview/PreviewBubbleController.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/entry/EntryPresentation.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/imagepreview/PreviewTask.h"
#include "app/quickpanel/preview/PreviewEngineWarmUp.h"
#include "app/quickpanel/preview/PreviewImageDecoding.h"
#include "app/quickpanel/preview/QuickPanelPreviewContent.h"
#include "app/quickpanel/preview/QuickPanelPreviewImageCache.h"
#include "app/quickpanel/preview/QuickPanelPreviewModel.h"
#include "app/quickpanel/preview/QuickPanelPreviewWindow.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "platform/PanelFocus.h"

#include <cmath>
#include <filesystem>
#endif

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

constexpr auto presentDelay = 20ms;
constexpr auto switchDelay = 90ms;

QRectF moved(const QRectF& frame, double down)
{
    // Bottom-up points: lowering a window decreases its y.
    return frame.translated(0, -down);
}

} // namespace

PreviewBubbleController::PreviewBubbleController(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)),
      model_(std::make_unique<QuickPanelPreviewModel>())
{
    panel_ = new QuickPanelPreviewWindow(environment_.compositing);
    content_ = new QuickPanelPreviewContent(
        *model_, environment_.isDark, environment_.rendersDocuments, environment_.scheduler, panel_);
    content_->makeUploadControl = environment_.makeUploadControl;
    warmUp_ = std::make_unique<PreviewEngineWarmUp>(
        *content_, environment_.scheduler, environment_.loadGraphicsDriver);
    // The user's choice to see a masked value holds while the bubble shows that entry.
    connect(content_, &QuickPanelPreviewContent::revealRequested, this, [this] { model_->setMasked(false); });
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    connect(model_.get(), &QuickPanelPreviewModel::changed, panel_,
        [this] { panel_->setPointerX(model_->pointerX()); });

    // The upload control of the image preview reaches whoever the Quick Panel named.
    model_->setOnUpload([this](const ClipboardEntry& entry, std::optional<base::Uuid> profile) {
        if (onUpload) {
            onUpload(entry, profile);
        }
    });
    panel_->installEventFilter(this);

    QPointer<PreviewBubbleController> self(this);
    panel_->onPreviewKeyEvent = [self](QKeyEvent* event) { return self && self->handleZoomKey(*event); };
    panel_->onClosePreview = [self] {
        if (!self) {
            return;
        }
        QPointer<QWidget> parentWindow = self->parentWindow_;
        self->close(true, false);
        // Keyboard focus goes back to the Quick Panel.
        if (parentWindow) {
            if (self->environment_.focus != nullptr) {
                self->environment_.focus->takeFocus(
                    static_cast<platform::PanelFocus::Window>(parentWindow->winId()), 0);
            } else {
                parentWindow->activateWindow();
            }
        }
    };
}

PreviewBubbleController::~PreviewBubbleController()
{
    cancelLoad();
    warmUp_.reset();
    delete panel_;
}

QWidget* PreviewBubbleController::panel() const
{
    return panel_;
}

bool PreviewBubbleController::eventFilter(QObject* watched, QEvent* event)
{
    // A click into the bubble gives it the keyboard, so Escape and the zoom keys reach it.
    if (watched == panel_ && event->type() == QEvent::MouseButtonPress && environment_.focus != nullptr) {
        environment_.focus->takeFocus(static_cast<platform::PanelFocus::Window>(panel_->winId()),
            static_cast<std::uint32_t>(static_cast<QInputEvent*>(event)->timestamp()));
    }
    return QObject::eventFilter(watched, event);
}

bool PreviewBubbleController::reduceMotion() const
{
    return environment_.reduceMotion && environment_.reduceMotion();
}

bool PreviewBubbleController::isVisible() const
{
    return panel_->isVisible();
}

PreviewPanelPlacement PreviewBubbleController::placement(std::optional<QRectF> anchor, QWidget* parent) const
{
    const QRectF parentFrame = environment_.parentFrame ? environment_.parentFrame(parent) : QRectF();
    const std::optional<QRectF> visible
        = environment_.visibleFrame ? environment_.visibleFrame(parent) : std::nullopt;
    return previewPanelFrame(visible, parentFrame, anchor);
}

void PreviewBubbleController::attachTo(QWidget* parent)
{
    // The bubble is its own override-redirect window; it stays above the Quick Panel by
    // being raised after it rather than by window-manager parenting, which such windows
    // do not have.
    parentWindow_ = parent;
}

void PreviewBubbleController::animate(const QRectF& from, const QRectF& to, double fromOpacity,
    double toOpacity, int milliseconds, bool easeIn, std::function<void()> finished)
{
    if (animation_) {
        animation_->stop();
        animation_->deleteLater();
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(easeIn ? QEasingCurve::InQuad : QEasingCurve::OutQuad);
    connect(animation, &QVariantAnimation::valueChanged, panel_,
        [this, from, to, fromOpacity, toOpacity](const QVariant& value) {
            const double t = value.toDouble();
            const QRectF frame(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t,
                from.width() + (to.width() - from.width()) * t,
                from.height() + (to.height() - from.height()) * t);
            panel_->setGeometry(frame.toRect());
            panel_->setWindowOpacity(fromOpacity + (toOpacity - fromOpacity) * t);
        });
    connect(animation, &QVariantAnimation::finished, this, [finished = std::move(finished)] {
        if (finished) {
            finished();
        }
    });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PreviewBubbleController::present(
    const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent)
{
    ++transitionGeneration_;
    entryID_ = entry.id;
    attachTo(parent);
    loadImage(entry, presentDelay);
    const PreviewPanelPlacement place = placement(anchor, parent);
    model_->setPointerX(place.pointerX);
    const bool still = reduceMotion();
    if (animation_) {
        animation_->stop();
    }
    const QRectF start = moved(place.frame, still ? 0 : 10);
    panel_->setGeometry(environment_.toTopLeft(start).toRect());
    panel_->setWindowOpacity(still ? 1.0 : 0.0);
    panel_->show();
    panel_->raise();
    if (!still) {
        animate(environment_.toTopLeft(start), environment_.toTopLeft(place.frame), 0.0, 1.0, 180, false, {});
    }
}

void PreviewBubbleController::reposition(std::optional<QRectF> anchor, QWidget* parent, bool animated)
{
    const int generation = ++positionGeneration_;
    const PreviewPanelPlacement place = placement(anchor, parent);
    model_->setPointerX(place.pointerX);
    const QRect target = environment_.toTopLeft(place.frame).toRect();
    if (!panel_->isVisible()) {
        panel_->setGeometry(target);
        return;
    }
    if (std::abs(panel_->x() - target.x()) <= 0.5 && std::abs(panel_->y() - target.y()) <= 0.5) {
        return;
    }
    if (animated && !reduceMotion()) {
        const QRectF current(panel_->geometry());
        animate(current, QRectF(target), panel_->windowOpacity(), 1.0, 160, false,
            [this, generation, target, self = QPointer<PreviewBubbleController>(this)] {
                if (self && panel_->isVisible() && positionGeneration_ == generation) {
                    panel_->setGeometry(target);
                }
            });
        return;
    }
    panel_->move(target.topLeft());
}

void PreviewBubbleController::cancelLoad()
{
    if (loadTimer_ != 0 && environment_.scheduler != nullptr) {
        environment_.scheduler->cancel(loadTimer_);
    }
    loadTimer_ = 0;
    if (loadTask_) {
        loadTask_->cancel();
        loadTask_.reset();
    }
}

void PreviewBubbleController::close(bool animated, bool resettingSession)
{
    ++positionGeneration_;
    cancelLoad();
    const int generation = ++transitionGeneration_;
    heldAutomaticPreview_.reset();
    if (resettingSession) {
        warmUp_->pause();
        lastSelectionID_.reset();
        suppressedAutomaticPreviewEntryID_.reset();
        sessionState_ = {};
        isAutomaticPreview_ = false;
    }
    entryID_.reset();
    parentWindow_.clear();
    if (animated && panel_->isVisible() && !reduceMotion()) {
        const QRectF current(panel_->geometry());
        // Qt's y grows downward: lowering by 8 points adds 8.
        animate(current, current.translated(0, 8), panel_->windowOpacity(), 0.0, 120, true,
            [this, generation, self = QPointer<PreviewBubbleController>(this)] {
                if (self && transitionGeneration_ == generation) {
                    panel_->hide();
                    panel_->setWindowOpacity(1.0);
                }
            });
        return;
    }
    if (animation_) {
        animation_->stop();
    }
    panel_->hide();
    panel_->setWindowOpacity(1.0);
}

void PreviewBubbleController::selectionDidChange(
    const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent, bool automaticPreview)
{
    warmUp_->postpone();
    if (lastSelectionID_ != entry.id) {
        suppressedAutomaticPreviewEntryID_.reset();
    }
    lastSelectionID_ = entry.id;
    const bool allowed = sessionState_.allowsPreview(entry.id);
    if (isVisible() && isAutomaticPreview_ && !automaticPreview) {
        close(false, false);
        return;
    }
    if (!isVisible()) {
        heldAutomaticPreview_.reset();
        if (!(allowed && automaticPreview)) {
            return;
        }
        if (suppressedAutomaticPreviewEntryID_ == entry.id) {
            return;
        }
        if (holdsAutomaticPreview_) {
            heldAutomaticPreview_ = HeldPreview { entry, anchor, parent };
            return;
        }
        isAutomaticPreview_ = true;
        present(entry, anchor, parent);
        return;
    }
    if (entryID_ == entry.id) {
        attachTo(parent);
        reposition(anchor, parent, false);
        return;
    }
    entryID_ = entry.id;
    attachTo(parent);
    loadImage(entry, switchDelay);
    reposition(anchor, parent, true);
}

void PreviewBubbleController::toggle(
    const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent)
{
    warmUp_->postpone();
    sessionState_ = {};
    if (isVisible() && entryID_ == entry.id) {
        suppressedAutomaticPreviewEntryID_ = entry.id;
        close(true, false);
        return;
    }
    suppressedAutomaticPreviewEntryID_.reset();
    isAutomaticPreview_ = false;
    lastSelectionID_ = entry.id;
    present(entry, anchor, parent);
}

void PreviewBubbleController::releaseHeldAutomaticPreview()
{
    holdsAutomaticPreview_ = false;
    if (!heldAutomaticPreview_) {
        return;
    }
    HeldPreview held = std::move(*heldAutomaticPreview_);
    heldAutomaticPreview_.reset();
    if (isVisible() || lastSelectionID_ != held.entry.id
        || suppressedAutomaticPreviewEntryID_ == held.entry.id) {
        return;
    }
    isAutomaticPreview_ = true;
    present(held.entry, held.anchor, held.parent);
}

bool PreviewBubbleController::handleZoomKey(const QKeyEvent& event)
{
    if (!isVisible() || !model_->entry() || imageMetadata(*model_->entry()) == nullptr) {
        return false;
    }
    ZoomKey key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.control = modifiers.testFlag(Qt::ControlModifier);
    key.alt = modifiers.testFlag(Qt::AltModifier);
    key.shift = modifiers.testFlag(Qt::ShiftModifier);
    key.meta = modifiers.testFlag(Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Equal:
        key.characters = QStringLiteral("=");
        break;
    case Qt::Key_Plus:
        key.characters = QStringLiteral("+");
        break;
    case Qt::Key_Minus:
        key.characters = QStringLiteral("-");
        break;
    case Qt::Key_0:
    case Qt::Key_ParenRight:
        key.characters = QStringLiteral("0");
        break;
    default:
        return false;
    }
    const std::optional<ImageZoomCommand> command = zoomCommandForKey(key);
    if (!command) {
        return false;
    }
    model_->setZoomCommand(*command);
    model_->setZoomRevision(model_->zoomRevision() + 1);
    return true;
}

QImage PreviewBubbleController::previewImage(const QImage& thumbnail, const ClipboardEntry& entry)
{
    const ImageMetadata* metadata = imageMetadata(entry);
    if (metadata == nullptr || metadata->pixelWidth < 1 || metadata->pixelHeight < 1 || thumbnail.isNull()) {
        return thumbnail;
    }
    const double originalAspect = double(metadata->pixelWidth) / double(metadata->pixelHeight);
    const double thumbnailAspect = double(thumbnail.width()) / double(thumbnail.height());
    if (std::abs(originalAspect - thumbnailAspect) / originalAspect >= 0.02) {
        return thumbnail;
    }
    // The thumbnail presented at the original's size: fit, actual pixels and the zoom steps
    // act on it as they will on the original. Its device pixel ratio carries the scale.
    QImage presented = thumbnail;
    presented.setDevicePixelRatio(double(thumbnail.width()) / double(metadata->pixelWidth));
    return presented;
}

void PreviewBubbleController::loadImage(const ClipboardEntry& entry, std::chrono::milliseconds delay)
{
    cancelLoad();
    const ImageMetadata* metadata = imageMetadata(entry);
    if (isTextKind(entry.primaryKind) && metadata == nullptr) {
        loadText(entry);
        return;
    }
    if (metadata == nullptr) {
        apply(entry, QImage());
        return;
    }
    QImage thumbnail = environment_.thumbnail ? environment_.thumbnail(entry) : QImage();
    if (!thumbnail.isNull()) {
        thumbnail = previewImage(thumbnail, entry);
    }
    std::optional<std::string> original = originalFilePath(entry);
    std::error_code error;
    if (!original || !std::filesystem::is_regular_file(*original, error)) {
        apply(entry, thumbnail);
        return;
    }
    const QString path = QString::fromStdString(*original);
    if (std::optional<QImage> cached = QuickPanelPreviewImageCache::shared().image(path)) {
        apply(entry, *cached);
        return;
    }
    apply(entry, thumbnail);
    loadOriginal(entry, path, delay);
}

void PreviewBubbleController::prepare()
{
    if (environment_.rendersDocuments) {
        warmUp_->start();
    }
}

bool PreviewBubbleController::isLoadingEngineCode() const
{
    return warmUp_->isLoadingCode();
}

void PreviewBubbleController::loadText(const ClipboardEntry& entry)
{
    const base::Uuid id = entry.id;
    struct LoadedText {
        QuickPanelTextDocument document;
        bool masked = false;
    };
    // One copy of the entry for both halves of the load: a copied text may be megabytes.
    auto loaded = std::make_shared<ClipboardEntry>(entry);
    loadTask_ = PreviewTask::start<LoadedText>(
        this,
        [loaded, rendersDocuments = environment_.rendersDocuments](std::stop_token cancelled) {
            // Whether the engine may start is decided here, before the document view that asks
            // is made: the decision reads a file and may fork, which the event loop must not wait on.
            if (rendersDocuments) {
                (void)WebEngineSandbox::problem();
            }
            return LoadedText { QuickPanelTextDocument(*loaded, cancelled), isMaskedEntry(*loaded) };
        },
        [this, loaded, id](LoadedText text) {
            loadTask_.reset();
            if (entryID_ != id) {
                return;
            }
            // Entry, document and masking change together; the image goes only now.
            {
                const QSignalBlocker quiet(model_.get());
                model_->setText(std::move(text.document));
                model_->setMasked(text.masked);
                model_->setImage(QImage());
                model_->setEntry(std::move(*loaded));
                model_->setContentOpacity(1);
                model_->setContentScale(1);
            }
            Q_EMIT model_->changed();
            Q_EMIT contentLoaded();
        });
}

void PreviewBubbleController::loadOriginal(
    const ClipboardEntry& entry, const QString& path, std::chrono::milliseconds delay)
{
    const base::Uuid id = entry.id;
    // A file named in a file list may be anything a person downloaded; an original this
    // application stored has passed its pixel limits.
    const ImageMetadata* metadata = imageMetadata(entry);
    const bool copiedFile = metadata == nullptr || metadata->isOriginalFile;
    auto start = [this, id, path, copiedFile] {
        loadTimer_ = 0;
        loadTask_ = PreviewTask::start<std::optional<QImage>>(
            this,
            [file = std::filesystem::path(path.toStdString()), copiedFile](
                std::stop_token cancelled) { return decodePreviewImage(file, copiedFile, cancelled); },
            [this, id, path](std::optional<QImage> decoded) {
                loadTask_.reset();
                if (entryID_ != id || !decoded) {
                    return;
                }
                QuickPanelPreviewImageCache::shared().insert(path, *decoded);
                model_->setImage(*decoded);
                Q_EMIT contentLoaded();
            });
    };
    if (environment_.scheduler == nullptr) {
        start();
        return;
    }
    // Quick moves along the card strip cancel decodes that are no longer wanted before they
    // start.
    loadTimer_ = environment_.scheduler->schedule(delay, std::move(start));
}

void PreviewBubbleController::apply(const ClipboardEntry& entry, const QImage& image)
{
    const bool crossFades
        = isVisible() && model_->entry() && model_->entry()->id != entry.id && !reduceMotion();
    model_->setImage(image);
    model_->setMasked(false);
    model_->setEntry(entry);
    model_->setContentScale(1);
    if (!crossFades) {
        model_->setContentOpacity(1);
        return;
    }
    model_->setContentOpacity(0.94);
    const base::Uuid id = entry.id;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            if (entryID_ != id) {
                return;
            }
            auto* fade = new QVariantAnimation(this);
            fade->setStartValue(model_->contentOpacity());
            fade->setEndValue(1.0);
            fade->setDuration(120);
            fade->setEasingCurve(QEasingCurve::OutQuad);
            connect(fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { model_->setContentOpacity(value.toDouble()); });
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        },
        Qt::QueuedConnection);
}

} // namespace quillarbor

#include "moc_PreviewBubbleController.cpp"
