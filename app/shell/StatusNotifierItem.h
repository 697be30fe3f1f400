#pragma once

#include <QByteArray>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#ifndef Q_MOC_RUN
#include <functional>
#include <vector>
#endif

class QDBusServiceWatcher;

namespace quillarbor {

// One row of the exported menu as com.canonical.dbusmenu describes it: (ia{sv}av).
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

// One row's properties alone: (ia{sv}).
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};

// Property names a row no longer has: (ias).
struct DBusMenuItemKeys {
    int id = 0;
    QStringList names;
};

// One event of a group: (isvu).
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

// An icon's pixels at one size, ARGB32 in network byte order: (iiay).
struct DBusTrayPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};

// The item's tool tip: (sa(iiay)ss).
struct DBusTrayToolTip {
    QString iconName;
    QList<DBusTrayPixmap> pixmaps;
    QString title;
    QString description;
};

} // namespace quillarbor

Q_DECLARE_METATYPE(quillarbor::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(quillarbor::DBusMenuItemProperties)
Q_DECLARE_METATYPE(quillarbor::DBusMenuItemKeys)
Q_DECLARE_METATYPE(quillarbor::DBusMenuEvent)
Q_DECLARE_METATYPE(quillarbor::DBusTrayPixmap)
Q_DECLARE_METATYPE(quillarbor::DBusTrayToolTip)

namespace quillarbor {

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusTrayPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusTrayPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusTrayToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusTrayToolTip& tip);

// A title as a com.canonical.dbusmenu label shows it: the protocol reads "_" as the mark of a
// mnemonic, so every underscore of the text is doubled and no other character is changed.
QString dbusMenuLabel(const QString& text);

// The tray icon as a StatusNotifierItem with its com.canonical.dbusmenu menu, for panels that
// run a StatusNotifierWatcher. The menu is kept as it was last set, so a panel's AboutToShow
// and GetLayout are answered from it; the owner sets a new one when what it shows changes.
// Main thread.
class StatusNotifierItem final : public QObject {
    Q_OBJECT
public:
    // One row as it is to be exported: a separator, or a label as shown with its icon, and
    // the rows of its submenu.
    struct Row {
        bool separator = false;
        // The text as it is to read; escaped for the protocol here.
        QString label;
        // A theme icon's name, or else the icon's PNG.
        QString iconName;
        QByteArray iconPng;
        bool enabled = true;
        bool submenu = false;
        std::vector<Row> children;
        bool operator==(const Row&) const = default;
    };

    static constexpr const char* itemPath = "/StatusNotifierItem";
    static constexpr const char* menuPath = "/MenuBar";

    // Whether a StatusNotifierWatcher with a host is on `bus`: a synchronous question with a
    // short bound, asked once when the tray is made.
    static bool hostRegistered(QDBusConnection bus);

    explicit StatusNotifierItem(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Takes the item's name on the bus and registers with the watcher (again whenever a
    // watcher comes); false when the name or the objects could not be taken.
    bool publish();
    const QString& serviceName() const { return serviceName_; }

    // The menu's rows, top level first; a change gives the rows new ids and tells the panel.
    // Returns the ids given, depth first in the order of `rows`.
    std::vector<int> setMenu(const std::vector<Row>& rows);
    void setIcon(const QImage& image, const QString& themeName);
    void setToolTip(const QString& text);

    // A panel is about to show the menu (id 0) or a submenu; the answer says whether the
    // menu changed since the panel last read it.
    std::function<bool(int id)> aboutToShow;
    // A row was chosen.
    std::function<void(int id)> clicked;
    // The icon was clicked.
    std::function<void()> activated;

    // What the adaptors read and call.
    uint revision() const { return revision_; }
    DBusMenuLayoutItem layout(int parentId, int depth, const QStringList& names) const;
    QList<DBusMenuItemProperties> properties(const QList<int>& ids, const QStringList& names) const;
    QVariant property(int id, const QString& name) const;
    bool has(int id) const;
    void event(int id, const QString& eventId);
    bool announceShowing(int id);
    const QString& iconName() const { return iconName_; }
    const QList<DBusTrayPixmap>& iconPixmaps() const { return pixmaps_; }
    const QString& toolTip() const { return toolTip_; }

Q_SIGNALS:
    void layoutUpdated(uint revision, int parent);
    void iconChanged();
    void toolTipChanged();

private:
    void registerWithWatcher();

    QDBusConnection bus_;
    QString serviceName_;
    QObject* itemObject_ = nullptr;
    QObject* menuObject_ = nullptr;
    QDBusServiceWatcher* watcher_ = nullptr;
    std::vector<Row> rows_;
    DBusMenuLayoutItem root_;
    uint revision_ = 1;
    int nextId_ = 1;
    QString iconName_;
    QList<DBusTrayPixmap> pixmaps_;
    QString toolTip_;
};

// org.kde.StatusNotifierItem on the item's object.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(QList<quillarbor::DBusTrayPixmap> IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(QList<quillarbor::DBusTrayPixmap> OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(QList<quillarbor::DBusTrayPixmap> AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(quillarbor::DBusTrayToolTip ToolTip READ toolTip)
public:
    explicit StatusNotifierItemAdaptor(QObject* object, StatusNotifierItem& item);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const;
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString empty() const { return {}; }
    QDBusObjectPath menu() const
    {
        return QDBusObjectPath(QString::fromLatin1(StatusNotifierItem::menuPath));
    }
    bool itemIsMenu() const { return false; }
    QString iconName() const { return item_.iconName(); }
    QList<DBusTrayPixmap> iconPixmap() const { return item_.iconPixmaps(); }
    QList<DBusTrayPixmap> noPixmaps() const { return {}; }
    DBusTrayToolTip toolTip() const;

public Q_SLOTS:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierItem& item_;
};

// com.canonical.dbusmenu on the menu's object.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    explicit DBusMenuAdaptor(QObject* object, StatusNotifierItem& item);

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
        quillarbor::DBusMenuLayoutItem& layout);
    QList<quillarbor::DBusMenuItemProperties> GetGroupProperties(
        const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<quillarbor::DBusMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const QList<quillarbor::DBusMenuItemProperties>& updated,
        const QList<quillarbor::DBusMenuItemKeys>& removed);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    StatusNotifierItem& item_;
};

} // namespace quillarbor
