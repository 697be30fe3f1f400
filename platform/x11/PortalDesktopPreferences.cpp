#include "platform/x11/PortalDesktopPreferences.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPalette>

namespace quillarbor::platform {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Read() of older portals wraps the value in a second variant.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

struct Setting {
    const char* group;
    const char* key;
};
constexpr Setting watched[] = {
    { "org.freedesktop.appearance", "color-scheme" },
    { "org.freedesktop.appearance", "contrast" },
    { "org.gnome.desktop.interface", "enable-animations" },
    { "org.gnome.desktop.a11y.interface", "high-contrast" },
    { "org.kde.kdeglobals.KDE", "AnimationDurationFactor" },
};

} // namespace

PortalDesktopPreferences::PortalDesktopPreferences(QObject* parent) : QObject(parent)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        paletteScheme_ = QGuiApplication::palette().color(QPalette::Window).lightness() < 128
            ? ColorScheme::dark
            : ColorScheme::light;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    for (const Setting& setting : watched) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        call << QString::fromLatin1(setting.group) << QString::fromLatin1(setting.key);
        QDBusMessage reply = bus.call(call, QDBus::Block, readTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")
                || reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply")) {
                break; // no portal at all: do not wait once per key
            }
            continue;
        }
        apply(QString::fromLatin1(setting.group), QString::fromLatin1(setting.key),
            unwrap(reply.arguments().constFirst()));
    }
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
}

bool PortalDesktopPreferences::apply(const QString& group, const QString& key, const QVariant& value)
{
    const ColorScheme scheme = colorScheme();
    const bool motion = reduceMotion();
    const bool contrast = highContrast();
    if (group == QStringLiteral("org.freedesktop.appearance") && key == QStringLiteral("color-scheme")) {
        // 0 no preference, 1 dark, 2 light.
        switch (value.toUInt()) {
        case 1:
            portalScheme_ = ColorScheme::dark;
            break;
        case 2:
            portalScheme_ = ColorScheme::light;
            break;
        default:
            portalScheme_.reset();
        }
    } else if (group == QStringLiteral("org.freedesktop.appearance") && key == QStringLiteral("contrast")) {
        highContrast_ = value.toUInt() == 1;
    } else if (group == QStringLiteral("org.gnome.desktop.a11y.interface")
        && key == QStringLiteral("high-contrast")) {
        highContrast_ = value.toBool();
    } else if (group == QStringLiteral("org.gnome.desktop.interface")
        && key == QStringLiteral("enable-animations")) {
        gnomeAnimations_ = value.toBool();
    } else if (group == QStringLiteral("org.kde.kdeglobals.KDE")
        && key == QStringLiteral("AnimationDurationFactor")) {
        kdeAnimations_ = value.toDouble() > 0.0;
    }
    return scheme != colorScheme() || motion != reduceMotion() || contrast != highContrast();
}

void PortalDesktopPreferences::settingChanged(
    const QString& group, const QString& key, const QDBusVariant& value)
{
    if (apply(group, key, unwrap(value.variant())) && observer_) {
        observer_();
    }
}

ColorScheme PortalDesktopPreferences::colorScheme() const
{
    return portalScheme_.value_or(paletteScheme_);
}

bool PortalDesktopPreferences::reduceMotion() const
{
    return !gnomeAnimations_ || !kdeAnimations_;
}

bool PortalDesktopPreferences::highContrast() const
{
    return highContrast_;
}

} // namespace quillarbor::platform

#include "moc_PortalDesktopPreferences.cpp"
