#include "app/quickpanel/preview/QuickPanelTextPreview.h"

#include <QScrollBar>
#include <QTextCursor>

namespace quillarbor {

PreviewTextScrollView::PreviewTextScrollView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundVisible(false);
    viewport()->setAutoFillBackground(false);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    document()->setDocumentMargin(16);
    setUndoRedoEnabled(false);
    apply(14, true);
}

void PreviewTextScrollView::update(const QuickPanelTextPreview& preview)
{
    update(preview.entryID, preview.text);
    apply(preview.fontSize, preview.wrapsLines);
}

void PreviewTextScrollView::update(const base::Uuid& entryID, const std::string& text)
{
    if (entryID_ == entryID) {
        return;
    }
    entryID_ = entryID;
    setPlainText(QString::fromStdString(text));
    // A new entry always opens at the top with nothing selected.
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void PreviewTextScrollView::apply(double fontSize, bool wrapsLines)
{
    if (font().pointSizeF() != fontSize) {
        QFont systemFont = font();
        systemFont.setPointSizeF(fontSize);
        setFont(systemFont);
    }
    const LineWrapMode mode = wrapsLines ? WidgetWidth : NoWrap;
    if (lineWrapMode() != mode) {
        setLineWrapMode(mode);
    }
}

} // namespace quillarbor

#include "moc_QuickPanelTextPreview.cpp"
