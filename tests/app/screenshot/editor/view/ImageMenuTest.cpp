#include "tests/app/screenshot/editor/view/EditorViewFixture.h"

#include "app/imagehosting/ImageHostingStore.h"
#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ScreenshotImageMenu.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "platform/fake/FakeKeychain.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

using Entry = ShotMenuAnchor::Entry;
using imagehosting::ImageHostCredentials;
using imagehosting::ImageHostingResult;
using imagehosting::ImageHostingStore;
using imagehosting::ImageHostKind;
using imagehosting::ImageHostProfile;

// One line per entry: "title [symbol]", "(title)" when disabled, "—" for a divider.
QStringList describe(const std::vector<Entry>& entries)
{
    QStringList lines;
    for (const Entry& entry : entries) {
        if (entry.isSeparator()) {
            lines << QStringLiteral("—");
            continue;
        }
        QString line = entry.enabled ? entry.title : QStringLiteral("(") + entry.title + QStringLiteral(")");
        if (!entry.symbol.empty()) {
            line += QStringLiteral(" [") + QString::fromStdString(entry.symbol) + QStringLiteral("]");
        }
        if (!entry.submenu.empty()) {
            line += QStringLiteral(" > ") + describe(entry.submenu).join(QStringLiteral(" | "));
        }
        lines << line;
    }
    return lines;
}

const Entry* find(const std::vector<Entry>& entries, const QString& title)
{
    for (const Entry& entry : entries) {
        if (entry.title == title) {
            return &entry;
        }
    }
    return nullptr;
}

class ImageMenuTest : public EditorViewFixture {
protected:
    void SetUp() override
    {
        hosting = std::make_unique<ImageHostingStore>(settings, keychain, mainThread);
        open(plainDocument(), hosting.get());
    }

    ImageHostProfile addProfile(std::string name)
    {
        ImageHostProfile profile;
        profile.kind = ImageHostKind::imgBB;
        profile.name = std::move(name);
        hosting->saveProfile(profile, ImageHostCredentials { "api-key", "", "" }, [](auto) {});
        mainThread.runPending();
        return profile;
    }

    void choose(const QString& title)
    {
        const std::vector<Entry> entries = screenshotImageMenuEntries(*view);
        const Entry* entry = find(entries, title);
        ASSERT_TRUE(entry) << title.toStdString();
        ASSERT_TRUE(entry->enabled) << title.toStdString();
        entry->perform();
    }

    platform::FakeKeychain keychain { mainThread };
    std::unique_ptr<ImageHostingStore> hosting;
};

TEST_F(ImageMenuTest, TheEntriesInOrderWithTheirSymbolsAndConditions)
{
    const QStringList expected {
        QStringLiteral("Find Sensitive Text [eye.slash]"),
        QStringLiteral("Recognize Text [text.viewfinder]"),
        QStringLiteral("Recognize and Translate Text [translate]"),
        QStringLiteral("Share… [square.and.arrow.up]"),
        QStringLiteral("Upload to Image Host… [icloud.and.arrow.up]"),
        QStringLiteral("Copy Original"),
        QStringLiteral("Copy Current Image Reference"),
        QStringLiteral("Pin to Screen [pin]"),
        QStringLiteral("Add Images [photo.badge.plus]"),
        QStringLiteral("(Paste Image) [document.on.clipboard]"),
        QStringLiteral("Recent Images [clock]"),
        QStringLiteral("—"),
        QStringLiteral("Rotate Right [rotate.right]"),
        QStringLiteral("Flip Horizontally"),
        QStringLiteral("Flip Vertically"),
        QStringLiteral("Reset Crop"),
        QStringLiteral("View Original"),
        QStringLiteral("—"),
        QStringLiteral("Create Independent Copy"),
        QStringLiteral("Print…"),
        QStringLiteral("Save Editable Project…"),
        QStringLiteral("Show Inspector"),
    };
    EXPECT_EQ(describe(screenshotImageMenuEntries(*view)), expected);

    // Recognition running disables both recognition entries alone; an image on the clipboard
    // enables Paste Image; the original shown renames its entry.
    state->setPasteboardHasImages(true);
    view->setShowsOriginal(true);
    QStringList changed = expected;
    changed[9] = QStringLiteral("Paste Image [document.on.clipboard]");
    changed[16] = QStringLiteral("Hide Original");
    EXPECT_EQ(describe(screenshotImageMenuEntries(*view)), changed);

    // What the workspace cannot do is disabled; the settings entry goes while the settings
    // have no image hosting page to open.
    workspace.unsupported = { ShotWorkspaceOperation::share, ShotWorkspaceOperation::pin,
        ShotWorkspaceOperation::saveProject, ShotWorkspaceOperation::imageHostingSettings };
    const QStringList limited = describe(screenshotImageMenuEntries(*view));
    EXPECT_EQ(limited.size(), 21);
    EXPECT_EQ(limited[3], QStringLiteral("(Share…) [square.and.arrow.up]"));
    EXPECT_EQ(limited[4], QStringLiteral("Copy Original"));
    EXPECT_EQ(limited[6], QStringLiteral("(Pin to Screen) [pin]"));
    EXPECT_EQ(limited[19], QStringLiteral("(Save Editable Project…)"));
}

TEST_F(ImageMenuTest, TheImageHostEntryFollowsTheNumberOfProfiles)
{
    choose(QStringLiteral("Upload to Image Host…"));
    EXPECT_EQ(workspace.calls, QStringList { QStringLiteral("image hosting settings") });
    workspace.calls.clear();

    const ImageHostProfile first = addProfile("Team <b>bucket</b> & co");
    EXPECT_EQ(describe(screenshotImageHostEntries(*view)),
        QStringList { QStringLiteral("Upload to Image Host [icloud.and.arrow.up]") });
    choose(QStringLiteral("Upload to Image Host"));
    EXPECT_EQ(workspace.calls, QStringList { QStringLiteral("upload default") });
    workspace.calls.clear();

    const ImageHostProfile second = addProfile("");
    const std::vector<Entry> host = screenshotImageHostEntries(*view);
    EXPECT_EQ(describe(host),
        QStringList {
            QStringLiteral("Upload to Image Host [icloud.and.arrow.up] > Team <b>bucket</b> & co | ImgBB "
                           "| — | Image Hosting Settings…") })
        << "names as typed, the kind for an empty one";
    host.front().submenu.at(1).perform();
    host.front().submenu.at(3).perform();
    EXPECT_EQ(workspace.calls,
        QStringList({ QStringLiteral("upload ") + QString::fromStdString(second.id.lowerString()),
            QStringLiteral("image hosting settings") }));

    workspace.unsupported = { ShotWorkspaceOperation::imageHostingSettings };
    EXPECT_EQ(describe(screenshotImageHostEntries(*view)),
        QStringList {
            QStringLiteral("Upload to Image Host [icloud.and.arrow.up] > Team <b>bucket</b> & co | ImgBB") });
}

TEST_F(ImageMenuTest, EntriesActOnTheEditorAndHandOutputToTheWorkspace)
{
    state->setShowsInspector(true);
    choose(QStringLiteral("Flip Vertically"));
    EXPECT_TRUE(state->document().flipVertical);
    EXPECT_TRUE(state->showsBackground()) << "a flip opens the background panel";
    state->setShowsBackground(false);
    choose(QStringLiteral("Reset Crop"));
    EXPECT_FALSE(state->showsBackground()) << "Reset Crop leaves it closed";

    choose(QStringLiteral("Show Inspector"));
    EXPECT_FALSE(state->showsInspector()) << "the entry toggles: it hides a visible inspector";
    choose(QStringLiteral("Recent Images"));
    EXPECT_TRUE(state->showsRecent());

    int pastes = 0;
    state->setPasteboardHasImages(true);
    choose(QStringLiteral("Paste Image"));
    state->onPasteImages = [&] { ++pastes; };
    choose(QStringLiteral("Paste Image"));
    EXPECT_EQ(pastes, 1) << "without the workspace's hook the entry does nothing";

    for (const char* title : { "Share…", "Copy Original", "Copy Current Image Reference", "Pin to Screen",
             "Create Independent Copy", "Print…", "Save Editable Project…" }) {
        choose(QString::fromUtf8(title));
    }
    EXPECT_EQ(workspace.calls,
        QStringList({ QStringLiteral("share"), QStringLiteral("copy original"),
            QStringLiteral("copy reference"), QStringLiteral("pin"), QStringLiteral("independent copy"),
            QStringLiteral("print"), QStringLiteral("save project") }));

    choose(QStringLiteral("Add Images"));
    EXPECT_EQ(choosers, 1);
}

TEST_F(ImageMenuTest, TheMenuOpensUnderItsButtonAndRunsTheChoiceAfterClosing)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(&view->toolbar().imageMenuButton(), Qt::LeftButton);
    QMenu* menu = view->imageMenu().menu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect button(
        view->toolbar().imageMenuButton().mapToGlobal(QPoint()), view->toolbar().imageMenuButton().size());
    EXPECT_EQ(menu->geometry().top(), button.bottom() + 1 + 6);
    EXPECT_EQ(view->imageMenu().entries().size(), 22u);

    QAction* rotate = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Rotate Right")) {
            rotate = action;
        }
    }
    ASSERT_TRUE(rotate);
    menu->setActiveAction(rotate);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(state->document().quarterTurns, 0) << "the choice waits until the menu has closed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->document().quarterTurns == 1; }));
    EXPECT_TRUE(view->imageMenu().entries().empty());
    EXPECT_FALSE(view->imageMenu().menu());

    // Escape closes it with nothing run; during a crop the menu does not open.
    QTest::mouseClick(&view->toolbar().imageMenuButton(), Qt::LeftButton);
    menu = view->imageMenu().menu();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(state->document().quarterTurns, 1);
    state->selectTool(ShotTool::crop);
    EXPECT_FALSE(view->toolbar().imageMenuButton().isEnabled());
    EXPECT_FALSE(view->showImageMenu());
}

TEST(ShotMenuAnchorTest, NoMenuWithoutAShownView)
{
    QWidget hidden;
    ShotMenuAnchor anchor(&hidden);
    EXPECT_FALSE(anchor.show({ Entry { .title = QStringLiteral("A"), .perform = [] {} } }));
    EXPECT_TRUE(anchor.entries().empty());
    ShotMenuAnchor orphan(nullptr);
    EXPECT_FALSE(orphan.show({ Entry { .title = QStringLiteral("A"), .perform = [] {} } }));
}

} // namespace
} // namespace quillarbor::testing
