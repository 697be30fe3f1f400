#include "app/screenshot/canvas/ShotOutputAccessory.h"
#include "app/localization/Localization.h"
#include "app/screenshot/canvas/ShotExportDialog.h"
#include "app/screenshot/canvas/ShotOutputEstimate.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

ScreenshotDocument documentOf(QSizeF canvas, ShotBackground::Kind kind = ShotBackground::Kind::solid)
{
    ScreenshotDocument document;
    document.title = QStringLiteral("Capture");
    document.canvasSize = canvas;
    document.background.kind = kind;
    document.background.padding = 0;
    document.background.outerRadius = 0;
    document.background.shadow = 0;
    return document;
}

// A trial export the test holds until it lets go, or until the trial is stopped, so "one at
// a time" and "a stopped trial writes nothing" can be watched step by step.
class GatedTrial {
public:
    ShotOutputEstimate::Trial trial()
    {
        return [this](const ShotOutputEstimateRequest& request, std::stop_token stop) {
            std::unique_lock lock(mutex_);
            started_.push_back(request.width);
            ++running_;
            maxRunning_ = std::max(maxRunning_, running_);
            changed_.notify_all();
            std::stop_callback wake(stop, [this] {
                std::lock_guard inner(mutex_);
                changed_.notify_all();
            });
            changed_.wait(lock, [&] { return released_ > 0 || stop.stop_requested(); });
            --running_;
            if (stop.stop_requested()) {
                return ShotOutputResult<std::int64_t>(
                    std::unexpected(ShotOutputFailure::shot(ShotError::interrupted)));
            }
            --released_;
            return answer_;
        };
    }
    void release(ShotOutputResult<std::int64_t> answer)
    {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
        ++released_;
        changed_.notify_all();
    }
    // Waits (bounded) until `count` trials have started; the worker is a real thread.
    bool waitForStarts(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return started_.size() >= count; });
    }
    bool waitIdle()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return running_ == 0; });
    }
    std::vector<double> started()
    {
        std::lock_guard lock(mutex_);
        return started_;
    }
    int maxRunning()
    {
        std::lock_guard lock(mutex_);
        return maxRunning_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<double> started_;
    int running_ = 0;
    int maxRunning_ = 0;
    int released_ = 0;
    ShotOutputResult<std::int64_t> answer_ = 0;
};

class ShotOutputEstimateTest : public ::testing::Test {
protected:
    // Results come back through the fake main thread; a bounded wait for the worker's post.
    void drainUntil(const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 1000 && !done(); ++attempt) {
            mainThread.runPending();
            if (!done()) {
                std::this_thread::sleep_for(5ms);
            }
        }
    }

    ShotOutputOptions options { documentOf(QSizeF(200, 100)) };
    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    GatedTrial gate;
};

TEST_F(ShotOutputEstimateTest, WaitsForTheSettingsToRestThenShowsTheSize)
{
    ShotOutputEstimate estimate(options, scheduler, mainThread, gate.trial());
    options.setEstimatedSize(QStringLiteral("stale"));
    estimate.start();
    EXPECT_TRUE(options.estimatedSize().isEmpty());
    scheduler.advance(399ms);
    EXPECT_TRUE(gate.started().empty());
    // A change before the rest is over starts the wait again.
    options.setWidth(150);
    scheduler.advance(399ms);
    EXPECT_TRUE(gate.started().empty());
    scheduler.advance(1ms);
    ASSERT_TRUE(gate.waitForStarts(1));
    EXPECT_EQ(gate.started(), std::vector<double> { 150 });
    gate.release(12'345);
    drainUntil([&] { return !options.estimatedSize().isEmpty(); });
    EXPECT_EQ(options.estimatedSize(), QString::fromStdString(formattedByteCount(12'345)));
    // Values outside the key start nothing.
    options.setEstimatedSize(options.estimatedSize());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ShotOutputEstimateTest, OneTrialAtATimeAndAStoppedOneWritesNothing)
{
    ShotOutputEstimate estimate(options, scheduler, mainThread, gate.trial());
    estimate.start();
    scheduler.advance(400ms);
    ASSERT_TRUE(gate.waitForStarts(1));
    // The change stops the running trial; the next one starts only after the rest.
    options.setFormat(ShotOutputFormat::jpeg);
    EXPECT_TRUE(options.estimatedSize().isEmpty());
    ASSERT_TRUE(gate.waitIdle());
    mainThread.runPending();
    EXPECT_TRUE(options.estimatedSize().isEmpty());
    scheduler.advance(400ms);
    ASSERT_TRUE(gate.waitForStarts(2));
    gate.release(std::unexpected(ShotOutputFailure::shot(ShotError::tooLarge)));
    drainUntil([&] { return !options.estimatedSize().isEmpty(); });
    EXPECT_EQ(options.estimatedSize(), QString::fromStdString(localized("Unavailable")));
    EXPECT_EQ(gate.maxRunning(), 1);
}

TEST_F(ShotOutputEstimateTest, RealTrialsMeasureTheExportAndRefuseBadWidths)
{
    ShotOutputEstimate estimate(options, scheduler, mainThread, ShotOutputEstimate::exportTrial(nullptr));
    estimate.start();
    struct Case {
        const char* name;
        double width;
        bool available;
    };
    for (const Case& c : std::vector<Case> { { "natural width", 200, true }, { "zero", 0, false },
             { "200,000", 200'000, false }, { "valid again", 100, true } }) {
        SCOPED_TRACE(c.name);
        options.setWidth(c.width);
        scheduler.advance(400ms);
        drainUntil([&] { return !options.estimatedSize().isEmpty(); });
        EXPECT_EQ(options.estimatedSize() != QString::fromStdString(localized("Unavailable")), c.available)
            << options.estimatedSize().toStdString();
        EXPECT_FALSE(options.estimatedSize().isEmpty());
    }
}

TEST(ShotOutputAccessory, ControlsFollowTheFormat)
{
    ShotOutputOptions options(documentOf(QSizeF(1001, 10), ShotBackground::Kind::transparent));
    ShotOutputAccessory accessory(options);
    accessory.show();
    EXPECT_EQ(accessory.width(), 440);
    EXPECT_EQ(accessory.widthField()->text(), ShotOutputAccessory::widthText(1001));
    EXPECT_EQ(accessory.estimatedSizeLabel()->text(), QString::fromStdString(localized("Calculating\u2026")));

    struct Case {
        ShotOutputFormat format;
        bool lossless;
        bool losslessShown;
        bool qualityShown;
        bool warningShown;
    };
    for (const Case& c : std::vector<Case> {
             { ShotOutputFormat::png, true, false, false, false },
             { ShotOutputFormat::jpeg, true, false, true, true },
             { ShotOutputFormat::heic, true, false, true, false },
             { ShotOutputFormat::webp, true, true, false, false },
             { ShotOutputFormat::webp, false, true, true, false },
             { ShotOutputFormat::pdf, false, false, false, false },
         }) {
        SCOPED_TRACE(std::string(rawValue(c.format)) + (c.lossless ? " lossless" : ""));
        accessory.formatPicker()->setCurrentIndex(int(c.format));
        Q_EMIT accessory.formatPicker()->activated(int(c.format));
        if (accessory.losslessToggle()->isChecked() != c.lossless) {
            accessory.losslessToggle()->click();
        }
        EXPECT_EQ(options.format(), c.format);
        EXPECT_EQ(options.lossless(), c.lossless);
        EXPECT_EQ(accessory.losslessToggle()->isVisible(), c.losslessShown);
        EXPECT_EQ(accessory.qualityShown(), c.qualityShown);
        EXPECT_EQ(accessory.jpegWarning()->isVisible(), c.warningShown);
    }

    // "Use PNG" goes back through the format, hiding the warning.
    options.setFormat(ShotOutputFormat::jpeg);
    ASSERT_TRUE(accessory.jpegWarning()->isVisible());
    accessory.usePngButton()->click();
    EXPECT_EQ(options.format(), ShotOutputFormat::png);
    EXPECT_FALSE(accessory.jpegWarning()->isVisible());
    EXPECT_EQ(accessory.formatPicker()->currentIndex(), int(ShotOutputFormat::png));

    // Half of an odd width is fractional; typed widths are taken as typed, even invalid ones.
    accessory.findChildren<QPushButton*>()[1]->click();
    EXPECT_EQ(options.width(), 500.5);
    EXPECT_EQ(accessory.widthField()->text(), ShotOutputAccessory::widthText(500.5));
    accessory.findChildren<QPushButton*>()[0]->click();
    EXPECT_EQ(options.width(), 1001);
    accessory.widthField()->setFocus();
    accessory.widthField()->setText(ShotOutputAccessory::widthText(0));
    Q_EMIT accessory.widthField()->editingFinished();
    EXPECT_EQ(options.width(), 0);
    accessory.widthField()->setText(QStringLiteral("not a number"));
    Q_EMIT accessory.widthField()->editingFinished();
    EXPECT_EQ(options.width(), 0);
    EXPECT_EQ(accessory.widthField()->text(), ShotOutputAccessory::widthText(0));

    // The slider writes the quality within 0.1 to 1.0.
    options.setFormat(ShotOutputFormat::jpeg);
    accessory.qualitySlider()->setValue(accessory.qualitySlider()->minimum());
    EXPECT_DOUBLE_EQ(options.quality(), 0.1);
    accessory.qualitySlider()->setValue(accessory.qualitySlider()->maximum());
    EXPECT_DOUBLE_EQ(options.quality(), 1.0);
}

TEST(ShotExportDialog, FormatSetsTheFilterTheSuffixAndTheExtension)
{
    ShotOutputOptions options(documentOf(QSizeF(100, 100)));
    ShotExportDialog dialog(options, QDir::tempPath());
    EXPECT_EQ(dialog.typedName(), QStringLiteral("Capture.png"));
    EXPECT_EQ(dialog.nameFilters(), QStringList { QStringLiteral("PNG (*.png)") });
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("png"));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.accessory()->parentWidget() != nullptr, true);

    struct Case {
        ShotOutputFormat format;
        const char* typed;
        const char* expected;
        const char* filter;
    };
    for (const Case& c : std::vector<Case> {
             { ShotOutputFormat::pdf, "Capture.png", "Capture.pdf", "PDF (*.pdf)" },
             { ShotOutputFormat::jpeg, "Report v1.2", "Report v1.2.jpeg", "JPEG (*.jpeg *.jpg)" },
             { ShotOutputFormat::webp, "photo.JPG", "photo.webp", "WEBP (*.webp)" },
             { ShotOutputFormat::heic, "notes.txt", "notes.txt.heic", "HEIC (*.heic)" },
             { ShotOutputFormat::png, "back.heic", "back.png", "PNG (*.png)" },
         }) {
        SCOPED_TRACE(c.expected);
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8(c.typed));
        options.setFormat(c.format);
        EXPECT_EQ(dialog.typedName(), QString::fromUtf8(c.expected));
        EXPECT_EQ(dialog.nameFilters(), QStringList { QString::fromUtf8(c.filter) });
        EXPECT_EQ(dialog.defaultSuffix(), QString::fromUtf8(rawValue(c.format).data()));
    }

    ScreenshotDocument untitled = documentOf(QSizeF(10, 10));
    untitled.title = QStringLiteral("  ../etc/passwd ");
    EXPECT_EQ(ShotExportDialog::suggestedName(untitled, ShotOutputFormat::png),
        QStringLiteral("..-etc-passwd.png"));
    // Names every file system takes: FAT, exFAT and SMB shares refuse a colon and these others.
    untitled.title = QStringLiteral("Screenshot 2026-12-19 at 10:45:04");
    EXPECT_EQ(ShotExportDialog::suggestedName(untitled, ShotOutputFormat::jpeg),
        QStringLiteral("Screenshot 2026-12-19 at 10.45.04.jpeg"));
    untitled.title = QStringLiteral("a\\b*c?\"d<e>f|g");
    EXPECT_EQ(ShotExportDialog::suggestedName(untitled, ShotOutputFormat::png),
        QStringLiteral("a-b-c--d-e-f-g.png"));
    untitled.title = QStringLiteral(" ");
    EXPECT_EQ(ShotExportDialog::suggestedName(untitled, ShotOutputFormat::png),
        QString::fromStdString(localized("Screenshot")) + QStringLiteral(".png"));
}

} // namespace
} // namespace quillarbor
