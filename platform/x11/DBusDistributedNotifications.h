#pragma once

#include "platform/DistributedNotifications.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <map>
#include <utility>

namespace quillarbor::platform {

// The session-bus signal the command-line programs send: path "/com/quillarbor/Notifications",
// interface "com.quillarbor.Notifications", member "Posted", with the notification's name and
// object as two string arguments (D-Bus member names cannot hold the "-" of the names).
// Signals arrive through the Qt event loop, so handlers run on the main thread.
class DBusDistributedNotifications final : public QObject, public DistributedNotifications {
    Q_OBJECT

public:
    static constexpr const char* objectPath = "/com/quillarbor/Notifications";
    static constexpr const char* interfaceName = "com.quillarbor.Notifications";
    static constexpr const char* memberName = "Posted";

    // The bus is given so that tests can use a private one.
    explicit DBusDistributedNotifications(QDBusConnection bus, QObject* parent = nullptr);
    explicit DBusDistributedNotifications(QObject* parent = nullptr);

    bool isConnected() const override { return subscribed_; }
    Token observe(std::string name, Handler handler) override;
    void remove(Token token) override { observers_.erase(token); }
    bool post(std::string_view name, std::string_view object) override;

private Q_SLOTS:
    void posted(const QString& name, const QString& object);

private:
    QDBusConnection bus_;
    bool subscribed_ = false;
    Token lastToken_ = 0;
    std::map<Token, std::pair<std::string, Handler>> observers_;
};

} // namespace quillarbor::platform
