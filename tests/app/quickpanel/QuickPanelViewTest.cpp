#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelCarousel.h"

#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace quillarbor {
namespace {

QuickPanelKeyEvent key(
    std::uint32_t code, std::string text = {}, bool command = false, bool shift = false, bool option = false)
{
    QuickPanelKeyEvent event;
    event.keyCode = code;
    event.command = command;
    event.shift = shift;
    event.option = option;
    event.characters = command || option ? std::string() : text;
    event.charactersIgnoringModifiers = text;
    return event;
}

// Stored key codes of the keys the cases type.
constexpr std::uint32_t keyA = 0, keyB = 11, keyC = 8, keyF = 3, keyP = 35, key1 = 18, key3 = 20;

struct Recorded {
    std::vector<std::string> calls;
};

class QuickPanelViewTest : public ::testing::Test {
protected:
    void make(const std::vector<std::string>& texts)
    {
        fixture = std::make_unique<testing::QuickPanelModelFixture>(texts);
        QuickPanelView::Callbacks callbacks;
        callbacks.onChoose = [this](const std::vector<ClipboardEntry>& entries, bool plainText, bool paste) {
            std::string names;
            for (const ClipboardEntry& entry : entries) {
                names += (names.empty() ? "" : ",") + entry.items[0].representations[0].inlineText.value();
            }
            log.calls.push_back(
                std::string(paste ? "paste" : "copy") + (plainText ? "-plain " : " ") + names);
        };
        callbacks.onPreview = [this](const ClipboardEntry& entry, std::optional<QRectF>) {
            log.calls.push_back("preview " + entry.items[0].representations[0].inlineText.value());
        };
        callbacks.onClose = [this] { log.calls.push_back("close"); };
        callbacks.revealInFileManager = [this](const ClipboardEntry&) { log.calls.push_back("reveal"); };
        view = std::make_unique<QuickPanelView>(*fixture->model, std::move(callbacks));
    }
    AppModel& model() { return *fixture->model; }
    // The search typed so far answered and its cards shown.
    void settleSearch()
    {
        fixture->env.mainThread.runPending();
        model().waitForQuickPanelSearchWorker();
        fixture->env.mainThread.runPending();
    }
    std::string primaryText() const
    {
        const ClipboardEntry* entry = view->primaryEntry();
        return entry ? entry->items[0].representations[0].inlineText.value() : "<none>";
    }
    std::vector<std::string> selectedTexts() const
    {
        std::vector<std::string> texts;
        for (const ClipboardEntry& entry : view->selectedEntries()) {
            texts.push_back(entry.items[0].representations[0].inlineText.value());
        }
        return texts;
    }

    std::unique_ptr<testing::QuickPanelModelFixture> fixture;
    std::unique_ptr<QuickPanelView> view;
    Recorded log;
};

// A strip without cards says why: an empty history (also one whose every entry is in the
// trash) in the library's words, whatever the search; a search that matches nothing otherwise.
TEST_F(QuickPanelViewTest, AnEmptyHistorySaysSoAndASearchWithoutMatchesSaysNoResults)
{
    make({});
    QuickPanelCarousel strip(*view);
    view->reloadEntries();
    EXPECT_TRUE(view->entries().empty());
    QuickPanelCarousel::EmptyState empty = strip.emptyState();
    EXPECT_TRUE(empty.historyEmpty);
    EXPECT_EQ(empty.title, QStringLiteral("Clipboard History Is Empty"));
    EXPECT_EQ(empty.description, QStringLiteral("Copy something in another app and it will appear here."));

    model().setQuickSearchQuery("zzz");
    settleSearch();
    EXPECT_EQ(strip.emptyState().title, QStringLiteral("Clipboard History Is Empty"))
        << "a search in an empty history finds nothing because there is nothing";

    view.reset();
    make({ "a note" });
    QuickPanelCarousel notes(*view);
    model().setQuickSearchQuery("zzz");
    settleSearch();
    view->reloadEntries();
    ASSERT_TRUE(view->entries().empty());
    empty = notes.emptyState();
    EXPECT_FALSE(empty.historyEmpty);
    EXPECT_EQ(empty.title, QStringLiteral("No Results"));
    EXPECT_EQ(empty.description, QStringLiteral("Try another search or filter."));

    model().history().moveToTrash({ (*model().history().entries().begin()).id });
    EXPECT_TRUE(notes.emptyState().historyEmpty) << "what is in the trash is not in the history";
}

// A press is read by its key's first-level symbol in the current layout, as the shortcut
// recorder reads it, whatever Qt names the shifted symbol; synthetic presses (no hardware
// code) fall back to Qt's key.
TEST(QuickPanelKeyEventTest, KeysAreReadOnTheFirstLevelOfTheCurrentLayout)
{
    // A German keyboard's first level for the hardware codes the cases press.
    const std::map<std::uint32_t, std::uint32_t> german { { 16, '7' }, { 17, '8' }, { 18, '9' }, { 29, 'z' },
        { 52, 'y' }, { 36, 0xff0d }, { 104, 0xff8d }, { 20, 0xdf } };
    const KeySymbolLookup lookup = [&german](std::uint32_t keycode) -> std::optional<std::uint32_t> {
        auto found = german.find(keycode);
        return found == german.end() ? std::nullopt : std::optional(found->second);
    };
    constexpr std::uint32_t unknown = QuickPanelKeyEvent::unknownKeyCode;
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t scanCode;
        const char* text;
        std::uint32_t expectedCode;
        const char* expectedIgnoring;
    };
    const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const std::vector<Case> cases {
        { "Shift+7 types a slash", Qt::Key_Slash, controlShift, 16, "/", 26, "7" },
        { "Shift+8 types a parenthesis that is not Shift+9's", Qt::Key_ParenLeft, controlShift, 17, "(", 28,
            "8" },
        { "Shift+9", Qt::Key_ParenRight, controlShift, 18, ")", 25, "9" },
        { "the key where US keyboards have Y", Qt::Key_Z, Qt::ControlModifier, 29, "", 6, "z" },
        { "Return", Qt::Key_Return, Qt::NoModifier, 36, "\r", QuickPanelKeyEvent::returnKey, "" },
        { "keypad Enter", Qt::Key_Enter, Qt::NoModifier, 104, "\r", QuickPanelKeyEvent::keypadEnter, "" },
        { "a letter no stored key has", 0xdf, Qt::NoModifier, 20, "\xc3\x9f", unknown, "" },
        { "a key the layout leaves empty: Qt's key", Qt::Key_A, Qt::NoModifier, 38, "a", 0, "a" },
        { "synthetic: Qt's key as it names it", Qt::Key_Slash, controlShift, 0, "/", 44, "/" },
        { "synthetic letter, folded", Qt::Key_Z, Qt::ShiftModifier, 0, "Z", 6, "z" },
    };
    for (const Case& c : cases) {
        const QKeyEvent press(
            QEvent::KeyPress, c.qtKey, c.modifiers, c.scanCode, 0, 0, QString::fromUtf8(c.text));
        const QuickPanelKeyEvent event = quickPanelKeyEvent(press, lookup);
        EXPECT_EQ(event.keyCode, c.expectedCode) << c.name;
        EXPECT_EQ(event.charactersIgnoringModifiers, c.expectedIgnoring) << c.name;
        EXPECT_EQ(event.characters, c.text) << c.name;
        EXPECT_EQ(event.shift, c.modifiers.testFlag(Qt::ShiftModifier)) << c.name;
        EXPECT_EQ(event.command, c.modifiers.testFlag(Qt::ControlModifier)) << c.name;
    }
    // Without a lookup every press is read from Qt's key.
    const QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, controlShift, 16, 0, 0, QStringLiteral("/"));
    EXPECT_EQ(quickPanelKeyEvent(slash).keyCode, 44u);
}

TEST_F(QuickPanelViewTest, KeysAgainstStateAndEffect)
{
    struct Case {
        const char* name;
        std::function<void(QuickPanelView&)> before;
        QuickPanelKeyEvent event;
        bool consumed;
        std::vector<std::string> calls;
        std::string primary;
        std::vector<std::string> selected;
    };
    auto none = [](QuickPanelView&) {};
    auto third = [](QuickPanelView& v) { v.select(2, false, false); };
    auto searching = [](QuickPanelView& v) { v.presentSearch(); };
    const std::vector<Case> cases {
        { "right arrow", none, key(QuickPanelKeyEvent::rightArrow), true, {}, "two", { "two" } },
        { "shift right from the first", none, key(QuickPanelKeyEvent::rightArrow, {}, false, true), true, {},
            "two", { "one", "two" } },
        { "left at the start stays", none, key(QuickPanelKeyEvent::leftArrow), true, {}, "one", { "one" } },
        { "page down stops at the last", none, key(QuickPanelKeyEvent::pageDown), true, {}, "four",
            { "four" } },
        { "page up from the third", third, key(QuickPanelKeyEvent::pageUp), true, {}, "one", { "one" } },
        { "return pastes", third, key(QuickPanelKeyEvent::returnKey), true, { "paste three" }, "three",
            { "three" } },
        { "shift return pastes plain text", none, key(QuickPanelKeyEvent::returnKey, {}, false, true), true,
            { "paste-plain one" }, "one", { "one" } },
        { "ctrl c copies", none, key(keyC, "c", true), true, { "copy one" }, "one", { "one" } },
        { "ctrl 3 pastes the third card", none, key(key3, "3", true), true, { "paste three" }, "one",
            { "one" } },
        { "space previews", third, key(QuickPanelKeyEvent::space, " "), true, { "preview three" }, "three",
            { "three" } },
        { "escape closes", none, key(QuickPanelKeyEvent::escape), true, { "close" }, "one", { "one" } },
        { "ctrl a selects all", third, key(keyA, "a", true), true, {}, "one",
            { "one", "two", "three", "four" } },
        { "ctrl alt f reveals only one file entry", none, key(keyF, "f", true, false, true), true,
            { "reveal", "close" }, "one", { "one" } },
        { "ctrl shift c on text is not consumed", none, key(keyC, "c", true, true), false, {}, "one",
            { "one" } },
        { "alt b is nothing", none, key(keyB, "b", false, false, true), false, {}, "one", { "one" } },
        { "tab without search is nothing", none, key(QuickPanelKeyEvent::tab, "\t"), false, {}, "one",
            { "one" } },
        { "tab in search focuses it again", searching, key(QuickPanelKeyEvent::tab, "\t"), true, {}, "one",
            { "one" } },
    };
    for (const Case& c : cases) {
        make({ "one", "two", "three", "four" });
        c.before(*view);
        log.calls.clear();
        EXPECT_EQ(view->handleKey(c.event), c.consumed) << c.name;
        EXPECT_EQ(log.calls, c.calls) << c.name;
        EXPECT_EQ(primaryText(), c.primary) << c.name;
        EXPECT_EQ(selectedTexts(), c.selected) << c.name;
    }
}

TEST_F(QuickPanelViewTest, TypingSearchesAndEscapeClearsTheSearch)
{
    make({ "apple", "banana", "cherry" });
    const int requests = view->searchFocusRequest();
    EXPECT_TRUE(view->handleKey(key(keyB, "b")));
    EXPECT_EQ(model().quickSearchQuery(), "b");
    EXPECT_TRUE(view->isSearchPresented());
    EXPECT_FALSE(view->selectsAllSearchTextOnFocus()) << "the caret goes after the typed text";
    EXPECT_EQ(view->searchFocusRequest(), requests + 1);
    settleSearch();
    EXPECT_EQ(primaryText(), "banana");
    // Typing while the cards have the focus appends to the shown query; AltGr text counts.
    QuickPanelKeyEvent altGr = key(keyA, "a");
    altGr.characters = "ä";
    EXPECT_TRUE(view->handleKey(altGr));
    EXPECT_EQ(model().quickSearchQuery(), "bä");
    EXPECT_TRUE(view->handleKey(key(QuickPanelKeyEvent::space, " "))) << "space previews, never types";
    EXPECT_EQ(model().quickSearchQuery(), "bä");
    EXPECT_EQ(log.calls, std::vector<std::string> { "preview banana" });
    log.calls.clear();

    const int carousel = view->carouselFocusRequest();
    EXPECT_TRUE(view->handleSearchFieldKey(key(QuickPanelKeyEvent::escape)));
    EXPECT_EQ(model().quickSearchQuery(), "");
    EXPECT_FALSE(view->isSearchPresented());
    EXPECT_EQ(view->carouselFocusRequest(), carousel + 1);
    view->reloadEntries();
    EXPECT_EQ(view->entries().size(), 3u);
    EXPECT_EQ(primaryText(), "apple");
    EXPECT_TRUE(log.calls.empty()) << "escape in the search never closes the panel";

    view->presentSearch();
    EXPECT_TRUE(view->selectsAllSearchTextOnFocus());
    EXPECT_TRUE(view->handleSearchFieldKey(key(QuickPanelKeyEvent::downArrow)));
    EXPECT_EQ(view->carouselFocusRequest(), carousel + 2);
    EXPECT_TRUE(view->isSearchPresented());
    EXPECT_TRUE(view->handleSearchFieldKey(key(QuickPanelKeyEvent::returnKey)));
    EXPECT_EQ(log.calls, std::vector<std::string> { "paste apple" });
}

TEST_F(QuickPanelViewTest, AnEmptyListConsumesMovesButNoCommands)
{
    make({});
    EXPECT_TRUE(view->handleKey(key(QuickPanelKeyEvent::rightArrow)));
    EXPECT_TRUE(view->handleKey(key(QuickPanelKeyEvent::space, " ")));
    EXPECT_FALSE(view->handleKey(key(QuickPanelKeyEvent::returnKey)));
    EXPECT_FALSE(view->handleKey(key(QuickPanelKeyEvent::deleteKey)));
    EXPECT_FALSE(view->handleKey(key(key1, "1", true)));
    EXPECT_TRUE(view->handleKey(key(QuickPanelKeyEvent::escape)));
    EXPECT_EQ(log.calls, std::vector<std::string> { "close" });
    EXPECT_TRUE(view->handleKey(key(keyA, "a")));
    EXPECT_EQ(model().quickSearchQuery(), "a");
}

TEST_F(QuickPanelViewTest, DeleteAndPinActOnTheWholeSelection)
{
    make({ "one", "two", "three" });
    view->select(1, true, false);
    ASSERT_EQ(selectedTexts(), (std::vector<std::string> { "one", "two" }));
    EXPECT_TRUE(view->handleKey(key(keyP, "p", true)));
    view->reloadEntries();
    for (const ClipboardEntry* entry : view->entries()) {
        const bool shouldBePinned = entry->items[0].representations[0].inlineText.value() != "three";
        EXPECT_EQ(entry->isPinned, shouldBePinned);
    }
    EXPECT_TRUE(view->handleKey(key(keyP, "p", true)));
    view->reloadEntries();
    for (const ClipboardEntry* entry : view->entries()) {
        EXPECT_FALSE(entry->isPinned);
    }
    view->select(0, false, false);
    view->select(1, true, false);
    EXPECT_TRUE(view->handleKey(key(QuickPanelKeyEvent::deleteKey)));
    ASSERT_EQ(view->entries().size(), 1u);
    EXPECT_EQ(primaryText(), "three");
    EXPECT_EQ(selectedTexts(), std::vector<std::string> { "three" });
}

TEST_F(QuickPanelViewTest, AFilterThatDropsThePrimaryCardSelectsTheFirstOfTheNewList)
{
    make({ "alpha", "beta", "gamma" });
    view->select(2, false, false);
    model().setQuickSearchQuery("beta");
    settleSearch();
    EXPECT_EQ(primaryText(), "beta");
    EXPECT_EQ(selectedTexts(), std::vector<std::string> { "beta" });
    EXPECT_EQ(view->rangeSelection().anchor, std::nullopt);
}

TEST_F(QuickPanelViewTest, ContextActionsForTextEntries)
{
    make({ "one", "two" });
    auto titles = [this](const std::vector<ClipboardEntry>& entries) {
        std::vector<std::string> result;
        for (const QuickPanelContextAction& action : view->contextActions(entries)) {
            result.push_back(action.title + " [" + action.symbol + "]");
        }
        return result;
    };
    const std::vector<ClipboardEntry> one { *view->entries()[0] };
    EXPECT_EQ(titles(one),
        (std::vector<std::string> { "Paste [doc.on.clipboard]", "Copy [doc.on.doc]",
            "Add Selected to Favorites [star]", "Delete Selected [trash]" }));
    std::vector<ClipboardEntry> both { *view->entries()[0], *view->entries()[1] };
    for (ClipboardEntry& entry : both) {
        entry.isPinned = true;
    }
    EXPECT_EQ(titles(both),
        (std::vector<std::string> { "Paste Selected [doc.on.clipboard]", "Copy Selected [doc.on.doc]",
            "Remove Selected from Favorites [star.slash]", "Delete Selected [trash]" }));
    EXPECT_TRUE(view->contextActions({}).empty());

    // Choosing "Copy Selected" commits both entries without pasting.
    view->contextActions(both)[1].perform();
    EXPECT_EQ(log.calls, std::vector<std::string> { "copy one,two" });
}

TEST_F(QuickPanelViewTest, ContextActionsForImagesFollowWhatExists)
{
    make({});
    ClipboardEntry image = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 3000, 2000) } });
    auto titles = [this](const std::vector<ClipboardEntry>& entries) {
        std::vector<std::string> result;
        for (const QuickPanelContextAction& action : view->contextActions(entries)) {
            result.push_back(action.title);
        }
        return result;
    };
    // No image host and no workspace that takes history images: those rows are left out.
    EXPECT_EQ(titles({ image }),
        (std::vector<std::string> { "Paste", "Copy", "Copy Original Image Reference", "Copy Image File",
            "Copy Original Path", "Copy to Workspace", "Show in File Manager", "Add Selected to Favorites",
            "Delete Selected" }));
    ClipboardEntry text = testing::textEntry("x");
    EXPECT_EQ(titles({ image, text }),
        (std::vector<std::string> {
            "Paste Selected", "Copy Selected", "Add Selected to Favorites", "Delete Selected" }));
}

// Records the uploads the panel asks of the workspace.
class UploadingWorkspace final : public ScreenshotWorkspaceHandle {
public:
    explicit UploadingWorkspace(std::vector<std::string>& calls) : calls_(calls) { }
    void perform(ShortcutAction) override { }
    void open(const std::vector<std::filesystem::path>&) override { }
    void upload(const ClipboardEntry& entry, std::optional<Uuid> profileID) override
    {
        calls_.push_back(
            entry.id.upperString() + " to " + (profileID ? profileID->upperString() : "default"));
    }

private:
    std::vector<std::string>& calls_;
};

TEST_F(QuickPanelViewTest, UploadRowsOfferTheDefaultHostThenEachOtherHost)
{
    make({});
    ClipboardEntry image = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 3000, 2000) } });
    const Uuid archive = Uuid::random();
    const Uuid r2 = Uuid::random();
    std::vector<QuickPanelUploadHost> hosts { { r2, "Cloudflare R2", false },
        { Uuid::random(), "Team imgBB", true }, { archive, "Archive", false } };
    QuickPanelView::Callbacks callbacks;
    callbacks.onClose = [this] { log.calls.push_back("close"); };
    callbacks.uploadHosts = [&hosts] { return hosts; };
    QuickPanelView panel(model(), std::move(callbacks));
    auto titles = [&panel](const std::vector<ClipboardEntry>& entries) {
        std::vector<std::string> result;
        for (const QuickPanelContextAction& action : panel.contextActions(entries)) {
            result.push_back(action.title);
        }
        return result;
    };
    // Without a workspace to upload through, no row.
    EXPECT_EQ(titles({ image })[2], "Copy Original Image Reference");

    model().setScreenshots(std::make_unique<UploadingWorkspace>(log.calls));
    const std::vector<std::string> shown = titles({ image });
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.begin() + 5),
        (std::vector<std::string> { "Upload Image", "Upload to Cloudflare R2", "Upload to Archive" }));
    const std::vector<QuickPanelContextAction> actions = panel.contextActions({ image });
    for (std::size_t index : { 2u, 4u }) {
        EXPECT_EQ(actions[index].symbol, "icloud.and.arrow.up");
        actions[index].perform();
    }
    EXPECT_EQ(log.calls,
        (std::vector<std::string> { image.id.upperString() + " to default",
            image.id.upperString() + " to " + archive.upperString() }))
        << "the panel stays open";

    // No host, two images, or an image with text: no upload rows.
    hosts.clear();
    EXPECT_EQ(titles({ image })[2], "Copy Original Image Reference");
    hosts.push_back({ archive, "Archive", true });
    for (const std::vector<ClipboardEntry>& entries : { std::vector<ClipboardEntry> { image, image },
             std::vector<ClipboardEntry> { image, testing::textEntry("x") } }) {
        for (const std::string& title : titles(entries)) {
            EXPECT_FALSE(title.starts_with("Upload")) << title;
        }
    }
}

// Records which history images the panel hands the workspace to pin or edit.
class HistoryImageWorkspace final : public ScreenshotWorkspaceHandle {
public:
    HistoryImageWorkspace(std::vector<std::string>& calls, bool accepts)
        : calls_(calls), accepts_(accepts) { }
    void perform(ShortcutAction) override { }
    void open(const std::vector<std::filesystem::path>&) override { }
    bool acceptsHistoryImages() const override { return accepts_; }
    void pin(const std::vector<ClipboardEntry>& entries) override { record("pin", entries); }
    void edit(const std::vector<ClipboardEntry>& entries) override { record("edit", entries); }

private:
    void record(const std::string& what, const std::vector<ClipboardEntry>& entries)
    {
        std::string call = what;
        for (const ClipboardEntry& entry : entries) {
            call += " " + entry.id.upperString();
        }
        calls_.push_back(call);
    }
    std::vector<std::string>& calls_;
    bool accepts_;
};

TEST_F(QuickPanelViewTest, PinAndEditRowsHandTheImagesToTheWorkspace)
{
    make({});
    ClipboardEntry first = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 300, 200) } });
    ClipboardEntry second = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 30, 20) } });
    QuickPanelView::Callbacks callbacks;
    callbacks.onClose = [this] { log.calls.push_back("close"); };
    QuickPanelView panel(model(), std::move(callbacks));
    auto find = [&panel](const std::vector<ClipboardEntry>& entries, const std::string& title) {
        for (const QuickPanelContextAction& action : panel.contextActions(entries)) {
            if (action.title == title) {
                return std::optional(action);
            }
        }
        return std::optional<QuickPanelContextAction>();
    };

    model().setScreenshots(std::make_unique<HistoryImageWorkspace>(log.calls, false));
    EXPECT_FALSE(find({ first }, "Pin to Screen")) << "a workspace that takes no history images";
    EXPECT_FALSE(find({ first }, "Edit Image…"));

    model().setScreenshots(std::make_unique<HistoryImageWorkspace>(log.calls, true));
    EXPECT_FALSE(find({ first, testing::textEntry("x") }, "Pin to Screen")) << "text among the images";
    std::optional<QuickPanelContextAction> pin = find({ first, second }, "Pin to Screen");
    std::optional<QuickPanelContextAction> combine = find({ first, second }, "Combine Images…");
    std::optional<QuickPanelContextAction> edit = find({ first }, "Edit Image…");
    ASSERT_TRUE(pin && combine && edit);
    pin->perform();
    combine->perform();
    edit->perform();
    const std::string both = first.id.upperString() + " " + second.id.upperString();
    EXPECT_EQ(log.calls,
        (std::vector<std::string> {
            "close", "pin " + both, "close", "edit " + both, "close", "edit " + first.id.upperString() }))
        << "the panel closes first, so the editor or pin comes up in front";
}

} // namespace
} // namespace quillarbor
