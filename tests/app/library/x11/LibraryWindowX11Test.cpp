#include "app/entry/LibraryFilter.h"
#include "app/history/StoredPayloadText.h"
#include "app/library/ContentView.h"
#include "app/library/EntryDetailsView.h"
#include "app/library/EntryImageCache.h"
#include "app/library/HistoryListModel.h"
#include "app/library/HistoryListView.h"
#include "app/library/HistoryTable.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/library/StorageFailureBanner.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/ui/AppAppearance.h"
#include "platform/x11/X11Pasteboard.h"
#include "tests/app/history/RawConnection.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::waitUntil;

QString screenshotFolder()
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    return folder;
}

void save(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    widget.grab().save(screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class LibraryWindowX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        pasteboard = std::make_unique<platform::X11Pasteboard>();
        auto created = AppModel::create({ *pasteboard, environment.workspace, environment.session,
            environment.mainThread, environment.scheduler, environment.settings, environment.environment() });
        ASSERT_TRUE(created) << created.error();
        model = std::move(*created);
        fill();
    }

    void TearDown() override { applyAppAppearance("light"); }

    // Two hundred entries as a user's history holds them: texts from two applications, images
    // made here, files and links, one secret and one in the trash.
    void fill()
    {
        testing::HistoryBuilder builder(*model);
        const auto editor = testing::sourceApplication("Text Editor", "org.example.TextEditor");
        const auto browser = testing::sourceApplication("Web Browser", "org.example.Browser");
        const QColor colors[] = { QColor(0x3b82f6), QColor(0xf59e0b), QColor(0x10b981), QColor(0xef4444) };
        for (int i = 0; i < 200; ++i) {
            switch (i % 5) {
            case 0:
                builder.text(
                    "Meeting notes " + std::to_string(i) + "\nAgenda: roadmap, hiring, budget", editor);
                break;
            case 1:
                builder.image(320 + i, 200, colors[i % 4], browser);
                break;
            case 2:
                builder.file(
                    "/home/someone/Documents/report-" + std::to_string(i) + (i % 2 ? ".pdf" : ".txt"));
                break;
            case 3:
                builder.text("https://www.example.org/articles/" + std::to_string(i), browser);
                break;
            default:
                builder.text("let total = items.reduce(0, +) // line " + std::to_string(i), editor);
                break;
            }
        }
        trashed = builder.text("an old note that was thrown away");
        model->history().moveToTrash({ trashed.id });
        secret = builder.text("ghp_" + std::string(36, 'Q'), editor);
        newest = builder.text("Copy me with Control C", editor);
    }

    testing::ShellTestEnvironment environment;
    std::unique_ptr<platform::X11Pasteboard> pasteboard;
    std::unique_ptr<AppModel> model;
    EntryImageCache images;
    SourceApplicationIconCache icons;
    ClipboardEntry trashed;
    ClipboardEntry secret;
    ClipboardEntry newest;
};

TEST_F(LibraryWindowX11Test, BrowseSearchCopyAndDeleteInTheWindow)
{
    ContentView window(*model, images, icons);
    window.resize(1180, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HistoryListView& list = window.list();
    HistoryTable& table = list.table();
    EXPECT_EQ(list.rows().rowCount(), 100);
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { newest.id })
        << "the window opens on the newest entry";

    // Thumbnails of the rows on screen stream in.
    ASSERT_TRUE(waitUntil([&] {
        for (int row = 0; row < 8; ++row) {
            const ClipboardEntry* entry = list.rows().entryAt(row);
            if (EntryImageCache::thumbnailKey(*entry) && !images.cachedImage(*entry)) {
                return false;
            }
        }
        return true;
    }));
    save(window, QStringLiteral("library-window-light"));

    // A click on the secret row shows it masked in the inspector.
    QRect secretRow = table.visualRect(list.rows().index(list.rows().rowOf(secret.id)));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, secretRow.center());
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { secret.id });
    EXPECT_TRUE(window.inspector().isPreviewMasked());

    // Ctrl+C on the newest row; another client reads the clipboard back.
    QRect newestRow = table.visualRect(list.rows().index(0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, newestRow.center());
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return model->transientMessage() == "Copied"; }));
    EXPECT_EQ(window.bannerText(), QStringLiteral("Copied"));
    auto pasted = platform::x11test::runProgram("xclip", { "-o", "-selection", "clipboard" });
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->output, "Copy me with Control C");

    // Searching narrows the list and selects the first result.
    QTest::keyClicks(&list.searchField(), QStringLiteral("report-1"));
    EXPECT_EQ(model->searchQuery(), "report-1");
    // The search runs on the worker; its answer comes back through the main thread.
    ASSERT_TRUE(waitUntil([&] {
        environment.mainThread.runPending();
        model->waitForSearchWorker();
        environment.mainThread.runPending();
        return !model->isLibrarySearchPending();
    }));
    ASSERT_GT(list.rows().rowCount(), 0);
    EXPECT_LT(list.rows().rowCount(), 30);
    EXPECT_EQ(*model->selectedEntryIDs().begin(), list.rows().entryAt(0)->id);
    save(window, QStringLiteral("library-window-search"));

    // The context menu opens on a right click, offers the row's commands, and closes.
    std::vector<QString> offered;
    QObject::connect(&table, &HistoryTable::contextMenuAboutToShow, &table, [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            offered.push_back(action->text());
        }
        QTimer::singleShot(50, menu, &QMenu::close);
    });
    QRect firstRow = table.visualRect(list.rows().index(0));
    QContextMenuEvent rightClick(
        QContextMenuEvent::Mouse, firstRow.center(), table.viewport()->mapToGlobal(firstRow.center()));
    QApplication::sendEvent(table.viewport(), &rightClick);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), QStringLiteral("Copy"));
    EXPECT_NE(std::ranges::find(offered, QStringLiteral("Delete")), offered.end());
    list.searchField().clear();

    // Dark appearance.
    applyAppAppearance("dark");
    QApplication::processEvents();
    save(window, QStringLiteral("library-window-dark"));

    // Recently Deleted: the one trashed entry, deleted for good after confirmation.
    window.sidebar().choose(LibraryFilter::recentlyDeleted);
    EXPECT_EQ(list.rows().rowCount(), 1);
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { trashed.id });
    QTest::keyClick(&table, Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_TRUE(list.confirmation() && list.confirmation()->isVisible());
    save(*list.confirmation(), QStringLiteral("library-delete-confirmation-dark"));
    for (QAbstractButton* button : list.confirmation()->buttons()) {
        if (list.confirmation()->buttonRole(button) == QMessageBox::DestructiveRole) {
            button->click();
        }
    }
    EXPECT_TRUE(list.isShowingEmptyState());
    EXPECT_EQ(list.emptyTitle(), QStringLiteral("Recently Deleted Is Empty"));
    save(window, QStringLiteral("library-recently-deleted-empty-dark"));
    applyAppAppearance("light");
    QApplication::processEvents();
    save(window, QStringLiteral("library-recently-deleted-empty-light"));
}

// The desktop's Qt theme may give some classes (menu bars, tool buttons, item views) palettes
// of their own, which outrank the application's; set before the event loop runs (at launch)
// they survived a dark appearance, and the library's bars stayed light beside a dark list.
// Every bar follows the appearance at launch and on each change while the window is open.
TEST_F(LibraryWindowX11Test, EveryBarFollowsTheAppearanceOverTheDesktopThemesOwnPalettes)
{
    // A light theme's palettes for its classes, installed over the dark appearance as Qt keeps
    // them from before its loop runs, and as it installs them again when the theme changes.
    const auto themeInstallsItsPalettes = [] {
        for (const char* themed : { "QMenuBar", "QToolButton", "QAbstractItemView", "QAbstractButton" }) {
            QApplication::setPalette(lightPalette(), themed);
        }
    };
    applyAppAppearance("dark");
    themeInstallsItsPalettes();
    ContentView window(*model, images, icons);
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.sidebar().isVisible(); }, 5s));
    auto* toolbar = window.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    HistoryListView& list = window.list();
    struct Place {
        const char* name;
        QWidget* widget;
        QPoint point;
    };
    const auto lightness = [&](const Place& place) {
        const QImage image = window.grab().toImage();
        return QColor(image.pixel(place.widget->mapTo(&window, place.point))).lightness();
    };
    const std::vector<Place> places {
        { "menu bar", window.menuBar(),
            QPoint(window.menuBar()->width() - 12, window.menuBar()->height() / 2) },
        { "toolbar", toolbar, QPoint(toolbar->width() / 2 + 40, 3) },
        { "sidebar", &window.sidebar(),
            QPoint(window.sidebar().width() / 2, window.sidebar().height() - 12) },
        { "status bar", &list, QPoint(list.width() / 2, list.height() - 4) },
    };
    for (const char* step : { "dark", "light", "dark" }) {
        SCOPED_TRACE(step);
        applyAppAppearance(step);
        QApplication::processEvents();
        const bool dark = std::string_view(step) == "dark";
        for (const Place& place : places) {
            const int value = lightness(place);
            if (dark) {
                EXPECT_LT(value, 90) << place.name;
            } else {
                EXPECT_GT(value, 180) << place.name;
            }
        }
        save(window, QStringLiteral("library-bars-%1").arg(QLatin1String(step)));
    }
    // The theme changes while the window is open: Qt installs its palettes again and tells
    // every widget of the change.
    themeInstallsItsPalettes();
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(&window, &themeChange);
    QApplication::processEvents();
    for (const Place& place : places) {
        EXPECT_LT(lightness(place), 90) << place.name << " after the theme changed";
    }
    applyAppAppearance("light");
}

// The inspector's symbols are pictures drawn in the palette's colours. Switched while the window
// is open, the kind's symbol is drawn again in the new appearance's: it stayed white on the
// light pane after dark (and black on the dark pane after light), all but invisible.
TEST_F(LibraryWindowX11Test, TheInspectorsKindSymbolFollowsALiveChangeOfAppearance)
{
    ContentView window(*model, images, icons);
    window.resize(1180, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EntryInspectorView& inspector = window.inspector();
    ASSERT_FALSE(inspector.isShowingEmptyState());
    // The symbol's ink: the mean lightness of its opaque pixels.
    const auto kindSymbolInk = [&]() -> std::optional<int> {
        for (QLabel* label : inspector.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->pixmap().isNull()) {
                continue;
            }
            const QImage image = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            long long sum = 0;
            long long count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                    if (pixel.alpha() > 160) {
                        sum += pixel.lightness();
                        ++count;
                    }
                }
            }
            // The first picture in the pane is the kind's symbol, above the preview.
            return count > 0 ? std::optional(static_cast<int>(sum / count)) : std::nullopt;
        }
        return std::nullopt;
    };
    for (const char* step : { "light", "dark", "light", "dark" }) {
        SCOPED_TRACE(step);
        applyAppAppearance(step);
        const auto contrast = [&] {
            const std::optional<int> ink = kindSymbolInk();
            return ink ? std::abs(*ink - inspector.palette().color(QPalette::Window).lightness()) : 0;
        };
        // The pane draws its symbols again on its next turn of the event loop.
        waitUntil([&] { return contrast() > 120; }, 5s);
        EXPECT_GT(contrast(), 120) << "the kind's symbol kept the other appearance's colour";
        save(window, QStringLiteral("library-inspector-symbol-after-%1").arg(QLatin1String(step)));
    }
}

// With a search typed, every change to the history lists the search again under the current
// filter: a trashed match shows in Recently Deleted, a restored one in All Items, a favourite,
// a new copy and a merged copy keep their rows, and the selection stays where it still is.
TEST_F(LibraryWindowX11Test, ASearchFollowsEveryChangeToTheHistory)
{
    testing::HistoryBuilder builder(*model);
    const ClipboardEntry draft = builder.text("alpha-one draft of the release notes");
    const ClipboardEntry final = builder.text("alpha-one final release notes");

    ContentView window(*model, images, icons);
    window.resize(1180, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HistoryListView& list = window.list();
    HistoryTable& table = list.table();
    auto settled = [&] {
        return waitUntil([&] {
            environment.mainThread.runPending();
            model->waitForSearchWorker();
            environment.mainThread.runPending();
            QApplication::processEvents();
            return !model->isLibrarySearchPending();
        });
    };
    auto listed = [&] {
        std::vector<Uuid> ids;
        for (int row = 0; row < list.rows().rowCount(); ++row) {
            ids.push_back(list.rows().entryAt(row)->id);
        }
        return ids;
    };
    auto select = [&](const Uuid& id) {
        const int row = list.rows().rowOf(id);
        ASSERT_GE(row, 0);
        QTest::mouseClick(
            table.viewport(), Qt::LeftButton, {}, table.visualRect(list.rows().index(row)).center());
        ASSERT_EQ(model->selectedEntryIDs(), std::set<Uuid> { id });
    };

    QTest::keyClicks(&list.searchField(), QStringLiteral("alpha-one"));
    ASSERT_TRUE(settled());
    ASSERT_EQ(listed(), (std::vector<Uuid> { final.id, draft.id }));

    // The draft goes to the trash: the other match stays listed and selected.
    select(draft.id);
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_TRUE(settled());
    EXPECT_EQ(listed(), std::vector<Uuid> { final.id });
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { final.id });

    window.sidebar().choose(LibraryFilter::recentlyDeleted);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(list.isShowingEmptyState()) << list.emptyTitle().toStdString();
    EXPECT_EQ(listed(), std::vector<Uuid> { draft.id });
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { draft.id });
    save(window, QStringLiteral("library-search-recently-deleted-light"));

    list.restoreButton().click();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(list.isShowingEmptyState());
    EXPECT_EQ(list.emptyTitle(), QStringLiteral("No Results"));

    window.sidebar().choose(LibraryFilter::all);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(list.isShowingEmptyState()) << list.emptyTitle().toStdString();
    const std::vector<Uuid> restored = listed();
    EXPECT_EQ(std::set<Uuid>(restored.begin(), restored.end()), (std::set<Uuid> { final.id, draft.id }));

    // A favourite changes no row and keeps the selection.
    select(final.id);
    list.favoriteButton().click();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(list.rows().entryAt(list.rows().rowOf(final.id))->isPinned);
    EXPECT_EQ(listed(), restored);
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { final.id });

    // A new copy that matches joins the list at the top; one that does not is not listed.
    const ClipboardEntry third = testing::capturedTextEntry(
        "alpha-one third take", std::chrono::system_clock::now() - std::chrono::seconds(3));
    ASSERT_TRUE(model->handleCapturedPayload(third));
    ASSERT_TRUE(model->handleCapturedPayload(testing::capturedTextEntry(
        "beta-two unrelated", std::chrono::system_clock::now() - std::chrono::seconds(2))));
    ASSERT_TRUE(settled());
    EXPECT_EQ(listed(), (std::vector<Uuid> { third.id, restored[0], restored[1] }));
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { final.id });

    // Copying the draft's text again merges into the draft, which moves to the top.
    ASSERT_TRUE(model->handleCapturedPayload(testing::capturedTextEntry(
        "alpha-one draft of the release notes", std::chrono::system_clock::now() - std::chrono::seconds(1))));
    ASSERT_TRUE(settled());
    ASSERT_EQ(list.rows().rowCount(), 3);
    EXPECT_EQ(list.rows().entryAt(0)->items[0].representations[0].inlineText.value(),
        "alpha-one draft of the release notes");
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { final.id });

    applyAppAppearance("dark");
    QApplication::processEvents();
    save(window, QStringLiteral("library-search-after-changes-dark"));
}

// A copy offered as HTML alone, from a window named only by its class: its row and the
// inspector read by the document's text and name the application, and the search finds it by
// its words.
TEST_F(LibraryWindowX11Test, AnHtmlOnlyCopyReadsByItsTextInTheRowAndTheInspector)
{
    PasteboardPayload payload;
    payload.capturedAt = std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now());
    payload.source = SourceApplication { "qbTarget", "qbTarget", std::nullopt,
        SourceApplication::Attribution::foreground };
    payload.items.push_back({ 0,
        { PasteboardPayload::Representation::data("public.html",
            "<html><body><h2>Tide table</h2><p>High water at <b>06:12</b></p></body></html>") } });
    auto built = payload.makeEntry(model->assetStore());
    ASSERT_TRUE(built && *built);
    const ClipboardEntry copy = **built;
    ASSERT_TRUE(model->handleCapturedPayload(copy));

    ContentView window(*model, images, icons);
    window.resize(1180, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HistoryListView& list = window.list();
    ASSERT_EQ(list.rows().entryAt(0)->id, copy.id);
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { copy.id });
    EXPECT_TRUE(list.rows()
                    .data(list.rows().index(0), Qt::DisplayRole)
                    .toString()
                    .contains(QStringLiteral("Tide table")));
    ASSERT_TRUE(list.rows().entryAt(0)->sourceApplication);
    EXPECT_EQ(list.rows().entryAt(0)->sourceApplication->name, "qbTarget");
    save(window, QStringLiteral("library-html-only-copy-light"));
    applyAppAppearance("dark");
    QApplication::processEvents();
    save(window, QStringLiteral("library-html-only-copy-dark"));

    QTest::keyClicks(&list.searchField(), QStringLiteral("high water"));
    ASSERT_TRUE(waitUntil([&] {
        environment.mainThread.runPending();
        model->waitForSearchWorker();
        environment.mainThread.runPending();
        return !model->isLibrarySearchPending();
    }));
    ASSERT_EQ(list.rows().rowCount(), 1);
    EXPECT_EQ(list.rows().entryAt(0)->id, copy.id);
}

// A large text is kept in its row. With the row deleted under the open window, Ctrl+C on it
// takes nothing from the clipboard's owner (another client) and says why in the banner.
TEST_F(LibraryWindowX11Test, CtrlCOnATextWhoseRowIsGoneLeavesTheClipboardToItsOwner)
{
    ClipboardEntry capture
        = testing::capturedTextEntry("A text kept in its row " + std::string(textsReadBackFromBytes, 'r'),
            std::chrono::system_clock::now());
    ASSERT_TRUE(model->handleCapturedPayload(capture));
    ASSERT_TRUE(model->history().entries().front().items[0].representations[0].inlineText.isInSource());

    ContentView window(*model, images, icons);
    window.resize(1180, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HistoryListView& list = window.list();
    HistoryTable& table = list.table();
    ASSERT_EQ(list.rows().entryAt(0)->id, capture.id);

    auto clipboard = [] {
        auto read = platform::x11test::runProgram("xclip", { "-o", "-selection", "clipboard" });
        return read && read->exitCode == 0 ? read->output : std::string("<nothing>");
    };
    auto owned
        = platform::x11test::runProgram("xclip", { "-selection", "clipboard", "-i" }, "what the user had");
    ASSERT_TRUE(owned && owned->exitCode == 0);
    ASSERT_TRUE(waitUntil([&] { return clipboard() == "what the user had"; }));
    {
        testing::RawConnection raw(environment.baseFolder() / "Database/history.sqlite");
        raw.execute("DELETE FROM clipboard_entries WHERE id = '" + capture.id.upperString() + "';");
    }

    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(list.rows().index(0)).center());
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(
        waitUntil([&] { return model->transientMessage() == "This text is no longer in the history."; }));
    EXPECT_EQ(window.bannerText(), QStringLiteral("This text is no longer in the history."));
    EXPECT_EQ(clipboard(), "what the user had");
    save(window, QStringLiteral("library-text-no-longer-in-history"));
}

// While copies cannot be stored the window says so above its panes, covering no row, in both
// appearances; a short message still floats over the bottom, and a stored copy takes the
// banner away.
TEST_F(LibraryWindowX11Test, ABannerAboveThePanesSaysWhyCopiesAreNotRecordedUntilOneIs)
{
    ContentView window(*model, images, icons);
    window.resize(1180, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    StorageFailureBanner& banner = window.storageBanner();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(banner.text().isEmpty());
    const int panesTop = window.splitter().geometry().top();

    model->setCaptureStorageFailure(CaptureStorageFailure { CaptureStorageFailure::Cause::noSpace,
        "Could not update history database: "
        "database or disk is full" });
    QApplication::processEvents();
    ASSERT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.text(),
        QStringLiteral("Copies are not being recorded\nNo space left on the disk that holds the history."));
    EXPECT_EQ(
        banner.toolTip(), QStringLiteral("Could not update history database: database or disk is full"));
    EXPECT_EQ(banner.focusPolicy(), Qt::NoFocus);
    const QRect placed(banner.mapTo(&window, QPoint(0, 0)), banner.size());
    const QRect panes(window.splitter().mapTo(&window, QPoint(0, 0)), window.splitter().size());
    EXPECT_LE(placed.bottom(), panes.top()) << "the panes move down; no row is covered";
    EXPECT_GT(window.splitter().geometry().top(), panesTop);
    EXPECT_EQ(placed.width(), window.width());
    save(window, QStringLiteral("library-storage-failure-light"));

    model->setTransientMessage(std::string("Copied"));
    QApplication::processEvents();
    EXPECT_EQ(window.bannerText(), QStringLiteral("Copied"));
    EXPECT_TRUE(banner.isVisible()) << "a short message does not take the failure's place";

    applyAppAppearance("dark");
    model->setTransientMessage(std::nullopt);
    QApplication::processEvents();
    save(window, QStringLiteral("library-storage-failure-dark"));

    // Narrow: the reason wraps inside the banner rather than being cut.
    window.resize(ContentView::minimumWidth, ContentView::minimumHeight);
    model->setCaptureStorageFailure(CaptureStorageFailure { CaptureStorageFailure::Cause::other,
        "Could not update history database: a disk I/O error occurred while the history was written to "
        "its folder on the network share that the administrator mounted for this account" });
    QApplication::processEvents();
    ASSERT_TRUE(banner.isVisible());
    EXPECT_TRUE(banner.text().endsWith(QStringLiteral("mounted for this account")));
    const QLabel* reason = banner.findChild<QLabel*>(QStringLiteral("StorageFailureReason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(waitUntil([&] { return reason->height() >= 2 * reason->fontMetrics().height(); }))
        << "on two lines";
    EXPECT_LE(QRect(reason->mapTo(&window, QPoint(0, 0)), reason->size()).right(), window.width());
    save(window, QStringLiteral("library-storage-failure-narrow-dark"));

    model->setCaptureStorageFailure(std::nullopt);
    QApplication::processEvents();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(banner.text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return window.splitter().geometry().top() == panesTop; }));
}

} // namespace
} // namespace quillarbor
