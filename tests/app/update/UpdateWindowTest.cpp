#include "app/update/UpdateWindow.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <vector>

namespace quillarbor::update {
namespace {

using Phase = UpdateWindowState::Phase;

void pressKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor base(0x1f, 0x1f, 0x22);
    const QColor text(0xe8, 0xe8, 0xea);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x7e, 0xd8));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x90));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x85));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x85));
    return palette;
}

UpdateItem offeredItem()
{
    return { .version = "0.2.0",
        .displayVersion = "0.2",
        .notes
        = "What's new in Quillarbor 0.2\n\n- Search finds text inside images\n- The Quick Panel opens "
          "faster with 50,000 entries\n- <b>Markup</b> in notes is shown as written\n\nFixes\n- Pasting "
          "into terminals keeps line breaks",
        .archive = { .url = "https://updates.example/q.tar.xz", .size = 41'943'040, .sha256 = "" } };
}

UpdateWindowState stateOf(Phase phase)
{
    UpdateWindowState state;
    state.phase = phase;
    state.installedVersion = "0.1.0";
    if (phase != Phase::checking && phase != Phase::upToDate) {
        state.item = offeredItem();
    }
    if (phase == Phase::downloading) {
        state.received = 17'301'504;
        state.total = 41'943'040;
    }
    if (phase == Phase::failed) {
        state.message = "The downloaded update does not match its SHA-256 checksum, so it was not installed.";
    }
    return state;
}

class UpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            GTEST_SKIP() << "no display";
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void TearDown() override { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void screenshot(UpdateWindow& window, const QString& name)
    {
        QApplication::processEvents();
        const QString folder = QString::fromUtf8(QUILLARBOR_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(
            window.grab().save(folder + QStringLiteral("/update-window-") + name + QStringLiteral(".png")));
    }

    std::vector<UpdateWindowAction> actions;
};

TEST_F(UpdateWindowTest, EachStateShowsItsTextsAndButtons)
{
    struct Case {
        Phase phase;
        const char* name;
        QString title;
        QStringList buttons;
    };
    const std::vector<Case> cases {
        { Phase::checking, "checking", QStringLiteral("Checking for updates\u2026"),
            { QStringLiteral("Cancel") } },
        { Phase::upToDate, "up-to-date", QStringLiteral("You\u2019re up to date!"),
            { QStringLiteral("OK") } },
        { Phase::available, "available", QStringLiteral("A new version of Quillarbor is available!"),
            { QStringLiteral("Skip This Version"), QStringLiteral("Remind Me Later"),
                QStringLiteral("Install Update") } },
        { Phase::packageManaged, "package-manager",
            QStringLiteral("A new version of Quillarbor is available!"),
            { QStringLiteral("Skip This Version"), QStringLiteral("OK") } },
        { Phase::downloading, "downloading", QStringLiteral("Downloading Quillarbor 0.2\u2026"),
            { QStringLiteral("Cancel") } },
        { Phase::readyToInstall, "ready", QStringLiteral("Quillarbor 0.2 is ready to install"),
            { QStringLiteral("Install on Quit"), QStringLiteral("Install and Relaunch") } },
        { Phase::failed, "failed", QStringLiteral("The update failed"), { QStringLiteral("OK") } },
    };
    for (const bool dark : { false, true }) {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        for (const Case& c : cases) {
            UpdateWindow window;
            window.show(stateOf(c.phase));
            EXPECT_EQ(window.title(), c.title) << c.name;
            EXPECT_EQ(window.buttonTexts(), c.buttons) << c.name;
            screenshot(window,
                QString::fromUtf8(c.name) + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
        }
    }
}

TEST_F(UpdateWindowTest, NotesAreShownAsPlainTextAndErrorsInFull)
{
    UpdateWindow window;
    window.show(stateOf(Phase::available));
    EXPECT_TRUE(window.notes().contains(QStringLiteral("- <b>Markup</b> in notes is shown as written")));
    window.show(stateOf(Phase::packageManaged));
    EXPECT_TRUE(window.message().contains(QStringLiteral("Update it through your package manager.")));
    window.show(stateOf(Phase::failed));
    EXPECT_EQ(window.message(),
        QStringLiteral(
            "The downloaded update does not match its SHA-256 checksum, so it was not installed."));
    EXPECT_TRUE(window.notes().isEmpty());
}

TEST_F(UpdateWindowTest, KeyboardAndClosingGiveTheStatesAction)
{
    struct Case {
        const char* name;
        Phase phase;
        std::function<void(UpdateWindow&)> gesture;
        UpdateWindowAction expected;
    };
    const std::vector<Case> cases {
        { "Return installs", Phase::available, [](UpdateWindow& w) { pressKey(w, Qt::Key_Return); },
            UpdateWindowAction::install },
        { "Escape dismisses", Phase::available, [](UpdateWindow& w) { pressKey(w, Qt::Key_Escape); },
            UpdateWindowAction::close },
        { "closing stops a download", Phase::downloading, [](UpdateWindow& w) { w.QWidget::close(); },
            UpdateWindowAction::cancel },
        { "closing when ready installs at quit", Phase::readyToInstall,
            [](UpdateWindow& w) { w.QWidget::close(); }, UpdateWindowAction::installOnQuit },
        { "skip", Phase::available, [](UpdateWindow& w) { w.button(UpdateWindowAction::skip)->click(); },
            UpdateWindowAction::skip },
    };
    for (const Case& c : cases) {
        UpdateWindow window;
        std::vector<UpdateWindowAction> seen;
        window.onAction = [&seen](UpdateWindowAction action) { seen.push_back(action); };
        window.show(stateOf(c.phase));
        QApplication::processEvents();
        c.gesture(window);
        EXPECT_EQ(seen, std::vector<UpdateWindowAction> { c.expected }) << c.name;
    }
    // The updater closing the window is no choice of the user's.
    UpdateWindow window;
    std::vector<UpdateWindowAction> seen;
    window.onAction = [&seen](UpdateWindowAction action) { seen.push_back(action); };
    window.show(stateOf(Phase::available));
    window.close();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace quillarbor::update
