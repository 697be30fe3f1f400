#pragma once

#include <unistd.h>

#include <cstdlib>

namespace quillarbor::testing {

// Readies the real web engine for a program on a private Xvfb display, before its
// QApplication exists (the engine itself is opened with the first preview). Chromium's
// sandbox cannot start for root, which only test containers run as; Xvfb has no GPU, so the
// engine renders in software.
inline void preparePreviewEngineOnXvfb()
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage", 0);
}

} // namespace quillarbor::testing
