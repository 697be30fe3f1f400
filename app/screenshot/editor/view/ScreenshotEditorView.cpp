#include "app/screenshot/editor/view/ScreenshotEditorView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/EditorBackgroundColor.h"
#include "app/screenshot/canvas/ScreenshotCanvas.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorFeedback.h"
#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ScreenshotImageMenu.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotChromeMotion.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotCropBar.h"
#include "app/screenshot/editor/view/ShotEditorDragHandle.h"
#include "app/screenshot/editor/view/ShotEditorErrorAlert.h"
#include "app/screenshot/editor/view/ShotEditorFooter.h"
#include "app/screenshot/editor/view/ShotEditorSidePanel.h"
#include "app/screenshot/editor/view/ShotEditorTopBar.h"
#include "app/screenshot/editor/view/ShotFloatingStrip.h"
#include "app/screenshot/editor/view/ShotOriginalImageOverlay.h"
#include "app/screenshot/editor/view/ShotRecognizedTextCard.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "app/ui/AppAppearance.h"
#include "platform/DesktopPreferences.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

// Stacks `order` bottom to top over the parent's other children. A raise repaints the whole
// raised widget and what lies under it, so the widgets are raised only when something came
// between them: the layout runs on every edit, and a drag would repaint the bars each step.
void raiseInOrder(QWidget& parent, const std::vector<QWidget*>& order)
{
    std::vector<QWidget*> stacked;
    for (QObject* child : parent.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
            stacked.push_back(widget);
        }
    }
    if (stacked.size() >= order.size()
        && std::equal(order.begin(), order.end(), stacked.end() - std::ssize(order))) {
        return;
    }
    for (QWidget* widget : order) {
        widget->raise();
    }
}

constexpr int bottomSpacing = 10;
constexpr int recentPadding = 24;
constexpr double imageSideLimit = 20000;

} // namespace

ScreenshotEditorView::ScreenshotEditorView(ScreenshotEditorState& state,
    ScreenshotWorkspaceOperations& workspace, ScreenshotEditorViewServices services, QWidget* parent)
    : QWidget(parent), state_(&state), workspace_(workspace), services_(std::move(services)),
      sideMotion_(
          *this, [this] { return animates() && isVisible(); }, [this] { chromeMoved(); }),
      recentMotion_(
          *this, [this] { return animates() && isVisible(); }, [this] { chromeMoved(); })
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    autoApplyPresetID = state.autoApplyPresetID();
    imageCount_ = state.document().images.size();

    services_.canvas.exportDragSource = services_.dragSource;
    canvas_ = new ShotCanvasView(services_.canvas, this);
    canvas_->setFocusPolicy(Qt::StrongFocus);
    canvas_->setAccessibleName(localizedText("Image"));
    host_ = std::make_unique<ScreenshotCanvas>(state, *canvas_);
    setFocusProxy(canvas_);

    originalOverlay_ = new ShotOriginalImageOverlay(*this);
    originalOverlay_->hide();

    topBar_ = new ShotEditorTopBar(this);
    toolbar_ = new ScreenshotEditorToolbar(*this);
    imageMenu_ = new ShotMenuAnchor(&toolbar_->imageMenuButton(), this);
    toolbar_->onImageMenu = [this] { showImageMenu(); };

    side_ = std::make_unique<ShotEditorSidePanel>(*this, [this] {
        placeChrome();
        updateTabOrder();
    });

    const auto relayout = [this] { placeChrome(); };
    connect(&state, &ScreenshotEditorState::showsInspectorChanged, this, relayout);
    connect(&state, &ScreenshotEditorState::cropDraftChanged, this, relayout);
    connect(&state, &ScreenshotEditorState::showsRecentChanged, this, relayout);
    connect(&state, &ScreenshotEditorState::showsBackgroundChanged, this, [this] {
        updateCanvasParameters();
        side_->refresh();
    });
    connect(&state, &ScreenshotEditorState::toolChanged, this, [this] { side_->refresh(); });
    connect(&state, &ScreenshotEditorState::selectedIDsChanged, this, [this] { side_->refresh(); });
    connect(&state, &ScreenshotEditorState::documentChanged, this, [this] {
        // A new or removed image makes the original shown out of date.
        const std::size_t count = state_->document().images.size();
        if (count != imageCount_) {
            imageCount_ = count;
            setShowsOriginal(false);
        }
        side_->refresh();
    });

    setCropBar(new ShotCropBar(state));
    setFeedbackStrip(new ScreenshotEditorFeedback(state, services_.canvas.scheduler));
    if (workspace.supports(ShotWorkspaceOperation::recentImages)) {
        setRecentStrip(new ShotRecentImagesStrip(state, workspace));
    }
    setFooter(new ShotEditorFooter(state, services_.dragSource, services_.canvas.scheduler));
    // The sheets of this window: each opens itself window-modal while the state holds what it
    // shows, and clears it when it closes.
    new ShotRecognizedTextCard(state, services_.settings, services_.openTranslationSettings, this);
    new ShotRedactionReview(state, this);
    presetPrompt_ = new ShotPresetNamePrompt(state, &workspace, this);
    new ShotEditorErrorAlert(state, this);

    // The side panel's two pages: the inspector, and the background panel made when first shown.
    side_->showPages();

    side_->refresh();
    updateCanvasParameters();
    placeChrome();
    updateTabOrder();
}

ScreenshotEditorView::~ScreenshotEditorView()
{
    // The side panel goes before the widgets do: nothing the state reports meanwhile reaches it.
    if (state_) {
        disconnect(state_, nullptr, this, nullptr);
    }
}

ShotAnnotationInspector* ScreenshotEditorView::annotationInspector() const
{
    return side_->inspector();
}

ShotBackgroundPanel* ScreenshotEditorView::backgroundPanel() const
{
    return side_->backgroundPanel();
}

QWidget& ScreenshotEditorView::sidePanel() const
{
    return side_->widget();
}

bool ScreenshotEditorView::showImageMenu()
{
    if (!state_ || state_->cropDraft()) {
        return false;
    }
    return imageMenu_->show(screenshotImageMenuEntries(*this));
}

bool ScreenshotEditorView::showsInspectorPanel() const
{
    return state_ && state_->showsInspector() && !state_->cropDraft();
}

bool ScreenshotEditorView::animates() const
{
    return !(services_.preferences && services_.preferences->reduceMotion());
}

void ScreenshotEditorView::setSlot(QPointer<QWidget>& slot, QWidget* widget)
{
    if (slot && slot != widget) {
        slot->hide();
        slot->deleteLater();
    }
    slot = widget;
    if (widget) {
        widget->setParent(this);
        // A row that changes its size (the footer showing its hover controls, the toast its
        // text) is placed again, so it stays centred.
        widget->installEventFilter(this);
    }
    placeChrome();
    updateTabOrder();
}

void ScreenshotEditorView::setSidePanelContent(QWidget* content)
{
    side_->setContent(content);
}

void ScreenshotEditorView::setCropBar(QWidget* bar)
{
    setSlot(cropBar_, bar);
}

void ScreenshotEditorView::setFeedbackStrip(QWidget* strip)
{
    setSlot(feedbackStrip_, strip);
}

void ScreenshotEditorView::setRecentStrip(QWidget* strip)
{
    setSlot(recentStrip_, strip);
}

void ScreenshotEditorView::setFooter(QWidget* footer)
{
    setSlot(footer_, footer);
}

void ScreenshotEditorView::updateTabOrder()
{
    // Tab walks the image, the top bar, the side panel and the footer, in that order.
    std::vector<QWidget*> chain { canvas_ };
    const auto collect = [this, &chain](QWidget* root) {
        if (!root) {
            return;
        }
        if (root->focusPolicy() & Qt::TabFocus) {
            chain.push_back(root);
        }
        for (QWidget* child : root->findChildren<QWidget*>()) {
            // Pop-ups (the guide) are windows of their own, outside the chain.
            if ((child->focusPolicy() & Qt::TabFocus) && child->window() == window()) {
                chain.push_back(child);
            }
        }
    };
    collect(topBar_);
    collect(&side_->widget());
    collect(cropBar_);
    collect(feedbackStrip_);
    collect(recentStrip_);
    collect(footer_);
    for (std::size_t index = 1; index < chain.size(); ++index) {
        QWidget::setTabOrder(chain[index - 1], chain[index]);
    }
}

void ScreenshotEditorView::updateCanvasParameters()
{
    if (!state_) {
        return;
    }
    host_->setShowsOutput(state_->showsBackground());
    host_->setInsets(QMarginsF(0, topBarHeight, 0, bottomInset));
    host_->setTrailingObstruction(trailingObstruction());
}

void ScreenshotEditorView::chromeMoved()
{
    if (!placing_) {
        placeChrome();
    }
}

void ScreenshotEditorView::placeChrome()
{
    if (!state_) {
        return;
    }
    const int width = this->width();
    const int height = this->height();
    canvas_->setGeometry(rect());
    originalOverlay_->setGeometry(rect());
    originalOverlay_->setVisible(originalVisible());
    std::vector<QWidget*> stack { originalOverlay_ };
    topBar_->setGeometry(0, 0, width, topBarHeight);
    stack.push_back(topBar_);

    QWidget* sidePanel = &side_->widget();
    sideMotion_.moveTowards(showsInspectorPanel(), sidePanel);
    const bool panel = sideMotion_.shown() > 0;
    sidePanel->setVisible(panel);
    if (panel) {
        const int available = std::max(height - topBarHeight - edgePadding, 0);
        // The panel is as tall as its content where that fits, and scrolls where it does not.
        const int wanted = side_->contentHeight();
        const int away = int(std::lround((1 - sideMotion_.shown()) * (sidePanelWidth + edgePadding)));
        sidePanel->setGeometry(width - edgePadding - sidePanelWidth + away, topBarHeight, sidePanelWidth,
            std::min(wanted, available));
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(sidePanel->graphicsEffect())) {
            fade->setOpacity(sideMotion_.shown());
        }
        stack.push_back(sidePanel);
    }

    // The bottom column is centred in the area left of the side panel, rows from the bottom.
    const int areaWidth = std::max(width - int(trailingObstruction()), 0);
    const double centre = areaWidth / 2.0;
    int bottom = height - edgePadding;
    placing_ = true;
    // Rows the view shows and hides itself, and rows that show themselves when they have
    // something to say (the toast, the crop bar) and are only kept hidden out of their turn.
    enum class Visibility { shown, hidden, own };
    const auto placeRow
        = [&](QWidget* row, Visibility visibility, int padding, QWidget* anchor = nullptr, double shown = 1) {
              if (!row) {
                  return;
              }
              if (visibility != Visibility::own) {
                  row->setVisible(visibility == Visibility::shown);
              }
              if (visibility == Visibility::hidden) {
                  return;
              }
              const QSize hint = row->sizeHint();
              const int rowWidth = std::min(hint.width(), std::max(areaWidth - 2 * padding, 0));
              const int rowHeight = std::max(hint.height(), row->minimumHeight());
              row->resize(rowWidth, rowHeight);
              double middle = rowWidth / 2.0;
              if (anchor && row->layout()) {
                  // The footer lines its drag handle up with the centre, not its own middle.
                  row->layout()->activate();
                  middle = anchor->geometry().center().x() + 0.5;
              }
              const int left = std::clamp(int(std::lround(centre - middle)),
                  std::min(padding, areaWidth - rowWidth), std::max(areaWidth - padding - rowWidth, 0));
              // A row on its way in or out sits between the bottom edge and its place, and the rows
              // above it make room in step.
              const int away = int(std::lround((1 - shown) * (height - bottom + rowHeight)));
              row->move(left, bottom - rowHeight + away);
              stack.push_back(row);
              if (!row->isHidden()) {
                  bottom -= int(std::lround((rowHeight + bottomSpacing) * shown));
              }
          };
    const bool cropping = state_->cropDraft().has_value();
    const auto when = [](bool condition) { return condition ? Visibility::own : Visibility::hidden; };
    placeRow(footer_, Visibility::shown, edgePadding, footer() ? footer()->dragHandle() : nullptr);
    recentMotion_.moveTowards(state_->showsRecent() && recentStrip_, recentStrip_);
    if (auto* fade
        = recentStrip_ ? qobject_cast<QGraphicsOpacityEffect*>(recentStrip_->graphicsEffect()) : nullptr) {
        fade->setOpacity(recentMotion_.shown());
    }
    placeRow(recentStrip_, recentMotion_.shown() > 0 ? Visibility::shown : Visibility::hidden, recentPadding,
        nullptr, recentMotion_.shown());
    placeRow(cropBar_, when(cropping), edgePadding);
    placeRow(feedbackStrip_, when(!cropping), edgePadding);
    raiseInOrder(*this, stack);
    placing_ = false;

    updateCanvasParameters();
    Q_EMIT laidOut();
}

bool ScreenshotEditorView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::LayoutRequest || type == QEvent::ShowToParent || type == QEvent::HideToParent)
        && !placing_) {
        QMetaObject::invokeMethod(
            this, [this] { placeChrome(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

ShotEditorFooter* ScreenshotEditorView::footer() const
{
    return qobject_cast<ShotEditorFooter*>(footer_.data());
}

void ScreenshotEditorView::toggleKeyboardShortcuts()
{
    if (state_) {
        state_->setShowsKeyboardShortcuts(!state_->showsKeyboardShortcuts());
    }
}

void ScreenshotEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), editorBackgroundColor(isDarkAppearance()));
}

void ScreenshotEditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChrome();
}

void ScreenshotEditorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
}

void ScreenshotEditorView::keyPressEvent(QKeyEvent* event)
{
    // Escape in a control of the chrome gives the keyboard back to the image; the canvas
    // keeps its own Escape (ending a crop or the selection).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !canvas_->hasFocus()) {
        canvas_->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenshotEditorView::finishInlineEditing()
{
    if (state_ && state_->finishInlineEditing) {
        state_->finishInlineEditing();
    }
}

void ScreenshotEditorView::performBackgroundAction(const std::function<void(ScreenshotEditorState&)>& command)
{
    if (!state_) {
        return;
    }
    command(*state_);
    state_->setShowsBackground(true);
}

const QImage& ScreenshotEditorView::originalImage() const
{
    return originalOverlay_->image();
}

bool ScreenshotEditorView::originalVisible() const
{
    return showsOriginal_ && state_ && !state_->cropDraft() && !originalOverlay_->image().isNull();
}

void ScreenshotEditorView::setShowsOriginal(bool shows)
{
    if (showsOriginal_ == shows) {
        return;
    }
    showsOriginal_ = shows;
    placeChrome();
    Q_EMIT showsOriginalChanged();
}

void ScreenshotEditorView::toggleOriginal()
{
    setShowsOriginal(!showsOriginal_);
    if (showsOriginal_ && state_ && !state_->document().images.empty()) {
        loadOriginalImage(state_->document().images.front().assetPath);
    }
}

void ScreenshotEditorView::loadOriginalImage(const QString& path)
{
    if (!services_.canvas.background) {
        return;
    }
    // Whichever load ends last is shown, whether or not the original is still on.
    originalOverlay_->load(path, services_.canvas.background, services_.canvas.mainThread, [this] {
        placeChrome();
        originalOverlay_->update();
        Q_EMIT originalImageChanged();
    });
}

void ScreenshotEditorView::addImages()
{
    QPointer<ScreenshotEditorView> view(this);
    auto chosen = [view](std::vector<std::filesystem::path> files) {
        if (view && !files.empty()) {
            view->insertChosenImages(files);
        }
    };
    if (services_.chooseImages) {
        services_.chooseImages(this, std::move(chosen));
        return;
    }
    auto* dialog = new QFileDialog(window(), localizedText("Add Images"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    }
    dialog->setNameFilter(
        localizedText("Images") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    connect(dialog, &QFileDialog::filesSelected, this, [chosen](const QStringList& names) {
        std::vector<std::filesystem::path> files;
        for (const QString& name : names) {
            files.emplace_back(name.toStdString());
        }
        chosen(std::move(files));
    });
    dialog->open();
}

void ScreenshotEditorView::insertChosenImages(const std::vector<std::filesystem::path>& files)
{
    if (state_ && workspace_.supports(ShotWorkspaceOperation::openFiles)) {
        workspace_.open(files, *state_);
    }
}

void ScreenshotEditorView::resizeImage(ScreenshotDocument& document, const base::Uuid& id,
    std::optional<double> width, std::optional<double> height, bool aspectLocked)
{
    const auto found = std::find_if(document.images.begin(), document.images.end(),
        [&id](const ShotImage& image) { return image.id == id; });
    if (found == document.images.end()) {
        return;
    }
    QRectF frame = found->frame;
    const double aspect = frame.width() / std::max(frame.height(), 1.0);
    double newWidth = frame.width();
    double newHeight = frame.height();
    if (width && std::isfinite(*width)) {
        newWidth = std::clamp(*width, 1.0, imageSideLimit);
        if (aspectLocked) {
            newHeight = newWidth / aspect;
        }
    }
    if (height && std::isfinite(*height)) {
        newHeight = std::clamp(*height, 1.0, imageSideLimit);
        if (aspectLocked) {
            newWidth = newHeight * aspect;
        }
    }
    frame.setSize(QSizeF(newWidth, newHeight));
    found->frame = frame;
    document.canvasSize = QSizeF(std::max(document.canvasSize.width(), frame.right()),
        std::max(document.canvasSize.height(), frame.bottom()));
}

std::function<void(ScreenshotDocument&)> ScreenshotEditorView::resizeImage(
    const base::Uuid& id, std::optional<double> width, std::optional<double> height) const
{
    return [id, width, height, locked = imageAspectLocked](
               ScreenshotDocument& document) { resizeImage(document, id, width, height, locked); };
}

std::vector<std::filesystem::path> ScreenshotEditorView::localFiles(const QMimeData* data)
{
    std::vector<std::filesystem::path> files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        // Only files on this computer: a remote address would be fetched by whoever opens it.
        if (url.isLocalFile()) {
            files.emplace_back(url.toLocalFile().toStdString());
        }
    }
    return files;
}

void ScreenshotEditorView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFiles(event->mimeData()).empty() && workspace_.supports(ShotWorkspaceOperation::openFiles)) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ScreenshotEditorView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!localFiles(event->mimeData()).empty() && workspace_.supports(ShotWorkspaceOperation::openFiles)) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ScreenshotEditorView::dropEvent(QDropEvent* event)
{
    const std::vector<std::filesystem::path> files = localFiles(event->mimeData());
    if (files.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Each file on its own, so one that cannot be opened does not hold back the others.
    for (const std::filesystem::path& file : files) {
        insertChosenImages({ file });
    }
}

} // namespace quillarbor

#include "moc_ScreenshotEditorView.cpp"
