#include "app/screenshot/canvas/ShotExportDialog.h"
#include "app/screenshot/canvas/ShotOutputAccessory.h"
#include "app/ui/AppAppearance.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WidgetScreenshots.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quillarbor {
namespace {

using testing::saveScreenshot;
using testing::settleEvents;

// The export dialog as the editor shows it, window-modal over its window, light and dark,
// as PNG and with the JPEG warning; saved for a look under build/screenshots/export.
TEST(ShotExportDialogX11, LightAndDark)
{
    testing::TemporaryDirectory folder;
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        QMainWindow editor;
        editor.resize(1100, 760);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

        ScreenshotDocument document;
        document.title = QStringLiteral("Capture 2026-12-15 at 09.41.07");
        document.canvasSize = QSizeF(1280, 800);
        ShotOutputOptions options(document);
        options.setEstimatedSize(QStringLiteral("412 KB"));
        auto* dialog = new ShotExportDialog(options, QString::fromStdString(folder.path().string()), &editor);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(dialog->accessory()->isVisible());
        settleEvents();
        const std::string prefix = "export-dialog-" + std::string(appearance);
        EXPECT_TRUE(saveScreenshot(*dialog, "export", prefix + "-png"));

        options.setFormat(ShotOutputFormat::jpeg);
        options.setEstimatedSize(QString());
        settleEvents();
        EXPECT_TRUE(dialog->accessory()->jpegWarning()->isVisible());
        EXPECT_TRUE(dialog->typedName().endsWith(QStringLiteral(".jpeg")));
        EXPECT_TRUE(saveScreenshot(*dialog, "export", prefix + "-jpeg"));

        options.setFormat(ShotOutputFormat::webp);
        options.setLossless(false);
        options.setEstimatedSize(QStringLiteral("1.2 MB"));
        settleEvents();
        EXPECT_TRUE(saveScreenshot(*dialog->accessory(), "export", prefix + "-webp-accessory"));

        // Keyboard first: Escape closes the dialog without choosing.
        bool chosen = false;
        QObject::connect(dialog, &ShotExportDialog::exportChosen, [&chosen] { chosen = true; });
        QTest::keyClick(dialog, Qt::Key_Escape);
        settleEvents();
        EXPECT_FALSE(chosen);
        EXPECT_FALSE(dialog->isVisible());
    }
    applyAppAppearance("system");
}

// The size the dialog shows comes from a real trial export on the real clock, and a format
// change replaces it.
TEST(ShotExportDialogX11, EstimatesTheSizeOfTheExport)
{
    testing::TemporaryDirectory folder;
    QMainWindow editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ScreenshotDocument document;
    document.title = QStringLiteral("Estimate");
    document.canvasSize = QSizeF(800, 500);
    document.background.kind = ShotBackground::Kind::solid;
    ShotOutputOptions options(document);
    platform::QtScheduler scheduler;
    platform::QtMainThread mainThread;
    auto* dialog = new ShotExportDialog(options, QString::fromStdString(folder.path().string()), &editor);
    dialog->startEstimates(scheduler, mainThread, ShotOutputEstimate::exportTrial(nullptr));
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(options.estimatedSize().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !options.estimatedSize().isEmpty(); }, 20'000));
    EXPECT_TRUE(options.estimatedSize().endsWith(QStringLiteral("KB"))
        || options.estimatedSize().endsWith(QStringLiteral("MB")))
        << options.estimatedSize().toStdString();
    options.setFormat(ShotOutputFormat::jpeg);
    EXPECT_TRUE(options.estimatedSize().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !options.estimatedSize().isEmpty(); }, 20'000));
    settleEvents();
    EXPECT_TRUE(saveScreenshot(*dialog, "export", "export-dialog-estimate"));
    // Closing mid-estimate stops it; nothing is written into the options afterwards.
    options.setWidth(400);
    delete dialog;
    EXPECT_TRUE(options.estimatedSize().isEmpty());
    settleEvents();
    EXPECT_TRUE(options.estimatedSize().isEmpty());
}

TEST(ShotExportDialogX11, ReturnChoosesThePathWithTheFormatsExtension)
{
    testing::TemporaryDirectory folder;
    QMainWindow editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ScreenshotDocument document;
    document.title = QStringLiteral("Board");
    document.canvasSize = QSizeF(100, 100);
    ShotOutputOptions options(document);
    ShotExportDialog dialog(options, QString::fromStdString(folder.path().string()), &editor);
    std::filesystem::path chosen;
    QObject::connect(&dialog, &ShotExportDialog::exportChosen,
        [&chosen](const std::filesystem::path& path) { chosen = path; });
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    options.setFormat(ShotOutputFormat::pdf);
    settleEvents();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(chosen, folder.path() / "Board.pdf");
}

// The name says what is written: a typed extension of one of the formats chooses it, in the
// accessory too, and an unknown one is a part of the name.
TEST(ShotExportDialogX11, ATypedExtensionChoosesTheFormat)
{
    testing::TemporaryDirectory folder;
    QMainWindow editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ScreenshotDocument document;
    document.title = QStringLiteral("Board");
    document.canvasSize = QSizeF(100, 100);
    struct Case {
        const char* typed;
        ShotOutputFormat format;
        const char* written;
    };
    const Case cases[] = {
        { "out.webp", ShotOutputFormat::webp, "out.webp" },
        { "photo.JPG", ShotOutputFormat::jpeg, "photo.JPG" },
        { "page.pdf", ShotOutputFormat::pdf, "page.pdf" },
        { "notes.v2", ShotOutputFormat::png, "notes.v2.png" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        ShotOutputOptions options(document);
        ShotExportDialog dialog(options, QString::fromStdString(folder.path().string()), &editor);
        std::filesystem::path chosen;
        QObject::connect(&dialog, &ShotExportDialog::exportChosen,
            [&chosen](const std::filesystem::path& path) { chosen = path; });
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* type = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->isVisible()) << "the format is chosen in the accessory alone";
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(test.typed));
        EXPECT_EQ(options.format(), test.format);
        EXPECT_EQ(name->text(), QString::fromLatin1(test.typed)) << "typing is never rewritten";
        QTest::keyClick(name, Qt::Key_Return);
        settleEvents();
        EXPECT_EQ(chosen, folder.path() / test.written);
        EXPECT_EQ(options.format(), test.format);
    }
}

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>();
    if (!display->available()) {
        std::fprintf(stderr, "No Xvfb (%s); painting offscreen\n", display->problem().c_str());
    }
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    QApplication application(argc, argv);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return RUN_ALL_TESTS();
}
