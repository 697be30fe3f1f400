#pragma once

#include "app/ui/AppAppearance.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// Needs QUILLARBOR_SCREENSHOT_FOLDER, the build's folder of pictures to look at after a run.
namespace quillarbor::imagehosting {

// What `widget` paints in the light and in the dark appearance, saved as
// "<name>-light.png" and "<name>-dark.png"; the system's appearance afterwards.
inline void saveLightAndDark(QWidget& widget, const QString& name)
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QApplication::processEvents();
        EXPECT_TRUE(
            widget.grab().save(folder + QStringLiteral("/%1-%2.png").arg(name, QLatin1String(appearance))))
            << name.toStdString();
    }
    applyAppAppearance("system");
    QApplication::processEvents();
}

} // namespace quillarbor::imagehosting
