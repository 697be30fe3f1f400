#include "app/ui/AppAppearance.h"

#include "app/localization/Localization.h"
#include "base/Settings.h"
#include "platform/DesktopPreferences.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>

#include <vector>

namespace quillarbor {

namespace {

// The classes a platform theme may give a palette of their own (Qt's table of them). Such a
// palette outranks the application's for every widget of the class, and Qt drops them only
// when the application palette changes while the event loop runs: set before it, at launch,
// a light theme's menu bar, tool buttons and item views stayed light in a dark window.
constexpr const char* themedClasses[] = { "QToolButton", "QAbstractButton", "QCheckBox", "QRadioButton",
    "QHeaderView", "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox", "QMenu",
    "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit", "QComboBox" };

struct DesktopLook {
    QString styleName;
    QPalette palette;
    // What each themed class had from the desktop, given back when its look is restored.
    std::vector<QPalette> classPalettes;
};

// The palette each themed class is meant to have under the appearance in force.
std::vector<QPalette>& intendedClassPalettes()
{
    static std::vector<QPalette> palettes;
    return palettes;
}

// A class holding another palette than it is meant to (a theme's) takes the intended one; a
// class without a palette of its own answers with the application's, which is what is meant,
// and is left alone. Qt tells the widgets of each class it changes.
void enforceClassPalettes()
{
    const std::vector<QPalette>& intended = intendedClassPalettes();
    for (std::size_t i = 0; i < intended.size(); ++i) {
        if (!(QApplication::palette(themedClasses[i]) == intended[i])) {
            QApplication::setPalette(intended[i], themedClasses[i]);
        }
    }
}

// The desktop's theme installs its class palettes again when it changes, and Qt keeps those it
// installed before its loop runs: a window about to show, and a theme change, put the
// appearance's back.
class ClassPaletteGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::ThemeChange) && !enforcing_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (type == QEvent::ThemeChange || widget->isWindow())) {
                enforcing_ = true;
                enforceClassPalettes();
                enforcing_ = false;
            }
        }
        return false;
    }

private:
    bool enforcing_ = false;
};

// `perClass`: the desktop's own palette of each themed class, when restoring its look.
void spreadPalette(const QPalette& palette, const std::vector<QPalette>* perClass)
{
    std::vector<QPalette>& intended = intendedClassPalettes();
    intended.clear();
    for (std::size_t i = 0; i < std::size(themedClasses); ++i) {
        intended.push_back(perClass ? (*perClass)[i] : palette);
    }
    static ClassPaletteGuard* guard = [] {
        auto* made = new ClassPaletteGuard;
        QCoreApplication::instance()->installEventFilter(made);
        return made;
    }();
    (void)guard;
    enforceClassPalettes();
}

std::optional<DesktopLook>& desktopLook()
{
    static std::optional<DesktopLook> look;
    return look;
}

AppAppearance current = AppAppearance::system;
platform::DesktopPreferences* preferences = nullptr;

// Fusion draws the outline of a field from the window colour made 40 % darker. In a dark palette
// that lands on the field's own colour, and no line edit, spin box or text area showed where to
// type. In a dark palette the fields' options carry a window colour whose darker shade is a light
// hairline; everything else, and every light palette, is Fusion's own.
class FieldOutlineStyle final : public QProxyStyle {
public:
    FieldOutlineStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const bool field = element == PE_FrameLineEdit
            || (element == PE_Frame
                && (qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)));
        if (field && isDark(option)) {
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                QStyleOptionFrame outlined(*frame);
                outlineFrom(outlined.palette);
                QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (control == CC_SpinBox && isDark(option)) {
            if (const auto* spinBox = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
                QStyleOptionSpinBox outlined(*spinBox);
                outlineFrom(outlined.palette);
                QProxyStyle::drawComplexControl(control, &outlined, painter, widget);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // The hairline a field gets in a dark palette: a quarter of the way from the window's colour
    // to white, which shows on the window and on the field's darker base alike.
    static QColor darkFieldOutline(const QPalette& palette)
    {
        const QColor window = palette.color(QPalette::Window);
        const auto towardWhite = [](int channel) { return channel + (255 - channel) / 4; };
        return QColor(towardWhite(window.red()), towardWhite(window.green()), towardWhite(window.blue()));
    }

    static bool isDark(const QStyleOption* option)
    {
        return option && option->palette.color(QPalette::Window).lightness() < 128;
    }

    // Fusion takes the outline as window.darker(140); lighter(140) undoes it.
    static void outlineFrom(QPalette& palette)
    {
        const QColor window = darkFieldOutline(palette).lighter(140);
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            palette.setColor(group, QPalette::Window, window);
        }
    }
};

bool isFieldOutlineStyle(const QStyle* style)
{
    return dynamic_cast<const FieldOutlineStyle*>(style) != nullptr;
}

} // namespace

const std::array<AppAppearance, 3>& allAppAppearances()
{
    static constexpr std::array cases { AppAppearance::system, AppAppearance::light, AppAppearance::dark };
    return cases;
}

std::string_view rawValue(AppAppearance appearance)
{
    switch (appearance) {
    case AppAppearance::light:
        return "light";
    case AppAppearance::dark:
        return "dark";
    case AppAppearance::system:
        break;
    }
    return "system";
}

std::optional<AppAppearance> appAppearanceFromRaw(std::string_view raw)
{
    for (AppAppearance appearance : allAppAppearances()) {
        if (rawValue(appearance) == raw) {
            return appearance;
        }
    }
    return std::nullopt;
}

std::string title(AppAppearance appearance)
{
    switch (appearance) {
    case AppAppearance::light:
        return localized("Light");
    case AppAppearance::dark:
        return localized("Dark");
    case AppAppearance::system:
        break;
    }
    return localized("System");
}

QPalette lightPalette()
{
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QPalette palette = fusion ? fusion->standardPalette() : QPalette();
    delete fusion;
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf3, 0xf3));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xde));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x1f, 0x5f, 0xcc));
    return palette;
}

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2d);
    const QColor base(0x1f, 0x1f, 0x21);
    const QColor text(0xec, 0xec, 0xee);
    const QColor disabled(0x80, 0x80, 0x84);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x28));
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3d));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9e));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x38));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4c));
    palette.setColor(QPalette::Midlight, QColor(0x3c, 0x3c, 0x40));
    palette.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x27));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x3a, 0x7b, 0xe8));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xa6, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb0, 0x8c, 0xff));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x54));
    return palette;
}

void applyAppAppearance(std::string_view raw)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        return;
    }
    std::optional<DesktopLook>& look = desktopLook();
    if (!look) {
        look = DesktopLook { QApplication::style()->name(), QApplication::palette(), {} };
        for (const char* className : themedClasses) {
            look->classPalettes.push_back(QApplication::palette(className));
        }
    }
    const AppAppearance wanted = appAppearanceFromRaw(raw).value_or(AppAppearance::system);
    const bool desktopLooksDark = look->palette.color(QPalette::Window).lightness() < 128;
    bool dark = wanted == AppAppearance::dark;
    if (wanted == AppAppearance::system) {
        dark = preferences ? preferences->colorScheme() == platform::ColorScheme::dark : desktopLooksDark;
    }
    const auto isFusion = [](const QString& name) {
        return name.compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
    };
    // Wherever the application paints with Fusion it paints with its outlined fields, the
    // desktop's own Fusion included: a dark desktop palette hides them just the same.
    const auto useFusion = [] {
        if (!isFieldOutlineStyle(QApplication::style())) {
            QApplication::setStyle(new FieldOutlineStyle);
        }
    };
    if (wanted == AppAppearance::system && dark == desktopLooksDark) {
        if (isFusion(look->styleName)) {
            useFusion();
        } else if (QApplication::style()->name() != look->styleName) {
            QApplication::setStyle(look->styleName);
        }
        QApplication::setPalette(look->palette);
        spreadPalette(look->palette, &look->classPalettes);
    } else {
        useFusion();
        const QPalette palette = dark ? darkPalette() : lightPalette();
        QApplication::setPalette(palette);
        spreadPalette(palette, nullptr);
    }
    current = wanted;
    Q_EMIT AppearanceNotifier::instance().changed();
}

QString drawingStyleName()
{
    const QStyle* style = QApplication::style();
    while (style != nullptr && style->name().isEmpty()) {
        const auto* proxy = qobject_cast<const QProxyStyle*>(style);
        if (proxy == nullptr) {
            break;
        }
        style = proxy->baseStyle();
    }
    return style != nullptr ? style->name() : QString();
}

AppearanceNotifier& AppearanceNotifier::instance()
{
    static AppearanceNotifier notifier;
    return notifier;
}

AppAppearance currentAppAppearance()
{
    return current;
}

void setDesktopPreferences(platform::DesktopPreferences* desktop)
{
    if (preferences && preferences != desktop) {
        preferences->setObserver({});
    }
    preferences = desktop;
    if (preferences) {
        preferences->setObserver([] { applyAppAppearance(rawValue(current)); });
    }
}

platform::DesktopPreferences* desktopPreferences()
{
    return preferences;
}

QColor warningColor()
{
    return isDarkAppearance() ? QColor(0xff, 0x9f, 0x0a) : QColor(0xf0, 0x8a, 0x00);
}

bool isDarkAppearance()
{
    switch (current) {
    case AppAppearance::dark:
        return true;
    case AppAppearance::light:
        return false;
    case AppAppearance::system:
        break;
    }
    if (preferences) {
        return preferences->colorScheme() == platform::ColorScheme::dark;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    }
    return false;
}

bool showInDockSetting(const base::Settings& settings)
{
    return settings.boolean(appearanceSettings::showInDock, true);
}

QPainterPath appGlyphPath()
{
    // Drawn in the glyph's own box with y growing upward, flipped once here.
    auto p = [](qreal x, qreal y) { return QPointF(x, appGlyphSize - y); };
    QPainterPath back;
    back.moveTo(p(3.5, 16));
    back.lineTo(p(9.5, 16));
    back.cubicTo(p(10.4, 16), p(11, 15.4), p(11, 14.5));
    back.lineTo(p(11, 12.5));
    back.lineTo(p(8, 12.5));
    back.lineTo(p(8, 9.5));
    back.lineTo(p(5.5, 9.5));
    back.lineTo(p(5.5, 5.5));
    back.lineTo(p(3.5, 5.5));
    back.cubicTo(p(2.6, 5.5), p(2, 6.1), p(2, 7));
    back.lineTo(p(2, 14.5));
    back.cubicTo(p(2, 15.4), p(2.6, 16), p(3.5, 16));
    back.closeSubpath();
    QPainterPath front;
    front.moveTo(p(9.5, 11));
    front.lineTo(p(14.5, 11));
    front.cubicTo(p(15.4, 11), p(16, 10.4), p(16, 9.5));
    front.lineTo(p(16, 3.5));
    front.cubicTo(p(16, 2.6), p(15.4, 2), p(14.5, 2));
    front.lineTo(p(8.5, 2));
    front.cubicTo(p(7.6, 2), p(7, 2.6), p(7, 3.5));
    front.lineTo(p(7, 8));
    front.lineTo(p(9.5, 8));
    front.closeSubpath();
    QPainterPath glyph;
    glyph.addPath(back);
    glyph.addPath(front);
    return glyph;
}

QImage makeAppGlyphImage(const QColor& color, qreal devicePixelRatio)
{
    const int pixels = qRound(appGlyphSize * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.fillPath(appGlyphPath(), color);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    image.setText(QStringLiteral("Description"), QStringLiteral("Quillarbor"));
    return image;
}

} // namespace quillarbor

#include "moc_AppAppearance.cpp"
