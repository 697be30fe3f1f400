#include "app/ui/SheetPresentation.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>

namespace quillarbor {

namespace {

// Keeps a sheet at the top centre of its window while either moves or changes size, and draws
// the frame the window manager no longer gives it.
class SheetAttachment final : public QObject {
public:
    explicit SheetAttachment(QDialog& sheet) : QObject(&sheet), sheet_(sheet)
    {
        sheet.installEventFilter(this);
        if (QWidget* parent = sheet.parentWidget()) {
            window_ = parent->window();
            window_->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &sheet_) {
            switch (event->type()) {
            case QEvent::Paint:
                // Over what the dialog painted itself.
                static_cast<QObject&>(sheet_).event(event);
                drawFrame();
                return true;
            case QEvent::Show:
            case QEvent::Resize:
                place();
                break;
            default:
                break;
            }
        } else if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            place();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        if (!window_ || !sheet_.isVisible()) {
            return;
        }
        const QRect area = window_->geometry();
        sheet_.move(area.x() + (area.width() - sheet_.width()) / 2, area.y());
    }

    void drawFrame()
    {
        QPainter painter(&sheet_);
        QColor line = sheet_.palette().color(QPalette::WindowText);
        line.setAlphaF(0.28f);
        painter.setPen(QPen(line, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(sheet_.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

    QDialog& sheet_;
    QPointer<QWidget> window_;
};

} // namespace

void presentAsSheet(QDialog& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setWindowModality(Qt::WindowModal);
    new SheetAttachment(dialog);
}

void presentAlertAsSheet(QMessageBox& alert, int minimumWidth)
{
    presentAsSheet(alert);
    // The message box sizes itself to its layout, so a strut across the layout sets its width.
    if (auto* grid = qobject_cast<QGridLayout*>(alert.layout())) {
        grid->addItem(new QSpacerItem(minimumWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (auto* question = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont font = question->font();
        font.setBold(true);
        question->setFont(font);
    }
}

} // namespace quillarbor
