#include "app/quickpanel/preview/QuickPanelTextPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>

namespace quillarbor {
namespace {

// The whole view copied, as a reader would with select all and copy.
QString copiedWhole(PreviewTextScrollView& view)
{
    view.selectAll();
    view.copy();
    const QString copied = QGuiApplication::clipboard()->text();
    view.setTextCursor(QTextCursor(view.document()));
    return copied;
}

struct LaidOut {
    int longestBlock = 0;
    // A piece starts with the second half of a character (a low surrogate or a combining mark).
    bool splitsACharacter = false;
};

LaidOut laidOut(const PreviewTextScrollView& view)
{
    LaidOut result;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        result.longestBlock = std::max(result.longestBlock, block.length() - 1);
        const QString text = block.text();
        if (!text.isEmpty() && (text.front().isLowSurrogate() || text.front().isMark())) {
            result.splitsACharacter = true;
        }
    }
    return result;
}

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t index = 0; index < times; ++index) {
        text += piece;
    }
    return text;
}

TEST(PreviewTextScrollViewTest, LongLinesAreLaidOutInPiecesAndCopiedWhole)
{
    struct Case {
        const char* name;
        std::string text;
        // The characters (Unicode scalars) the first portion shows; the rest waits for "Show More".
        std::size_t shown;
    };
    const Case cases[] = {
        { "short lines", "first line\nsecond line\n\nafter a blank line\n", 43 },
        { "200,001 letters on one line", std::string(200'001, 'a'), plainTextPreviewPortion },
        { "words on one line", repeated("lorem ipsum ", 5'000), 60'000 },
        { "accented letters written as two characters each", repeated("e\u0301", 3'000), 6'000 },
        { "emoji outside the basic plane", repeated("\U0001F600", 1'500), 1'500 },
        { "a line end at the portion's end", std::string(99'999, 'a') + "\n" + std::string(10, 'b'),
            100'000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewTextScrollView view;
        view.resize(600, 400);
        view.update(base::Uuid::random(), c.text);
        EXPECT_EQ(view.shownCharacters(), c.shown);
        EXPECT_EQ(view.totalCharacters(), QString::fromStdString(c.text).toUcs4().size());
        const LaidOut layout = laidOut(view);
        EXPECT_LE(layout.longestBlock, plainTextPreviewPieceLength);
        EXPECT_FALSE(layout.splitsACharacter);
        const QString whole = QString::fromStdString(c.text);
        const QList<uint> scalars = whole.toUcs4();
        QString expected = c.shown >= static_cast<std::size_t>(scalars.size())
            ? whole
            : QString::fromUcs4(
                reinterpret_cast<const char32_t*>(scalars.constData()), static_cast<qsizetype>(c.shown));
        // A line end between the portions belongs to the next one.
        if (c.shown < static_cast<std::size_t>(scalars.size()) && expected.endsWith(QLatin1Char('\n'))) {
            expected.chop(1);
        }
        EXPECT_EQ(copiedWhole(view), expected);
        // Shown whole, the text says nothing of its length.
        EXPECT_EQ(view.lengthLine()->isVisibleTo(&view), c.shown < static_cast<std::size_t>(scalars.size()));
    }

    // Words are broken after a blank, not inside.
    PreviewTextScrollView words;
    words.update(base::Uuid::random(), repeated("lorem ipsum ", 5'000));
    for (QTextBlock block = words.document()->begin(); block.next().isValid(); block = block.next()) {
        EXPECT_TRUE(block.text().endsWith(QLatin1Char(' '))) << block.text().toStdString();
    }
}

TEST(PreviewTextScrollViewTest, ShowMoreAddsPortionsUpToWhatIsKeptAndTheLineSaysHowMuch)
{
    // Lines of a hundred characters and one line across the first portion's end.
    std::string text = std::string(150'000, 'x') + "\n";
    while (text.size() < plainTextPreviewKept + 50) {
        text += std::string(99, 'y') + "\n";
    }
    PreviewTextScrollView view;
    view.resize(600, 400);
    view.update(base::Uuid::random(), text);
    const QLocale locale;
    auto lengthLine = [&](std::size_t shown) {
        return QStringLiteral("Showing the first %1 of %2 characters.")
            .arg(locale.toString(static_cast<qulonglong>(shown)),
                locale.toString(static_cast<qulonglong>(text.size())));
    };
    EXPECT_EQ(view.lengthLine()->text(), lengthLine(plainTextPreviewPortion));
    EXPECT_TRUE(view.showMoreButton()->isVisibleTo(&view));

    view.showMoreButton()->click();
    EXPECT_EQ(view.shownCharacters(), 2 * plainTextPreviewPortion);
    EXPECT_EQ(view.lengthLine()->text(), lengthLine(2 * plainTextPreviewPortion));
    // The long line continues across the portions: copied, it is one line again.
    EXPECT_EQ(copiedWhole(view), QString::fromStdString(text.substr(0, 2 * plainTextPreviewPortion)));

    while (view.showMore()) { }
    EXPECT_EQ(view.shownCharacters(), plainTextPreviewKept);
    EXPECT_FALSE(view.showMoreButton()->isVisibleTo(&view));
    EXPECT_TRUE(view.lengthLine()->isVisibleTo(&view));
    EXPECT_EQ(view.lengthLine()->text(), lengthLine(plainTextPreviewKept));
    EXPECT_EQ(copiedWhole(view), QString::fromStdString(text.substr(0, plainTextPreviewKept)));
}

TEST(PreviewTextScrollViewTest, TheSameEntryKeepsItsTextAndANoteStandsAboveIt)
{
    PreviewTextScrollView view;
    view.resize(600, 400);
    const base::Uuid entry = base::Uuid::random();
    view.update(entry, "first text");
    view.update(entry, "another text");
    EXPECT_EQ(view.toPlainText(), QStringLiteral("first text"));

    EXPECT_TRUE(view.note().isEmpty());
    view.setNote(QStringLiteral("Shown as plain text."));
    EXPECT_EQ(view.note(), QStringLiteral("Shown as plain text."));
    EXPECT_GT(view.viewport()->geometry().top(), 0) << "the text starts below the note";
    view.setNote(QString());
    EXPECT_TRUE(view.note().isEmpty());
    EXPECT_EQ(view.viewport()->geometry().top(), 0);
}

// A note may offer something to do: its button stands in the note, not over the text, and
// goes with the note that offered it.
TEST(PreviewTextScrollViewTest, ANoteCanEndInAButtonThatGoesWithIt)
{
    PreviewTextScrollView view;
    view.resize(600, 400);
    view.show();
    view.update(base::Uuid::random(), "the text");
    int clicks = 0;
    QObject::connect(&view, &PreviewTextScrollView::noteActionClicked, [&] { ++clicks; });

    view.setNote(QStringLiteral("Something is off."), QStringLiteral("Try Again"));
    QPushButton* button = view.noteActionButton();
    ASSERT_TRUE(button->isVisibleTo(&view));
    EXPECT_EQ(button->text(), QStringLiteral("Try Again"));
    const QRect inView = button->geometry().translated(button->parentWidget()->pos());
    EXPECT_LE(inView.bottom(), view.viewport()->geometry().top()) << "above the text";
    button->click();
    EXPECT_EQ(clicks, 1);

    view.setNote(QStringLiteral("Shown as plain text."));
    EXPECT_FALSE(button->isVisibleTo(&view)) << "another note offers nothing";
    view.setNote(QString(), QStringLiteral("Try Again"));
    EXPECT_FALSE(button->isVisibleTo(&view)) << "no note, no button";
    EXPECT_EQ(view.viewport()->geometry().top(), 0);
}

} // namespace
} // namespace quillarbor
