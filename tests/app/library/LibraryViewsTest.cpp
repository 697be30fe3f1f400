#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/library/ContentView.h"
#include "app/library/EntryDetailsView.h"
#include "app/library/EntryImageCache.h"
#include "app/library/EntryRowDelegate.h"
#include "app/library/HistoryListModel.h"
#include "app/library/HistoryListView.h"
#include "app/library/HistoryTable.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/model/BaseFolder.h"
#include "app/ui/AppAppearance.h"
#include "base/BoundedImageAnalysis.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>

namespace quillarbor {
namespace {

using testing::HistoryBuilder;
using testing::sourceApplication;

class LibraryViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto created = AppModel::create(environment.services());
        ASSERT_TRUE(created) << created.error();
        model = std::move(*created);
        builder.emplace(*model);
    }

    // The list view inside a shown window, so the table lays out and paints rows.
    HistoryListView& listView()
    {
        if (!list) {
            list = std::make_unique<HistoryListView>(*model, images, icons);
            list->resize(500, 600);
            list->show();
            QApplication::processEvents();
        }
        return *list;
    }

    // Lets a search typed into the library finish: it starts on the next turn, runs on the
    // search worker, and its answer comes back to the main thread.
    void settleSearch()
    {
        environment.mainThread.runPending();
        model->waitForSearchWorker();
        environment.mainThread.runPending();
    }

    std::vector<Uuid> ids(const std::vector<ClipboardEntry>& entries)
    {
        std::vector<Uuid> result;
        for (const ClipboardEntry& entry : entries) {
            result.push_back(entry.id);
        }
        return result;
    }

    testing::ShellTestEnvironment environment;
    std::unique_ptr<AppModel> model;
    std::optional<HistoryBuilder> builder;
    EntryImageCache images;
    SourceApplicationIconCache icons;
    std::unique_ptr<HistoryListView> list;
};

TEST_F(LibraryViewsTest, ResultLimitRisesByRowInsertsAsTheEndComesIntoView)
{
    for (int i = 0; i < 250; ++i) {
        builder->text("entry " + std::to_string(i));
    }
    HistoryListView& view = listView();
    HistoryListModel& rows = view.rows();
    EXPECT_EQ(rows.rowCount(), 100);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);

    // Scrolling to the end requests more; each request raises the limit while more remain.
    for (int round = 0; round < 5; ++round) {
        view.table().scrollToBottom();
        view.table().viewport()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(model->libraryResultLimit(), 300);
    EXPECT_EQ(rows.rowCount(), 250);
    EXPECT_EQ(resets.count(), 0) << "a raised limit appends rows";
    EXPECT_EQ(inserts.count(), 2);

    model->loadMoreLibraryResults();
    EXPECT_EQ(model->libraryResultLimit(), 300) << "nothing more to load";

    // A search starts again at 100 rows.
    view.searchField().setText(QStringLiteral("entry 1"));
    EXPECT_EQ(model->libraryResultLimit(), 100);
    EXPECT_EQ(model->searchQuery(), "entry 1");
}

TEST_F(LibraryViewsTest, RowHeightsFollowTheCompactSetting)
{
    builder->text("one");
    builder->image(30, 20, Qt::gray);
    for (auto [compact, height] : { std::pair(false, 73), std::pair(true, 59) }) {
        ASSERT_TRUE(environment.settings.setBoolean("compactRows", compact));
        HistoryListView view(*model, images, icons);
        view.resize(500, 400);
        view.show();
        QApplication::processEvents();
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(view.table().visualRect(view.rows().index(row)).height(), height) << compact;
        }
    }
}

TEST_F(LibraryViewsTest, CapturesAndFavouritesKeepScrollPositionAndSelection)
{
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < 60; ++i) {
        entries.push_back(builder->text("line " + std::to_string(i)));
    }
    HistoryListView& view = listView();
    const ClipboardEntry& chosen = entries[30];
    model->setSelectedEntryIDs({ chosen.id });
    view.table().verticalScrollBar()->setValue(900);
    QSignalSpy resets(&view.rows(), &QAbstractItemModel::modelReset);

    ClipboardEntry pinned = chosen;
    pinned.isPinned = true;
    builder->save(pinned);
    EXPECT_EQ(view.table().verticalScrollBar()->value(), 900);
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { chosen.id });
    EXPECT_TRUE(view.rows().entryAt(view.rows().rowOf(chosen.id))->isPinned);

    builder->text("a new capture");
    EXPECT_EQ(view.rows().rowCount(), 61);
    EXPECT_EQ(view.rows().entryAt(0)->items[0].representations[0].inlineText, "a new capture");
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { chosen.id });
    EXPECT_EQ(resets.count(), 0);
    QModelIndexList selected = view.table().selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), view.rows().rowOf(chosen.id));
}

TEST_F(LibraryViewsTest, SelectionFollowsTheVisibleRows)
{
    ClipboardEntry apple = builder->text("apple pie");
    ClipboardEntry banana = builder->text("banana bread");
    ClipboardEntry cherry = builder->text("cherry tart");
    HistoryListView& view = listView();
    model->setSelectedEntryIDs({ apple.id });

    view.searchField().setText(QStringLiteral("banana"));
    settleSearch();
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { banana.id })
        << "the top result replaces a vanished row";
    view.searchField().clear();
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { banana.id }) << "a still-visible selection stays";

    // Deleting outside Recently Deleted moves to the trash and selects the new top row.
    model->setSelectedEntryIDs({ cherry.id });
    view.remove(view.selectedEntries());
    EXPECT_TRUE(std::ranges::any_of(model->history().entries(),
        [&](const ClipboardEntry& entry) { return entry.id == cherry.id && entry.isInTrash(); }));
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { banana.id });
    EXPECT_EQ(view.statusText(), QStringLiteral("1 selected"));
}

// The library searches on the worker as the Quick Panel does: the rows stay until the answer
// to the newest keystroke arrives, an answer overtaken by a newer keystroke is dropped, and a
// selected row the answer still shows stays selected.
TEST_F(LibraryViewsTest, SearchAnswersArriveFromTheWorkerAndKeepTheSelection)
{
    ClipboardEntry pie = builder->text("apple pie");
    ClipboardEntry tart = builder->text("apple tart");
    ClipboardEntry bread = builder->text("banana bread");
    HistoryListView& view = listView();
    model->setSelectedEntryIDs({ tart.id });
    int answers = 0;
    QObject::connect(model.get(), &AppModel::libraryEntriesChanged, [&] { ++answers; });
    auto shown = [&] {
        std::vector<Uuid> result;
        for (int row = 0; row < view.rows().rowCount(); ++row) {
            result.push_back(view.rows().entryAt(row)->id);
        }
        return result;
    };

    view.searchField().setText(QStringLiteral("apple"));
    EXPECT_TRUE(model->isLibrarySearchPending());
    EXPECT_EQ(shown(), (std::vector { bread.id, tart.id, pie.id })) << "the rows stay until the answer";
    settleSearch();
    EXPECT_FALSE(model->isLibrarySearchPending());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(shown(), (std::vector { tart.id, pie.id }));
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { tart.id }) << "still shown, still selected";

    // "apple t" has been answered, but its answer not taken in, when "apple p" is typed: the
    // answer is dropped.
    view.searchField().setText(QStringLiteral("apple t"));
    environment.mainThread.runQueued();
    model->waitForSearchWorker();
    view.searchField().setText(QStringLiteral("apple p"));
    settleSearch();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(shown(), std::vector { pie.id });
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { pie.id });
    // The same answers as the history's own search, on the main connection.
    std::vector<Uuid> expected;
    for (const ClipboardEntry* entry : model->history().search("apple p", LibraryFilter::all)) {
        expected.push_back(entry->id);
    }
    EXPECT_EQ(shown(), expected);

    // Clearing the field lists everything at once.
    view.searchField().clear();
    EXPECT_FALSE(model->isLibrarySearchPending());
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { pie.id });
}

TEST_F(LibraryViewsTest, PermanentDeletionAsksFirst)
{
    ClipboardEntry kept = builder->text("kept");
    ClipboardEntry doomed = builder->text("doomed");
    model->history().moveToTrash({ kept.id, doomed.id });
    HistoryListView& view = listView();
    model->setLibraryFilter(LibraryFilter::recentlyDeleted);
    model->setSelectedEntryIDs({ doomed.id });
    auto inTrash = [&](const Uuid& id) {
        return std::ranges::any_of(
            model->history().entries(), [&](const ClipboardEntry& e) { return e.id == id; });
    };

    enum class Answer { cancel, dismiss, confirm };
    for (Answer answer : { Answer::cancel, Answer::dismiss, Answer::confirm }) {
        // Ctrl+Delete in the table, as the menu's "Delete Immediately" does.
        QTest::keyClick(&view.table(), Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_NE(view.confirmation(), nullptr);
        ASSERT_TRUE(view.confirmation()->isVisible());
        EXPECT_EQ(view.pendingPermanentDeletion(), std::set<Uuid> { doomed.id });
        EXPECT_TRUE(inTrash(doomed.id)) << "nothing is deleted before the answer";
        switch (answer) {
        case Answer::cancel:
            for (QAbstractButton* button : view.confirmation()->buttons()) {
                if (view.confirmation()->buttonRole(button) == QMessageBox::RejectRole) {
                    button->click();
                }
            }
            break;
        case Answer::dismiss:
            QTest::keyClick(view.confirmation(), Qt::Key_Escape);
            break;
        case Answer::confirm:
            for (QAbstractButton* button : view.confirmation()->buttons()) {
                if (view.confirmation()->buttonRole(button) == QMessageBox::DestructiveRole) {
                    button->click();
                }
            }
            break;
        }
        QApplication::processEvents();
        EXPECT_TRUE(view.pendingPermanentDeletion().empty());
        EXPECT_EQ(inTrash(doomed.id), answer != Answer::confirm);
    }
    EXPECT_TRUE(inTrash(kept.id));
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { kept.id });

    // Plain Delete never deletes.
    QTest::keyClick(&view.table(), Qt::Key_Delete);
    EXPECT_FALSE(view.confirmation()->isVisible());
}

TEST_F(LibraryViewsTest, EmptyStates)
{
    HistoryListView& view = listView();
    struct Case {
        LibraryFilter filter;
        std::string search;
        QString title;
        QString description;
    };
    const QString copyHint = QStringLiteral("Copy something in another app and it will appear here.");
    const std::vector<Case> cases = {
        { LibraryFilter::all, "", QStringLiteral("Clipboard History Is Empty"), copyHint },
        { LibraryFilter::recentlyDeleted, "", QStringLiteral("Recently Deleted Is Empty"), copyHint },
        { LibraryFilter::recentlyDeleted, " ", QStringLiteral("No Results"),
            QStringLiteral("Try a different word or filter.") },
        { LibraryFilter::text, "nothing like this", QStringLiteral("No Results"),
            QStringLiteral("Try a different word or filter.") },
    };
    builder->text("something");
    for (const Case& c : cases) {
        model->setLibraryFilter(c.filter);
        model->setSearchQuery(c.search);
        settleSearch();
        if (c.filter == LibraryFilter::all) {
            model->history().deletePermanently({ (*model->history().entries().begin()).id });
        }
        EXPECT_TRUE(view.isShowingEmptyState()) << c.title.toStdString();
        EXPECT_EQ(view.emptyTitle(), c.title);
        EXPECT_EQ(view.emptyDescription(), c.description);
    }
}

// Right after a launch a large history may still be read: the list says so, counts
// nothing, and lists the entries once the store takes them in.
TEST_F(LibraryViewsTest, AHistoryStillBeingReadShowsLoadingThenItsEntries)
{
    builder->text("stored before the launch");
    builder.reset();
    model.reset();
    AppModel::Services services = environment.services();
    const std::filesystem::path folder = resolveBaseFolder(services.environment).value();
    auto pending = std::make_shared<HistoryStore::PendingLoad>();
    std::move_only_function<void()> readHistory;
    services.openedStorage = [&] {
        AppModel::Storage storage = AppModel::openStorage(folder, services.settings, pending);
        readHistory = std::exchange(storage.readHistory, nullptr);
        return storage;
    };
    model = std::move(AppModel::create(services).value());
    HistoryListView& view = listView();
    EXPECT_TRUE(view.isShowingEmptyState());
    EXPECT_EQ(view.emptyTitle(), QStringLiteral("Loading History…"));
    EXPECT_TRUE(view.emptyDescription().isEmpty());

    ASSERT_TRUE(readHistory);
    pending->ask();
    readHistory();
    environment.mainThread.runPending();
    QApplication::processEvents();
    EXPECT_FALSE(view.isShowingEmptyState());
    EXPECT_EQ(view.rows().rowCount(), 1);
}

TEST_F(LibraryViewsTest, ContextMenuFollowsTheSelection)
{
    ClipboardEntry text = builder->text("plain words");
    ClipboardEntry picture = builder->image(40, 30, Qt::darkCyan);
    ClipboardEntry second = builder->image(20, 20, Qt::darkRed);
    HistoryListView& view = listView();
    auto titles = [&] {
        std::vector<std::string> result;
        std::unique_ptr<QMenu> menu = view.table().makeContextMenu();
        for (QAction* action : menu ? menu->actions() : QList<QAction*> {}) {
            result.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        }
        return result;
    };
    struct Case {
        std::string name;
        std::set<Uuid> selection;
        LibraryFilter filter;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        { "text", { text.id }, LibraryFilter::all,
            { "Copy", "Copy as Plain Text", "-", "Add Selected to Favorites", "Delete" } },
        { "one image", { picture.id }, LibraryFilter::all,
            { "Copy", "Copy as Plain Text", "Copy Original Path", "Show in File Manager",
                "Copy Original Image Reference", "-", "Add Selected to Favorites", "Delete" } },
        { "two images", { picture.id, second.id }, LibraryFilter::all,
            { "Copy Selected", "Copy as Plain Text", "Copy Original Image Reference", "-",
                "Add Selected to Favorites", "Delete" } },
        { "image and text", { picture.id, text.id }, LibraryFilter::all,
            { "Copy Selected", "Copy as Plain Text", "-", "Add Selected to Favorites", "Delete" } },
        { "trashed text", { text.id }, LibraryFilter::recentlyDeleted,
            { "Copy", "Copy as Plain Text", "-", "Restore", "Delete Immediately" } },
    };
    for (const Case& c : cases) {
        if (c.filter == LibraryFilter::recentlyDeleted) {
            model->history().moveToTrash({ text.id });
        }
        model->setLibraryFilter(c.filter);
        model->setSelectedEntryIDs(c.selection);
        EXPECT_EQ(titles(), c.items) << c.name;
    }
    // All favourites: the item offers removal.
    model->setLibraryFilter(LibraryFilter::all);
    model->history().setPinned(true, { picture.id });
    model->setSelectedEntryIDs({ picture.id });
    EXPECT_EQ(titles().at(6), "Remove Selected from Favorites");
    EXPECT_EQ(view.favoriteButton().text(), QStringLiteral("Remove from Favorites"));
}

TEST_F(LibraryViewsTest, ShortcutsCopyAndDelete)
{
    ClipboardEntry first = builder->text("first text");
    ClipboardEntry second = builder->text("second text");
    HistoryListView& view = listView();
    model->setSelectedEntryIDs({ first.id });

    QTest::keyClick(&view.table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(view.isCopying()) << "the copy is prepared off the main thread";
    view.finishCopyForTesting();
    EXPECT_EQ(environment.pasteboard.itemString(0, "public.utf8-plain-text"), "first text");
    EXPECT_EQ(model->transientMessage(), "Copied");

    model->setSelectedEntryIDs({ first.id, second.id });
    QTest::keyClick(&view.table(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    view.finishCopyForTesting();
    EXPECT_EQ(model->transientMessage(), "Copied 2 items as plain text");

    QTest::keyClick(&view.table(), Qt::Key_Delete);
    EXPECT_EQ(view.rows().rowCount(), 2) << "plain Delete deletes nothing";
    QTest::keyClick(&view.table(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(view.rows().rowCount(), 0);
    EXPECT_TRUE(view.isShowingEmptyState());
}

// An editor that records what it is asked to open.
struct RecordingEditor final : ScreenshotWorkspaceHandle {
    std::vector<std::vector<Uuid>>* edits;
    explicit RecordingEditor(std::vector<std::vector<Uuid>>* log) : edits(log) { }
    void perform(ShortcutAction) override { }
    void open(const std::vector<std::filesystem::path>&) override { }
    bool canEdit() const override { return true; }
    void edit(const std::vector<ClipboardEntry>& entries) override
    {
        std::vector<Uuid> ids;
        for (const ClipboardEntry& entry : entries) {
            ids.push_back(entry.id);
        }
        edits->push_back(ids);
    }
};

TEST_F(LibraryViewsTest, InspectorActionsPerSelection)
{
    ClipboardEntry text = builder->text("just words");
    ClipboardEntry file = builder->file("/home/someone/Documents/report.pdf");
    std::vector<ClipboardEntry> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(builder->image(32 + i, 24, Qt::darkGreen));
    }
    EntryInspectorView inspector(*model, images, icons);
    auto titles = [&] {
        std::vector<std::string> result;
        for (const QString& title : inspector.actionTitles()) {
            result.push_back(title.toStdString());
        }
        return result;
    };
    struct Case {
        std::string name;
        std::set<Uuid> selection;
        bool editor;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases = {
        { "text", { text.id }, true, {} },
        { "file", { file.id }, true, { "Copy Original Path", "Show in File Manager" } },
        { "image without editor", { pictures[0].id }, false,
            { "Copy Original Image Reference", "Copy Original Path", "Show in File Manager" } },
        { "image", { pictures[0].id }, true,
            { "Edit Image…", "Copy Original Image Reference", "Copy Original Path",
                "Show in File Manager" } },
        { "three images", { pictures[0].id, pictures[1].id, pictures[2].id }, true,
            { "Combine Images…", "Copy Original Image Reference" } },
        { "text among images", { text.id, pictures[0].id }, true, {} },
    };
    std::vector<std::vector<Uuid>> edits;
    for (const Case& c : cases) {
        model->setScreenshots(c.editor ? std::make_unique<RecordingEditor>(&edits) : nullptr);
        model->setSelectedEntryIDs({});
        model->setSelectedEntryIDs(c.selection);
        inspector.reload();
        EXPECT_EQ(titles(), c.actions) << c.name;
    }
    model->setScreenshots(std::make_unique<RecordingEditor>(&edits));
    model->setSelectedEntryIDs({ pictures[0].id, pictures[1].id, pictures[2].id });
    model->setSelectedEntryIDs({ pictures[1].id, pictures[2].id, pictures[0].id });
    inspector.reload();
    ASSERT_TRUE(inspector.triggerAction(QStringLiteral("Combine Images…")));
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], (std::vector<Uuid> { pictures[2].id, pictures[1].id, pictures[0].id }))
        << "targets in history order, newest first";
    EXPECT_EQ(inspector.entry()->id, pictures[2].id)
        << "the inspected entry is the first selected in history order";
}

TEST_F(LibraryViewsTest, InspectorDetailsAndMasking)
{
    const std::string token = "xoxb-" + std::string(30, '7');
    ClipboardEntry secret = builder->text(token, sourceApplication("Terminal", "org.example.Terminal"));
    ClipboardEntry picture = builder->image(64, 48, Qt::blue);
    EntryInspectorView inspector(*model, images, icons);
    inspector.resize(320, 700);
    inspector.show();

    model->setSelectedEntryIDs({ secret.id });
    EXPECT_TRUE(inspector.isPreviewMasked());
    EXPECT_EQ(inspector.previewText(), QStringLiteral("Preview hidden to protect this value."));
    inspector.revealMaskedValue();
    EXPECT_FALSE(inspector.isPreviewMasked());
    EXPECT_EQ(inspector.previewText().toStdString(), token);
    model->setSelectedEntryIDs({ picture.id });
    model->setSelectedEntryIDs({ secret.id });
    EXPECT_TRUE(inspector.isPreviewMasked()) << "masked again once another entry was shown";

    model->setSelectedEntryIDs({ picture.id });
    std::map<std::string, std::string> rows;
    for (const auto& [label, value] : inspector.detailRows()) {
        rows[label.toStdString()] = value.toStdString();
    }
    EXPECT_EQ(rows["Dimensions"], "64 x 48");
    EXPECT_EQ(rows["Used"], "0 times");
    EXPECT_EQ(rows["Quality"], "Bit-exact representation");
    EXPECT_TRUE(rows.contains("Color"));
    EXPECT_TRUE(rows.contains("Created"));
    model->history().markUsed(picture.id);
    QApplication::processEvents();
    for (const auto& [label, value] : inspector.detailRows()) {
        rows[label.toStdString()] = value.toStdString();
    }
    EXPECT_EQ(rows["Used"], "1 time") << "the singular for one";

    model->history().deletePermanently({ secret.id, picture.id });
    EXPECT_TRUE(inspector.isShowingEmptyState());
}

// The preview of a long title is as tall at each width as a label of that text would be, also
// after the pane's font changes: the heights it remembers are those of its text and font.
TEST_F(LibraryViewsTest, InspectorPreviewHeightFollowsItsTextAndFont)
{
    std::string title;
    for (int i = 0; title.size() < 3000; ++i) {
        title += "document-" + std::to_string(i) + ".txt, ";
    }
    builder->text(title);
    EntryInspectorView inspector(*model, images, icons);
    inspector.resize(320, 700);
    inspector.show();
    QApplication::processEvents();

    auto preview = [&]() -> QLabel* {
        for (QLabel* label : inspector.findChildren<QLabel*>()) {
            if (label->text() == inspector.previewText()) {
                return label;
            }
        }
        return nullptr;
    };
    auto expectHeightsOfALabel = [&](const char* when) {
        QLabel* shown = preview();
        ASSERT_NE(shown, nullptr) << when;
        QLabel plain;
        plain.setWordWrap(true);
        plain.setTextInteractionFlags(Qt::TextSelectableByMouse);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plain.setFont(shown->font());
        plain.setText(shown->text());
        for (int width : { 120, 280, 281, 390 }) {
            EXPECT_EQ(shown->heightForWidth(width), plain.heightForWidth(width))
                << when << ", width " << width;
            EXPECT_EQ(shown->heightForWidth(width), plain.heightForWidth(width)) << when << ", asked again";
        }
    };
    expectHeightsOfALabel("as built");
    QFont larger = inspector.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    inspector.setFont(larger);
    expectHeightsOfALabel("with a larger font");
}

// A pane closed with its window is not laid out again for each entry recorded while it is
// hidden; shown again, it shows the entry of the moment, secret values masked.
TEST_F(LibraryViewsTest, InspectorClosedAndOpenedAgainShowsWhatChangedMeanwhile)
{
    builder->text("the first copy");
    EntryInspectorView inspector(*model, images, icons);
    inspector.resize(320, 700);
    inspector.show();
    EXPECT_EQ(inspector.previewText(), QStringLiteral("the first copy"));

    auto labelTexts = [&] {
        std::vector<QString> texts;
        for (const QLabel* label : inspector.findChildren<QLabel*>()) {
            texts.push_back(label->text());
        }
        return texts;
    };
    // As the library selects its first row when it opens: the pane showed that entry already.
    const QList<QLabel*> built = inspector.findChildren<QLabel*>();
    model->setSelectedEntryIDs({ inspector.entry()->id });
    EXPECT_EQ(inspector.findChildren<QLabel*>(), built) << "not built again for the same entry";
    model->setSelectedEntryIDs({});
    inspector.hide();
    builder->text("the second copy");
    const std::string token = "xoxb-" + std::string(30, '7');
    ClipboardEntry secret = builder->text(token, sourceApplication("Terminal", "org.example.Terminal"));
    EXPECT_EQ(std::ranges::count(labelTexts(), QStringLiteral("the first copy")), 1)
        << "the hidden pane keeps what it last showed";
    EXPECT_EQ(inspector.entry()->id, secret.id);

    inspector.show();
    EXPECT_EQ(std::ranges::count(labelTexts(), QStringLiteral("the first copy")), 0);
    EXPECT_TRUE(inspector.isPreviewMasked()) << "the newest entry, masked";
    EXPECT_EQ(inspector.previewText(), QStringLiteral("Preview hidden to protect this value."));

    // Asked while hidden, the pane answers for the entry of the moment.
    inspector.hide();
    model->history().deletePermanently({ secret.id });
    EXPECT_EQ(inspector.previewText(), QStringLiteral("the second copy"));
    EXPECT_FALSE(inspector.isPreviewMasked());
}

// A list of a thousand files has a thousand representations: the pane lists the first few
// and how many more there are, and still follows the entry's changes in the history it reads
// in place.
TEST_F(LibraryViewsTest, InspectorListsTheStartOfALongFileListAndFollowsItsChanges)
{
    std::vector<std::vector<ClipboardRepresentation>> items;
    for (int i = 0; i < 1000; ++i) {
        items.push_back({ testing::fileUrlRepresentation(
            "file:///home/user/documents/file-" + std::to_string(i) + ".txt") });
    }
    ClipboardEntry files = testing::entryWithItems(ClipboardKind::file, items);
    files.fingerprint = base::sha256HexString("a thousand files");
    builder->save(files);
    EntryInspectorView inspector(*model, images, icons);
    inspector.resize(320, 700);
    inspector.show();
    model->setSelectedEntryIDs({ files.id });
    ASSERT_NE(inspector.entry(), nullptr);
    EXPECT_EQ(inspector.entry()->id, files.id);

    auto labelTexts = [&] {
        std::vector<std::string> texts;
        for (const QLabel* label : inspector.findChildren<QLabel*>()) {
            texts.push_back(label->text().toStdString());
        }
        return texts;
    };
    const std::vector<std::string> texts = labelTexts();
    EXPECT_EQ(std::ranges::count(texts, formatName("public.file-url")), 12);
    EXPECT_EQ(std::ranges::count(texts, "and 988 more"), 1);

    auto used = [&] {
        for (const auto& [label, value] : inspector.detailRows()) {
            if (label == QStringLiteral("Used")) {
                return value.toStdString();
            }
        }
        return std::string();
    };
    EXPECT_EQ(used(), "0 times");
    model->history().markUsed(files.id);
    EXPECT_EQ(used(), "1 time") << "a change made in place in the history shows";
    model->history().setPinned(true, { files.id });
    EXPECT_EQ(inspector.entry()->id, files.id);
    EXPECT_TRUE(inspector.entry()->isPinned) << "the pane reads the history's entry, not a copy";
}

// A PDF or picture named in a file list is drawn by the bounded worker while the pane stays
// live; one that cannot be drawn says why instead, and a crafted one ends at the worker's
// processor limit rather than holding the window.
TEST_F(LibraryViewsTest, InspectorDrawsACopiedFileOrSaysWhyNot)
{
    base::ImageAnalysisWorker::install(base::ImageAnalysisWorker(
        std::filesystem::path(QUILLARBOR_HELPERS_DIR) / base::imageAnalysisWorkerName));
    testing::TemporaryDirectory folder;
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(base::atomicWrite(file, bytes));
        return file.string();
    };
    struct Case {
        std::string name;
        std::string path;
        // Text the failure shows; empty when the picture is drawn.
        std::string failure;
    };
    const std::vector<Case> cases {
        { "picture",
            write("holiday.png",
                testing::encodeImage(testing::patternPixels(600, 400, 4), testing::TestImageFormat::png)),
            "" },
        { "crafted PDF", write("crafted.pdf", testing::pdfWithHugeContent(100u * 1024 * 1024)),
            "processor time" },
        { "not a picture", write("notes.png", "just words"), "no picture" },
        { "missing file", (folder / "gone.pdf").string(), "missing" },
    };
    EntryInspectorView inspector(*model, images, icons);
    inspector.resize(320, 700);
    inspector.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipboardEntry entry = builder->file(c.path);
        // A timer that fires on every turn of the event loop notes the longest gap.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        turns.start();
        model->setSelectedEntryIDs({ entry.id });
        const bool settled = QTest::qWaitFor(
            [&] {
                return !inspector.isDrawingPreview()
                    && (!inspector.previewFailure().isEmpty() || inspector.previewText().isEmpty());
            },
            20'000);
        turns.stop();
        std::cout << "[ figures ] inspector, " << c.name << ": settled after " << clock.elapsed()
                  << " ms, longest event loop gap " << longest << " ms\n";
        ASSERT_TRUE(settled);
        // Far under the worker's processor limit: the drawing never ran on this thread.
        EXPECT_LT(longest, 1'000);
        if (c.failure.empty()) {
            EXPECT_TRUE(inspector.previewFailure().isEmpty()) << inspector.previewFailure().toStdString();
            EXPECT_TRUE(inspector.previewText().isEmpty()) << "the picture stands in for the title";
        } else {
            // A crafted file ends at either of the worker's limits, whichever a loaded machine
            // reaches first.
            const bool limited = c.failure == "processor time"
                && inspector.previewFailure().contains(QStringLiteral("took longer than"));
            EXPECT_TRUE(inspector.previewFailure().contains(QString::fromStdString(c.failure)) || limited)
                << inspector.previewFailure().toStdString();
            EXPECT_TRUE(
                inspector.previewFailure().startsWith(QStringLiteral("The preview could not be shown")));
        }
        if (c.name == "crafted PDF" || c.name == "picture") {
            const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
            QDir().mkpath(folder);
            const QString name
                = c.name == "picture" ? QStringLiteral("drawn-file") : QStringLiteral("crafted-pdf");
            for (const char* appearance : { "light", "dark" }) {
                applyAppAppearance(appearance);
                QApplication::processEvents();
                EXPECT_TRUE(inspector.grab().save(folder
                    + QStringLiteral("/library-inspector-%1-%2.png").arg(name, QLatin1String(appearance))));
            }
            applyAppAppearance("system");
        }
    }
}

TEST_F(LibraryViewsTest, SidebarCountsAndSelection)
{
    ClipboardEntry text = builder->text("words");
    ClipboardEntry favourite = builder->text("loved words");
    builder->text("https://www.example.org/page");
    builder->image(10, 10, Qt::red);
    builder->file("/tmp/report.pdf");
    ClipboardEntry trashed = builder->text("old words");
    favourite.isPinned = true;
    builder->save(favourite);
    model->history().moveToTrash({ trashed.id });

    LibrarySidebarView sidebar(*model);
    struct Case {
        LibraryFilter filter;
        std::int64_t count;
    };
    const std::vector<Case> cases = {
        { LibraryFilter::all, 5 },
        { LibraryFilter::text, 2 },
        { LibraryFilter::richText, 0 },
        { LibraryFilter::links, 1 },
        { LibraryFilter::images, 1 },
        { LibraryFilter::files, 1 },
        { LibraryFilter::pinned, 1 },
        { LibraryFilter::recentlyDeleted, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sidebar.count(c.filter), c.count) << rawValue(c.filter);
        std::int64_t matching = std::ranges::count_if(model->history().entries(),
            [&](const ClipboardEntry& entry) { return matches(c.filter, entry); });
        EXPECT_EQ(sidebar.count(c.filter), matching) << "one walk agrees with the filter's own rule";
    }
    EXPECT_EQ(sidebar.rowFilters().size(), 8u);

    model->setSearchQuery("words");
    EXPECT_EQ(sidebar.count(LibraryFilter::all), 5) << "searching changes no count";
    sidebar.choose(LibraryFilter::recentlyDeleted);
    EXPECT_EQ(model->libraryFilter(), LibraryFilter::recentlyDeleted);
    model->setLibraryFilter(LibraryFilter::images);
    EXPECT_EQ(sidebar.selectedFilter(), LibraryFilter::images);

    model->history().restore({ trashed.id });
    EXPECT_EQ(sidebar.count(LibraryFilter::recentlyDeleted), 0);
    EXPECT_EQ(sidebar.count(LibraryFilter::text), 3);

    // An entry whose content changes is counted under its new kind.
    ClipboardEntry edited = testing::capturedTextEntry("https://example.com/now-a-link", text.createdAt);
    edited.id = text.id;
    builder->save(edited);
    EXPECT_EQ(sidebar.count(LibraryFilter::text), 2);
    EXPECT_EQ(sidebar.count(LibraryFilter::links), 2);
}

TEST_F(LibraryViewsTest, WindowBannerDetailsAndFirstSelection)
{
    ClipboardEntry older = builder->text("older");
    ClipboardEntry newest = builder->text("newest");
    ContentView window(*model, images, icons);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(model->selectedEntryIDs(), std::set<Uuid> { newest.id });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manage History"));
    EXPECT_EQ(window.minimumSize(), QSize(920, 560));
    EXPECT_GE(window.inspector().width(), 270);
    EXPECT_LE(window.inspector().width(), 390);

    window.showDetailsAction().trigger();
    EXPECT_FALSE(window.inspector().isVisible());
    window.showDetailsAction().trigger();
    EXPECT_TRUE(window.inspector().isVisible());

    using namespace std::chrono_literals;
    model->setTransientMessage("Copied");
    EXPECT_EQ(window.bannerText(), QStringLiteral("Copied"));
    environment.scheduler.advance(1500ms);
    model->setTransientMessage("Original path copied");
    environment.scheduler.advance(1500ms);
    EXPECT_EQ(model->transientMessage(), "Original path copied") << "a new message gets its own two seconds";
    environment.scheduler.advance(600ms);
    EXPECT_FALSE(model->transientMessage());
    EXPECT_TRUE(window.bannerText().isEmpty());

    model->setTransientMessage("Copied");
    window.close();
    EXPECT_FALSE(model->transientMessage()) << "closing the window clears its message";
    (void)older;
}

// Keys no control takes close the window: Escape and Ctrl+W; Escape in the search field empties
// a search first.
TEST_F(LibraryViewsTest, EscapeAndCtrlWCloseTheWindowAndEscapeEmptiesTheSearchFirst)
{
    builder->text("alpha");
    builder->text("beta");
    ContentView window(*model, images, icons);
    QLineEdit& search = window.list().searchField();
    struct Case {
        std::string name;
        QWidget* focus;
        QString typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const std::vector<Case> cases {
        { "Escape empties the search", &search, QStringLiteral("alp"), Qt::Key_Escape, Qt::NoModifier,
            false },
        { "Escape in an empty search field", &search, {}, Qt::Key_Escape, Qt::NoModifier, true },
        { "Ctrl+W in the search field", &search, QStringLiteral("alp"), Qt::Key_W, Qt::ControlModifier,
            true },
        { "Escape in the list", &window.list().table(), {}, Qt::Key_Escape, Qt::NoModifier, true },
        { "Ctrl+W in the list", &window.list().table(), {}, Qt::Key_W, Qt::ControlModifier, true },
        { "Escape in the sidebar", &window.sidebar(), {}, Qt::Key_Escape, Qt::NoModifier, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        window.show();
        QApplication::processEvents();
        search.setText(test.typed);
        settleSearch();
        test.focus->setFocus();
        QTest::keyClick(test.focus, test.key, test.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(window.isVisible(), !test.closes);
        if (test.key == Qt::Key_Escape && !test.typed.isEmpty()) {
            EXPECT_TRUE(search.text().isEmpty());
            settleSearch();
            EXPECT_EQ(model->searchQuery(), "");
        }
    }
}

// A change of the in-app language reaches the toolbar and the inspector as it reaches the rows.
TEST_F(LibraryViewsTest, ToolbarAndInspectorFollowTheInAppLanguage)
{
    builder->text("a note to inspect");
    installAppLanguage(environment.settings);
    ContentView window(*model, images, icons);
    window.show();
    QApplication::processEvents();
    HistoryListView& list = *window.findChild<HistoryListView*>();
    // The creation date is written in the language's own date format.
    auto created = [&] {
        for (const auto& [label, value] : window.inspector().detailRows()) {
            if (label == localizedText("Created")) {
                return value;
            }
        }
        return QString();
    };
    ASSERT_EQ(list.copyButton().toolTip(), QStringLiteral("Copy"));
    const QString english = created();
    ASSERT_FALSE(english.isEmpty());

    ASSERT_TRUE(environment.settings.setText(appLanguageKey, "de"));
    QApplication::processEvents();
    EXPECT_EQ(list.copyButton().toolTip(), QStringLiteral("Kopieren"));
    EXPECT_EQ(list.copyButton().text(), QStringLiteral("Kopieren"));
    EXPECT_NE(created(), english);
    EXPECT_EQ(QString::fromStdString(dateTimeString(model->selectedEntry()->createdAt)), created());

    ASSERT_TRUE(environment.settings.setText(appLanguageKey, "en"));
    QApplication::processEvents();
    EXPECT_EQ(list.copyButton().toolTip(), QStringLiteral("Copy"));
    EXPECT_EQ(created(), english);
    uninstallAppLanguage();
}

} // namespace
} // namespace quillarbor

namespace quillarbor {
namespace {

// Rows draw their picture from a layer: the placeholder's layer must give way to the picture
// once it is decoded, in either appearance and at a sharper pixel ratio.
TEST_F(LibraryViewsTest, RowsShowTheirPictureOnceDecoded)
{
    builder->text("A note about the quarterly release, long enough to wrap onto the row's second line of "
                  "text and then some more",
        sourceApplication("Text Editor", "org.example.TextEditor"));
    ClipboardEntry favourite = builder->text("a favourite");
    model->history().setPinned(true, { favourite.id });
    builder->file("/tmp/quarterly report.pdf");
    builder->image(320, 200, QColor(220, 60, 40), sourceApplication("Viewer", "org.example.Viewer"));
    HistoryListView& view = listView();
    QWidget& rows = *view.table().viewport();
    // The newest row is the picture; its square sits at the row's leading edge.
    const QRect first = view.table().visualRect(view.rows().index(0));
    const QPoint centre(first.left() + 10 + 23, first.center().y() + 1);
    auto reddish
        = [](QColor colour) { return colour.red() > 100 && colour.green() < 80 && colour.blue() < 80; };

    rows.repaint();
    EXPECT_FALSE(reddish(rows.grab().toImage().pixelColor(centre))) << "the picture is still decoding";
    images.waitForIdle();
    QApplication::processEvents();
    EXPECT_TRUE(reddish(rows.grab().toImage().pixelColor(centre)));

    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QApplication::processEvents();
        for (int ratio : { 1, 2 }) {
            QImage image(rows.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            rows.render(&image);
            EXPECT_TRUE(reddish(image.pixelColor(centre * ratio))) << appearance << " " << ratio;
            EXPECT_TRUE(image.save(folder
                + QStringLiteral("/library-rows-%1-%2x.png").arg(QLatin1String(appearance)).arg(ratio)));
        }
    }
    applyAppAppearance("system");
}

} // namespace
} // namespace quillarbor
