#include "app/quickpanel/QuickPanelUpdateNotice.h"

#include "app/localization/Localization.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"
#include "app/update/AppUpdater.h"

#include <QAbstractButton>
#include <QPainter>

namespace quillarbor {

namespace {

constexpr int updateNoticeHeight = 28;
constexpr int dismissWidth = 24;
constexpr int buttonSpacing = 2;
constexpr int labelIconSize = 13;

QFont captionFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.9);
    return font;
}

// The looked-up key with its one text placeholder filled after the lookup.
QString localizedWithText(std::string_view key, const std::string& text)
{
    std::string result = localized(key);
    if (const std::size_t at = result.find("%@"); at != std::string::npos) {
        result.replace(at, 2, text);
    }
    return QString::fromStdString(result);
}

QColor accentColor(const QWidget& widget)
{
    return widget.palette().color(QPalette::Highlight);
}

// A flat button that draws only its label, in the accent colour, dimmed while disabled.
class NoticeButton final : public QAbstractButton {
public:
    explicit NoticeButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

    QString symbol;
    const double* opacity = nullptr;
    int symbolSize = labelIconSize;
    bool withTitle = false;

    QSize sizeHint() const override
    {
        if (!withTitle) {
            return QSize(dismissWidth, updateNoticeHeight);
        }
        const QFontMetrics metrics(captionFont(font()));
        return QSize(8 + labelIconSize + 5 + metrics.horizontalAdvance(text()) + 4, updateNoticeHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (opacity) {
            painter.setOpacity(*opacity);
        }
        QColor color = accentColor(*this);
        if (!isEnabled()) {
            color.setAlphaF(0.4f);
        } else if (isDown()) {
            color = color.darker(130);
        }
        if (underMouse() && isEnabled()) {
            QColor hover = accentColor(*this);
            hover.setAlphaF(0.12f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hover);
            painter.drawPath(continuousCapsule(QRectF(rect()).adjusted(1, 2, -1, -2)));
        }
        const qreal ratio = paintedPixelRatio(painter);
        if (!withTitle) {
            const QRectF box(
                (width() - symbolSize) / 2.0, (height() - symbolSize) / 2.0, symbolSize, symbolSize);
            painter.drawPixmap(box, symbolPixmap(symbol.toStdString(), symbolSize, color, ratio), QRectF());
            return;
        }
        const QRectF box(8, (height() - labelIconSize) / 2.0, labelIconSize, labelIconSize);
        painter.drawPixmap(box, symbolPixmap(symbol.toStdString(), labelIconSize, color, ratio), QRectF());
        painter.setFont(captionFont(font()));
        painter.setPen(color);
        painter.drawText(QRectF(box.right() + 5, 0, width() - box.right() - 5, height()),
            Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

QuickPanelUpdateNotice::QuickPanelUpdateNotice(
    AppUpdater* updater, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), updater_(updater), onOpen_(std::move(onOpen))
{
    setObjectName(QStringLiteral("QuickPanelUpdateNotice"));
    setFocusPolicy(Qt::NoFocus);
    auto* open = new NoticeButton(this);
    open->setObjectName(QStringLiteral("QuickPanelUpdateOpen"));
    open->symbol = QStringLiteral("arrow.down.circle");
    open->withTitle = true;
    open->opacity = &opacity_;
    open_ = open;
    auto* dismiss = new NoticeButton(this);
    dismiss->setObjectName(QStringLiteral("QuickPanelUpdateDismiss"));
    dismiss->symbol = QStringLiteral("xmark");
    dismiss->symbolSize = 9;
    dismiss->opacity = &opacity_;
    dismiss_ = dismiss;
    const QString remind = QString::fromStdString(localized("Remind Me in 24 Hours"));
    dismiss_->setToolTip(remind);
    dismiss_->setAccessibleName(remind);
    connect(open_, &QAbstractButton::clicked, this, [this] {
        if (onOpen_) {
            onOpen_();
        }
    });
    connect(dismiss_, &QAbstractButton::clicked, this, [this] {
        if (updater_) {
            updater_->dismissPanelUpdate();
        }
    });
    if (updater_) {
        connect(updater_, &AppUpdater::panelUpdateChanged, this, &QuickPanelUpdateNotice::refresh);
        connect(updater_, &AppUpdater::canCheckForUpdatesChanged, this, &QuickPanelUpdateNotice::refresh);
    }
    refresh();
}

bool QuickPanelUpdateNotice::isOffered() const
{
    return updater_ && updater_->panelUpdate().has_value();
}

QString QuickPanelUpdateNotice::openTitle() const
{
    if (!isOffered()) {
        return {};
    }
    return compact_ ? QString::fromStdString(localized("Update Available"))
                    : localizedWithText("Version %@ available", updater_->panelUpdate()->displayVersion);
}

QString QuickPanelUpdateNotice::openToolTip() const
{
    if (!isOffered()) {
        return {};
    }
    return localizedWithText("View update %@", updater_->panelUpdate()->displayVersion);
}

void QuickPanelUpdateNotice::setCompact(bool compact)
{
    if (compact == compact_) {
        return;
    }
    compact_ = compact;
    refresh();
}

void QuickPanelUpdateNotice::refresh()
{
    const bool offered = isOffered();
    open_->setText(openTitle());
    open_->setToolTip(openToolTip());
    open_->setAccessibleName(openToolTip());
    open_->setEnabled(offered && updater_->canCheckForUpdates());
    const int openWidth = open_->sizeHint().width();
    open_->setGeometry(0, 0, openWidth, updateNoticeHeight);
    dismiss_->setGeometry(openWidth + buttonSpacing, 0, dismissWidth, updateNoticeHeight);
    // Taking no room while nothing is offered is the bar's part: it leaves a hidden notice out.
    setVisible(offered);
    updateGeometry();
    update();
    Q_EMIT layoutChanged();
}

QSize QuickPanelUpdateNotice::sizeHint() const
{
    if (!isOffered()) {
        return QSize(0, 0);
    }
    return QSize(open_->sizeHint().width() + buttonSpacing + dismissWidth, updateNoticeHeight);
}

void QuickPanelUpdateNotice::setContentOpacity(double opacity)
{
    if (opacity != opacity_) {
        opacity_ = opacity;
        update();
        open_->update();
        dismiss_->update();
    }
}

void QuickPanelUpdateNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = accentColor(*this);
    fill.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousCapsule(QRectF(rect())));
}

} // namespace quillarbor

#include "moc_QuickPanelUpdateNotice.cpp"
