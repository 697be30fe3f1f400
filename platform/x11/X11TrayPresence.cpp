#include "platform/x11/X11TrayPresence.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace quillarbor::platform {
namespace {

using namespace std::chrono_literals;

// Often enough that a panel is taken up within a frame or two of a user's notice.
constexpr auto pollInterval = 150ms;

// The screen DISPLAY names (":0.1" is screen 1), whose tray selection counts.
int defaultScreen()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) {
        return 0;
    }
    const std::string_view text(display);
    const std::size_t colon = text.rfind(':');
    const std::size_t dot = text.find('.', colon == std::string_view::npos ? 0 : colon);
    if (dot == std::string_view::npos) {
        return 0;
    }
    int screen = 0;
    for (const char c : text.substr(dot + 1)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        screen = screen * 10 + (c - '0');
    }
    return screen;
}

} // namespace

X11TrayPresence::X11TrayPresence(QObject* parent)
    : QObject(parent), selection_("_NET_SYSTEM_TRAY_S" + std::to_string(defaultScreen()))
{
    poll_ = new QTimer(this);
    poll_->setInterval(pollInterval);
    connect(poll_, &QTimer::timeout, this, &X11TrayPresence::check);
}

X11TrayPresence::~X11TrayPresence() = default;

void X11TrayPresence::await(std::chrono::milliseconds within, std::function<void(bool)> done)
{
    ++generation_;
    asking_ = false;
    busAnswered_ = false;
    done_ = std::move(done);
    deadline_ = std::chrono::steady_clock::now() + within;
    poll_->start();
    check();
}

bool X11TrayPresence::hasXEmbedTray() const
{
    if (!connection_.isOpen()) {
        return false;
    }
    xcb_connection_t* x = connection_.get();
    const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(x, connection_.atom(selection_));
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(x, cookie, nullptr), &std::free);
    return reply && reply->owner != XCB_NONE;
}

void X11TrayPresence::check()
{
    if (!done_) {
        poll_->stop();
        return;
    }
    if (hasXEmbedTray()) {
        finish(true);
        return;
    }
    // However short the wait, the bus is asked once before a tray is taken to be missing.
    if (std::chrono::steady_clock::now() >= deadline_
        && (busAnswered_ || !QDBusConnection::sessionBus().isConnected())) {
        finish(false);
        return;
    }
    askStatusNotifierWatcher();
}

void X11TrayPresence::askStatusNotifierWatcher()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (asking_ || !bus.isConnected()) {
        return;
    }
    // As the toolkit decides it: a watcher that says a host (the panel's part that draws the
    // icons) is registered with it. No watcher is started for the asking.
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    question << QStringLiteral("org.kde.StatusNotifierWatcher")
             << QStringLiteral("IsStatusNotifierHostRegistered");
    question.setAutoStartService(false);
    asking_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(question, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, generation = generation_](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            if (generation != generation_) {
                return;
            }
            asking_ = false;
            busAnswered_ = true;
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (done_ && !reply.isError() && reply.value().variant().toBool()) {
                finish(true);
            } else if (done_ && std::chrono::steady_clock::now() >= deadline_) {
                finish(false);
            }
        });
}

void X11TrayPresence::finish(bool present)
{
    poll_->stop();
    ++generation_;
    asking_ = false;
    if (std::function<void(bool)> done = std::exchange(done_, nullptr)) {
        done(present);
    }
}

} // namespace quillarbor::platform

#include "moc_X11TrayPresence.cpp"
