#include "tests/support/WidgetScreenshots.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

namespace quillarbor::testing {

std::filesystem::path screenshotFolder(const std::string& subfolder)
{
    std::filesystem::path folder = std::filesystem::path(QUILLARBOR_SCREENSHOT_FOLDER) / subfolder;
    std::filesystem::create_directories(folder);
    return folder;
}

void settleEvents()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(20);
    }
}

bool saveScreenshot(QWidget& widget, const std::string& subfolder, const std::string& name)
{
    const std::filesystem::path file = screenshotFolder(subfolder) / (name + ".png");
    return widget.grab().save(QString::fromStdString(file.string()));
}

} // namespace quillarbor::testing
