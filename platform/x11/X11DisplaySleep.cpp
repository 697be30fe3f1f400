#include "platform/x11/X11DisplaySleep.h"

#include <QSocketNotifier>

#include <xcb/dpms.h>
#include <xcb/screensaver.h>

#include <cstdlib>
#include <memory>

namespace quillarbor::platform {

namespace {

struct FreeSleepReply {
    void operator()(void* reply) const { std::free(reply); }
};
template<typename T> using SleepReply = std::unique_ptr<T, FreeSleepReply>;

} // namespace

X11DisplaySleep::X11DisplaySleep(std::function<void(bool asleep)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed))
{
    xcb_connection_t* c = connection_.get();
    if (!c) {
        return;
    }
    const xcb_query_extension_reply_t* saver = xcb_get_extension_data(c, &xcb_screensaver_id);
    if (saver && saver->present) {
        SleepReply<xcb_screensaver_query_version_reply_t> version(xcb_screensaver_query_version_reply(c,
            xcb_screensaver_query_version(c, XCB_SCREENSAVER_MAJOR_VERSION, XCB_SCREENSAVER_MINOR_VERSION),
            nullptr));
        if (version) {
            screenSaverEvent_ = saver->first_event;
            xcb_screensaver_select_input(c, connection_.root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
            screenSaver_ = true;
        }
    }
    const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(c, &xcb_dpms_id);
    if (dpms && dpms->present) {
        SleepReply<xcb_dpms_capable_reply_t> capable(xcb_dpms_capable_reply(c, xcb_dpms_capable(c), nullptr));
        powerLevel_ = capable && capable->capable;
    }
    xcb_flush(c);
    if (screenSaver_) {
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
    // A display already asleep at start is the state assumed, not news: only the change that
    // wakes it is announced.
    asleep_ = read();
}

X11DisplaySleep::~X11DisplaySleep() = default;

bool X11DisplaySleep::displayAsleep(bool screenSaverOn, bool powerManaged, std::uint16_t powerLevel)
{
    return screenSaverOn || (powerManaged && powerLevel != XCB_DPMS_DPMS_MODE_ON);
}

void X11DisplaySleep::check()
{
    const bool asleep = read();
    if (asleep == asleep_) {
        return;
    }
    asleep_ = asleep;
    if (changed_) {
        changed_(asleep);
    }
}

bool X11DisplaySleep::read()
{
    xcb_connection_t* c = connection_.get();
    if (!c || (!screenSaver_ && !powerLevel_)) {
        return false;
    }
    // Both questions go out before either answer is waited for: one round trip.
    xcb_screensaver_query_info_cookie_t saverCookie {};
    xcb_dpms_info_cookie_t dpmsCookie {};
    if (screenSaver_) {
        saverCookie = xcb_screensaver_query_info(c, connection_.root());
    }
    if (powerLevel_) {
        dpmsCookie = xcb_dpms_info(c);
    }
    bool saverOn = false;
    bool managed = false;
    std::uint16_t level = XCB_DPMS_DPMS_MODE_ON;
    if (screenSaver_) {
        SleepReply<xcb_screensaver_query_info_reply_t> info(
            xcb_screensaver_query_info_reply(c, saverCookie, nullptr));
        saverOn = info && info->state == XCB_SCREENSAVER_STATE_ON;
    }
    if (powerLevel_) {
        SleepReply<xcb_dpms_info_reply_t> info(xcb_dpms_info_reply(c, dpmsCookie, nullptr));
        if (info) {
            managed = info->state != 0;
            level = info->power_level;
        }
    }
    return displayAsleep(saverOn, managed, level);
}

void X11DisplaySleep::readEvents()
{
    xcb_connection_t* c = connection_.get();
    bool saverChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if ((event->response_type & 0x7f) == screenSaverEvent_ + XCB_SCREENSAVER_NOTIFY) {
            saverChanged = true;
        }
        std::free(event);
    }
    if (saverChanged) {
        check();
    }
}

} // namespace quillarbor::platform

#include "moc_X11DisplaySleep.cpp"
