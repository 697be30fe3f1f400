#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"

#include "app/imagehosting/ImageHostingStore.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotEditorTopBar.h"
#include "app/screenshot/editor/view/ShotFloatingStrip.h"
#include "app/screenshot/editor/view/ShotSwatchViews.h"
#include "app/screenshot/editor/view/ShotToolGroupButton.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillarbor {

namespace {

constexpr int controlSize = 34;
constexpr ShotTool singleTools[] = { ShotTool::rectangle, ShotTool::ellipse, ShotTool::pencil,
    ShotTool::highlighter, ShotTool::text, ShotTool::counter };

// The separator between a title and its key: two spaces, a middle dot, two spaces.
const QString separator = QStringLiteral("  \u00b7  ");

bool contains(std::span<const ShotTool> tools, ShotTool tool)
{
    return std::find(tools.begin(), tools.end(), tool) != tools.end();
}

ShotToolbarButton* symbolButton(std::string_view symbol, QWidget* parent)
{
    auto* button = makeSymbolButton(symbol, controlSize, QString(), parent);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void setHelp(QWidget& control, const QString& help)
{
    control.setToolTip(help);
    control.setAccessibleName(help);
}

} // namespace

QString shotToolHelp(ShotTool tool)
{
    QString help = localizedText(title(tool));
    if (tool == ShotTool::text) {
        return help + separator + QStringLiteral("T") + separator + localizedText("Click to add text");
    }
    if (std::optional<QString> key = ScreenshotKeyboardGuide::key(tool)) {
        help += separator + *key;
    }
    return help;
}

ScreenshotEditorToolbar::ScreenshotEditorToolbar(ScreenshotEditorView& view) : QObject(&view), view_(view)
{
    ShotEditorTopBar& bar = view.topBar();
    QWidget* tools = &bar.toolStrip();
    QHBoxLayout& toolRow = bar.toolRow();
    toolRow.addWidget(makeToolButton(ShotTool::select));
    arrowGroup_ = makeGroupButton(shotArrowGroup);
    toolRow.addWidget(arrowGroup_);
    for (ShotTool tool : singleTools) {
        toolRow.addWidget(makeToolButton(tool));
    }
    redactionGroup_ = makeGroupButton(shotRedactionGroup);
    toolRow.addWidget(redactionGroup_);
    toolRow.addWidget(makeToolButton(ShotTool::crop));
    toolRow.addSpacing(10);

    background_ = new ShotToolbarButton(ShotToolbarButtonStyle { .highlightsHover = true }, tools);
    background_->setFixedSize(controlSize, controlSize);
    background_->setFocusPolicy(Qt::TabFocus);
    setHelp(*background_, localizedText("Background"));
    connect(background_, &QToolButton::clicked, this, [this] { view_.state().toggleBackgroundPanel(); });
    toolRow.addWidget(background_);

    inspector_ = symbolButton("slider.horizontal.3", tools);
    connect(inspector_, &QToolButton::clicked, this, [this] { view_.state().toggleInspector(); });
    toolRow.addWidget(inspector_);

    QWidget* actions = &bar.actionStrip();
    QHBoxLayout& actionRow = bar.actionRow();
    undo_ = symbolButton("arrow.uturn.backward", actions);
    // Fixed English words, as the desktop's own Undo and Redo read in this bar.
    setHelp(*undo_, QStringLiteral("Undo"));
    connect(undo_, &QToolButton::clicked, this, [this] { view_.state().undo(); });
    actionRow.addWidget(undo_);
    redo_ = symbolButton("arrow.uturn.forward", actions);
    setHelp(*redo_, QStringLiteral("Redo"));
    connect(redo_, &QToolButton::clicked, this, [this] { view_.state().redo(); });
    actionRow.addWidget(redo_);
    more_ = symbolButton("ellipsis", actions);
    more_->setAccessibleName(localizedText("More"));
    connect(more_, &QToolButton::clicked, this, [this] {
        if (onImageMenu) {
            onImageMenu();
        }
    });
    actionRow.addWidget(more_);
    copy_ = symbolButton("square.on.square", actions);
    setHelp(*copy_, localizedText("Copy"));
    connect(copy_, &QToolButton::clicked, this, [this] { view_.workspace().copy(view_.state()); });
    actionRow.addWidget(copy_);
    export_ = new ShotProminentIconButton("square.and.arrow.down", 16, actions);
    export_->setFixedSize(controlSize, controlSize);
    setHelp(*export_, localizedText("Export…"));
    connect(export_, &QToolButton::clicked, this, [this] { view_.workspace().saveAs(view_.state(), false); });
    actionRow.addSpacing(2);
    actionRow.addWidget(export_);

    ScreenshotEditorState& state = view.state();
    const auto follow = [this] { refresh(); };
    for (auto signal : { &ScreenshotEditorState::toolChanged, &ScreenshotEditorState::selectedIDsChanged,
             &ScreenshotEditorState::documentChanged, &ScreenshotEditorState::cropDraftChanged,
             &ScreenshotEditorState::canUndoChanged, &ScreenshotEditorState::canRedoChanged,
             &ScreenshotEditorState::isExportingChanged, &ScreenshotEditorState::showsBackgroundChanged,
             &ScreenshotEditorState::showsInspectorChanged, &ScreenshotEditorState::arrowStyleChanged,
             &ScreenshotEditorState::lastArrowToolChanged }) {
        connect(&state, signal, this, follow);
    }
    connect(&state.tools(), &EditorToolbox::lastRedactionToolChanged, this, follow);
    if (ImageHostingStore* hosting = view.imageHosting()) {
        QPointer<ScreenshotEditorToolbar> self(this);
        hosting_ = hosting;
        hostingObserver_ = hosting->observe([self](ImageHostingStore::Change change) {
            if (self && change == ImageHostingStore::Change::profiles) {
                self->refresh();
            }
        });
    }
    refresh();
}

ScreenshotEditorToolbar::~ScreenshotEditorToolbar()
{
    if (hosting_ != nullptr && hostingObserver_ != 0) {
        hosting_->removeObserver(hostingObserver_);
    }
}

ShotToolbarButton* ScreenshotEditorToolbar::makeToolButton(ShotTool tool)
{
    ShotToolbarButton* button = symbolButton(symbolName(tool), &view_.topBar().toolStrip());
    setHelp(*button, shotToolHelp(tool));
    connect(button, &QToolButton::clicked, this, [this, tool] { chooseTool(tool); });
    toolButtons_.emplace_back(tool, button);
    return button;
}

ShotToolGroupButton* ScreenshotEditorToolbar::makeGroupButton(std::span<const ShotTool> tools)
{
    auto* button = new ShotToolGroupButton({ tools.begin(), tools.end() }, &view_.topBar().toolStrip());
    button->setFocusPolicy(Qt::TabFocus);
    button->onSelect = [this](ShotTool tool) { chooseTool(tool); };
    button->onArrowStyle = [this](ShotArrowStyle style) { view_.state().setArrowStyle(style); };
    return button;
}

void ScreenshotEditorToolbar::chooseTool(ShotTool tool)
{
    view_.state().selectTool(tool);
    view_.setShowsOriginal(false);
}

ShotToolbarButton* ScreenshotEditorToolbar::toolButton(ShotTool tool) const
{
    for (const auto& [shown, button] : toolButtons_) {
        if (shown == tool) {
            return button;
        }
    }
    return nullptr;
}

std::vector<QWidget*> ScreenshotEditorToolbar::toolStripControls() const
{
    std::vector<QWidget*> controls { toolButton(ShotTool::select), arrowGroup_ };
    for (ShotTool tool : singleTools) {
        controls.push_back(toolButton(tool));
    }
    controls.insert(controls.end(), { redactionGroup_, toolButton(ShotTool::crop), background_, inspector_ });
    return controls;
}

std::vector<QWidget*> ScreenshotEditorToolbar::actionStripControls() const
{
    std::vector<QWidget*> controls { undo_, redo_, more_ };
    if (upload_ && !upload_->isHidden()) {
        controls.push_back(upload_);
    }
    controls.insert(controls.end(), { copy_, export_ });
    return controls;
}

void ScreenshotEditorToolbar::refreshUploadButton()
{
    const bool wanted = makeUploadButton && view_.imageHosting() && !view_.imageHosting()->profiles().empty()
        && view_.workspace().supports(ShotWorkspaceOperation::upload);
    if (wanted && !upload_) {
        QPointer<ScreenshotEditorView> view(&view_);
        upload_ = makeUploadButton([view](std::optional<QUuid> profileID) {
            if (view) {
                view->workspace().upload(view->state(), profileID);
            }
        });
        if (upload_) {
            QHBoxLayout& row = view_.topBar().actionRow();
            row.insertWidget(row.indexOf(copy_), upload_);
        }
    } else if (!wanted && upload_) {
        // Removed, not disabled: with no host there is nothing to upload to.
        upload_->deleteLater();
        upload_ = nullptr;
    }
}

void ScreenshotEditorToolbar::refresh()
{
    ScreenshotEditorState& state = view_.state();
    const ScreenshotWorkspaceOperations& workspace = view_.workspace();
    for (const auto& [tool, button] : toolButtons_) {
        button->setToolFeedbackStyle(ShotToolFeedbackStyle { state.toolFeedback(tool) });
    }
    for (ShotToolGroupButton* group : { arrowGroup_, redactionGroup_ }) {
        const ShotTool shown = state.displayedTool(group->tools());
        const ShotToolFeedback feedback = state.toolFeedback(shown);
        group->setTool(shown);
        group->setHelp(shotToolHelp(shown));
        group->setEngaged(feedback != ShotToolFeedback::inactive);
        group->setArrowStyle(contains(group->tools(), ShotTool::arrow)
                ? std::optional(state.displayedArrowStyle())
                : std::nullopt);
        group->setToolFeedbackStyle(ShotToolFeedbackStyle { feedback });
    }
    // Paint the icon with the text colour of the moment, as the symbols are; again only when
    // that colour or the screen's scale moved, as this runs after every edit.
    const qreal ratio = background_->devicePixelRatioF();
    const QColor ink = background_->palette().color(QPalette::ButtonText);
    if (ink != backgroundIconInk_ || ratio != backgroundIconRatio_) {
        backgroundIconInk_ = ink;
        backgroundIconRatio_ = ratio;
        QPixmap icon(QSize(20, 20) * ratio);
        icon.setDevicePixelRatio(ratio);
        icon.fill(Qt::transparent);
        {
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            paintShotBackgroundIcon(painter, QRectF(0, 0, 20, 20), ink);
        }
        background_->setIcon(QIcon(icon));
        background_->setIconSize(QSize(20, 20));
    }
    background_->setToggleStyle(ShotToggleStyle { state.showsBackground() && state.showsInspector() });
    inspector_->setToggleStyle(ShotToggleStyle { state.showsInspector() });
    setHelp(*inspector_,
        state.showsInspector() ? localizedText("Hide Inspector") : localizedText("Show Inspector"));

    const bool cropping = state.cropDraft().has_value();
    const bool exporting = state.isExporting();
    undo_->setEnabled(state.canUndo());
    redo_->setEnabled(state.canRedo());
    more_->setEnabled(!cropping);
    refreshUploadButton();
    if (upload_) {
        upload_->setEnabled(!cropping && !exporting);
    }
    copy_->setEnabled(!exporting && workspace.supports(ShotWorkspaceOperation::copy));
    export_->setEnabled(!exporting && workspace.supports(ShotWorkspaceOperation::saveAs));
}

} // namespace quillarbor

#include "moc_ScreenshotEditorToolbar.cpp"
