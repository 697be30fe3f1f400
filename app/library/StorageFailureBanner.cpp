#include "app/library/StorageFailureBanner.h"

#include "app/model/AppModel.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

// Around the box, and inside it.
constexpr int bannerOuterHorizontal = 12;
constexpr int bannerOuterTop = 10;
constexpr int bannerOuterBottom = 6;
constexpr int bannerInnerHorizontal = 12;
constexpr int bannerInnerVertical = 8;
constexpr int bannerCornerRadius = 8;
constexpr int bannerSymbolSize = 16;

QColor bannerMix(const QColor& base, const QColor& tint, double share)
{
    return QColor::fromRgbF(float(base.redF() * (1 - share) + tint.redF() * share),
        float(base.greenF() * (1 - share) + tint.greenF() * share),
        float(base.blueF() * (1 - share) + tint.blueF() * share));
}

} // namespace

StorageFailureBanner::StorageFailureBanner(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model), icon_(new QLabel(this)), title_(new QLabel(this)),
      reason_(new QLabel(this))
{
    setObjectName(QStringLiteral("StorageFailureBanner"));
    title_->setObjectName(QStringLiteral("StorageFailureTitle"));
    reason_->setObjectName(QStringLiteral("StorageFailureReason"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(bannerOuterHorizontal + bannerInnerHorizontal,
        bannerOuterTop + bannerInnerVertical, bannerOuterHorizontal + bannerInnerHorizontal,
        bannerOuterBottom + bannerInnerVertical);
    layout->setSpacing(10);
    icon_->setFixedSize(bannerSymbolSize, bannerSymbolSize);
    layout->addWidget(icon_, 0, Qt::AlignTop);
    QFont bold = title_->font();
    bold.setWeight(QFont::DemiBold);
    title_->setFont(bold);
    title_->setTextFormat(Qt::PlainText);
    reason_->setTextFormat(Qt::PlainText);
    reason_->setWordWrap(true);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(title_);
    column->addWidget(reason_);
    layout->addLayout(column, 1);
    connect(&model_, &AppModel::captureStorageFailureChanged, this, &StorageFailureBanner::refresh);
    restyle();
    refresh();
}

QString StorageFailureBanner::text() const
{
    return isVisible() ? title_->text() + QLatin1Char('\n') + reason_->text() : QString();
}

void StorageFailureBanner::refresh()
{
    const std::optional<CaptureStorageFailure>& failure = model_.captureStorageFailure();
    if (!failure) {
        hide();
        return;
    }
    title_->setText(QString::fromStdString(CaptureStorageFailure::title()));
    reason_->setText(QString::fromStdString(failure->reason()));
    setToolTip(QString::fromStdString(failure->description));
    setAccessibleName(title_->text());
    setAccessibleDescription(reason_->text());
    show();
}

void StorageFailureBanner::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) {
        restyle();
    }
}

void StorageFailureBanner::restyle()
{
    const qreal ratio = devicePixelRatioF();
    icon_->setPixmap(symbolPixmap("exclamationmark.triangle.fill", bannerSymbolSize, warningColor(), ratio));
    // The reason reads as the secondary half of one sentence.
    QPalette secondary = reason_->palette();
    QColor text = palette().color(QPalette::WindowText);
    text.setAlphaF(0.78f);
    secondary.setColor(QPalette::WindowText, text);
    reason_->setPalette(secondary);
    update();
}

void StorageFailureBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor window = palette().color(QPalette::Window);
    const bool dark = isDarkAppearance();
    const QRectF box = QRectF(rect()).adjusted(bannerOuterHorizontal + 0.5, bannerOuterTop + 0.5,
        -bannerOuterHorizontal - 0.5, -bannerOuterBottom - 0.5);
    QPainterPath path;
    path.addRoundedRect(box, bannerCornerRadius, bannerCornerRadius);
    painter.fillPath(path, bannerMix(window, warningColor(), dark ? 0.16 : 0.12));
    painter.setPen(QPen(bannerMix(window, warningColor(), dark ? 0.5 : 0.42), 1));
    painter.drawPath(path);
}

} // namespace quillarbor

#include "moc_StorageFailureBanner.cpp"
