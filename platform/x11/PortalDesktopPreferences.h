#pragma once

#include "platform/DesktopPreferences.h"

#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <optional>

namespace quillarbor::platform {

// Reads the XDG desktop portal's settings (org.freedesktop.portal.Settings) once at start and
// follows its SettingChanged signal: "org.freedesktop.appearance" "color-scheme" and
// "contrast"; reduced motion from GNOME's "enable-animations" or KDE's
// "AnimationDurationFactor" of 0. Without a portal (or where it leaves the colour scheme
// without preference) the scheme follows the lightness of the application palette's window
// colour taken at construction.
class PortalDesktopPreferences final : public QObject, public DesktopPreferences {
    Q_OBJECT
public:
    // The portal call at start waits at most this long, so a hung portal cannot hold launch.
    static constexpr int readTimeoutMs = 400;

    explicit PortalDesktopPreferences(QObject* parent = nullptr);

    ColorScheme colorScheme() const override;
    bool reduceMotion() const override;
    bool highContrast() const override;
    void setObserver(std::function<void()> observer) override { observer_ = std::move(observer); }

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    // Whether anything this service reports changed.
    bool apply(const QString& group, const QString& key, const QVariant& value);

    std::optional<ColorScheme> portalScheme_;
    ColorScheme paletteScheme_ = ColorScheme::light;
    bool gnomeAnimations_ = true;
    bool kdeAnimations_ = true;
    bool highContrast_ = false;
    std::function<void()> observer_;
};

} // namespace quillarbor::platform
