#include "app/quickpanel/preview/QuickPanelPreviewContent.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/RecordedText.h"
#include "app/imagepreview/PreviewSpinner.h"
#include "app/imagepreview/QuickPanelImagePreview.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/preview/PreviewImageDecoding.h"
#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"
#include "app/quickpanel/preview/QuickPanelFilePreview.h"
#include "app/quickpanel/preview/QuickPanelPreviewGeometry.h"
#include "app/quickpanel/preview/QuickPanelPreviewModel.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "app/ui/SymbolIcons.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace quillarbor {

bool isTextKind(ClipboardKind kind)
{
    return kind == ClipboardKind::text || kind == ClipboardKind::richText || kind == ClipboardKind::link;
}

namespace {

// A new identity makes a fresh image preview: the entry, and the screenshot's current
// rendering when there is one.
std::string imageIdentityOf(const ClipboardEntry& entry)
{
    std::string identity = entry.id.upperString() + ":";
    if (entry.screenshot && entry.screenshot->currentImage && entry.screenshot->currentImage->sha256) {
        return identity + *entry.screenshot->currentImage->sha256;
    }
    return identity + "original";
}

std::string uploadKeyOf(const ClipboardEntry& entry)
{
    return entry.screenshot ? entry.screenshot->documentID.upperString() : entry.id.upperString();
}

} // namespace

QuickPanelPreviewContent::QuickPanelPreviewContent(QuickPanelPreviewModel& model,
    std::function<bool()> isDark, bool rendersDocuments, base::Scheduler* scheduler, QWidget* parent)
    : QWidget(parent), model_(model), isDark_(std::move(isDark)), rendersDocuments_(rendersDocuments),
      scheduler_(scheduler)
{
    auto* layout = new QVBoxLayout(this);
    // The lowest 10 of the 18 points at the bottom are the pointer's.
    layout->setContentsMargins(10, 10, 10, 18);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);

    spinnerPage_ = new QWidget(stack_);
    auto* centre = new QGridLayout(spinnerPage_);
    spinner_ = new PreviewSpinner(24, spinnerPage_);
    centre->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage_);
    empty_ = new QWidget(stack_);
    stack_->addWidget(empty_);
    file_ = new QuickPanelFilePreview(stack_);
    stack_->addWidget(file_);
    text_ = new PreviewTextScrollView(stack_);
    stack_->addWidget(text_);
    masked_ = makeMaskedPage();
    stack_->addWidget(masked_);
    missing_ = new QWidget(stack_);
    auto* missingColumn = new QVBoxLayout(missing_);
    missingColumn->setContentsMargins(24, 16, 24, 16);
    missingNote_ = new QLabel(QString::fromStdString(localized(textNoLongerInHistory)), missing_);
    missingNote_->setAlignment(Qt::AlignCenter);
    missingNote_->setWordWrap(true);
    missingNote_->setForegroundRole(QPalette::PlaceholderText);
    missingColumn->addWidget(missingNote_);
    stack_->addWidget(missing_);

    setMinimumSize(320, 180);
    connect(&model_, &QuickPanelPreviewModel::changed, this, &QuickPanelPreviewContent::refresh);
    refresh();
}

QuickPanelPreviewContent::~QuickPanelPreviewContent() = default;

void QuickPanelPreviewContent::prepareDocumentView()
{
    if (document_ != nullptr || !rendersDocuments_) {
        return;
    }
    webView_ = new TextPreviewWebView(scheduler_);
    document_ = new QuickPanelDocumentPreview(webView_, stack_);
    connect(
        document_, &QuickPanelDocumentPreview::engineTriedAgain, this, &QuickPanelPreviewContent::refresh);
    stack_->addWidget(document_);
}

QWidget* QuickPanelPreviewContent::makeMaskedPage()
{
    // As the card shows it: the lock, the masking texts, nothing of the value.
    auto* page = new QWidget(stack_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(6);
    column->addStretch(1);
    auto* lock = new QLabel(page);
    lock->setAlignment(Qt::AlignCenter);
    maskedLock_ = lock;
    auto* title = new QLabel(QString::fromStdString(localized("Sensitive content")), page);
    title->setAlignment(Qt::AlignCenter);
    QFont heading = title->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.1);
    title->setFont(heading);
    auto* body = new QLabel(QString::fromStdString(localized("Preview hidden to protect this value.")), page);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    body->setForegroundRole(QPalette::PlaceholderText);
    auto* show = new QPushButton(QString::fromStdString(localized("Show")), page);
    show->setToolTip(QString::fromStdString(localized("Show the hidden value")));
    show->setAutoDefault(false);
    connect(show, &QPushButton::clicked, this, &QuickPanelPreviewContent::revealRequested);
    column->addWidget(lock);
    column->addSpacing(4);
    column->addWidget(title);
    column->addWidget(body);
    column->addSpacing(8);
    column->addWidget(show, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

void QuickPanelPreviewContent::showImage()
{
    const ClipboardEntry& entry = *model_.entry();
    const std::string identity = imageIdentityOf(entry);
    if (image_ == nullptr || identity != imageIdentity_) {
        if (image_ != nullptr) {
            image_->deleteLater();
        }
        QuickPanelImagePreview::Inputs inputs;
        inputs.image = model_.image();
        if (std::optional<std::string> original = originalFilePath(entry)) {
            inputs.sourcePath = std::filesystem::path(*original);
            const ImageMetadata* metadata = imageMetadata(entry);
            inputs.sourceIsCopiedFile = metadata == nullptr || metadata->isOriginalFile;
            inputs.decodeOriginal
                = [](const std::filesystem::path& path, bool copiedFile, std::stop_token cancelled) {
                      return decodePreviewImage(path, copiedFile, cancelled);
                  };
        }
        inputs.requestedCommand = model_.zoomCommand();
        inputs.requestRevision = model_.zoomRevision();
        inputs.uploadKey = uploadKeyOf(entry);
        if (model_.onUpload()) {
            inputs.onUpload = [this, entry](std::optional<base::Uuid> profile) {
                if (model_.onUpload()) {
                    model_.onUpload()(entry, profile);
                }
            };
        }
        image_ = new QuickPanelImagePreview(std::move(inputs), stack_);
        if (makeUploadControl && image_->showsUploadSlot()) {
            if (QWidget* control = makeUploadControl(
                    uploadKeyOf(entry),
                    [this, entry](std::optional<base::Uuid> profile) {
                        if (model_.onUpload()) {
                            model_.onUpload()(entry, profile);
                        }
                    },
                    image_->uploadSlot())) {
                image_->uploadSlot()->layout()->addWidget(control);
            }
        }
        imageIdentity_ = identity;
        stack_->addWidget(image_);
    } else {
        image_->replaceImage(model_.image());
        image_->request(model_.zoomCommand(), model_.zoomRevision());
    }
    stack_->setCurrentWidget(image_);
}

void QuickPanelPreviewContent::refresh()
{
    const std::optional<ClipboardEntry>& entry = model_.entry();
    if (!entry) {
        kind_ = Kind::spinner;
        stack_->setCurrentWidget(spinnerPage_);
        return;
    }
    if (imageMetadata(*entry) != nullptr && !model_.image().isNull()) {
        kind_ = Kind::image;
        showImage();
        return;
    }
    if (isTextKind(entry->primaryKind)) {
        kind_ = Kind::document;
        if (!model_.text()) {
            stack_->setCurrentWidget(empty_);
            return;
        }
        if (model_.isMasked()) {
            kind_ = Kind::masked;
            // Drawn in the colours of the moment: the scheme may have changed since.
            maskedLock_->setPixmap(
                symbolPixmap("lock", 28, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
            stack_->setCurrentWidget(masked_);
            return;
        }
        if (model_.text()->textNoLongerInHistory) {
            kind_ = Kind::missing;
            // Worded in the language of the moment: it may have changed since the page was made.
            missingNote_->setText(QString::fromStdString(localized(textNoLongerInHistory)));
            stack_->setCurrentWidget(missing_);
            return;
        }
        prepareDocumentView();
        if (document_ == nullptr) {
            text_->update(entry->id, model_.text()->text);
            // Code keeps its columns without the rendered page too.
            text_->apply(14, true, model_.text()->suggestedMode == "code");
            stack_->setCurrentWidget(text_);
            return;
        }
        document_->update(entry->id, *model_.text(), isDark_ && isDark_());
        stack_->setCurrentWidget(document_);
        return;
    }
    if (std::optional<std::string> original = originalFilePath(*entry)) {
        kind_ = Kind::file;
        file_->show(std::filesystem::path(*original));
        stack_->setCurrentWidget(file_);
        return;
    }
    kind_ = Kind::text;
    text_->update(QuickPanelTextPreview { entry->id, entryTitle(*entry), 14, true });
    stack_->setCurrentWidget(text_);
}

void QuickPanelPreviewContent::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The lock and the page are drawn in the scheme of the moment: a switch while the bubble is
    // open draws them again (the page only when its colours differ).
    if (event->type() == QEvent::PaletteChange && (kind_ == Kind::masked || kind_ == Kind::document)) {
        refresh();
    }
}

void QuickPanelPreviewContent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath bubble
        = quickPanelPreviewBubblePath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), model_.pointerX());
    QColor fill = palette().color(QPalette::Window);
    if (testAttribute(Qt::WA_TranslucentBackground)
        || (window() != nullptr && window()->testAttribute(Qt::WA_TranslucentBackground))) {
        fill.setAlphaF(0.97);
    }
    painter.fillPath(bubble, fill);
    QColor separator = palette().color(QPalette::Mid);
    separator.setAlphaF(0.65);
    QPen pen(separator, 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(bubble, pen);
}

} // namespace quillarbor

#include "moc_QuickPanelPreviewContent.cpp"
