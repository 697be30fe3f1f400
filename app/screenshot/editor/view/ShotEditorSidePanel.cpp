#include "app/screenshot/editor/view/ShotEditorSidePanel.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotFloatingStrip.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

constexpr int sidePanelPadding = 18;

} // namespace

ShotEditorSidePanel::ShotEditorSidePanel(ScreenshotEditorView& view, std::function<void()> relayout)
    : view_(view), state_(&view.state()), relayout_(std::move(relayout))
{
    strip_ = new ShotFloatingStrip(16, &view);
    strip_->setAccessibleName(localizedText("Inspector"));
    auto* sideLayout = new QVBoxLayout(strip_);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(strip_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setFocusPolicy(Qt::NoFocus);
    sideLayout->addWidget(scroll_);
    auto* sideBody = new QWidget;
    sideBody->setAutoFillBackground(false);
    auto* bodyLayout = new QVBoxLayout(sideBody);
    bodyLayout->setContentsMargins(sidePanelPadding, sidePanelPadding, sidePanelPadding, sidePanelPadding);
    bodyLayout->setSpacing(20);
    header_ = new QWidget(sideBody);
    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(6);
    title_ = new QLabel(header_);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    title_->setFont(titleFont);
    hint_ = new QLabel(header_);
    hint_->setWordWrap(true);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    headerLayout->addWidget(title_);
    headerLayout->addWidget(hint_);
    bodyLayout->addWidget(header_);
    bodyLayout->addStretch(1);
    scroll_->setWidget(sideBody);
    // The panel is as tall as its content: a row that appears, goes or grows places it again.
    sideBody->installEventFilter(&view);
}

int ShotEditorSidePanel::contentHeight() const
{
    return scroll_->widget()->sizeHint().height();
}

ShotAnnotationInspector* ShotEditorSidePanel::inspector() const
{
    return static_cast<ShotAnnotationInspector*>(inspector_.data());
}

ShotBackgroundPanel* ShotEditorSidePanel::backgroundPanel() const
{
    return static_cast<ShotBackgroundPanel*>(backgroundPanel_.data());
}

void ShotEditorSidePanel::setContent(QWidget* content)
{
    if (content_ && content_ != content) {
        content_->deleteLater();
    }
    content_ = content;
    auto* body = static_cast<QVBoxLayout*>(scroll_->widget()->layout());
    if (content) {
        body->insertWidget(1, content);
    }
    refresh();
    relayout_();
}

void ShotEditorSidePanel::showPages()
{
    auto* pages = new QWidget;
    pages_ = pages;
    auto* pageLayout = new QVBoxLayout(pages);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto* inspector = new ShotAnnotationInspector(view_, pages);
    inspector_ = inspector;
    pageLayout->addWidget(inspector);
    QObject::connect(inspector, &ShotAnnotationInspector::rowsChanged, strip_, relayout_);
    setContent(pages);
}

void ShotEditorSidePanel::refresh()
{
    if (!state_) {
        return;
    }
    // The header stands in for a panel that has no content yet.
    header_->setVisible(!content_);
    if (content_ && content_ == pages_) {
        const bool background = state_->showsBackground();
        if (background && !backgroundPanel_) {
            const ShotCanvasServices& canvas = view_.services().canvas;
            ShotSwatchPainting painting { canvas.background, &canvas.mainThread, std::nullopt };
            if (canvas.materials) {
                painting.materials = *canvas.materials;
            }
            auto* panel = new ShotBackgroundPanel(view_, std::move(painting), pages_);
            backgroundPanel_ = panel;
            pages_->layout()->addWidget(panel);
            QObject::connect(panel, &ShotBackgroundPanel::sectionsChanged, strip_, relayout_);
        }
        const bool changes = (inspector_ && inspector_->isHidden() == !background)
            || (backgroundPanel_ && backgroundPanel_->isHidden() == background);
        if (changes) {
            // A control of the page going away hands the keyboard to the image, not to
            // whatever control comes next in the window (a footer button).
            QWidget* focused = QApplication::focusWidget();
            const bool pageHadKeyboard = focused && pages_->isAncestorOf(focused);
            if (inspector_) {
                inspector_->setVisible(!background);
            }
            if (backgroundPanel_) {
                backgroundPanel_->setVisible(background);
            }
            if (pageHadKeyboard
                && (!QApplication::focusWidget() || !pages_->isAncestorOf(QApplication::focusWidget()))) {
                view_.canvas().setFocus(Qt::OtherFocusReason);
            }
            relayout_();
        }
    }
    if (state_->showsBackground()) {
        title_->setText(localizedText("Background"));
        hint_->setText(localizedText("Choose the frame and fill around the image."));
        return;
    }
    const std::optional<ShotTool> tool
        = state_->selectedIDs().empty() ? std::optional(state_->tool()) : state_->selectedObjectTool();
    if (!tool) {
        title_->setText(localizedText("Selection"));
        hint_->setText(localizedText("The selected items use different tools."));
    } else if (!state_->selectedIDs().empty()) {
        title_->setText(localizedText(title(*tool)));
        hint_->setText(localizedText("Changes apply to the selected annotations."));
    } else {
        title_->setText(localizedText(title(*tool)));
        hint_->setText(*tool == ShotTool::select
                ? localizedText("Select annotations to change their style, or choose a tool to draw.")
                : localizedText("Settings for new annotations of this tool."));
    }
}

} // namespace quillarbor
