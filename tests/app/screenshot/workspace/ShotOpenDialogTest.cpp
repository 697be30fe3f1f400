#include "app/screenshot/workspace/ShotOpenedFiles.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

// Entering a project package picks it, as opening a document would; entering another folder
// only goes there, and files picked the usual way come out in order.
TEST(ShotOpenDialog, EnteringAProjectPackagePicksIt)
{
    testing::TemporaryDirectory folder;
    fs::create_directory(folder / "Shot.quillarborshot");
    fs::create_directory(folder / "Pictures");
    struct Case {
        const char* name;
        fs::path entered;
        std::vector<std::vector<fs::path>> chosen;
    };
    const Case cases[] = {
        { "a package", folder / "Shot.quillarborshot", { { folder / "Shot.quillarborshot" } } },
        { "a folder", folder / "Pictures", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes itself once closed.
        QPointer<ShotOpenDialog> dialog
            = new ShotOpenDialog(nullptr, QString::fromStdString(folder.path().string()));
        std::vector<std::vector<fs::path>> chosen;
        QObject::connect(dialog.data(), &ShotOpenDialog::chosen,
            [&chosen](const std::vector<fs::path>& files) { chosen.push_back(files); });
        dialog->open();
        QApplication::processEvents();
        Q_EMIT dialog->directoryEntered(QString::fromStdString(c.entered.string()));
        QApplication::processEvents();
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(dialog && dialog->isVisible(), c.chosen.empty());
        if (dialog) {
            dialog->close();
        }
        QApplication::processEvents();
    }
}

TEST(ShotOpenDialog, PickedFilesComeOutOnceInOrder)
{
    auto* dialog = new ShotOpenDialog();
    std::vector<std::vector<fs::path>> chosen;
    QObject::connect(dialog, &ShotOpenDialog::chosen,
        [&chosen](const std::vector<fs::path>& files) { chosen.push_back(files); });
    Q_EMIT dialog->filesSelected({ QStringLiteral("/a/b.png"), QStringLiteral("/a/a.jpg") });
    Q_EMIT dialog->filesSelected({ QStringLiteral("/a/c.png") });
    EXPECT_EQ(chosen, (std::vector<std::vector<fs::path>> { { "/a/b.png", "/a/a.jpg" } }));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    delete dialog;
}

} // namespace
} // namespace quillarbor
