#include "app/screenshot/editor/view/ShotToolGroupButton.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/view/ShotSwatchViews.h"
#include "app/ui/SymbolIcons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace quillarbor {

namespace {

constexpr int groupSymbolSize = 19;
constexpr int chevronSize = 7;
constexpr int chevronGap = 3;

QIcon arrowStyleIcon(ShotArrowStyle style, const QColor& color, qreal ratio)
{
    QPixmap pixmap(QSize(32, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paintShotArrowStyleIcon(painter, style, QSizeF(32, 16), color);
    painter.end();
    return QIcon(pixmap);
}

std::string_view arrowStyleTitle(ShotArrowStyle style)
{
    switch (style) {
    case ShotArrowStyle::classic:
        return localizable("Classic Arrow");
    case ShotArrowStyle::tapered:
        return localizable("Tapered Arrow");
    case ShotArrowStyle::open:
        return localizable("Open Arrow");
    }
    return localizable("Classic Arrow");
}

// The button as assistive technologies see it: a button that presses, plus a named action that
// opens the group's menu.
class ShotToolGroupAccessible final : public QAccessibleWidget {
public:
    explicit ShotToolGroupAccessible(ShotToolGroupButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const ShotToolGroupButton* button = this->button();
        if (button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
        state.pressed = button->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled()) {
            names << pressAction() << button()->optionsActionName();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        ShotToolGroupButton* button = this->button();
        if (!button->isEnabled()) {
            return;
        }
        if (name == pressAction()) {
            button->click();
        } else if (name == button->optionsActionName()) {
            button->showMenu();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    ShotToolGroupButton* button() const { return static_cast<ShotToolGroupButton*>(widget()); }
};

QAccessibleInterface* toolGroupAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("quillarbor::ShotToolGroupButton") && object && object->isWidgetType()) {
        return new ShotToolGroupAccessible(static_cast<ShotToolGroupButton*>(object));
    }
    return nullptr;
}

} // namespace

ShotToolGroupButton::ShotToolGroupButton(std::vector<ShotTool> tools, QWidget* parent)
    : ShotToolbarButton(ShotToolbarButtonStyle { .highlightsHover = true }, parent), tools_(std::move(tools)),
      tool_(tools_.empty() ? ShotTool::select : tools_.front()), anchor_(new ShotMenuAnchor(this, this))
{
    static const bool accessibleInstalled = (QAccessible::installFactory(toolGroupAccessible), true);
    (void)accessibleInstalled;
    setFixedSize(44, 34);
    connect(this, &QToolButton::clicked, this, [this] { handlePress(); });
    refreshLabel();
}

void ShotToolGroupButton::setTool(ShotTool tool)
{
    if (tool_ == tool) {
        return;
    }
    tool_ = tool;
    refreshLabel();
}

void ShotToolGroupButton::setHelp(const QString& help)
{
    setToolTip(help);
}

void ShotToolGroupButton::refreshLabel()
{
    const QColor color
        = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const qreal ratio = devicePixelRatioF();
    const QSize size(groupSymbolSize + chevronGap + chevronSize, groupSymbolSize);
    QPixmap label(size * ratio);
    label.setDevicePixelRatio(ratio);
    label.fill(Qt::transparent);
    QPainter painter(&label);
    const QPixmap symbol = symbolPixmap(symbolName(tool_), groupSymbolSize, color, ratio);
    painter.drawPixmap(QRectF(0, 0, groupSymbolSize, groupSymbolSize), symbol, QRectF(symbol.rect()));
    painter.setOpacity(0.55);
    const QPixmap chevron = symbolPixmap("chevron.down", chevronSize, color, ratio);
    painter.drawPixmap(
        QRectF(groupSymbolSize + chevronGap, (groupSymbolSize - chevronSize) / 2.0, chevronSize, chevronSize),
        chevron, QRectF(chevron.rect()));
    painter.end();
    setIcon(QIcon(label));
    setIconSize(size);
    setAccessibleName(localizedText(title(tool_)));
    update();
}

void ShotToolGroupButton::handlePress()
{
    if (engaged_) {
        showMenu();
    } else if (onSelect) {
        onSelect(tool_);
    }
}

std::vector<ShotMenuAnchor::Entry> ShotToolGroupButton::menuEntries() const
{
    std::vector<ShotMenuAnchor::Entry> entries;
    const QColor color = palette().color(QPalette::Active, QPalette::Text);
    for (ShotTool tool : tools_) {
        entries.push_back({
            .title = localizedText(title(tool)),
            .icon = symbolIcon(symbolName(tool)),
            .isOn = tool == tool_,
            .perform =
                [select = onSelect, tool] {
                    if (select) {
                        select(tool);
                    }
                },
        });
    }
    if (arrowStyle_) {
        entries.push_back({});
        // Drawn for the screen the button is on: sharp on a 1x display and at 2x alike.
        const qreal ratio = window() && window()->windowHandle() ? devicePixelRatioF() : 2.0;
        for (ShotArrowStyle style :
            { ShotArrowStyle::classic, ShotArrowStyle::tapered, ShotArrowStyle::open }) {
            entries.push_back({
                .title = localizedText(arrowStyleTitle(style)),
                .icon = arrowStyleIcon(style, color, ratio),
                .isOn = style == *arrowStyle_,
                .perform =
                    [choose = onArrowStyle, style] {
                        if (choose) {
                            choose(style);
                        }
                    },
            });
        }
    }
    return entries;
}

QString ShotToolGroupButton::optionsActionName() const
{
    return QString::fromStdString(
        localizedFormat("%@ options", { localizedText(title(tool_)).toStdString() }));
}

bool ShotToolGroupButton::showMenu()
{
    return anchor_->show(menuEntries());
}

void ShotToolGroupButton::changeEvent(QEvent* event)
{
    ShotToolbarButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) {
        refreshLabel();
    }
}

bool ShotToolGroupButton::event(QEvent* event)
{
    // Screen readers and the keyboard reach the menu by the menu key or Shift+F10, as they
    // would a context menu, whether or not the group is in use.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)
            || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
            showMenu();
            return true;
        }
    }
    return ShotToolbarButton::event(event);
}

} // namespace quillarbor

#include "moc_ShotToolGroupButton.cpp"
