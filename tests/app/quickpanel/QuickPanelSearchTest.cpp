// The Quick Panel's search over a real history file: answered on a worker, taken in on the
// main thread only when it is the newest, with the same cards in the same order as the
// history's own search.
#include "app/history/HistoryDatabase.h"
#include "app/history/HistorySearchWorker.h"
#include "app/model/BaseFolder.h"
#include "app/quickpanel/QuickPanelView.h"

#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

std::vector<std::string> texts(const std::vector<const ClipboardEntry*>& entries)
{
    std::vector<std::string> result;
    for (const ClipboardEntry* entry : entries) {
        result.push_back(entry->items[0].representations[0].inlineText.value());
    }
    return result;
}

class QuickPanelSearchTest : public ::testing::Test {
protected:
    QuickPanelSearchTest()
        : fixture(
            { "Database migration notes", "deploy script", "DEPLOY to staging", "alpha", "alphabet soup",
                "Grüße aus Köln", "gamma ray", "data", "https://example.com/deploy", "alphabetical order" })
    {
        QuickPanelView::Callbacks callbacks;
        callbacks.onChoose = [this](const std::vector<ClipboardEntry>& entries, bool, bool) {
            for (const ClipboardEntry& entry : entries) {
                chosen.push_back(entry.items[0].representations[0].inlineText.value());
            }
        };
        callbacks.onPreview = [](const ClipboardEntry&, std::optional<QRectF>) {};
        callbacks.onClose = [] {};
        callbacks.revealInFileManager = [](const ClipboardEntry&) {};
        view = std::make_unique<QuickPanelView>(model(), std::move(callbacks));
        QObject::connect(&model(), &AppModel::quickPanelEntriesChanged, [this] { ++answers; });
    }
    AppModel& model() { return *fixture.model; }
    // Lets the worker finish and runs what it posted to the main thread.
    void settle()
    {
        fixture.env.mainThread.runPending(); // the search starts
        model().waitForQuickPanelSearchWorker();
        fixture.env.mainThread.runPending(); // its answer is taken in
    }
    // What the history's own search lists, on the main connection.
    std::vector<std::string> expected(const std::string& query, LibraryFilter filter = LibraryFilter::all)
    {
        return texts(model().history().search(query, filter));
    }

    testing::QuickPanelModelFixture fixture;
    std::unique_ptr<QuickPanelView> view;
    int answers = 0;
    std::vector<std::string> chosen;
};

TEST_F(QuickPanelSearchTest, ListsTheSameEntriesInTheSameOrderAsTheHistorySearch)
{
    struct Case {
        std::string query;
        LibraryFilter filter;
    };
    const std::vector<Case> cases {
        { "d", LibraryFilter::all }, // one character: the plain table
        { "de", LibraryFilter::all },
        { "deploy", LibraryFilter::all }, // trigram table, case folded
        { "DEPLOY", LibraryFilter::all },
        { "  alpha  ", LibraryFilter::all }, // trimmed
        { "alphabet", LibraryFilter::all },
        { "grüße", LibraryFilter::all },
        { "koln", LibraryFilter::all },
        { "deploy", LibraryFilter::links },
        { "deploy", LibraryFilter::text },
        { "no such text", LibraryFilter::all },
        { "a", LibraryFilter::pinned },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("query \"" + c.query + "\"");
        model().setQuickFilter(c.filter);
        model().setQuickSearchQuery(c.query);
        settle();
        EXPECT_FALSE(model().isQuickPanelSearchPending());
        EXPECT_EQ(texts(model().quickPanelEntries()), expected(c.query, c.filter));
        EXPECT_EQ(texts(view->entries()), expected(c.query, c.filter)) << "the view took the answer in";
    }
}

TEST_F(QuickPanelSearchTest, KeepsThePreviousCardsUntilTheAnswerArrives)
{
    model().setQuickSearchQuery("alpha");
    settle();
    const std::vector<std::string> alpha = expected("alpha");
    ASSERT_EQ(texts(view->entries()), alpha);

    model().setQuickSearchQuery("deploy");
    EXPECT_TRUE(model().isQuickPanelSearchPending());
    EXPECT_EQ(texts(model().quickPanelEntries()), alpha);
    EXPECT_EQ(texts(view->entries()), alpha);

    settle();
    EXPECT_EQ(texts(view->entries()), expected("deploy"));
}

TEST_F(QuickPanelSearchTest, ABlankQueryListsAtOnce)
{
    model().setQuickSearchQuery("alpha");
    settle();
    const int before = answers;
    model().setQuickSearchQuery("   ");
    EXPECT_FALSE(model().isQuickPanelSearchPending());
    EXPECT_EQ(texts(view->entries()), expected(""));
    settle();
    EXPECT_EQ(answers, before) << "nothing was asked of the worker";
}

TEST_F(QuickPanelSearchTest, AFastRunOfKeystrokesEndsWithTheLastQuerysAnswer)
{
    // Every keystroke asks, and each answer reaches the main thread only after the next
    // keystroke asked again: none of them may replace anything.
    // Only what is queued runs: an answer the worker posts meanwhile waits, as it would
    // behind the next keystroke.
    for (std::string typed : { "a", "al", "alp", "alph", "alpha", "alphab" }) {
        model().setQuickSearchQuery(typed);
        fixture.env.mainThread.runQueued(); // the search starts
        model().waitForQuickPanelSearchWorker(); // its answer is posted, not yet taken in
    }
    model().setQuickSearchQuery("alphabe");
    fixture.env.mainThread.runQueued();
    EXPECT_EQ(answers, 0) << "every answer so far was for an older keystroke";
    settle();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(texts(view->entries()), expected("alphabe"));

    // Backspacing to an earlier query asks again rather than reviving an old answer.
    model().setQuickSearchQuery("alp");
    model().setQuickSearchQuery("alpha");
    settle();
    EXPECT_EQ(texts(view->entries()), expected("alpha"));
}

TEST_F(QuickPanelSearchTest, AHistoryChangeWhileSearchingIsInTheAnswer)
{
    model().setQuickPanelVisible(true);
    model().setQuickSearchQuery("alpha");
    settle();
    model().setQuickSearchQuery("deploy");
    ASSERT_TRUE(model().isQuickPanelSearchPending());
    model().history().insert(testing::capturedTextEntry("deploy again", std::chrono::system_clock::now()));
    EXPECT_EQ(texts(view->entries()), expected("alpha")) << "the previous cards, listed again";
    settle();
    const std::vector<std::string> deploy = expected("deploy");
    EXPECT_EQ(deploy.front(), "deploy again");
    EXPECT_EQ(texts(view->entries()), deploy);
}

TEST_F(QuickPanelSearchTest, APasteAskedForWhileSearchingTakesTheQuerysOwnFirstCard)
{
    model().setQuickSearchQuery("alpha");
    settle();
    model().setQuickSearchQuery("deploy");
    view->chooseSelection(false, true);
    EXPECT_TRUE(chosen.empty()) << "the previous query's card was not pasted";
    settle();
    EXPECT_EQ(chosen, std::vector<std::string> { expected("deploy").front() });

    // Typing on drops it: the cards it waited for never show.
    chosen.clear();
    model().setQuickSearchQuery("gamma");
    view->chooseSelection(false, true);
    model().setQuickSearchQuery("gamma ray");
    settle();
    EXPECT_TRUE(chosen.empty());
}

// A history longer than the head a search answers first: 1,500 entries written to the file
// before the model opens it, the newest first in the list.
class LongHistorySearchTest : public ::testing::Test {
protected:
    static constexpr int count = 1500;

    LongHistorySearchTest()
    {
        const auto now = std::chrono::system_clock::now();
        std::vector<ClipboardEntry> entries;
        for (int i = 0; i < count; ++i) {
            // A needle in every hundredth entry; "needles" only in the oldest of them.
            const std::string text = i % 100 == 0 ? (i >= 1400 ? "needles " : "needle ") + std::to_string(i)
                                                  : "hay " + std::to_string(i);
            entries.push_back(testing::capturedTextEntry(text, now - std::chrono::minutes(i + 1)));
        }
        {
            auto database = HistoryDatabase::open(env.baseFolder() / baseFolderPaths::database);
            EXPECT_TRUE(database && database->saveEntries(entries));
        }
        model = std::move(AppModel::create(env.services()).value());
        view = std::make_unique<QuickPanelView>(*model, QuickPanelView::Callbacks {});
        QObject::connect(model.get(), &AppModel::quickPanelEntriesChanged, [this] {
            shown.push_back({ texts(view->entries()), model->isQuickPanelSearchPending() });
        });
    }
    std::vector<std::string> expected(const std::string& query)
    {
        return texts(model->history().search(query, LibraryFilter::all));
    }

    struct Shown {
        std::vector<std::string> cards;
        bool stillSearching;
    };
    testing::ShellTestEnvironment env;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<QuickPanelView> view;
    std::vector<Shown> shown; // what the cards were at each answer taken in
};

TEST_F(LongHistorySearchTest, TheNewestMatchesShowFirstAndTheWholeAnswerFollowsInTheSameOrder)
{
    model->setQuickSearchQuery("needle");
    env.mainThread.runPending();
    model->waitForQuickPanelSearchWorker();
    env.mainThread.runPending();

    const std::vector<std::string> whole = expected("needle");
    ASSERT_EQ(whole.size(), 15u);
    ASSERT_EQ(shown.size(), 2u) << "a first page, then the whole answer";
    // The first page: the matches among the newest 1,000 entries, the whole answer's head.
    EXPECT_TRUE(shown[0].stillSearching);
    EXPECT_EQ(shown[0].cards, std::vector<std::string>(whole.begin(), whole.begin() + 10));
    EXPECT_FALSE(shown[1].stillSearching);
    EXPECT_EQ(shown[1].cards, whole);
    EXPECT_EQ(texts(view->entries()), whole);

    // A query whose only matches lie beyond the head: an empty page would read as "no
    // results", so the previous cards stay until the whole answer.
    shown.clear();
    model->setQuickSearchQuery("needles");
    env.mainThread.runPending();
    model->waitForQuickPanelSearchWorker();
    env.mainThread.runPending();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].cards, whole);
    EXPECT_EQ(shown[1].cards, expected("needles"));
    EXPECT_EQ(shown[1].cards.size(), 1u);
}

TEST_F(LongHistorySearchTest, AFirstPageOfACommonQueryComesFromTheNewestFewAndIsTheWholeAnswersHead)
{
    model->setQuickSearchQuery("hay");
    env.mainThread.runPending();
    model->waitForQuickPanelSearchWorker();
    env.mainThread.runPending();

    const std::vector<std::string> whole = expected("hay");
    ASSERT_EQ(whole.size(), 1485u);
    ASSERT_EQ(shown.size(), 2u);
    // A strip's worth, found among the newest entries without searching the rest of the head.
    EXPECT_GE(shown[0].cards.size(), HistorySearchWorker::firstPageMatches);
    EXPECT_LE(shown[0].cards.size(), HistorySearchWorker::firstPageRun);
    EXPECT_TRUE(std::equal(shown[0].cards.begin(), shown[0].cards.end(), whole.begin()));
    EXPECT_EQ(shown[1].cards, whole);
}

TEST_F(LongHistorySearchTest, AnswersToAQueryTypedOverNeverReplaceTheNewerOnes)
{
    model->setQuickSearchQuery("needle 1");
    env.mainThread.runPending();
    model->waitForQuickPanelSearchWorker(); // its page and whole answer posted, not taken in
    model->setQuickSearchQuery("hay 2");
    env.mainThread.runPending();
    model->waitForQuickPanelSearchWorker();
    env.mainThread.runPending();

    const std::vector<std::string> hay = expected("hay 2");
    ASSERT_FALSE(shown.empty());
    for (const Shown& answer : shown) {
        for (const std::string& card : answer.cards) {
            EXPECT_TRUE(card.starts_with("hay 2")) << card << ": an answer to the older query";
        }
    }
    EXPECT_EQ(texts(view->entries()), hay);
    EXPECT_FALSE(model->isQuickPanelSearchPending());
}

} // namespace
} // namespace quillarbor
