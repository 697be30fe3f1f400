#include "app/screenshot/previews/ScreenshotShelfBar.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace quillarbor {

namespace {

constexpr int shelfBarCapsuleHeight = 32;
constexpr int shelfBarCloseWidth = 24;

QPainterPath shelfBarPath(const QRectF& rect)
{
    const double radius = rect.height() / 2.0;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

ScreenshotShelfBarLook ScreenshotShelfBarLook::of(const ScreenshotShelfBarState& state)
{
    ScreenshotShelfBarLook look;
    look.chevronUp = state.collapsed != state.isTop;
    look.help = state.collapsed ? localizedText("Expand Recent Screenshots")
                                : localizedText("Collapse Recent Screenshots");
    look.showsClose = !state.collapsed;
    look.trailingPadding = state.collapsed ? 10 : 2;
    return look;
}

ScreenshotShelfBar::ScreenshotShelfBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shelfBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    refreshTexts();
}

void ScreenshotShelfBar::setState(const ScreenshotShelfBarState& state)
{
    if (state == state_) {
        return;
    }
    state_ = state;
    refreshTexts();
    update();
}

void ScreenshotShelfBar::refreshTexts()
{
    const auto look = ScreenshotShelfBarLook::of(state_);
    setToolTip(look.help);
    QString name = localizedText("Recent Screenshots") + QStringLiteral(" ") + QString::number(state_.count);
    if (state_.seconds) {
        name += QStringLiteral(", ") + localizedText("Previews will collapse soon");
    }
    setAccessibleName(name);
    setAccessibleDescription(look.help);
}

QRect ScreenshotShelfBar::capsule() const
{
    return QRect(0, (height() - shelfBarCapsuleHeight) / 2, width(), shelfBarCapsuleHeight);
}

QRect ScreenshotShelfBar::closeRect() const
{
    if (!ScreenshotShelfBarLook::of(state_).showsClose) {
        return {};
    }
    const QRect body = capsule();
    return QRect(body.right() - 2 - shelfBarCloseWidth + 1, body.top(), shelfBarCloseWidth, body.height());
}

void ScreenshotShelfBar::paintEvent(QPaintEvent*)
{
    const auto look = ScreenshotShelfBarLook::of(state_);
    const bool dark = isDarkAppearance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(capsule()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = shelfBarPath(body);
    // A thin material: nearly opaque so the text keeps its contrast over any desktop.
    painter.fillPath(path, dark ? QColor(44, 44, 48, 236) : QColor(246, 246, 248, 240));
    painter.setPen(QPen(dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 30), 1.0));
    painter.drawPath(path);

    const QColor primary = dark ? QColor(242, 242, 247) : QColor(28, 28, 30);
    const QColor secondary = dark ? QColor(174, 174, 178) : QColor(99, 99, 102);
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const int centre = body.toRect().center().y();
    const qreal ratio = devicePixelRatioF();
    const QString fullTitle = localizedText("Recent Screenshots");
    const QString count = QString::number(state_.count);
    const QString seconds
        = state_.seconds ? QString::number(*state_.seconds) + QStringLiteral("s") : QString();
    // The trailing end keeps its room (close button, countdown): they say what the bar holds.
    // The title is read whole in every language, so the bar's ornaments give way to it first,
    // the chevron, then the symbol, and then its type steps down. The countdown shares the
    // width, so past the title's smallest type the count and the countdown step down to it
    // too; only a title too long even then is cut.
    const int trailing
        = static_cast<int>(body.right()) - (look.showsClose ? 2 + shelfBarCloseWidth : look.trailingPadding);
    bool showsChevron = true;
    bool showsSymbol = true;
    QFont titleFont = font;
    QFont figureFont = font;
    auto titleRoom = [&] {
        const QFontMetrics figures(figureFont);
        const int start = 10 + (showsSymbol ? 14 + 5 : 0);
        int right = trailing - (showsChevron ? 10 + 5 : 0);
        if (!seconds.isEmpty()) {
            right -= figures.horizontalAdvance(seconds) + 5;
        }
        return std::max(0, right - start - 5 - figures.horizontalAdvance(count));
    };
    // Asked of the eliding itself: a whole-pixel advance rounds a fraction away that it counts.
    auto titleFits = [&] {
        return QFontMetrics(titleFont).elidedText(fullTitle, Qt::ElideRight, titleRoom()) == fullTitle;
    };
    struct Step {
        bool chevron;
        bool symbol;
        int size;
        int figureSize;
    };
    for (const Step step :
        { Step { true, true, 11, 11 }, Step { false, true, 11, 11 }, Step { false, false, 11, 11 },
            Step { false, false, 10, 11 }, Step { false, false, 9, 11 }, Step { false, false, 8, 11 },
            Step { false, false, 8, 10 }, Step { false, false, 8, 9 }, Step { false, false, 8, 8 } }) {
        showsChevron = step.chevron;
        showsSymbol = step.symbol;
        titleFont.setPixelSize(step.size);
        figureFont.setPixelSize(step.figureSize);
        if (titleFits()) {
            break;
        }
    }
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics figureMetrics(figureFont);
    const int countWidth = figureMetrics.horizontalAdvance(count);
    const int secondsWidth = seconds.isEmpty() ? 0 : figureMetrics.horizontalAdvance(seconds);
    const int room = titleRoom();
    int x = 10;
    if (showsSymbol) {
        painter.drawPixmap(QPoint(x, centre - 7), symbolPixmap("photo.stack", 14, primary, ratio));
        x += 14 + 5;
    }
    const QString title = titleMetrics.elidedText(fullTitle, Qt::ElideRight, room);
    shownTitle_ = title;
    shownTitleSize_ = titleFont.pixelSize();
    shownFigureSize_ = figureFont.pixelSize();
    painter.setFont(titleFont);
    painter.setPen(primary);
    painter.drawText(QRect(x, body.top(), room, body.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += std::min(titleMetrics.horizontalAdvance(title), room) + 5;
    painter.setFont(figureFont);
    painter.setPen(secondary);
    painter.drawText(
        QRect(x, body.top(), countWidth, body.height()), Qt::AlignLeft | Qt::AlignVCenter, count);
    const int chevronLeft = trailing - 10;
    if (!seconds.isEmpty()) {
        const int secondsRight = showsChevron ? chevronLeft - 5 : trailing;
        painter.drawText(QRect(secondsRight - secondsWidth, body.top(), secondsWidth, body.height()),
            Qt::AlignRight | Qt::AlignVCenter, seconds);
    }
    if (showsChevron) {
        const QPixmap chevron = symbolPixmap("chevron.down", 10, secondary, ratio);
        painter.save();
        painter.translate(chevronLeft + 5, centre);
        if (look.chevronUp) {
            painter.rotate(180);
        }
        painter.drawPixmap(QPoint(-5, -5), chevron);
        painter.restore();
    }
    if (look.showsClose) {
        const QRect close = closeRect();
        painter.drawPixmap(close.center() - QPoint(5, 5), symbolPixmap("xmark", 10, secondary, ratio));
    }
}

void ScreenshotShelfBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = capsule().contains(event->position().toPoint());
    pressedClose_ = closeRect().contains(event->position().toPoint());
    event->accept();
}

void ScreenshotShelfBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const bool wasClose = std::exchange(pressedClose_, false);
    const bool wasPressed = std::exchange(pressed_, false);
    if (wasClose && closeRect().contains(at)) {
        if (closeAll) {
            closeAll();
        }
    } else if (wasPressed && capsule().contains(at) && action) {
        action();
    }
    event->accept();
}

void ScreenshotShelfBar::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(localizedText("Close All Previews"), this, [this] {
        if (closeAll) {
            closeAll();
        }
    });
    menu.exec(event->globalPos());
}

bool ScreenshotShelfBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = closeRect().contains(help->pos()) ? localizedText("Close All Previews")
                                                               : ScreenshotShelfBarLook::of(state_).help;
        QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace quillarbor

#include "moc_ScreenshotShelfBar.cpp"
