#include "app/ui/SheetPresentation.h"

#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// What a window manager reads of a sheet before it frames it.
struct FramingHints {
    std::vector<std::uint32_t> motif;
    std::optional<std::uint32_t> transientFor;
    std::vector<std::uint32_t> types;
};

FramingHints framingHints(const platform::XcbConnection& x, QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t motif = x.atom("_MOTIF_WM_HINTS");
    return { x.cardinals(id, motif, motif), x.cardinal(id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW),
        x.cardinals(id, x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM) };
}

class SheetPresentationX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        window.setWindowTitle(QStringLiteral("Settings"));
        window.resize(820, 560);
        window.move(120, 90);
        window.show();
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return window.isVisible(); }, 5s));
    }

    // Where a sheet of `window` belongs: centred, its top at the window's top.
    QPoint attachedPosition(const QWidget& sheet) const
    {
        const QRect area = window.geometry();
        return { area.x() + (area.width() - sheet.width()) / 2, area.y() };
    }

    QWidget window;
};

// A title bar would bring minimise and maximise buttons (some window managers add them to any
// dialog) and a title cut to the width of a small dialog; a sheet asks for no decoration, stays
// a dialog of its window and sits at the window's top centre, also after the window moves.
TEST_F(SheetPresentationX11Test, SheetsAskForNoTitleBarAndStayAttachedToTheirWindow)
{
    platform::XcbConnection x;
    QDialog sheet(&window);
    sheet.resize(360, 240);
    QMessageBox alert(QMessageBox::Question, QStringLiteral("Allow Research Agent to connect?"),
        QStringLiteral("Allow Research Agent to connect?"), QMessageBox::NoButton, &window);
    alert.setInformativeText(
        QStringLiteral("This grants access only to exactly matched images in the current "
                       "prompt and allows copies into its current workspace."));
    QPushButton* deny = alert.addButton(QStringLiteral("Deny"), QMessageBox::RejectRole);
    alert.addButton(QStringLiteral("Allow Connection"), QMessageBox::AcceptRole);
    alert.setDefaultButton(deny);

    struct Case {
        std::string name;
        QDialog* dialog;
        std::function<void()> present;
    };
    const std::vector<Case> cases {
        { "sheet", &sheet, [&] { presentAsSheet(sheet); } },
        { "alert", &alert, [&] { presentAlertAsSheet(alert); } },
    };
    const xcb_atom_t dialogType = x.atom("_NET_WM_WINDOW_TYPE_DIALOG");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        window.move(120, 90);
        test.present();
        test.dialog->open();
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return test.dialog->isVisible(); }, 5s));
        EXPECT_EQ(test.dialog->windowModality(), Qt::WindowModal);

        const FramingHints hints = framingHints(x, *test.dialog);
        ASSERT_GE(hints.motif.size(), 3u);
        EXPECT_TRUE(hints.motif[0] & 2u) << "the decorations field is set";
        EXPECT_EQ(hints.motif[2], 0u) << "no title bar, so no window buttons and no cut title";
        EXPECT_EQ(hints.transientFor, static_cast<std::uint32_t>(window.winId()));
        ASSERT_FALSE(hints.types.empty());
        EXPECT_EQ(hints.types.front(), dialogType);

        EXPECT_EQ(test.dialog->pos(), attachedPosition(*test.dialog));
        window.move(260, 150);
        EXPECT_TRUE(platform::x11test::waitUntil(
            [&] { return test.dialog->pos() == attachedPosition(*test.dialog); }, 3s))
            << "the sheet moves with its window";
        test.dialog->reject();
    }

    // The question stands whole on its own line, in bold, above a message of a few lines.
    alert.open();
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return alert.isVisible(); }, 5s));
    EXPECT_GE(alert.width(), 420);
    auto* question = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->font().bold());
    EXPECT_GE(question->width(), question->fontMetrics().horizontalAdvance(question->text()));
    alert.reject();
}

} // namespace
} // namespace quillarbor
