// What a card shows: its age against the model's clock, whole lines of text, and a copy of
// several files as the list it is.
#include "app/entry/LibraryFilter.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class QuickPanelCardTest : public ::testing::Test {
public:
    QuickPanelCardTest() : fixture({ "the newest note" }, [this] { return wallClock; })
    {
        screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
        QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
        // The composited panel: translucent, with the drawer's motion.
        services.compositing = true;
        services.preferences = &preferences;
        controller = std::make_unique<QuickPanelController>(model(), std::move(services));
    }
    ~QuickPanelCardTest() override
    {
        controller.reset();
        applyAppAppearance("system");
    }

    AppModel& model() { return *fixture.model; }
    QuickPanelCarousel& strip() { return controller->root()->carousel(); }

    void open() { fixture.open(*controller); }
    void close()
    {
        controller->dismiss(false);
        fixture.env.scheduler.advance(1s);
        QCoreApplication::processEvents();
    }

    // One card as drawn on the strip, in the card's own coordinates.
    QImage card(int index)
    {
        QImage image(strip().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        strip().render(&image);
        return image.copy(strip().cardRect(index));
    }

    Date wallClock = std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now());
    testing::QuickPanelModelFixture fixture;
    platform::FakeDesktopPreferences preferences;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelCardTest, AgesFollowTheClockWhileShownAndAreRightAtEveryOpening)
{
    testing::HistoryBuilder(model()).save([this] {
        ClipboardEntry entry = testing::capturedTextEntry("copied just now", wallClock - 4s);
        return entry;
    }());
    open();
    const ClipboardEntry& newest = *controller->view()->entries().front();
    EXPECT_EQ(strip().ageText(0).toStdString(), relativeDateString(newest.createdAt, wallClock));
    const QString atOpening = strip().ageText(0);

    // While the panel is shown the strip looks again every second and repaints what changed.
    PaintCounter counter;
    strip().installEventFilter(&counter);
    QCoreApplication::processEvents();
    const int paintsBefore = counter.paints;
    wallClock += 2min;
    fixture.env.scheduler.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, paintsBefore) << "the changed age is drawn";
    EXPECT_NE(strip().ageText(0), atOpening);
    EXPECT_EQ(strip().ageText(0).toStdString(), relativeDateString(newest.createdAt, wallClock));
    strip().removeEventFilter(&counter);

    // Closed for a while and opened again: the age is that of the new opening.
    close();
    EXPECT_EQ(fixture.env.scheduler.pendingCount(), 0u) << "a hidden strip keeps no clock running";
    wallClock += 3h;
    open();
    EXPECT_EQ(strip().ageText(0).toStdString(),
        relativeDateString(controller->view()->entries().front()->createdAt, wallClock));
}

TEST_F(QuickPanelCardTest, ExcerptsShowWholeLinesUpToTheLimitAndEndInAnEllipsis)
{
    QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.lineSpacing() + QuickPanelCarousel::excerptExtraLeading;
    const QString paragraph = QStringLiteral(
        "A much longer paragraph of text that goes on to show how a card wraps its body over several "
        "lines and ends with an ellipsis when it runs out of room, which it does well before this "
        "sentence and the next one have been told in full, for there is a lot more of it to come.");
    struct Case {
        const char* name;
        QString text;
        qreal height;
        std::size_t expectedLines;
        bool ellipsis;
    };
    const std::vector<Case> cases {
        { "a short note", QStringLiteral("Remember the milk"), 400, 1, false },
        { "a long paragraph stops at the limit", paragraph + paragraph, 4000, 6, true },
        { "a box for three and a half lines holds three", paragraph, metrics.height() + 2.5 * lineHeight, 3,
            true },
        { "one line per hard break", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"), 4000, 6, true },
        { "six lines exactly need no ellipsis", QStringLiteral("1\n2\n3\n4\n5\n6"), 4000, 6, false },
        { "no room for a whole line", paragraph, metrics.height() - 1, 0, false },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::vector<QString> lines = quickPanelExcerptLines(
            testCase.text, font, 190, testCase.height, lineHeight, QuickPanelCarousel::excerptLineLimit);
        ASSERT_EQ(lines.size(), testCase.expectedLines);
        if (!lines.empty()) {
            EXPECT_EQ(lines.back().endsWith(QChar(0x2026)), testCase.ellipsis);
        }
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), 190.5) << line.toStdString();
            EXPECT_FALSE(line.contains(QLatin1Char('\n')));
        }
    }
}

TEST_F(QuickPanelCardTest, ALongTextCardDrawsItsLastLineWhole)
{
    const ClipboardEntry longText
        = testing::HistoryBuilder(model()).text(std::string(8, ' ') + std::string(40, 'W') + " "
            + "A much longer paragraph of text that goes on to show how a card wraps its body over several "
              "lines and ends with an ellipsis when it runs out of room, with plenty more words to follow "
              "so that it never fits: gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy gjpqy.");
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        for (const int panelHeight : { 300, 340, 360 }) {
            SCOPED_TRACE(panelHeight);
            open();
            controller->window()->applyFrame(QRect(0, 1000 - panelHeight, 1600, panelHeight));
            QCoreApplication::processEvents();
            const auto& entries = controller->view()->entries();
            const auto found = std::ranges::find_if(
                entries, [&](const ClipboardEntry* each) { return each->id == longText.id; });
            ASSERT_NE(found, entries.end());
            const QImage image = card(int(found - entries.begin()));
            image.save(QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER "/quickpanel-long-card-%1-%2.png")
                           .arg(QString::fromLatin1(appearance))
                           .arg(panelHeight));
            const QRectF body = QuickPanelCarousel::excerptRect(QSizeF(image.size()));
            const QFontMetricsF metrics(strip().font());
            const qreal lineHeight = metrics.lineSpacing() + QuickPanelCarousel::excerptExtraLeading;
            const std::size_t lines = quickPanelExcerptLines(QStringLiteral("x\nx\nx\nx\nx\nx\nx\nx"),
                strip().font(), body.width(), body.height(), lineHeight, QuickPanelCarousel::excerptLineLimit)
                                          .size();
            ASSERT_GE(lines, 2u);
            // Below the last whole line down to the footer the card shows only its own fill: a
            // line cut through its glyphs would leave ink there.
            const int clearFrom
                = int(std::ceil(body.top() + double(lines - 1) * lineHeight + metrics.height())) + 1;
            const QRgb fill = image.pixel(int(body.left()) - 6, clearFrom);
            int ink = 0;
            for (int y = clearFrom; y < int(body.bottom()); ++y) {
                for (int x = int(body.left()); x < int(body.right()); ++x) {
                    ink += image.pixel(x, y) != fill;
                }
            }
            EXPECT_EQ(ink, 0) << "rows " << clearFrom << " to " << body.bottom();
            // And the text does reach its last line.
            int lastLineInk = 0;
            for (int y = clearFrom - int(metrics.height()); y < clearFrom; ++y) {
                for (int x = int(body.left()); x < int(body.right()); ++x) {
                    lastLineInk += image.pixel(x, y) != fill;
                }
            }
            EXPECT_GT(lastLineInk, 0);
            close();
        }
    }
}

TEST_F(QuickPanelCardTest, ACopyOfSeveralFilesReadsAsAListOfThem)
{
    testing::TemporaryDirectory files;
    testing::HistoryBuilder history(model());
    // A single document, then three files copied at once (one of them that document).
    const ClipboardEntry single = history.file((files / "report.pdf").string());
    ClipboardEntry three = testing::entryWithItems(ClipboardKind::file,
        { { testing::fileUrlRepresentation("file://" + (files / "a.txt").string()) },
            { testing::fileUrlRepresentation("file://" + (files / "b.csv").string()) },
            { testing::fileUrlRepresentation("file://" + (files / "report.pdf").string()),
                testing::imageRepresentation("com.adobe.pdf", 595, 842) } });
    three.createdAt = wallClock - 2s;
    three.fingerprint = std::string(64, 'c');
    history.save(three);
    history.text("A much longer paragraph of text that goes on to show how a card wraps its body over "
                 "several lines and ends with an ellipsis when it runs out of room, with more to come.");
    open();

    const QuickPanelCardPresentation presentation(three);
    EXPECT_EQ(effectiveKind(three), ClipboardKind::file);
    EXPECT_EQ(presentation.body, "3 files");
    const QuickPanelFileList shown = quickPanelFileList(three, 10);
    EXPECT_EQ(shown.rows, (std::vector<std::string> { "a.txt\tTXT", "b.csv\tCSV", "report.pdf\tPDF" }));
    EXPECT_EQ(shown.count, 3u);
    const QuickPanelFileList cut = quickPanelFileList(three, 2);
    EXPECT_EQ(cut.rows, (std::vector<std::string> { "a.txt\tTXT", "b.csv\tCSV" }))
        << "rows for the room only";
    EXPECT_EQ(cut.count, 3u) << "the count still of every file";
    EXPECT_EQ(quickPanelFileList(single, 10).rows, std::vector<std::string> {}) << "one file is no list";
    EXPECT_EQ(quickPanelFileList(single, 10).count, 0u);

    // A long list, as its card reads it at every paint from what is kept for the entry: the
    // count of the files it names, texts that are no URL left out of the rows and the count,
    // and of the references in the card's text.
    std::vector<std::vector<ClipboardRepresentation>> named;
    std::int64_t bytes = 0;
    for (int i = 0; i < 1000; ++i) {
        named.push_back({ testing::fileUrlRepresentation(i % 100 == 1
                ? std::string("file:///tmp/%zz bad")
                : "file:///tmp/long/" + std::to_string(i) + ".txt") });
    }
    for (const std::vector<ClipboardRepresentation>& item : named) {
        bytes += item.front().byteCount;
    }
    const ClipboardEntry longList = testing::entryWithItems(ClipboardKind::file, std::move(named));
    for (int paint = 0; paint < 2; ++paint) {
        const QuickPanelFileList rows = quickPanelFileList(longList, 3);
        EXPECT_EQ(rows.rows, (std::vector<std::string> { "0.txt\tTXT", "2.txt\tTXT", "3.txt\tTXT" }));
        EXPECT_EQ(rows.count, 990u);
        const QuickPanelCardPresentation card(longList);
        EXPECT_EQ(card.title, "0.txt");
        EXPECT_EQ(card.body, "1000 files");
        EXPECT_EQ(card.metadata, formattedByteCount(bytes));
    }

    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QCoreApplication::processEvents();
        QImage image(controller->root()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        controller->root()->render(&image);
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QStringLiteral("/quickpanel-file-list-")
            + QString::fromLatin1(appearance) + QStringLiteral(".png")));
    }
}

// A history longer than the head a search answers first, in the open panel: notes and other
// texts taking turns, the newest first.
class QuickPanelSearchRepaintTest : public ::testing::Test {
public:
    QuickPanelSearchRepaintTest() : fixture(texts())
    {
        screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
        QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
        services.preferences = &preferences;
        controller = std::make_unique<QuickPanelController>(*fixture.model, std::move(services));
    }
    ~QuickPanelSearchRepaintTest() override { controller.reset(); }

    static std::vector<std::string> texts()
    {
        std::vector<std::string> all;
        for (int i = 0; i < 1200; ++i) {
            all.push_back((i % 2 == 0 ? "note " : "other ") + std::to_string(i));
        }
        return all;
    }

    QuickPanelCarousel& strip() { return controller->root()->carousel(); }

    testing::QuickPanelModelFixture fixture;
    platform::FakeDesktopPreferences preferences;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelSearchRepaintTest, TheStripIsDrawnOnlyWhenTheCardsInViewChange)
{
    fixture.open(*controller);
    QCoreApplication::processEvents();
    PaintCounter counter;
    strip().installEventFilter(&counter);
    // What each answer taken in drew: the strip's paints as the event loop turns after it.
    std::vector<int> paintsPerAnswer;
    QObject::connect(fixture.model.get(), &AppModel::quickPanelEntriesChanged, &strip(), [&] {
        const int before = counter.paints;
        QCoreApplication::processEvents();
        paintsPerAnswer.push_back(counter.paints - before);
    });
    auto search = [&](const std::string& query) {
        paintsPerAnswer.clear();
        const int before = counter.paints;
        fixture.model->setQuickSearchQuery(query);
        QCoreApplication::processEvents();
        const int typed = counter.paints - before;
        fixture.env.mainThread.runPending();
        fixture.model->waitForQuickPanelSearchWorker();
        fixture.env.mainThread.runPending();
        QCoreApplication::processEvents();
        return typed;
    };

    // Until its answer is in, the strip shows what it showed: nothing to draw on the key.
    EXPECT_EQ(search("note"), 0);
    ASSERT_EQ(paintsPerAnswer.size(), 2u) << "a first page, then the whole answer";
    EXPECT_GE(paintsPerAnswer[0], 1) << "the first page changes the cards in view";
    EXPECT_EQ(paintsPerAnswer[1], 0) << "the whole answer adds cards beyond the view only";
    ASSERT_EQ(controller->view()->entries().size(), 600u);
    EXPECT_EQ(controller->view()->entries().front()->items.front().representations.front().inlineText.value(),
        "note 0");

    // A longer query with the same cards in view: the strip is not drawn at all.
    const int before = counter.paints;
    EXPECT_EQ(search("note "), 0);
    EXPECT_EQ(counter.paints, before);
    EXPECT_EQ(controller->view()->entries().size(), 600u);

    // The cards in view change again: drawn once more.
    search("other");
    EXPECT_GT(counter.paints, before);
    EXPECT_EQ(controller->view()->entries().front()->items.front().representations.front().inlineText.value(),
        "other 1");
    strip().removeEventFilter(&counter);
}

} // namespace
} // namespace quillarbor
