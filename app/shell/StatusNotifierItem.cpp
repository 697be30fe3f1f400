#include "app/shell/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QtEndian>

#include <unistd.h>

namespace quillarbor {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<QList<DBusMenuItemKeys>>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<QList<DBusMenuEvent>>();
        qDBusRegisterMetaType<DBusTrayPixmap>();
        qDBusRegisterMetaType<QList<DBusTrayPixmap>>();
        qDBusRegisterMetaType<DBusTrayToolTip>();
        return true;
    }();
    (void)registered;
}

QVariantMap rowProperties(const StatusNotifierItem::Row& row)
{
    QVariantMap properties;
    if (row.separator) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), dbusMenuLabel(row.label));
        properties.insert(QStringLiteral("enabled"), row.enabled);
        if (row.submenu) {
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        }
        if (!row.iconName.isEmpty()) {
            properties.insert(QStringLiteral("icon-name"), row.iconName);
        } else if (!row.iconPng.isEmpty()) {
            properties.insert(QStringLiteral("icon-data"), row.iconPng);
        }
    }
    properties.insert(QStringLiteral("visible"), true);
    return properties;
}

DBusMenuLayoutItem layoutOf(const std::vector<StatusNotifierItem::Row>& rows, int& nextId,
    std::vector<int>& ids, int id, QVariantMap properties)
{
    DBusMenuLayoutItem item { id, std::move(properties), {} };
    item.children.reserve(static_cast<qsizetype>(rows.size()));
    for (const StatusNotifierItem::Row& row : rows) {
        const int childId = nextId++;
        ids.push_back(childId);
        item.children.push_back(layoutOf(row.children, nextId, ids, childId, rowProperties(row)));
    }
    return item;
}

const DBusMenuLayoutItem* find(const DBusMenuLayoutItem& item, int id)
{
    if (item.id == id) {
        return &item;
    }
    for (const DBusMenuLayoutItem& child : item.children) {
        if (const DBusMenuLayoutItem* found = find(child, id)) {
            return found;
        }
    }
    return nullptr;
}

QVariantMap only(const QVariantMap& properties, const QStringList& names)
{
    if (names.isEmpty()) {
        return properties;
    }
    QVariantMap kept;
    for (const QString& name : names) {
        if (const auto found = properties.constFind(name); found != properties.constEnd()) {
            kept.insert(name, *found);
        }
    }
    return kept;
}

DBusMenuLayoutItem cut(const DBusMenuLayoutItem& item, int depth, const QStringList& names)
{
    DBusMenuLayoutItem copy { item.id, only(item.properties, names), {} };
    if (depth != 0) {
        for (const DBusMenuLayoutItem& child : item.children) {
            copy.children.push_back(cut(child, depth < 0 ? -1 : depth - 1, names));
        }
    }
    return copy;
}

QList<DBusTrayPixmap> pixmapsOf(const QImage& image)
{
    QList<DBusTrayPixmap> pixmaps;
    if (image.isNull()) {
        return pixmaps;
    }
    // The sizes panels draw at, and the image's own.
    const int own = std::max(image.width(), image.height());
    for (int side : { 16, 22, 24, 32, own }) {
        QImage scaled
            = side == own ? image : image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled = std::move(scaled).convertToFormat(QImage::Format_ARGB32);
        DBusTrayPixmap pixmap { scaled.width(), scaled.height(), {} };
        pixmap.bytes.resize(static_cast<qsizetype>(scaled.width()) * scaled.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.bytes.data());
        for (int y = 0; y < scaled.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(scaled.constScanLine(y));
            for (int x = 0; x < scaled.width(); ++x) {
                *out++ = qToBigEndian(line[x]);
            }
        }
        pixmaps.push_back(std::move(pixmap));
    }
    return pixmaps;
}

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem& child : item.children) {
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children.push_back(qdbus_cast<DBusMenuLayoutItem>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusTrayPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.bytes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusTrayPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusTrayToolTip& tip)
{
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusTrayToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.description;
    argument.endStructure();
    return argument;
}

QString dbusMenuLabel(const QString& text)
{
    QString label = text;
    label.replace(QLatin1Char('_'), QStringLiteral("__"));
    return label;
}

bool StatusNotifierItem::hostRegistered(QDBusConnection bus)
{
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(watcherService).value()) {
        return false;
    }
    QDBusMessage question
        = QDBusMessage::createMethodCall(watcherService, QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    question << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage answer = bus.call(question, QDBus::Block, 1000);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
        && answer.arguments().first().value<QDBusVariant>().variant().toBool();
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus))
{
    registerTypes();
    static int instances = 0;
    serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(++instances);
    root_.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    itemObject_ = new QObject(this);
    auto* itemAdaptor = new StatusNotifierItemAdaptor(itemObject_, *this);
    connect(this, &StatusNotifierItem::iconChanged, itemAdaptor, &StatusNotifierItemAdaptor::NewIcon);
    connect(this, &StatusNotifierItem::toolTipChanged, itemAdaptor, &StatusNotifierItemAdaptor::NewToolTip);
    menuObject_ = new QObject(this);
    auto* menuAdaptor = new DBusMenuAdaptor(menuObject_, *this);
    connect(this, &StatusNotifierItem::layoutUpdated, menuAdaptor, &DBusMenuAdaptor::LayoutUpdated);
}

StatusNotifierItem::~StatusNotifierItem()
{
    bus_.unregisterObject(QString::fromLatin1(itemPath));
    bus_.unregisterObject(QString::fromLatin1(menuPath));
    bus_.unregisterService(serviceName_);
}

bool StatusNotifierItem::publish()
{
    if (!bus_.registerObject(QString::fromLatin1(itemPath), itemObject_, QDBusConnection::ExportAdaptors)
        || !bus_.registerObject(QString::fromLatin1(menuPath), menuObject_, QDBusConnection::ExportAdaptors)
        || !bus_.registerService(serviceName_)) {
        return false;
    }
    // A panel that restarts brings a new watcher, which knows nothing of the items before it.
    watcher_ = new QDBusServiceWatcher(watcherService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(
        watcher_, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::registerWithWatcher);
    registerWithWatcher();
    return true;
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage registration
        = QDBusMessage::createMethodCall(watcherService, QStringLiteral("/StatusNotifierWatcher"),
            watcherService, QStringLiteral("RegisterStatusNotifierItem"));
    registration << serviceName_;
    bus_.asyncCall(registration);
}

std::vector<int> StatusNotifierItem::setMenu(const std::vector<Row>& rows)
{
    std::vector<int> ids;
    rows_ = rows;
    QVariantMap properties = root_.properties;
    root_ = layoutOf(rows_, nextId_, ids, 0, std::move(properties));
    ++revision_;
    Q_EMIT layoutUpdated(revision_, 0);
    return ids;
}

void StatusNotifierItem::setIcon(const QImage& image, const QString& themeName)
{
    iconName_ = themeName;
    pixmaps_ = pixmapsOf(image);
    Q_EMIT iconChanged();
}

void StatusNotifierItem::setToolTip(const QString& text)
{
    if (toolTip_ == text) {
        return;
    }
    toolTip_ = text;
    Q_EMIT toolTipChanged();
}

DBusMenuLayoutItem StatusNotifierItem::layout(int parentId, int depth, const QStringList& names) const
{
    if (parentId == 0 && depth < 0 && names.isEmpty()) {
        return root_;
    }
    const DBusMenuLayoutItem* parent = find(root_, parentId);
    return parent ? cut(*parent, depth, names) : DBusMenuLayoutItem { parentId, {}, {} };
}

QList<DBusMenuItemProperties> StatusNotifierItem::properties(
    const QList<int>& ids, const QStringList& names) const
{
    QList<DBusMenuItemProperties> answer;
    for (int id : ids) {
        if (const DBusMenuLayoutItem* item = find(root_, id)) {
            answer.push_back({ id, only(item->properties, names) });
        }
    }
    return answer;
}

QVariant StatusNotifierItem::property(int id, const QString& name) const
{
    const DBusMenuLayoutItem* item = find(root_, id);
    return item ? item->properties.value(name) : QVariant();
}

bool StatusNotifierItem::has(int id) const
{
    return find(root_, id) != nullptr;
}

void StatusNotifierItem::event(int id, const QString& eventId)
{
    if (eventId == QStringLiteral("clicked")) {
        if (id != 0 && has(id) && clicked) {
            clicked(id);
        }
    } else if (eventId == QStringLiteral("opened")) {
        announceShowing(id);
    }
}

bool StatusNotifierItem::announceShowing(int id)
{
    return aboutToShow ? aboutToShow(id) : false;
}

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(QObject* object, StatusNotifierItem& item)
    : QDBusAbstractAdaptor(object), item_(item)
{ }

QString StatusNotifierItemAdaptor::id() const
{
    return QCoreApplication::applicationName();
}

QString StatusNotifierItemAdaptor::title() const
{
    return QGuiApplication::applicationDisplayName();
}

DBusTrayToolTip StatusNotifierItemAdaptor::toolTip() const
{
    return { item_.iconName(), item_.iconPixmaps(), item_.toolTip(), {} };
}

void StatusNotifierItemAdaptor::Activate(int, int)
{
    if (item_.activated) {
        item_.activated();
    }
}

void StatusNotifierItemAdaptor::SecondaryActivate(int, int)
{ }

void StatusNotifierItemAdaptor::ContextMenu(int, int)
{ }

void StatusNotifierItemAdaptor::Scroll(int, const QString&)
{ }

DBusMenuAdaptor::DBusMenuAdaptor(QObject* object, StatusNotifierItem& item)
    : QDBusAbstractAdaptor(object), item_(item)
{
    setAutoRelaySignals(false);
}

QString DBusMenuAdaptor::textDirection() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

uint DBusMenuAdaptor::GetLayout(
    int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayoutItem& layout)
{
    layout = item_.layout(parentId, recursionDepth, propertyNames);
    return item_.revision();
}

QList<DBusMenuItemProperties> DBusMenuAdaptor::GetGroupProperties(
    const QList<int>& ids, const QStringList& propertyNames)
{
    return item_.properties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name)
{
    return QDBusVariant(item_.property(id, name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    item_.event(id, eventId);
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<DBusMenuEvent>& events)
{
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        if (event.id != 0 && !item_.has(event.id)) {
            unknown.push_back(event.id);
        } else {
            item_.event(event.id, event.eventId);
        }
    }
    return unknown;
}

bool DBusMenuAdaptor::AboutToShow(int id)
{
    return item_.announceShowing(id);
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updates;
    for (int id : ids) {
        if (id != 0 && !item_.has(id)) {
            idErrors.push_back(id);
        } else if (item_.announceShowing(id)) {
            updates.push_back(id);
        }
    }
    return updates;
}

} // namespace quillarbor

#include "moc_StatusNotifierItem.cpp"
