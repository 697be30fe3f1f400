#include "app/screenshot/previews/ScreenshotLargePreview.h"

#include "app/imagepreview/PreviewSpinner.h"
#include "app/imagepreview/QuickPanelImagePreview.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"
#include "app/ui/WindowPresentation.h"
#include "platform/MainThread.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QWindow>

#include <algorithm>

namespace quillarbor {

namespace {

constexpr int areaInset = 24;
constexpr QRect fallbackArea { 0, 0, 1440, 900 };
constexpr double fallbackScale = 2.0;
constexpr double chromeWidth = 40.0;
constexpr double chromeHeight = 80.0;
constexpr QSize smallestSizedPanel { 520, 360 };
constexpr QSize smallestPanel { 320, 240 };

bool plainKey(const QKeyEvent& event)
{
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::NoModifier;
}

bool closingKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Space || event.key() == Qt::Key_Escape;
}

} // namespace

QRect largePreviewFrame(const ScreenshotDocument& document, std::optional<QRect> visibleArea, double scale)
{
    const QRect area
        = visibleArea.value_or(fallbackArea).adjusted(areaInset, areaInset, -areaInset, -areaInset);
    if (!visibleArea || !(scale > 0.0)) {
        scale = visibleArea ? 1.0 : fallbackScale;
    }
    QSizeF image = document.outputSize();
    if (document.quarterTurns % 2 != 0) {
        image.transpose();
    }
    const double width = std::max(image.width(), 1.0);
    const double height = std::max(image.height(), 1.0);
    const double factor = std::min({ 1.0 / scale, std::max(area.width() - chromeWidth, 1.0) / width,
        std::max(area.height() - chromeHeight, 1.0) / height });
    const QSize size(static_cast<int>(std::lround(std::min<double>(area.width(),
                         std::max<double>(smallestSizedPanel.width(), width * factor + chromeWidth)))),
        static_cast<int>(std::lround(std::min<double>(
            area.height(), std::max<double>(smallestSizedPanel.height(), height * factor + chromeHeight)))));
    return { area.left() + (area.width() - size.width()) / 2,
        area.top() + (area.height() - size.height()) / 2, size.width(), size.height() };
}

ScreenshotLargePreviewPanel::ScreenshotLargePreviewPanel(ScreenshotLargePreviewState& content)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), content_(content)
{
    setMinimumSize(smallestPanel);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedLayout;
    placeholder_ = new QWidget(this);
    auto* centred = new QGridLayout(placeholder_);
    centred->addWidget(new PreviewSpinner(32, placeholder_), 0, 0, Qt::AlignCenter);
    stack_->addWidget(placeholder_);
    grid->addLayout(stack_, 0, 0);
    loading_ = new PreviewSpinner(16, this);
    grid->addWidget(loading_, 0, 0, Qt::AlignTop | Qt::AlignRight);
    loading_->setContentsMargins(10, 10, 10, 10);
    error_ = new QLabel(this);
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setAlignment(Qt::AlignCenter);
    error_->setContentsMargins(10, 10, 10, 10);
    error_->setForegroundRole(QPalette::PlaceholderText);
    grid->addWidget(error_, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    connect(&content, &ScreenshotLargePreviewState::changed, this, &ScreenshotLargePreviewPanel::refresh);
    refresh();
}

ScreenshotLargePreviewPanel::~ScreenshotLargePreviewPanel() = default;

void ScreenshotLargePreviewPanel::refresh()
{
    // A new picture or the arrival of the document (which brings the upload action) needs a
    // new image view; a zoom reaches the one there.
    const qint64 key = content_.image.isNull() ? 0 : content_.image.cacheKey();
    const bool withDocument = content_.document.has_value();
    if (key == 0) {
        if (image_ != nullptr) {
            image_->deleteLater();
            image_ = nullptr;
        }
        stack_->setCurrentWidget(placeholder_);
    } else if (image_ == nullptr || key != shownKey_ || withDocument != (shownImage_ != nullptr)) {
        if (image_ != nullptr) {
            image_->deleteLater();
        }
        QuickPanelImagePreview::Inputs inputs;
        inputs.image = content_.image;
        inputs.requestedCommand = content_.command;
        inputs.requestRevision = content_.commandRevision;
        if (withDocument) {
            inputs.uploadKey = content_.document->id.upperString();
            inputs.onUpload = [this](std::optional<base::Uuid> profile) {
                if (onUpload) {
                    onUpload(profile);
                }
            };
        }
        image_ = new QuickPanelImagePreview(std::move(inputs), this);
        stack_->addWidget(image_);
        stack_->setCurrentWidget(image_);
        shownImage_ = withDocument ? &content_.image : nullptr;
    }
    shownKey_ = key;
    if (image_ != nullptr) {
        image_->request(content_.command, content_.commandRevision);
    }
    loading_->setVisible(content_.isLoading);
    loading_->raise();
    error_->setVisible(content_.error.has_value());
    error_->setText(content_.error.value_or(QString()));
    error_->raise();
}

void ScreenshotLargePreviewPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    closing_ = false;
    if (windowHandle() != nullptr) {
        // Space and Escape close the window before any view of it sees them.
        windowHandle()->removeEventFilter(this);
        windowHandle()->installEventFilter(this);
    }
}

bool ScreenshotLargePreviewPanel::handleKey(const QKeyEvent& event)
{
    if (closingKey(event) && plainKey(event)) {
        if (!event.isAutoRepeat()) {
            closeOnce();
        }
        return true;
    }
    const auto modifiers = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers != Qt::ControlModifier) {
        return false;
    }
    switch (event.key()) {
    case Qt::Key_W:
        closeOnce();
        return true;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        if (onZoom) {
            onZoom(ImageZoomCommand::zoomIn);
        }
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (onZoom) {
            onZoom(ImageZoomCommand::zoomOut);
        }
        return true;
    case Qt::Key_0:
        if (onZoom) {
            onZoom(ImageZoomCommand::fit);
        }
        return true;
    case Qt::Key_1:
        if (onZoom) {
            onZoom(ImageZoomCommand::actualSize);
        }
        return true;
    default:
        return false;
    }
}

bool ScreenshotLargePreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenshotLargePreviewPanel::keyPressEvent(QKeyEvent* event)
{
    // Space or Escape with a modifier that no view used still closes the window.
    if (closingKey(*event)) {
        if (!event->isAutoRepeat()) {
            closeOnce();
        }
        return;
    }
    if (!handleKey(*event)) {
        QWidget::keyPressEvent(event);
    }
}

void ScreenshotLargePreviewPanel::closeOnce()
{
    if (closing_) {
        return;
    }
    closing_ = true;
    if (onClose) {
        onClose();
    }
    close();
}

void ScreenshotLargePreviewPanel::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        if (onClose) {
            onClose();
        }
    }
    event->accept();
}

ScreenshotLargePreviewController::ScreenshotLargePreviewController(
    ScreenshotEditorState& state, ScreenshotPreviewHost& host, Environment environment)
    : documentID(state.document().id), state_(&state), host_(host), environment_(std::move(environment)),
      panel_(std::make_unique<ScreenshotLargePreviewPanel>(content_))
{
    panel_->setWindowTitle(state.document().title);
    panel_->onClose = [this] { panelDidClose(); };
    panel_->onZoom = [this](ImageZoomCommand command) { applyZoom(command); };
    panel_->onUpload = [this](std::optional<base::Uuid> profile) {
        if (state_ && content_.document) {
            host_.upload(*state_,
                profile ? std::optional<QString>(QString::fromStdString(profile->upperString()))
                        : std::nullopt);
        }
    };
}

ScreenshotLargePreviewController::~ScreenshotLargePreviewController()
{
    if (render_) {
        render_->request_stop();
    }
    panel_->onClose = nullptr;
}

void ScreenshotLargePreviewController::present(std::optional<QRect> visibleArea, double scale)
{
    if (!state_) {
        return;
    }
    panel_->setGeometry(largePreviewFrame(state_->document(), visibleArea, scale));
    content_.document.reset();
    content_.error.reset();
    content_.isLoading = true;
    content_.image = state_->preview();
    content_.notify();
    // On screen at once; the presentation raises it and hands it the keyboard after this event.
    panel_->show();
    WindowPresentation::instance().present(panel_.get());

    if (render_) {
        render_->request_stop();
    }
    auto stop = std::make_shared<std::stop_source>();
    render_ = stop;
    if (!environment_.background || !environment_.render) {
        return;
    }
    environment_.background(
        [stop, document = state_->document(), render = environment_.render,
            mainThread = environment_.mainThread, panel = QPointer<QWidget>(panel_.get()), this] {
            auto rendered = render(document, stop->get_token());
            mainThread->post([stop, document, panel, this, rendered = std::move(rendered)] {
                // The controller owns the panel: while the panel is there, so is the controller.
                if (!panel || stop->stop_requested() || !panel->isVisible()) {
                    return;
                }
                if (rendered) {
                    content_.image = *rendered;
                    content_.document = document;
                } else {
                    content_.error = rendered.error();
                }
                content_.isLoading = false;
                content_.notify();
            });
        });
}

void ScreenshotLargePreviewController::panelDidClose()
{
    if (render_) {
        render_->request_stop();
        render_.reset();
    }
    // The full-size bitmap goes with the window.
    content_.image = QImage();
    content_.notify();
    if (restoresFocus && onClose) {
        onClose();
    }
}

void ScreenshotLargePreviewController::applyZoom(ImageZoomCommand command)
{
    content_.command = command;
    ++content_.commandRevision;
    content_.notify();
}

} // namespace quillarbor

#include "moc_ScreenshotLargePreview.cpp"
