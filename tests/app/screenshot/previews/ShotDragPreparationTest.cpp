#include "app/screenshot/previews/ShotDragPreparation.h"
#include "app/screenshot/document/ScreenshotRenderer.h"

#include "platform/fake/FakeMainThread.h"
#include "tests/app/screenshot/previews/BackgroundJobs.h"
#include "tests/support/TemporaryDirectory.h"

#include <QImage>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace quillarbor {
namespace {

// A preparation whose background jobs and main-thread posts run when the test says, writing
// into a drag folder of its own.
class PreparationRig {
public:
    PreparationRig()
        : folder(std::make_shared<ShotDragFolder>(temporary.path())),
          preparation(
              { &mainThread, [this](std::function<void()> job) { jobs.push_back(std::move(job)); }, folder })
    {
        document.id = base::Uuid::random();
        document.revision = 1;
        document.canvasSize = QSizeF(64, 32);
    }

    static std::expected<QByteArray, ShotPayloadFailure> render(const ScreenshotDocument&, std::stop_token)
    {
        QImage image(12, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9).value();
    }

    void prepare() { preparation.prepare(document, &PreparationRig::render); }

    void runJobs() { testing::runBackgroundJobs(jobs, mainThread); }

    testing::TemporaryDirectory temporary;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> jobs;
    std::shared_ptr<ShotDragFolder> folder;
    ShotDragPreparation preparation;
    ScreenshotDocument document;
};

// Stopping or releasing a preparation, before or after its file is ready: what stays, and
// whether the same revision is prepared again when asked next.
TEST(ShotDragPreparation, StoppedOrReleasedRevisionIsPreparedAgain)
{
    struct Case {
        const char* name;
        bool readyFirst;
        bool release;
        bool payloadKept;
    };
    const Case cases[] = {
        { "stopped on its way", false, false, false },
        { "stopped once ready", true, false, true },
        { "released on its way", false, true, false },
        { "released once ready", true, true, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PreparationRig rig;
        rig.prepare();
        ASSERT_TRUE(rig.preparation.isPreparing());
        if (test.readyFirst) {
            rig.runJobs();
            ASSERT_TRUE(rig.preparation.payload().has_value());
        }
        if (test.release) {
            rig.preparation.release();
        } else {
            rig.preparation.cancel();
        }
        rig.runJobs();
        EXPECT_FALSE(rig.preparation.isPreparing());
        EXPECT_EQ(rig.preparation.payload().has_value(), test.payloadKept);
        EXPECT_EQ(rig.preparation.revision().empty(), !test.payloadKept);

        // A revision with its file kept is not made again; one without is.
        rig.prepare();
        EXPECT_EQ(rig.preparation.isPreparing(), !test.payloadKept);
        rig.runJobs();
        EXPECT_TRUE(rig.preparation.payload().has_value());
        EXPECT_FALSE(rig.preparation.revision().empty());
    }
}

} // namespace
} // namespace quillarbor
