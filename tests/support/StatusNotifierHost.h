#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace quillarbor::testing {

// Plays the desktop panel's StatusNotifierWatcher on the private bus: accepts item
// registrations and says a host is there, so an application shows its tray item over D-Bus.
class StatusNotifierWatcher final : public QDBusVirtualObject {
public:
    QStringList items;

    // Takes the watcher's path and name on `bus`; false when another holds them.
    bool serve(QDBusConnection& bus);

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private:
    QVariant property(const QString& name) const;
};

// One row of an exported tray menu as a host reads it (com.canonical.dbusmenu's layout).
struct MenuNode {
    int id = 0;
    QVariantMap properties;
    std::vector<MenuNode> children;
};

// The row whose label, without its mnemonic marks, is `label`, searched depth first.
const MenuNode* findLabel(const MenuNode& node, const QString& label);

// The tray menu of `item` as a host reads it when it opens: announced first (which rebuilds
// it), then its whole layout; an empty node when the item answers nothing.
MenuNode trayMenuLayout(QDBusConnection& bus, const QString& item);

} // namespace quillarbor::testing
