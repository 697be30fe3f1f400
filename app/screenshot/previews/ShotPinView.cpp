#include "app/screenshot/previews/ShotPinView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/previews/ShotPinController.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quillarbor {

namespace {

constexpr int pinControlsInset = 10;
constexpr QSize pinCloseSize { 26, 26 };
constexpr QSize pinButtonSize { 24, 28 };
constexpr int pinSliderWidth = 76;
constexpr int pinBarSpacing = 10;
constexpr int pinBarPaddingX = 10;
constexpr int pinBarPaddingY = 3;
constexpr QSize pinMenuSize { 28, 28 };

const char* const opacityUnavailable = localizable(
    "Opacity needs a compositing window manager: without one, windows behind the pin cannot show "
    "through.");

// The pin menu's check boxes and choice circles, drawn from the text colour: Fusion outlines
// them with a shade darker than the window, which in the dark palette is all but the menu's own
// colour, so an unchecked box could not be seen.
class PinMenuStyle final : public QProxyStyle {
public:
    explicit PinMenuStyle(const QString& base) : QProxyStyle(QStyleFactory::create(base)), base_(base) { }

    const QString& base() const { return base_; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const bool box = element == PE_IndicatorCheckBox;
        if ((!box && element != PE_IndicatorRadioButton) || qobject_cast<const QMenu*>(widget) == nullptr) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette::ColorGroup group
            = (option->state & State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
        const QColor mark = option->palette.color(group, QPalette::Text);
        QColor outline = mark;
        outline.setAlphaF(0.55f);
        const double side = std::min(option->rect.width(), option->rect.height()) - 1.0;
        const QRectF frame(QPointF(option->rect.center()) - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(outline, 1.0));
        painter->setBrush(option->palette.brush(group, QPalette::Base));
        if (box) {
            painter->drawRoundedRect(frame, 2.5, 2.5);
        } else {
            painter->drawEllipse(frame);
        }
        if ((option->state & State_On) != 0) {
            if (box) {
                QPainterPath tick;
                tick.moveTo(frame.left() + side * 0.22, frame.top() + side * 0.52);
                tick.lineTo(frame.left() + side * 0.42, frame.top() + side * 0.72);
                tick.lineTo(frame.left() + side * 0.78, frame.top() + side * 0.30);
                painter->setPen(QPen(mark, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(tick);
            } else {
                painter->setPen(Qt::NoPen);
                painter->setBrush(mark);
                painter->drawEllipse(frame.center(), side * 0.25, side * 0.25);
            }
        }
        painter->restore();
    }

private:
    QString base_;
};

// One style for every pin menu, kept by the application object so it outlives the menus; made
// again when the application's style changes. Over the style the application draws with: the
// application's own style may be a nameless wrapper, and a proxy made over no name would draw
// with the desktop's default style instead.
QStyle* pinMenuStyle()
{
    static QPointer<PinMenuStyle> style;
    const QString base = drawingStyleName();
    if (!style || style->base() != base) {
        style = new PinMenuStyle(base);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// The backdrop of a control: the window colour, letting the desktop through a little when a
// compositor can show it, as a circle or a capsule.
class PinBackdrop final : public QWidget {
public:
    PinBackdrop(QWidget* parent, bool translucent, bool capsule)
        : QWidget(parent), translucent_(translucent), capsule_(capsule)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::Window);
        if (translucent_) {
            fill.setAlphaF(0.8f);
        }
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = capsule_ ? continuousCapsule(bounds) : [&] {
            QPainterPath circle;
            circle.addEllipse(bounds);
            return circle;
        }();
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(shape);
        // A hairline keeps the control apart from an image of the same colour.
        QColor edge = palette().color(QPalette::WindowText);
        edge.setAlphaF(0.18f);
        painter.setPen(QPen(edge, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

private:
    bool translucent_;
    bool capsule_;
};

QString percentText(double value)
{
    const QLocale locale;
    return locale.toString(static_cast<int>(std::lround(value * 100))) + locale.percent();
}

} // namespace

ShotPinView::ShotPinView(ShotPinSettings& settings, bool translucent, QWidget* parent)
    : QWidget(parent), settings_(&settings), translucent_(translucent)
{
    setAttribute(Qt::WA_TranslucentBackground);

    closeBackdrop_ = new PinBackdrop(this, translucent, false);
    closeBackdrop_->resize(pinCloseSize);
    close_ = symbolButton(closeBackdrop_, "xmark", pinCloseSize);
    close_->setIconSize(QSize(11, 11));
    close_->setToolTip(localizedText("Close pinned image"));
    close_->setAccessibleName(localizedText("Close pinned image"));
    connect(close_, &QToolButton::clicked, this, [this] {
        if (settings_ && settings_->window) {
            settings_->window->orderOut();
        }
    });

    bar_ = new PinBackdrop(this, translucent, true);
    slider_ = new QSlider(Qt::Horizontal, bar_);
    slider_->setRange(
        static_cast<int>(std::lround(ShotPinSettings::lowestOpacity * sliderSteps)), sliderSteps);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setFixedSize(pinSliderWidth, pinButtonSize.height());
    slider_->setAccessibleName(localizedText("Opacity"));
    slider_->setToolTip(localizedText(translucent ? "Opacity" : opacityUnavailable));
    slider_->setEnabled(translucent);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (settings_) {
            settings_->setOpacity(static_cast<double>(value) / sliderSteps);
        }
    });
    lock_ = symbolButton(bar_, "lock.open", pinButtonSize);
    connect(lock_, &QToolButton::clicked, this, [this] {
        if (settings_) {
            settings_->setLocked(!settings_->locked());
        }
    });
    allSpaces_ = symbolButton(bar_, "rectangle.on.rectangle", pinButtonSize);
    allSpaces_->setToolTip(localizedText("All Workspaces"));
    allSpaces_->setAccessibleName(localizedText("All Workspaces"));
    connect(allSpaces_, &QToolButton::clicked, this, [this] {
        if (settings_) {
            settings_->setAllSpaces(!settings_->allSpaces());
        }
    });
    int x = pinBarPaddingX;
    for (QWidget* item : std::initializer_list<QWidget*> { slider_, lock_, allSpaces_ }) {
        item->move(x, pinBarPaddingY);
        x += item->width() + pinBarSpacing;
    }
    bar_->resize(x - pinBarSpacing + pinBarPaddingX, pinButtonSize.height() + 2 * pinBarPaddingY);

    menuBackdrop_ = new PinBackdrop(this, translucent, false);
    menuBackdrop_->resize(pinMenuSize);
    menuButton_ = symbolButton(menuBackdrop_, "ellipsis", pinMenuSize);
    menuButton_->setToolTip(localizedText("More Actions"));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(
        menuButton_->styleSheet() + QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    menu_ = new QMenu(menuButton_);
    menu_->setToolTipsVisible(true);
    menu_->setStyle(pinMenuStyle());
    menuButton_->setMenu(menu_);
    opacityMenu_ = menu_->addMenu(localizedText("Opacity"));
    opacityMenu_->setStyle(pinMenuStyle());
    opacityMenu_->menuAction()->setEnabled(translucent);
    if (!translucent) {
        opacityMenu_->menuAction()->setToolTip(localizedText(opacityUnavailable));
    }
    opacityChoices_ = new QActionGroup(opacityMenu_);
    // A value set by the slider between the choices leaves none of them chosen.
    opacityChoices_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (double value : menuOpacities) {
        QAction* choice = opacityMenu_->addAction(percentText(value));
        choice->setCheckable(true);
        choice->setData(value);
        opacityChoices_->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, value] {
            if (settings_) {
                settings_->setOpacity(value);
            }
        });
    }
    lockToggle_ = menu_->addAction(localizedText("Lock position"));
    lockToggle_->setCheckable(true);
    connect(lockToggle_, &QAction::triggered, this, [this](bool checked) {
        if (settings_) {
            settings_->setLocked(checked);
        }
    });
    allSpacesToggle_ = menu_->addAction(localizedText("All Workspaces"));
    allSpacesToggle_->setCheckable(true);
    connect(allSpacesToggle_, &QAction::triggered, this, [this](bool checked) {
        if (settings_) {
            settings_->setAllSpaces(checked);
        }
    });
    // The locale may change while the menu is closed: its percentages are written as it opens.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* choice : opacityChoices_->actions()) {
            choice->setText(percentText(choice->data().toDouble()));
        }
    });

    for (auto signal : { &ShotPinSettings::opacityChanged, &ShotPinSettings::lockedChanged,
             &ShotPinSettings::allSpacesChanged }) {
        connect(&settings, signal, this, &ShotPinView::sync);
    }
    sync();
    relayout();
}

QToolButton* ShotPinView::symbolButton(QWidget* parent, const char* symbol, QSize size)
{
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(size);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QString::fromLatin1(symbol));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void ShotPinView::sync()
{
    if (!settings_) {
        return;
    }
    const double opacity = settings_->opacity();
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(static_cast<int>(std::lround(opacity * sliderSteps)));
    }
    for (QAction* choice : opacityChoices_->actions()) {
        choice->setChecked(choice->data().toDouble() == opacity);
    }
    const bool locked = settings_->locked();
    const char* lockText = locked ? localizable("Unlock position") : localizable("Lock position");
    lock_->setToolTip(localizedText(lockText));
    lock_->setAccessibleName(localizedText(lockText));
    const QColor accent = palette().color(QPalette::Highlight);
    lock_->setIcon(locked ? tintedSymbolIcon("lock", accent) : symbolIcon("lock.open"));
    lock_->setObjectName(QString::fromLatin1(locked ? "lock.fill" : "lock.open"));
    allSpaces_->setIcon(settings_->allSpaces() ? tintedSymbolIcon("rectangle.on.rectangle", accent)
                                               : symbolIcon("rectangle.on.rectangle"));
    lockToggle_->setChecked(locked);
    allSpacesToggle_->setChecked(settings_->allSpaces());
}

void ShotPinView::relayout()
{
    closeBackdrop_->move(width() - pinControlsInset - pinCloseSize.width(), pinControlsInset);
    const bool withBar = shotPinShowsControlBar(width());
    bar_->setVisible(withBar);
    menuBackdrop_->setVisible(!withBar);
    bar_->move((width() - bar_->width()) / 2, height() - pinControlsInset - bar_->height());
    menuBackdrop_->move(
        (width() - pinMenuSize.width()) / 2, height() - pinControlsInset - pinMenuSize.height());
}

QRegion ShotPinView::controlsRegion() const
{
    QRegion region;
    for (const QWidget* control : { closeBackdrop_, bar_, menuBackdrop_ }) {
        if (!control->isHidden()) {
            region += control->geometry();
        }
    }
    return region;
}

void ShotPinView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool ShotPinView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The icons are drawn in the palette's colours of the moment.
        close_->setIcon(symbolIcon("xmark"));
        menuButton_->setIcon(symbolIcon("ellipsis"));
        sync();
    }
    return handled;
}

} // namespace quillarbor

#include "moc_ShotPinView.cpp"
