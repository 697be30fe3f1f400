#include "base/BoundedImageAnalysis.h"
#include "tests/app/quickpanel/preview/x11/PreviewEngineOnXvfb.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <iostream>

// The preview on a private Xvfb display with the real web engine.
int main(int argc, char** argv)
{
    quillarbor::testing::XvfbFixture display;
    if (!display.available()) {
        std::cerr << "no X server: " << display.problem() << "\n";
        return 0;
    }
    quillarbor::testing::preparePreviewEngineOnXvfb();
    // Files a person copied are drawn by the build's worker, as the installed application
    // draws them by the one beside it.
    quillarbor::base::ImageAnalysisWorker::install(quillarbor::base::ImageAnalysisWorker(
        std::filesystem::path(QUILLARBOR_HELPERS_DIR) / quillarbor::base::imageAnalysisWorkerName));
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
