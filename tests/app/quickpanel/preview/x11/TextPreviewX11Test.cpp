// Text previews in the bubble with the real page, on texts made here: hostile ones the page
// cannot render, a page that stops answering, answers for the wrong entry, code that the
// classifier takes for Markdown, a one-line JSON, a masked secret, long texts without break
// points, the engine readied before the first preview, and the engine tried again after a
// start that ended an earlier run. Delays are printed as measured.
#include "tests/app/quickpanel/preview/x11/PreviewX11Fixture.h"

#include "app/localization/Localization.h"
#include "app/quickpanel/preview/QuickPanelPreviewModel.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "tests/app/entry/EntryFixtures.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <iostream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using testing::evaluate;
using testing::EventLoopTurns;
using testing::saveScreenshot;
using testing::setDark;
using testing::textEntry;
using testing::waitUntil;

QString id(const ClipboardEntry& entry)
{
    return QString::fromStdString(entry.id.upperString());
}

QString note(std::string_view key)
{
    return QString::fromStdString(localized(key));
}

class TextPreviewX11Test : public testing::PreviewX11Fixture {
protected:
    QuickPanelDocumentPreview* document() const { return controller_->content()->documentPreview(); }
    TextPreviewWebView& page() const { return *document()->webView(); }

    // Runs the event loop until the bubble shows this entry's text, by the page or as plain text.
    bool waitUntilShown(const ClipboardEntry& entry)
    {
        const bool shown = waitUntil([&] {
            return controller_->model().entry() && controller_->model().entry()->id == entry.id
                && document() != nullptr && document()->shownEntry() == entry.id;
        });
        // One more turn for the compositor-less window to repaint.
        waitUntil([] { return false; }, 200);
        return shown;
    }

    // Opens the bubble on a small Markdown entry and waits until the page shows it.
    ClipboardEntry showFirstEntry()
    {
        ClipboardEntry first = textEntry("# First entry\n\nA small **Markdown** text shown before.\n");
        controller_->toggle(first, card_, &parent_);
        EXPECT_TRUE(waitUntilShown(first));
        return first;
    }

    // Moves the open bubble to another entry, as the selection does.
    void follow(const ClipboardEntry& entry)
    {
        controller_->selectionDidChange(entry, card_, &parent_, false);
    }

    static void report(const std::string& what, const EventLoopTurns& turns, const QElapsedTimer& clock)
    {
        std::cout << "[ measured ] " << what << ": shown after " << clock.elapsed()
                  << " ms, longest event-loop turn " << turns.longestMilliseconds() << " ms\n";
    }
};

TEST_F(TextPreviewX11Test, ATextThePageCannotRenderShowsAsPlainTextUnderANoteNeverThePreviousEntry)
{
    struct Case {
        const char* name;
        std::string text;
    };
    std::string quotes;
    while (quotes.size() < 100'000) {
        quotes += "> ";
    }
    std::string lists;
    for (int depth = 0; depth < 300; ++depth) {
        lists += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "- item\n";
    }
    const Case cases[] = {
        { "50,000 nested quotes", quotes + "deep quote\n" },
        { "100,000 quote marks without blanks",
            "# Quotes\n\n" + std::string(100'000, '>') + " deep quote\n" },
        { "300 nested lists", "**Lists**\n\n" + lists },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showFirstEntry();
        const ClipboardEntry hostile = textEntry(c.text);
        EventLoopTurns turns;
        QElapsedTimer clock;
        clock.start();
        follow(hostile);
        ASSERT_TRUE(waitForContent());
        ASSERT_EQ(controller_->model().text()->suggestedMode, "markdown");
        ASSERT_TRUE(waitUntilShown(hostile));
        report(c.name, turns, clock);

        EXPECT_FALSE(document()->showsPlainText()) << "the page itself shows it";
        EXPECT_FALSE(document()->isCovered());
        EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main').dataset.entry")).toString(),
            id(hostile));
        EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main .qa-note').textContent"))
                      .toString(),
            note(textPreviewNotRenderedNote));
        EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main .qa-plain').textContent"))
                      .toString(),
            QString::fromStdString(c.text));
        EXPECT_FALSE(evaluate(
            page(), QStringLiteral("document.querySelector('main').textContent.includes('First entry')"))
                         .toBool());
        controller_->close(false, true);
    }
}

TEST_F(TextPreviewX11Test, APageThatGivesNoAnswerIsReplacedWhileTheOtherEntryStaysCovered)
{
    const ClipboardEntry first = showFirstEntry();
    // Emphasis marks without an end: marked spends minutes on them.
    std::string emphasis = "**Unclosed emphasis**\n\n";
    while (emphasis.size() < 90'000) {
        emphasis += "*a ";
    }
    const ClipboardEntry hostile = textEntry(emphasis);
    const int sentBefore = page().sentPayloadCount();
    follow(hostile);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitUntil([&] { return page().sentPayloadCount() == sentBefore + 1; }));
    EXPECT_FALSE(document()->isCovered()) << "a render gets a moment before the page is hidden";
    scheduler_.advance(textPreviewLateRender);
    EXPECT_TRUE(document()->isCovered()) << "the page still shows the first entry";
    EXPECT_EQ(page().renderedEntry(), first.id);
    waitUntil([] { return false; }, 200);
    saveScreenshot(controller_->window(), QStringLiteral("preview-text-late-covered"));

    scheduler_.advance(textPreviewRenderTimeout);
    ASSERT_TRUE(document()->showsPlainText());
    EXPECT_EQ(document()->shownEntry(), hostile.id);
    EXPECT_EQ(document()->plainText()->entryID(), hostile.id);
    EXPECT_EQ(document()->plainText()->note(), note(textPreviewNotRenderedNote));
    EXPECT_TRUE(document()->plainText()->toPlainText().startsWith(QStringLiteral("**Unclosed emphasis**")));
    waitUntil([] { return false; }, 200);
    saveScreenshot(controller_->window(), QStringLiteral("preview-text-timed-out"));

    // A new page renders the next entry; the stuck text is never sent again.
    const ClipboardEntry next = textEntry("## Next entry\n\nRendered by a fresh page.\n");
    follow(next);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitUntilShown(next));
    EXPECT_FALSE(document()->showsPlainText());
    EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main h2').textContent")).toString(),
        QStringLiteral("Next entry"));
    const int sentForNext = page().sentPayloadCount();
    follow(hostile);
    ASSERT_TRUE(waitForContent());
    EXPECT_TRUE(document()->showsPlainText());
    EXPECT_EQ(document()->plainText()->note(), note(textPreviewNotRenderedNote));
    EXPECT_EQ(page().sentPayloadCount(), sentForNext);
}

TEST_F(TextPreviewX11Test, OnlyTheAnswerToTheLatestRenderForItsOwnEntryCounts)
{
    const ClipboardEntry first = showFirstEntry();
    // The page goes on living but settles nothing by itself: every answer below is the test's.
    ASSERT_TRUE(evaluate(page(),
        QStringLiteral("window.renderPreview = function () { return new Promise(function () {}); }; true"))
                    .toBool());
    const ClipboardEntry second = textEntry("## Second entry\n");
    follow(second);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitUntil([&] { return page().sentPayloadCount() > 1; }));
    const int latest = page().sentPayloadCount();
    auto answer = [&](int token, const ClipboardEntry& entry) {
        evaluate(page(),
            QStringLiteral("new QWebChannel(qt.webChannelTransport, function (channel) {"
                           "  channel.objects.previewHost.renderSettled(%1, '%2', 'rendered'); }); true")
                .arg(token)
                .arg(id(entry)));
        waitUntil([] { return false; }, 300);
    };

    struct Case {
        const char* name;
        int token;
        const ClipboardEntry* entry;
    };
    const Case dropped[] = {
        { "the latest token naming the entry shown before", latest, &first },
        { "an earlier token naming the entry asked for", latest - 1, &second },
    };
    for (const Case& c : dropped) {
        SCOPED_TRACE(c.name);
        answer(c.token, *c.entry);
        EXPECT_NE(document()->shownEntry(), second.id);
    }
    scheduler_.advance(textPreviewLateRender);
    EXPECT_TRUE(document()->isCovered());

    answer(latest, second);
    // Each answer comes over a channel of its own, whose set-up a loaded machine can take past
    // the pause above: the right one counts whenever it arrives.
    EXPECT_TRUE(waitUntil([&] { return document()->shownEntry() == second.id; }, 10'000));
    EXPECT_FALSE(document()->isCovered());
}

TEST_F(TextPreviewX11Test, CodeThatTheClassifierTakesForMarkdownShowsAsCodeUnderANote)
{
    struct Case {
        const char* name;
        std::string text;
        bool asCode;
    };
    const Case cases[] = {
        { "Python with keyword unpacking and a dunder method",
            "class Settings:\n    def __init__(self, defaults, data):\n        self.values = {**defaults, "
            "**data}\n\n    def get(self, key):\n        return self.values.get(key)\n",
            true },
        { "Python with comment lines",
            "# load the settings\nimport json\n\n# merge them\nvalues = {**defaults, **json.load(f)}\n",
            true },
        { "a Markdown document", testing::markdownSample, false },
        { "a sentence with bold words", "This is **important**: call me tomorrow about the report.", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipboardEntry entry = textEntry(c.text);
        controller_->toggle(entry, card_, &parent_);
        ASSERT_TRUE(waitForContent());
        ASSERT_EQ(controller_->model().text()->suggestedMode, "markdown");
        ASSERT_TRUE(waitUntilShown(entry));
        EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main').dataset.entry")).toString(),
            id(entry));
        EXPECT_EQ(
            evaluate(page(), QStringLiteral("document.querySelector('main').classList.contains('code')"))
                .toBool(),
            c.asCode);
        const QString shownNote = evaluate(
            page(), QStringLiteral("(document.querySelector('main .qa-note') || {}).textContent || ''"))
                                      .toString();
        if (c.asCode) {
            EXPECT_EQ(shownNote, note("Shown as code: the text reads as code rather than Markdown."));
            // Nothing turned bold, and the lines are the text's own.
            EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main code').textContent"))
                          .toString(),
                QString::fromStdString(c.text));
            EXPECT_EQ(
                evaluate(page(), QStringLiteral("document.querySelectorAll('main strong').length")).toInt(),
                0);
            if (c.text.starts_with("class")) {
                saveScreenshot(controller_->window(), QStringLiteral("preview-python-as-code"));
            }
        } else {
            EXPECT_TRUE(shownNote.isEmpty());
            EXPECT_GT(
                evaluate(page(), QStringLiteral("document.querySelectorAll('main strong').length")).toInt(),
                0);
        }
        controller_->close(false, true);
    }
}

TEST_F(TextPreviewX11Test, AOneLineJsonScrollsSidewaysInsteadOfBeingCut)
{
    std::string json
        = "{\"id\":4711,\"name\":\"Quarterly report\",\"tags\":[\"finance\",\"draft\"],\"items\":[";
    for (int index = 0; index < 12; ++index) {
        json += (index > 0 ? "," : "") + std::string("{\"sku\":\"A-") + std::to_string(1000 + index)
            + "\",\"price\":" + std::to_string(19 + index) + ".95,\"inStock\":true}";
    }
    json += "],\"updated\":\"2025-03-01T12:00:00Z\"}";
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        dark_ = dark;
        setDark(dark);
        const ClipboardEntry entry = textEntry(json);
        controller_->toggle(entry, card_, &parent_);
        ASSERT_TRUE(waitForContent());
        ASSERT_EQ(controller_->model().text()->suggestedMode, "code");
        ASSERT_TRUE(waitUntilShown(entry));
        EXPECT_EQ(
            evaluate(page(), QStringLiteral("document.querySelector('main code').textContent")).toString(),
            QString::fromStdString(json));
        // One line, wider than the bubble, and the view scrolls to its end.
        // The text is in the page before its code styles have laid it out on one line: on a
        // loaded machine the width is read in between.
        int scrollWidth = 0;
        const int innerWidth = evaluate(page(), QStringLiteral("window.innerWidth")).toInt();
        EXPECT_TRUE(waitUntil(
            [&] {
                scrollWidth
                    = evaluate(page(), QStringLiteral("document.scrollingElement.scrollWidth")).toInt();
                return scrollWidth > innerWidth * 3;
            },
            20000))
            << "scroll width " << scrollWidth << ", window " << innerWidth;
        const double lineHeight = evaluate(page(),
            QStringLiteral("parseFloat(getComputedStyle(document.querySelector('main code')).lineHeight)"))
                                      .toDouble();
        EXPECT_LT(evaluate(page(),
                      QStringLiteral("document.querySelector('main .piece').getBoundingClientRect().height"))
                      .toDouble(),
            lineHeight * 1.5);
        EXPECT_GT(evaluate(page(), QStringLiteral("window.scrollTo(1e6, 0); window.scrollX")).toInt(), 0);
        evaluate(page(), QStringLiteral("window.scrollTo(0, 0); true"));
        waitUntil([] { return false; }, 200);
        saveScreenshot(controller_->window(),
            dark ? QStringLiteral("preview-json-one-line-dark")
                 : QStringLiteral("preview-json-one-line-light"));
        controller_->close(false, true);
    }
}

TEST_F(TextPreviewX11Test, AMarkdownPageOpenWhileTheSchemeChangesTakesTheNewColours)
{
    const ClipboardEntry entry
        = textEntry("# Release notes\n\nThe **preview** follows the desktop.\n\n- light\n- dark\n");
    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitUntilShown(entry));
    ASSERT_TRUE(document()->isRendererReady());
    // The page's text and its background, from the page and from the screen.
    auto pageIsDark = [&] {
        return evaluate(page(), QStringLiteral("document.documentElement.classList.contains('dark')"))
            .toBool();
    };
    auto backgroundLightness = [&] {
        QWidget* window = controller_->window();
        const QImage shot = window->screen()
                                ->grabWindow(0, window->x(), window->y(), window->width(), window->height())
                                .toImage();
        // Inside the bubble, below the heading and left of the text.
        return QColor(shot.pixel(shot.width() - 30, shot.height() - 30)).lightness();
    };
    EXPECT_FALSE(pageIsDark());
    EXPECT_GT(backgroundLightness(), 200);
    saveScreenshot(controller_->window(), QStringLiteral("preview-markdown-light"));

    // The switch reaches the open bubble, with no new entry to show.
    dark_ = true;
    setDark(true);
    EXPECT_TRUE(waitUntil([&] { return pageIsDark(); })) << "the page hears of the new scheme";
    waitUntil([] { return false; }, 300);
    EXPECT_LT(backgroundLightness(), 80);
    saveScreenshot(controller_->window(), QStringLiteral("preview-markdown-dark"));

    dark_ = false;
    setDark(false);
    EXPECT_TRUE(waitUntil([&] { return !pageIsDark(); }));
    controller_->close(false, true);
}

TEST_F(TextPreviewX11Test, AMaskedSecretStaysHiddenInTheBubbleUntilTheUserShowsIt)
{
    const std::string token = "ghp_" + std::string("4Qx9ZbT2mK7vL1pR8sW3nY6cF0hJ5dGaEuIo");
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        dark_ = dark;
        setDark(dark);
        showFirstEntry();
        const int sent = page().sentPayloadCount();
        const ClipboardEntry secret = textEntry(token);
        follow(secret);
        ASSERT_TRUE(waitForContent());
        EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::masked);
        EXPECT_TRUE(controller_->content()->maskedPage()->isVisible());
        EXPECT_EQ(page().sentPayloadCount(), sent) << "the value never reached the page";
        EXPECT_FALSE(evaluate(page(), QStringLiteral("document.body.textContent.includes('ghp_')")).toBool());
        waitUntil([] { return false; }, 200);
        saveScreenshot(controller_->window(),
            dark ? QStringLiteral("preview-masked-secret-dark")
                 : QStringLiteral("preview-masked-secret-light"));

        QPushButton* show = controller_->content()->maskedPage()->findChild<QPushButton*>();
        ASSERT_NE(show, nullptr);
        show->click();
        ASSERT_TRUE(waitUntilShown(secret));
        EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::document);
        EXPECT_TRUE(evaluate(page(),
            QStringLiteral("document.querySelector('main').textContent.includes('%1')")
                .arg(QString::fromStdString(token)))
                        .toBool());

        // Shown again later, it is hidden again.
        const ClipboardEntry other = textEntry("Another entry");
        follow(other);
        ASSERT_TRUE(waitUntilShown(other));
        follow(secret);
        ASSERT_TRUE(waitForContent());
        EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::masked);
        controller_->close(false, true);
    }
}

TEST_F(TextPreviewX11Test, LongTextsWithoutBreakPointsKeepTheEventLoopTurning)
{
    struct Case {
        const char* name;
        std::string text;
        bool byThePage;
    };
    std::string hex;
    const char digits[] = "0123456789abcdef";
    for (std::size_t index = 0; index < 1'000'000; ++index) {
        hex += digits[(index * 7 + index / 13) % 16];
    }
    const Case cases[] = {
        { "200,000 characters on one line", std::string(200'000, 'a'), true },
        { "200,001 characters on one line", std::string(200'001, 'a'), false },
        { "1,000,000 characters on one line", std::string(1'000'000, 'a'), false },
        { "1 MB of hex digits on one line", hex, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipboardEntry entry = textEntry(c.text);
        EventLoopTurns turns;
        QElapsedTimer clock;
        clock.start();
        controller_->toggle(entry, card_, &parent_);
        ASSERT_TRUE(waitForContent());
        ASSERT_TRUE(waitUntilShown(entry));
        // A text the page renders shows in the plain view until the page has drawn it.
        if (c.byThePage) {
            ASSERT_TRUE(waitUntil([&] { return !document()->showsPlainText(); }, 120'000));
        }
        report(c.name, turns, clock);
        ASSERT_EQ(document()->showsPlainText(), !c.byThePage);
        if (c.byThePage) {
            EXPECT_EQ(
                evaluate(page(), QStringLiteral("document.querySelector('main').textContent.length")).toInt(),
                static_cast<int>(c.text.size()));
            controller_->close(false, true);
            continue;
        }
        PreviewTextScrollView& plain = *document()->plainText();
        EXPECT_EQ(plain.shownCharacters(), plainTextPreviewPortion);
        EXPECT_EQ(plain.totalCharacters(), c.text.size());
        EXPECT_TRUE(plain.lengthLine()->isVisible());
        EXPECT_EQ(plain.lengthLine()->text(),
            note("Showing the first %1 of %2 characters.")
                .arg(QLocale().toString(static_cast<qulonglong>(plainTextPreviewPortion)),
                    QLocale().toString(static_cast<qulonglong>(c.text.size()))));
        int longestBlock = 0;
        for (QTextBlock block = plain.document()->begin(); block.isValid(); block = block.next()) {
            longestBlock = std::max(longestBlock, block.length() - 1);
        }
        EXPECT_LE(longestBlock, plainTextPreviewPieceLength);
        // Copied, the pieces are one line again.
        plain.selectAll();
        plain.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromStdString(c.text.substr(0, plainTextPreviewPortion)));
        plain.setTextCursor(QTextCursor(plain.document()));

        EventLoopTurns moreTurns;
        plain.showMoreButton()->click();
        waitUntil([] { return false; }, 100);
        std::cout << "[ measured ] " << c.name << ": Show More, longest event-loop turn "
                  << moreTurns.longestMilliseconds() << " ms\n";
        EXPECT_EQ(plain.shownCharacters(), std::min(c.text.size(), 2 * plainTextPreviewPortion));
        if (std::string_view(c.name).starts_with("1 MB")) {
            saveScreenshot(controller_->window(), QStringLiteral("preview-long-line-plain"));
        }
        controller_->close(false, true);
    }
}

TEST_F(TextPreviewX11Test, ReadiedWhileThePanelIsLeftAloneTheFirstTextPreviewFindsItsPageLoaded)
{
    ASSERT_FALSE(controller_->content()->hasDocumentView());
    controller_->prepare();
    // The panel closes before its quiet moment: nothing is readied while it is away, as a
    // stall then would land on the hot key opening it again; the next opening goes on.
    controller_->close(false, true);
    scheduler_.advance(4 * previewPrepareIdleDelay);
    EXPECT_FALSE(controller_->content()->hasDocumentView()) << "readied while the panel was closed";
    controller_->prepare();
    const ClipboardEntry other = textEntry("Selected while the panel opens");
    // Each step waits for a quiet moment: a selection postpones it.
    scheduler_.advance(previewPrepareIdleDelay - 1ms);
    controller_->selectionDidChange(other, card_, &parent_, false);
    QElapsedTimer turn;
    turn.start();
    scheduler_.advance(previewPrepareIdleDelay - 1ms);
    EXPECT_LT(turn.elapsed(), 50) << "nothing ran yet";
    // Then a step at each quiet moment, the code's loading on workers in between; the longest
    // step is what a user typing then would wait.
    scheduler_.advance(1ms);
    qint64 longestStep = 0;
    for (int step = 0; step < 8 && !controller_->content()->hasDocumentView(); ++step) {
        ASSERT_TRUE(waitUntil([&] { return !controller_->isLoadingEngineCode(); }, 60'000));
        turn.restart();
        scheduler_.advance(previewPrepareIdleDelay);
        longestStep = std::max(longestStep, turn.elapsed());
    }
    std::cout << "[ measured ] readying the preview: longest step on the event loop " << longestStep
              << " ms\n";
    ASSERT_TRUE(controller_->content()->hasDocumentView());
    EXPECT_FALSE(controller_->isVisible());
    ASSERT_TRUE(waitUntil([&] { return page().isPageLoaded(); }));

    const ClipboardEntry entry = textEntry(testing::markdownSample);
    QElapsedTimer clock;
    clock.start();
    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitUntilShown(entry));
    std::cout << "[ measured ] first text preview after the engine was readied: shown after "
              << clock.elapsed() << " ms\n";
    EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main h1').textContent")).toString(),
        QStringLiteral("Release notes"));
}

// With the engine kept off (its start ended an earlier run), code shows plain under the note
// in a fixed-width font, so its columns stay; an ordinary note after it is in the text font.
TEST_F(TextPreviewX11Test, CodeShownPlainWithoutTheEngineKeepsAFixedWidthFont)
{
    const std::filesystem::path record = folder_ / "Runtime" / "preview-engine-start";
    struct RecordForThisTest {
        explicit RecordForThisTest(const std::filesystem::path& file)
        {
            WebEngineSandbox::setStartRecord(file, "2.1 (57)");
            WebEngineSandbox::startBegins();
            WebEngineSandbox::setStartRecord(file, "2.1 (57)");
        }
        ~RecordForThisTest() { WebEngineSandbox::setStartRecord({}); }
    } planted(record);
    auto fixedPitch
        = [&] { return QFontInfo(document()->plainText()->document()->defaultFont()).fixedPitch(); };

    const ClipboardEntry code = textEntry("func main() {\n    let total = items.reduce(0, +)\n"
                                          "    if total > 10 { print(total) }\n    return total;\n}");
    controller_->toggle(code, card_, &parent_);
    ASSERT_TRUE(waitUntilShown(code));
    ASSERT_TRUE(document()->showsPlainText());
    EXPECT_TRUE(fixedPitch());
    EXPECT_FALSE(QFontInfo(document()->plainText()->noteActionButton()->font()).fixedPitch())
        << "the note above keeps the text font";
    saveScreenshot(controller_->window(), QStringLiteral("preview-code-plain-light"));
    dark_ = true;
    setDark(true);
    controller_->toggle(code, card_, &parent_);
    controller_->toggle(code, card_, &parent_);
    ASSERT_TRUE(waitUntilShown(code));
    EXPECT_TRUE(fixedPitch());
    saveScreenshot(controller_->window(), QStringLiteral("preview-code-plain-dark"));

    const ClipboardEntry note = textEntry("An ordinary note about the tide");
    controller_->selectionDidChange(note, card_, &parent_, false);
    ASSERT_TRUE(waitUntilShown(note));
    EXPECT_FALSE(fixedPitch());
}

// A start of the engine that ended an earlier run of this build keeps documents plain, under
// a note that says so and offers to try again. Trying removes the record and starts the
// engine, once, and the entry in the bubble renders on its page.
TEST_F(TextPreviewX11Test, AfterAFailedStartTryAgainStartsTheEngineAndTheEntryRenders)
{
    const std::filesystem::path record = folder_ / "Runtime" / "preview-engine-start";
    struct RecordForThisTest {
        explicit RecordForThisTest(const std::filesystem::path& file)
        {
            WebEngineSandbox::setStartRecord(file, "2.1 (57)");
            // As the start that ended the run left it; the next run reads it.
            WebEngineSandbox::startBegins();
            WebEngineSandbox::setStartRecord(file, "2.1 (57)");
        }
        ~RecordForThisTest() { WebEngineSandbox::setStartRecord({}); }
    } planted(record);
    ASSERT_TRUE(std::filesystem::exists(record));

    const ClipboardEntry entry = textEntry(testing::markdownSample);
    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitUntilShown(entry));
    ASSERT_TRUE(document()->showsPlainText());
    EXPECT_EQ(document()->plainText()->note(), note(textPreviewEngineFailedNote));
    QPushButton* tryAgain = document()->plainText()->noteActionButton();
    ASSERT_TRUE(tryAgain->isVisible());
    EXPECT_EQ(tryAgain->text(), note("Try Again"));
    saveScreenshot(controller_->window(), QStringLiteral("preview-engine-failed-start"));

    EventLoopTurns turns;
    QElapsedTimer clock;
    clock.start();
    tryAgain->click();
    EXPECT_FALSE(tryAgain->isEnabled()) << "one try at a time";
    ASSERT_TRUE(waitUntil(
        [&] { return !document()->showsPlainText() && document()->shownEntry() == entry.id; }, 60'000));
    report("trying the engine again", turns, clock);
    EXPECT_FALSE(std::filesystem::exists(record)) << "removed, and the start it made lived";
    EXPECT_FALSE(page().engineRefused());
    EXPECT_EQ(evaluate(page(), QStringLiteral("document.querySelector('main h1').textContent")).toString(),
        QStringLiteral("Release notes"));
    controller_->close(false, true);
}

} // namespace
} // namespace quillarbor
