#include "app/quickpanel/QuickPanelPasteNotice.h"

#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace quillarbor {

namespace {

constexpr int noticeHorizontalPadding = 18;
constexpr int noticeHeight = 40;
constexpr int noticeBottomGap = 48;

} // namespace

QuickPanelPasteNotice::QuickPanelPasteNotice(base::Scheduler& scheduler, bool compositing)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      scheduler_(scheduler), compositing_(compositing)
{
    setObjectName(QStringLiteral("QuickPanelPasteNotice"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (compositing_) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setFocusPolicy(Qt::NoFocus);
}

QuickPanelPasteNotice::~QuickPanelPasteNotice()
{
    if (timer_) {
        scheduler_.cancel(*timer_);
    }
}

void QuickPanelPasteNotice::present(const QString& text, const QRect& screenFrame)
{
    text_ = text;
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    setFont(bold);
    const int width = std::min(screenFrame.width() - 40,
        QFontMetrics(bold).horizontalAdvance(text) + 2 * noticeHorizontalPadding + 2);
    setGeometry(screenFrame.center().x() - width / 2, screenFrame.bottom() - noticeBottomGap - noticeHeight,
        width, noticeHeight);
    if (!compositing_) {
        setMask(QRegion(continuousCapsule(QRectF(rect())).toFillPolygon().toPolygon()));
    }
    show();
    raise();
    update();
    if (timer_) {
        scheduler_.cancel(*timer_);
    }
    timer_ = scheduler_.schedule(shownFor, [this] {
        timer_.reset();
        withdraw();
    });
}

void QuickPanelPasteNotice::withdraw()
{
    if (timer_) {
        scheduler_.cancel(*timer_);
        timer_.reset();
    }
    hide();
}

void QuickPanelPasteNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkAppearance();
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = continuousCapsule(bounds);
    if (!compositing_) {
        // The mask cuts the capsule; what lies inside it but outside the antialiased curve is
        // the notice's own colour, never the black of an unblended pixel.
        painter.fillRect(rect(), dark ? QColor(44, 44, 48) : QColor(255, 255, 255));
    }
    painter.fillPath(shape, dark ? QColor(44, 44, 48, 245) : QColor(255, 255, 255, 248));
    painter.setPen(QPen(dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 40), 1));
    painter.drawPath(shape);
    painter.setPen(dark ? QColor(255, 255, 255, 235) : QColor(0, 0, 0, 220));
    const QRectF textBox = bounds.adjusted(noticeHorizontalPadding, 0, -noticeHorizontalPadding, 0);
    painter.drawText(textBox, Qt::AlignCenter,
        QFontMetrics(font()).elidedText(text_, Qt::ElideRight, int(textBox.width())));
}

void QuickPanelPasteNotice::mousePressEvent(QMouseEvent*)
{
    withdraw();
}

} // namespace quillarbor

#include "moc_QuickPanelPasteNotice.cpp"
