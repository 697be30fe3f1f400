#include "app/library/EntryDetailsView.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/library/BoundedFileImage.h"
#include "app/library/EntryImageCache.h"
#include "app/library/EntryRowDelegate.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/originlink/OriginalImageReference.h"
#include "app/ui/FileManager.h"
#include "app/ui/SymbolIcons.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace quillarbor {

namespace {

constexpr int previewMaximumHeight = 260;
// A list of 100,000 files has as many representations: the pane lists the first ones and
// says how many more there are, so that selecting it costs no more than any other entry.
constexpr std::size_t listedRepresentationLimit = 12;

// The representations the pane lists, without walking the rest.
std::vector<const ClipboardRepresentation*> listedRepresentations(const ClipboardEntry& entry)
{
    std::vector<const ClipboardRepresentation*> listed;
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (listed.size() == listedRepresentationLimit) {
                return listed;
            }
            listed.push_back(&representation);
        }
    }
    return listed;
}

std::size_t representationCount(const ClipboardEntry& entry)
{
    std::size_t count = 0;
    for (const ClipboardItem& item : entry.items) {
        count += item.representations.size();
    }
    return count;
}

QFont scaled(QFont font, double factor, QFont::Weight weight = QFont::Normal)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

std::string abbreviatingHome(const std::string& path)
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        std::string prefix = home;
        if (path.starts_with(prefix + "/")) {
            return "~" + path.substr(prefix.size());
        }
    }
    return path;
}

// A label that elides in the middle at whatever width it is given.
class MiddleElidedLabel final : public QLabel {
public:
    MiddleElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text))
    {
        setToolTip(full_);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, width()));
    }

private:
    QString full_;
};

// The preview's word-wrapped text, which remembers its height at each width. The pane's
// layouts ask a label for its height at the same few widths over and over while they are
// built and shown, and each answer lays the whole text out twice (at the width asked, then
// back at its own): for the 4,000 bytes of a long text or of a list of hundreds of files,
// those layouts were most of what selecting or recording such an entry held the main thread
// for.
class PreviewTextLabel final : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        if (measuredText_ != text()) {
            heights_.clear();
            measuredText_ = text();
        }
        for (const auto& [measuredWidth, height] : heights_) {
            if (measuredWidth == width) {
                return height;
            }
        }
        const int height = QLabel::heightForWidth(width);
        if (heights_.size() == rememberedWidths) {
            heights_.erase(heights_.begin());
        }
        heights_.emplace_back(width, height);
        return height;
    }

protected:
    // The font, the style, the contents margins or the direction changed: the heights are
    // worked out again. (The pane sets the wrapping and alignment once, before the text.)
    void changeEvent(QEvent* event) override
    {
        heights_.clear();
        QLabel::changeEvent(event);
    }

private:
    static constexpr std::size_t rememberedWidths = 8;
    mutable QString measuredText_;
    mutable std::vector<std::pair<int, int>> heights_;
};

} // namespace

EntryInspectorView::EntryInspectorView(
    AppModel& model, EntryImageCache& images, SourceApplicationIconCache& icons, QWidget* parent)
    : QWidget(parent), model_(model), images_(images), icons_(icons)
{
    setMinimumWidth(270);
    setMaximumWidth(390);
    stack_ = new QStackedWidget(this);

    auto* empty = new QWidget(stack_);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    auto* symbol = new QLabel(empty);
    emptySymbol_ = symbol;
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(
        symbolPixmap("sidebar.right", 36, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    auto* title = new QLabel(localizedText("No Selection"), empty);
    emptyTitle_ = title;
    title->setAlignment(Qt::AlignCenter);
    title->setFont(scaled(title->font(), 1.3, QFont::DemiBold));
    auto* description = new QLabel(localizedText("Select an item to inspect its source and formats."), empty);
    emptyDescription_ = description;
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    description->setForegroundRole(QPalette::PlaceholderText);
    emptyLayout->addWidget(symbol);
    emptyLayout->addWidget(title);
    emptyLayout->addWidget(description);
    emptyLayout->addStretch();

    scroll_ = new QScrollArea(stack_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack_->addWidget(empty);
    stack_->addWidget(scroll_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    connect(&images_, &EntryImageCache::imageReady, this, [this](const QString& key) {
        if (entry_ && EntryImageCache::thumbnailKey(*entry_) == key.toStdString()) {
            updatePreviewImage();
        }
    });
    connect(&model_, &AppModel::selectedEntryIDsChanged, this, &EntryInspectorView::reload);
    connect(&model_, &AppModel::historyChanged, this, &EntryInspectorView::reload);
    connect(&model_, &AppModel::libraryFilterChanged, this, &EntryInspectorView::reload);
    connect(&model_, &AppModel::searchQueryChanged, this, &EntryInspectorView::reload);
    connect(&model_, &AppModel::libraryEntriesChanged, this, &EntryInspectorView::reload);
    connect(&model_, &AppModel::sourceApplicationFilterChanged, this, &EntryInspectorView::reload);
    reload();
}

void EntryInspectorView::reload()
{
    const ClipboardEntry* selected = model_.selectedEntry();
    std::vector<Uuid> targets;
    for (const ClipboardEntry* entry : model_.selectedEntries()) {
        targets.push_back(entry->id);
    }
    // Without a selection the actions act on the entry shown, as when it alone is selected:
    // the library selecting its first row as it opens leaves the pane as it was built.
    if (targets.empty() && selected) {
        targets.push_back(selected->id);
    }
    // The inspector reloads at every change of the history, and the selected entry may be a
    // copy of hundreds of megabytes that has not changed: it is neither copied nor compared
    // whole, only what the pane shows of it.
    std::optional<Shown> next
        = selected ? std::optional(shownOf(*selected, std::move(targets))) : std::nullopt;
    const bool sameEntry = selected && entry_ && !owned_ && shown_ && shown_->outline.id == selected->id;
    entry_ = selected;
    owned_.reset();
    if (next == shown_ && (sameEntry || !selected)) {
        return;
    }
    if (!sameEntry) {
        revealed_ = false;
    }
    shown_ = std::move(next);
    rebuildWhenShown();
}

EntryInspectorView::Shown EntryInspectorView::shownOf(
    const ClipboardEntry& entry, std::vector<Uuid> targets) const
{
    Shown shown;
    ClipboardEntry& outline = shown.outline;
    outline.id = entry.id;
    outline.createdAt = entry.createdAt;
    outline.sourceApplication = entry.sourceApplication;
    outline.primaryKind = entry.primaryKind;
    outline.isPinned = entry.isPinned;
    outline.fingerprint = entry.fingerprint;
    outline.deletedAt = entry.deletedAt;
    outline.lastUsedAt = entry.lastUsedAt;
    outline.useCount = entry.useCount;
    outline.screenshot = entry.screenshot;
    for (const ClipboardRepresentation* representation : listedRepresentations(entry)) {
        ClipboardRepresentation& listed = shown.listed.emplace_back();
        listed.id = representation->id;
        listed.uti = representation->uti;
        listed.byteCount = representation->byteCount;
        listed.sha256 = representation->sha256;
        listed.setStoragePath(representation->storagePath());
        listed.setOriginalFilename(representation->originalFilename());
        listed.isOriginalRepresentation = representation->isOriginalRepresentation;
        listed.setImageMetadata(representation->imageMetadata());
        listed.setThumbnailPath(representation->thumbnailPath());
    }
    shown.representationCount = representationCount(entry);
    const QuickPanelCardPresentation presentation(entry);
    shown.preview = (presentation.isSensitive ? "*" + presentation.body : "-" + entryTitle(entry, 4000))
        + formattedSize(entry) + title(effectiveKind(entry));
    shown.location = firstFilePath(entry).value_or(std::string());
    shown.targets = std::move(targets);
    return shown;
}

void EntryInspectorView::retranslate()
{
    emptyTitle_->setText(localizedText("No Selection"));
    emptyDescription_->setText(localizedText("Select an item to inspect its source and formats."));
    rebuildWhenShown();
}

void EntryInspectorView::setEntry(std::optional<ClipboardEntry> entry)
{
    if (owned_ && entry == owned_) {
        return;
    }
    revealed_ = false;
    owned_ = std::move(entry);
    entry_ = owned_ ? &*owned_ : nullptr;
    shown_ = owned_ ? std::optional(shownOf(*owned_, {})) : std::nullopt;
    rebuildWhenShown();
}

void EntryInspectorView::rebuildWhenShown()
{
    if (everShown_ && !isVisible()) {
        rebuildPending_ = true;
        return;
    }
    rebuild();
}

void EntryInspectorView::buildIfPending()
{
    if (rebuildPending_) {
        rebuild();
    }
}

void EntryInspectorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    everShown_ = true;
    buildIfPending();
}

void EntryInspectorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || repaintPending_) {
        return;
    }
    // One appearance change reaches the pane as a few palette changes; it is drawn again once.
    repaintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintPending_ = false;
            emptySymbol_->setPixmap(symbolPixmap(
                "sidebar.right", 36, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
            rebuildWhenShown();
        },
        Qt::QueuedConnection);
}

std::vector<const ClipboardEntry*> EntryInspectorView::targetPointers() const
{
    std::vector<const ClipboardEntry*> selected = model_.selectedEntries();
    if (selected.empty() && entry_) {
        selected.push_back(entry_);
    }
    return selected;
}

std::vector<ClipboardEntry> EntryInspectorView::targets() const
{
    std::vector<ClipboardEntry> selected;
    for (const ClipboardEntry* entry : targetPointers()) {
        selected.push_back(*entry);
    }
    return selected;
}

void EntryInspectorView::rebuild()
{
    rebuildPending_ = false;
    rows_.clear();
    actions_.clear();
    previewImage_ = nullptr;
    previewText_ = nullptr;
    previewFailure_ = nullptr;
    masked_ = false;
    if (!entry_) {
        stack_->setCurrentIndex(0);
        return;
    }
    const ClipboardEntry& entry = *entry_;
    const ClipboardKind kind = effectiveKind(entry);
    const QuickPanelCardPresentation presentation(entry);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);

    // Header: kind and favourite, then the preview.
    auto* header = new QVBoxLayout;
    header->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    auto* kindIcon = new QLabel(content);
    kindIcon->setPixmap(
        symbolPixmap(kindSymbol(kind), 16, palette().color(QPalette::Text), devicePixelRatioF()));
    auto* kindTitle = new QLabel(QString::fromStdString(title(kind)), content);
    kindTitle->setFont(scaled(kindTitle->font(), 1.1, QFont::DemiBold));
    titleRow->addWidget(kindIcon);
    titleRow->addWidget(kindTitle);
    titleRow->addStretch();
    if (entry.isPinned) {
        auto* star = new QLabel(content);
        star->setPixmap(
            symbolPixmap("star.fill", 14, palette().color(QPalette::Highlight), devicePixelRatioF()));
        star->setToolTip(localizedText("Favorite"));
        titleRow->addWidget(star);
    }
    header->addLayout(titleRow);

    previewImage_ = new QLabel(content);
    previewImage_->setAlignment(Qt::AlignCenter);
    previewImage_->setMinimumHeight(60);
    previewText_ = new PreviewTextLabel(content);
    previewText_->setWordWrap(true);
    previewText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    previewText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const std::string previewTitle = entryTitle(entry, 4000);
    previewFailure_ = new QLabel(content);
    previewFailure_->setWordWrap(true);
    previewFailure_->setAlignment(Qt::AlignCenter);
    previewFailure_->setForegroundRole(QPalette::PlaceholderText);
    previewFailure_->setVisible(false);
    header->addWidget(previewImage_);
    header->addWidget(previewFailure_);
    header->addWidget(previewText_);
    if (presentation.isSensitive && !revealed_) {
        masked_ = true;
        previewText_->setText(QString::fromStdString(presentation.body));
        previewText_->setForegroundRole(QPalette::PlaceholderText);
        auto* show = new QPushButton(localizedText("Show"), content);
        show->setToolTip(localizedText("Show the hidden value"));
        connect(show, &QPushButton::clicked, this, &EntryInspectorView::revealMaskedValue);
        auto* showRow = new QHBoxLayout;
        showRow->addWidget(show);
        showRow->addStretch();
        header->addLayout(showRow);
    } else {
        previewText_->setText(QString::fromStdString(previewTitle));
    }
    layout->addLayout(header);
    updatePreviewImage();

    // Details.
    auto* details = new QVBoxLayout;
    details->setSpacing(10);
    details->setContentsMargins(0, 8, 0, 8);
    auto* detailsTitle = new QLabel(localizedText("Details"), content);
    detailsTitle->setFont(scaled(detailsTitle->font(), 1.0, QFont::DemiBold));
    details->addWidget(detailsTitle);
    QFont caption = scaled(font(), 0.92);

    auto* sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(8);
    auto* sourceLabel = secondaryLabel(localizedText("Source"), content);
    sourceLabel->setFont(caption);
    sourceRow->addWidget(sourceLabel);
    sourceRow->addStretch();
    auto* sourceIcon = new QLabel(content);
    QIcon appIcon = icons_.icon(entry.sourceApplication);
    sourceIcon->setPixmap(appIcon.isNull()
            ? symbolPixmap("app", 18, palette().color(QPalette::PlaceholderText), devicePixelRatioF())
            : appIcon.pixmap(18, 18));
    auto* sourceName
        = new QLabel(entry.sourceApplication ? QString::fromStdString(entry.sourceApplication->name)
                                             : localizedText("Unknown"),
            content);
    sourceName->setFont(caption);
    sourceRow->addWidget(sourceIcon);
    sourceRow->addWidget(sourceName);
    details->addLayout(sourceRow);

    auto addRow = [&](QString label, QString value) {
        rows_.emplace_back(label, value);
        auto* row = new QHBoxLayout;
        auto* name = secondaryLabel(label, content);
        name->setFont(caption);
        auto* text = new QLabel(value, content);
        text->setFont(caption);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row->addWidget(name, 0, Qt::AlignTop);
        row->addStretch();
        row->addWidget(text, 1);
        details->addLayout(row);
    };
    addRow(localizedText("Created"), QString::fromStdString(dateTimeString(entry.createdAt)));
    addRow(localizedText("Size"), QString::fromStdString(formattedSize(entry)));
    addRow(localizedText("Used"), QString::fromStdString(localizedFormat("%lld times", { entry.useCount })));
    if (const ImageMetadata* metadata = imageMetadata(entry)) {
        addRow(localizedText("Dimensions"),
            QStringLiteral("%1 x %2").arg(metadata->pixelWidth).arg(metadata->pixelHeight));
        addRow(localizedText("Color"),
            QString::fromStdString(
                metadata->profileName.value_or(metadata->colorModel.value_or(localized("Unknown")))));
        addRow(localizedText("Quality"),
            metadata->isBitExact ? localizedText("Bit-exact representation") : localizedText("Converted"));
    }
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    details->addSpacing(6);
    details->addWidget(divider);
    details->addSpacing(6);

    // Technical details, collapsed until opened; the choice stays while the pane lives.
    auto* disclosure = new QToolButton(content);
    disclosure->setText(localizedText("Technical Details"));
    disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure->setArrowType(technicalExpanded_ ? Qt::DownArrow : Qt::RightArrow);
    disclosure->setAutoRaise(true);
    disclosure->setCheckable(true);
    disclosure->setChecked(technicalExpanded_);
    disclosure->setFont(caption);
    details->addWidget(disclosure);
    auto* technical = new QWidget(content);
    auto* technicalLayout = new QVBoxLayout(technical);
    technicalLayout->setContentsMargins(0, 12, 0, 0);
    technicalLayout->setSpacing(12);
    const std::optional<std::string> firstPath = firstFilePath(entry);
    std::optional<std::string> location = firstPath;
    if (!location) {
        if (const ClipboardRepresentation* preferred = preferredRepresentation(entry)) {
            location = preferred->storagePath();
        }
    }
    if (location) {
        auto* box = new QVBoxLayout;
        box->setSpacing(3);
        auto* label = secondaryLabel(localizedText("Location"), technical);
        label->setFont(caption);
        auto* path = new MiddleElidedLabel(QString::fromStdString(abbreviatingHome(*location)), technical);
        path->setToolTip(QString::fromStdString(*location));
        path->setFont(caption);
        box->addWidget(label);
        box->addWidget(path);
        technicalLayout->addLayout(box);
        auto* line = new QFrame(technical);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        technicalLayout->addWidget(line);
    }
    auto* representationsTitle = secondaryLabel(localizedText("Representations"), technical);
    representationsTitle->setFont(scaled(caption, 1.0, QFont::DemiBold));
    technicalLayout->addWidget(representationsTitle);
    for (const ClipboardRepresentation* representation : listedRepresentations(entry)) {
        auto* row = new QHBoxLayout;
        auto* name = new QLabel(QString::fromStdString(formatName(representation->uti)), technical);
        name->setFont(caption);
        auto* size = secondaryLabel(
            QString::fromStdString(formattedByteCount(representation->byteCount)), technical);
        size->setFont(caption);
        row->addWidget(name);
        row->addStretch();
        row->addWidget(size);
        technicalLayout->addLayout(row);
    }
    if (const std::size_t total = representationCount(entry); total > listedRepresentationLimit) {
        auto* more = secondaryLabel(QString::fromStdString(localizedFormat("and %lld more",
                                        { static_cast<std::int64_t>(total - listedRepresentationLimit) })),
            technical);
        more->setFont(caption);
        technicalLayout->addWidget(more);
    }
    technical->setVisible(technicalExpanded_);
    connect(disclosure, &QToolButton::toggled, this, [this, disclosure, technical](bool open) {
        technicalExpanded_ = open;
        disclosure->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        technical->setVisible(open);
    });
    details->addWidget(technical);
    layout->addLayout(details);

    // Actions.
    // Pointers, not copies: the targets may be large, and only clicking an action needs them.
    const std::vector<const ClipboardEntry*> targetEntries = targetPointers();
    if (kind == ClipboardKind::image || firstPath) {
        const bool imagesQualify = originalImageHashes(targetEntries).has_value();
        auto* actionLayout = new QVBoxLayout;
        actionLayout->setSpacing(8);
        auto addAction = [&](std::string_view titleKey, std::string_view symbol, bool stretch,
                             std::function<void()> action) {
            auto* button = new QPushButton(symbolIcon(symbol), localizedText(titleKey), content);
            connect(button, &QPushButton::clicked, this, std::move(action));
            actions_.push_back(button);
            if (stretch) {
                actionLayout->addWidget(button);
            } else {
                actionLayout->addWidget(button, 0, Qt::AlignHCenter);
            }
        };
        ScreenshotWorkspaceHandle* workspace = model_.screenshots();
        // Editing needs the screenshot editor; without one the command is not offered at all.
        if (imagesQualify && workspace && workspace->canEdit()) {
            addAction(targetEntries.size() == 1 ? localizable("Edit Image…") : localizable("Combine Images…"),
                "pencil.tip.crop.circle", false, [this] {
                    if (ScreenshotWorkspaceHandle* editor = model_.screenshots();
                        editor && editor->canEdit()) {
                        editor->edit(targets());
                    }
                });
        }
        if (imagesQualify) {
            addAction(localizable("Copy Original Image Reference"), "photo.badge.checkmark", true,
                [this] { model_.copyOriginalImageReferences(targets(), true); });
        }
        if (targetEntries.size() == 1) {
            addAction(localizable("Copy Original Path"), "link", true, [this] {
                if (entry_) {
                    model_.copyOriginalPaths(*entry_);
                }
            });
            addAction(localizable("Show in File Manager"), "folder", true, [this] {
                if (entry_) {
                    revealInFileManager(*entry_);
                }
            });
        }
        if (!actions_.empty()) {
            layout->addLayout(actionLayout);
        } else {
            delete actionLayout;
        }
    }
    layout->addStretch();

    QWidget* old = scroll_->takeWidget();
    scroll_->setWidget(content);
    content_ = content;
    delete old;
    stack_->setCurrentIndex(1);
}

namespace {

// The first file of a file list, when it is a PDF or a picture by its name: the inspector
// draws it when the entry has no thumbnail of its own.
std::optional<std::filesystem::path> drawableFile(const ClipboardEntry& entry)
{
    // The first only: the inspector redraws this at every change of the history, and a list
    // may name 100,000 files.
    std::optional<std::string> path = firstFilePath(entry);
    if (!path) {
        return std::nullopt;
    }
    const QString type = EntryImageCache::mimeTypeName(*path);
    if (type == QStringLiteral("application/pdf") || type.startsWith(QStringLiteral("image/"))) {
        return std::filesystem::path(*path);
    }
    return std::nullopt;
}

// Large enough for the pane at twice the pixel density, small enough to draw quickly.
constexpr int inspectorPicturePixelSize = 1024;

} // namespace

void EntryInspectorView::showPreviewPicture(const QImage& image)
{
    const int width = std::max(120, scroll_->viewport()->width() - 40);
    QImage scaledImage = image.scaled(QSize(width, previewMaximumHeight) * devicePixelRatioF(),
        Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(scaledImage);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    previewImage_->setPixmap(pixmap);
    previewImage_->setVisible(true);
    previewText_->setVisible(false);
}

void EntryInspectorView::updatePreviewImage()
{
    // The widgets are of an entry shown before; the rebuild brings the picture in.
    if (!entry_ || previewImage_ == nullptr || rebuildPending_) {
        return;
    }
    previewFailure_->setVisible(false);
    std::optional<std::string> key = EntryImageCache::thumbnailKey(*entry_);
    std::optional<EntryImage> image = key ? images_.image(*entry_) : std::nullopt;
    if (image && image->isThumbnail() && !masked_) {
        showPreviewPicture(image->thumbnail);
        return;
    }
    // While the thumbnail decodes, the kind symbol holds its place.
    const bool pending = key && !image && !images_.isMiss(*key) && !masked_;
    std::optional<std::filesystem::path> file = !key && !masked_ ? drawableFile(*entry_) : std::nullopt;
    if (file && drawnFile_ != file) {
        drawFile(*file);
    }
    if (file && !drawing_ && !drawn_.isNull()) {
        showPreviewPicture(drawn_);
        return;
    }
    if (pending || (file && drawing_)) {
        previewImage_->setPixmap(symbolPixmap(kindSymbol(effectiveKind(*entry_)), 32,
            palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
        previewImage_->setVisible(true);
        previewText_->setVisible(false);
        return;
    }
    if (file && !drawFailure_.isEmpty()) {
        previewFailure_->setText(
            QString::fromStdString(localized("The preview could not be shown: %1")).arg(drawFailure_));
        previewFailure_->setVisible(true);
    }
    previewImage_->setVisible(false);
    previewText_->setVisible(true);
}

void EntryInspectorView::drawFile(const std::filesystem::path& file)
{
    drawnFile_ = file;
    drawing_ = true;
    drawn_ = QImage();
    drawFailure_.clear();
    QPointer<EntryInspectorView> self(this);
    // Off the main thread: the worker takes up to its wall time on a crafted file. An answer
    // for a file the pane no longer shows is dropped.
    QThreadPool::globalInstance()->start([self, file] {
        BoundedFileImage drawn = drawCopiedFile(file, inspectorPicturePixelSize);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, file, drawn = std::move(drawn)]() mutable {
                if (!self || self->drawnFile_ != file) {
                    return;
                }
                self->drawing_ = false;
                self->drawn_ = std::move(drawn.image);
                self->drawFailure_ = QString::fromStdString(drawn.failure.value_or(std::string()));
                self->updatePreviewImage();
            },
            Qt::QueuedConnection);
    });
}

QString EntryInspectorView::previewFailure()
{
    buildIfPending();
    return previewFailure_ && previewFailure_->isVisibleTo(this) ? previewFailure_->text() : QString();
}

void EntryInspectorView::revealMaskedValue()
{
    revealed_ = true;
    rebuild();
}

std::vector<std::pair<QString, QString>> EntryInspectorView::detailRows()
{
    buildIfPending();
    return rows_;
}

std::vector<QString> EntryInspectorView::actionTitles()
{
    buildIfPending();
    std::vector<QString> titles;
    for (QPushButton* button : actions_) {
        titles.push_back(button->text());
    }
    return titles;
}

QString EntryInspectorView::previewText()
{
    buildIfPending();
    return previewText_ && previewText_->isVisibleTo(this) ? previewText_->text() : QString();
}

bool EntryInspectorView::isShowingEmptyState()
{
    buildIfPending();
    return stack_->currentIndex() == 0;
}

bool EntryInspectorView::isDrawingPreview()
{
    buildIfPending();
    return drawing_;
}

bool EntryInspectorView::isPreviewMasked()
{
    buildIfPending();
    return masked_;
}

bool EntryInspectorView::triggerAction(const QString& title)
{
    buildIfPending();
    for (QPushButton* button : actions_) {
        if (button->text() == title) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace quillarbor

#include "moc_EntryDetailsView.cpp"
