#include "app/quickpanel/QuickPanelStorageNotice.h"

#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillarbor {

namespace {

constexpr int storageNoticeHeight = 28;
// Two lines of the caption font, within the bar's 36 points.
constexpr int stackedNoticeHeight = 34;
constexpr int stackedNoticeRadius = 9;
constexpr int storageNoticePadding = 10;
constexpr int storageSymbolSize = 14;
constexpr int storageSymbolGap = 6;
constexpr const char* reasonSeparator = " · ";

} // namespace

QuickPanelStorageNotice::QuickPanelStorageNotice(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("QuickPanelStorageNotice"));
    setFocusPolicy(Qt::NoFocus);
    connect(&model_, &AppModel::captureStorageFailureChanged, this, &QuickPanelStorageNotice::refresh);
    refresh();
}

bool QuickPanelStorageNotice::isShown() const
{
    return model_.captureStorageFailure().has_value();
}

QString QuickPanelStorageNotice::textOf(Length length) const
{
    const std::optional<CaptureStorageFailure>& failure = model_.captureStorageFailure();
    if (!failure || length == Length::symbol) {
        return {};
    }
    const QString title = QString::fromStdString(CaptureStorageFailure::title());
    const QString reason = QString::fromStdString(failure->reason());
    switch (length) {
    case Length::line:
        return title + QString::fromUtf8(reasonSeparator) + reason;
    case Length::stacked:
        return title + QLatin1Char('\n') + reason;
    case Length::title:
    case Length::symbol:
        break;
    }
    return title;
}

QString QuickPanelStorageNotice::shownText() const
{
    return textOf(length_);
}

QString QuickPanelStorageNotice::wholeText() const
{
    return textOf(Length::stacked);
}

QFont QuickPanelStorageNotice::textFont() const
{
    // The bar's caption size, as the update notice's.
    QFont caption = font();
    caption.setPointSizeF(font().pointSizeF() * 0.9);
    return caption;
}

int QuickPanelStorageNotice::heightOf(Length length) const
{
    return length == Length::stacked ? stackedNoticeHeight : storageNoticeHeight;
}

int QuickPanelStorageNotice::widthOf(Length length) const
{
    const std::optional<CaptureStorageFailure>& failure = model_.captureStorageFailure();
    if (!failure || length == Length::symbol) {
        return storageNoticeHeight;
    }
    QFont bold = textFont();
    bold.setWeight(QFont::DemiBold);
    const int title
        = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(CaptureStorageFailure::title()));
    const QString reason = QString::fromStdString(failure->reason());
    const QFontMetrics regular(textFont());
    int text = title;
    if (length == Length::line) {
        text += regular.horizontalAdvance(QString::fromUtf8(reasonSeparator) + reason);
    } else if (length == Length::stacked) {
        text = std::max(title, regular.horizontalAdvance(reason));
    }
    return storageNoticePadding + storageSymbolSize + storageSymbolGap + text + storageNoticePadding;
}

void QuickPanelStorageNotice::fit(int width)
{
    Length fitting = Length::symbol;
    for (Length length : { Length::line, Length::stacked, Length::title }) {
        if (widthOf(length) <= width) {
            fitting = length;
            break;
        }
    }
    if (fitting != length_) {
        length_ = fitting;
        updateGeometry();
        update();
    }
}

void QuickPanelStorageNotice::refresh()
{
    const QString whole = wholeText();
    setToolTip(whole);
    setAccessibleName(whole);
    setVisible(isShown());
    updateGeometry();
    update();
    Q_EMIT layoutChanged();
}

void QuickPanelStorageNotice::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) {
        refresh();
    }
}

QSize QuickPanelStorageNotice::sizeHint() const
{
    if (!isShown()) {
        return QSize(0, 0);
    }
    return QSize(widthOf(length_), heightOf(length_));
}

void QuickPanelStorageNotice::setContentOpacity(double opacity)
{
    if (opacity != opacity_) {
        opacity_ = opacity;
        update();
    }
}

void QuickPanelStorageNotice::paintEvent(QPaintEvent*)
{
    const std::optional<CaptureStorageFailure>& failure = model_.captureStorageFailure();
    if (!failure) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor warning = warningColor();
    const bool dark = isDarkAppearance();
    QColor fill = warning;
    fill.setAlphaF(dark ? 0.2f : 0.14f);
    QColor rim = warning;
    rim.setAlphaF(dark ? 0.45f : 0.4f);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = length_ == Length::stacked
        ? continuousRoundedRect(outline, stackedNoticeRadius)
        : continuousCapsule(outline);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(rim, 1));
    painter.drawPath(shape);

    const qreal ratio = paintedPixelRatio(painter);
    const bool symbolOnly = length_ == Length::symbol;
    const double symbolLeft = symbolOnly ? (width() - storageSymbolSize) / 2.0 : storageNoticePadding;
    const QRectF symbolBox(
        symbolLeft, (height() - storageSymbolSize) / 2.0, storageSymbolSize, storageSymbolSize);
    painter.drawPixmap(symbolBox,
        symbolPixmap("exclamationmark.triangle.fill", storageSymbolSize, warning, ratio), QRectF());
    if (symbolOnly) {
        return;
    }
    // The title in the bar's text colour, the reason a little softer: after it on one line, or
    // below it.
    QFont bold = textFont();
    bold.setWeight(QFont::DemiBold);
    const QString title = QString::fromStdString(CaptureStorageFailure::title());
    const QColor primary = palette().color(QPalette::WindowText);
    QColor secondary = primary;
    secondary.setAlphaF(0.7f);
    const double textLeft = symbolBox.right() + storageSymbolGap;
    const QRectF text(textLeft, 0, width() - textLeft - storageNoticePadding + 1, height());
    if (length_ == Length::stacked) {
        const QRectF upper(text.left(), 0, text.width(), height() / 2.0 + 0.5);
        const QRectF lower(text.left(), height() / 2.0 - 0.5, text.width(), height() / 2.0);
        painter.setFont(bold);
        painter.setPen(primary);
        painter.drawText(upper.adjusted(0, 2, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.setFont(textFont());
        painter.setPen(secondary);
        painter.drawText(lower.adjusted(0, 0, 0, -2), Qt::AlignVCenter | Qt::AlignLeft,
            QString::fromStdString(failure->reason()));
        return;
    }
    painter.setFont(bold);
    painter.setPen(primary);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, title);
    if (length_ == Length::line) {
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        painter.setFont(textFont());
        painter.setPen(secondary);
        painter.drawText(text.adjusted(titleWidth, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QString::fromUtf8(reasonSeparator) + QString::fromStdString(failure->reason()));
    }
}

} // namespace quillarbor

#include "moc_QuickPanelStorageNotice.cpp"
