#include "app/screenshot/workspace/ScreenshotAlerts.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quillarbor::testing {
namespace {

// Each failure reaches the user, the same text twice as well; the kept text publishes only
// when it changes.
TEST(ScreenshotAlertsTest, EveryFailureIsShownAndOnlyANewTextIsPublished)
{
    std::vector<std::pair<QString, QString>> shown;
    int changes = 0;
    ScreenshotAlerts alerts(
        { .alert = [&shown](const QString& title, const QString& text) { shown.emplace_back(title, text); },
            .errorChanged = [&changes] { ++changes; } });
    EXPECT_EQ(alerts.error(), std::nullopt);

    struct Step {
        QString message;
        int changes;
    };
    const std::vector<Step> steps {
        { QStringLiteral("The picture could not be saved."), 1 },
        { QStringLiteral("The picture could not be saved."), 1 },
        { QStringLiteral("The file is not an image."), 2 },
    };
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(index);
        alerts.present(steps[index].message);
        EXPECT_EQ(alerts.error(), steps[index].message);
        EXPECT_EQ(changes, steps[index].changes);
        ASSERT_EQ(shown.size(), index + 1);
        EXPECT_EQ(shown.back(), std::pair(QStringLiteral("Screenshot"), steps[index].message));
    }
}

} // namespace
} // namespace quillarbor::testing
