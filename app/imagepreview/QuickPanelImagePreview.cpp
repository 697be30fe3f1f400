#include "app/imagepreview/QuickPanelImagePreview.h"

#include "app/imagepreview/PreviewImageScrollView.h"
#include "app/imagepreview/PreviewSpinner.h"
#include "app/imagepreview/PreviewTask.h"
#include "app/localization/LocalizedText.h"
#include "app/ui/SymbolIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillarbor {
namespace {

QToolButton* toolbarButton(QWidget* parent, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(16, 16));
    return button;
}

} // namespace

QuickPanelImagePreview::QuickPanelImagePreview(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scrollView_ = new PreviewImageScrollView(this);
    layout->addWidget(scrollView_, 1);

    auto* toolbar = new QWidget(this);
    toolbar->setFixedHeight(30);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(16);
    QFont caption = toolbar->font();
    caption.setPointSizeF(std::max(8.0, caption.pointSizeF() - 1));
    toolbar->setFont(caption);

    auto* fit = toolbarButton(toolbar, localizedText("Fit Image"));
    fit->setIcon(symbolIcon("arrow.down.right.and.arrow.up.left"));
    auto* actual = toolbarButton(toolbar, localizedText("Actual Pixels"));
    actual->setText(QStringLiteral("1:1"));
    actual->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* divider = new QFrame(toolbar);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(12);
    auto* zoomOut = toolbarButton(toolbar, localizedText("Zoom Out"));
    zoomOut->setIcon(symbolIcon("minus.magnifyingglass"));
    auto* zoomIn = toolbarButton(toolbar, localizedText("Zoom In"));
    zoomIn->setIcon(symbolIcon("plus.magnifyingglass"));
    uploadSlot_ = new QWidget(toolbar);
    uploadSlot_->setObjectName(QStringLiteral("uploadSlot"));
    auto* uploadLayout = new QHBoxLayout(uploadSlot_);
    uploadLayout->setContentsMargins(0, 0, 0, 0);
    uploadSlot_->setVisible(showsUploadSlot());
    spinner_ = new PreviewSpinner(12, toolbar);
    spinner_->hide();
    status_ = new QLabel(toolbar);
    status_->setPixmap(symbolIcon("exclamationmark.triangle").pixmap(14, 14));
    status_->setToolTip(localizedText("Original image could not be loaded."));
    status_->setAccessibleName(status_->toolTip());
    status_->hide();

    row->addWidget(fit);
    row->addWidget(actual);
    row->addWidget(divider);
    row->addWidget(zoomOut);
    row->addWidget(zoomIn);
    row->addStretch(1);
    row->addWidget(uploadSlot_);
    row->addWidget(spinner_);
    row->addWidget(status_);
    layout->addWidget(toolbar);

    connect(fit, &QToolButton::clicked, this, [this] { applyCommand(ImageZoomCommand::fit); });
    connect(actual, &QToolButton::clicked, this, [this] { applyCommand(ImageZoomCommand::actualSize); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { applyCommand(ImageZoomCommand::zoomOut); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { applyCommand(ImageZoomCommand::zoomIn); });

    // The caller's command and revision of the moment are not applied: a preview starts
    // fitted, and only a later revision zooms.
    refresh();
}

QuickPanelImagePreview::~QuickPanelImagePreview()
{
    if (load_) {
        load_->cancel();
    }
}

bool QuickPanelImagePreview::showsUploadSlot() const
{
    return inputs_.uploadKey.has_value() && static_cast<bool>(inputs_.onUpload);
}

void QuickPanelImagePreview::request(ImageZoomCommand command, int revision)
{
    inputs_.requestedCommand = command;
    if (revision != inputs_.requestRevision) {
        inputs_.requestRevision = revision;
        applyCommand(command);
    }
}

void QuickPanelImagePreview::replaceImage(const QImage& image)
{
    if (image.cacheKey() != inputs_.image.cacheKey()) {
        inputs_.image = image;
        refresh();
    }
}

void QuickPanelImagePreview::applyCommand(ImageZoomCommand command)
{
    command_ = command;
    ++commandRevision_;
    if (command != ImageZoomCommand::fit && !requestsOriginal_) {
        requestsOriginal_ = true;
        loadOriginalIfNeeded();
    }
    refresh();
}

void QuickPanelImagePreview::refresh()
{
    scrollView_->update(ZoomablePreviewImage {
        originalImage_.isNull() ? inputs_.image : originalImage_, command_, commandRevision_, [this] {
            if (!requestsOriginal_) {
                requestsOriginal_ = true;
                loadOriginalIfNeeded();
            }
        } });
}

void QuickPanelImagePreview::loadOriginalIfNeeded()
{
    if (!requestsOriginal_ || !originalImage_.isNull() || !inputs_.sourcePath || !inputs_.decodeOriginal
        || isLoading_ || loadFailed_) {
        return;
    }
    isLoading_ = true;
    updateStatus();
    const std::filesystem::path path = *inputs_.sourcePath;
    const bool copiedFile = inputs_.sourceIsCopiedFile;
    load_ = PreviewTask::start<std::optional<QImage>>(
        this,
        [path, copiedFile, decode = inputs_.decodeOriginal](
            std::stop_token cancelled) { return decode(path, copiedFile, cancelled); },
        [this](std::optional<QImage> decoded) {
            isLoading_ = false;
            if (!decoded) {
                loadFailed_ = true;
            } else {
                originalImage_ = std::move(*decoded);
                refresh();
            }
            updateStatus();
            Q_EMIT originalLoaded();
        });
}

void QuickPanelImagePreview::updateStatus()
{
    spinner_->setVisible(isLoading_);
    status_->setVisible(!isLoading_ && loadFailed_);
}

} // namespace quillarbor

#include "moc_QuickPanelImagePreview.cpp"
