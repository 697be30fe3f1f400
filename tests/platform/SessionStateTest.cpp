#include "platform/fake/FakeSessionState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor::platform {
namespace {

// Every observer hears every event in the order they came, the watcher's own first; one
// removed, also by another observer during a delivery, hears no more.
TEST(SessionStateObservers, EachObserverHearsEveryEventUntilRemoved)
{
    FakeSessionState session;
    std::vector<std::string> heard;
    SessionState::ObserverToken second = 0;
    const SessionState::ObserverToken first = session.addObserver([&](SessionEvent event) {
        heard.push_back("first " + std::to_string(static_cast<int>(event)));
        if (event == SessionEvent::sessionInactive) {
            session.removeObserver(second);
        }
    });
    second = session.addObserver(
        [&](SessionEvent event) { heard.push_back("second " + std::to_string(static_cast<int>(event))); });
    session.setObserver(
        [&](SessionEvent event) { heard.push_back("watcher " + std::to_string(static_cast<int>(event))); });
    EXPECT_TRUE(session.hasObserver());

    session.send(SessionEvent::willSleep);
    session.send(SessionEvent::sessionInactive);
    session.send(SessionEvent::sessionActive);
    session.setObserver({});
    session.removeObserver(first);
    session.send(SessionEvent::didWake);
    EXPECT_FALSE(session.hasObserver());

    EXPECT_EQ(heard,
        (std::vector<std::string> {
            "watcher 0", "first 0", "second 0", "watcher 5", "first 5", "watcher 4", "first 4" }));
}

} // namespace
} // namespace quillarbor::platform
