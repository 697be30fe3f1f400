#include "tests/app/screenshot/canvas/CanvasFixture.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

using platform::x11test::waitUntil;

// Text typed in place on a canvas shown as a real window of the private display, its keys
// and focus changes coming from the X server through Qt.
class InlineTextOnDisplay : public CanvasFixture {
protected:
    void SetUp() override
    {
        if (auto reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        CanvasFixture::SetUp();
        show();
    }

    void show()
    {
        view->setWindowTitle(QStringLiteral("Canvas"));
        view->show();
        view->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return view->isActiveWindow(); }));
    }

    // Opens the editor on a new annotation with the text tool and types into it.
    ShotInlineTextEdit* typeNew(const QString& text, QPointF at = { 200, 150 })
    {
        state->selectTool(ShotTool::text);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->viewPoint(at).toPoint());
        ShotInlineTextEdit* editor = view->inlineText();
        if (editor) {
            EXPECT_TRUE(waitUntil([editor] { return editor->hasFocus(); }));
            // Plain Return is a new line in the annotation.
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (qsizetype index = 0; index < lines.size(); ++index) {
                if (index > 0) {
                    QTest::keyClick(editor, Qt::Key_Return);
                }
                QTest::keyClicks(editor, lines[index]);
            }
        }
        return editor;
    }

    // Opens the editor on an existing annotation, as a double-click does.
    ShotInlineTextEdit* editExisting(const ShotObject& text)
    {
        view->editAnnotation(text);
        ShotInlineTextEdit* editor = view->inlineText();
        if (editor) {
            EXPECT_TRUE(waitUntil([editor] { return editor->hasFocus(); }));
        }
        return editor;
    }

    // Adds a text annotation through the commit path, as a finished edit leaves it.
    ShotObject addText(const QString& text)
    {
        ShotObject note;
        note.tool = ShotTool::text;
        note.frame = QRectF(150, 200, 120, 30);
        note.text = text;
        note.fontSize = 18;
        state->commitDocumentEdit([note](ScreenshotDocument& document) { document.objects.push_back(note); });
        return note;
    }

    std::size_t undoSteps() const { return state->history().size(); }
};

TEST_F(InlineTextOnDisplay, EscapeAndCtrlReturnCommitOnceAndKeepTheText)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        { "Escape", Qt::Key_Escape, Qt::NoModifier },
        { "Ctrl+Return", Qt::Key_Return, Qt::ControlModifier },
        { "Ctrl+Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier },
    };
    for (const Case& c : cases) {
        const std::size_t count = state->document().objects.size();
        const std::size_t steps = undoSteps();
        ShotInlineTextEdit* editor = typeNew(QStringLiteral("Two\nlines"));
        ASSERT_TRUE(editor) << c.name;
        EXPECT_TRUE(state->selectedIDs().empty()) << "a new annotation is not selected while typed";
        QTest::keyClick(editor, Qt::Key(c.key), c.modifiers);
        EXPECT_FALSE(view->inlineText()) << c.name;
        EXPECT_TRUE(view->hasFocus()) << c.name;
        ASSERT_EQ(state->document().objects.size(), count + 1) << c.name;
        EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Two\nlines")) << c.name;
        EXPECT_EQ(state->selectedIDs(), ShotSelection { state->document().objects.back().id }) << c.name;
        EXPECT_EQ(undoSteps(), steps + 1) << c.name;
        // The canvas losing the keyboard afterwards, and a click on it, commit nothing more.
        QCoreApplication::processEvents();
        state->selectTool(ShotTool::select);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->viewPoint({ 390, 290 }).toPoint());
        EXPECT_EQ(state->document().objects.size(), count + 1) << c.name;
        EXPECT_EQ(undoSteps(), steps + 1) << c.name;
        state->undo(); // the next case types on empty canvas again
    }
}

TEST_F(InlineTextOnDisplay, EscapeWhileAnInputMethodComposesCommitsNothing)
{
    const std::size_t count = state->document().objects.size();
    ShotInlineTextEdit* editor = typeNew(QStringLiteral("ab"));
    ASSERT_TRUE(editor);
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QApplication::sendEvent(editor, &composing);
    ASSERT_TRUE(editor->composing());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(view->inlineText(), editor) << "the composition's Escape belongs to the input method";
    EXPECT_EQ(state->document().objects.size(), count);

    QInputMethodEvent composed(QString(), {});
    composed.setCommitString(QStringLiteral("你"));
    QApplication::sendEvent(editor, &composed);
    EXPECT_FALSE(editor->composing());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(view->inlineText());
    ASSERT_EQ(state->document().objects.size(), count + 1);
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral("ab你"));
}

TEST_F(InlineTextOnDisplay, BlankTextDeletesTheAnnotationInOneUndoStep)
{
    const ShotObject note = addText(QStringLiteral("Note"));
    const std::size_t count = state->document().objects.size();
    const std::size_t steps = undoSteps();
    ShotInlineTextEdit* editor = editExisting(note);
    ASSERT_TRUE(editor);
    EXPECT_EQ(state->selectedIDs(), ShotSelection { note.id });
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("Note")) << "typing replaces the text";
    QTest::keyClicks(editor, QStringLiteral("  "));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral(" "));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(view->inlineText());
    EXPECT_EQ(state->document().objects.size(), count - 1);
    EXPECT_TRUE(state->selectedIDs().empty());
    EXPECT_EQ(undoSteps(), steps + 1);
    state->undo();
    ASSERT_EQ(state->document().objects.size(), count);
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Note"));

    // A new annotation left blank adds nothing, not even an undo step.
    const std::size_t before = undoSteps();
    ASSERT_TRUE(typeNew(QStringLiteral(" \n ")));
    QTest::keyClick(view->inlineText(), Qt::Key_Escape);
    EXPECT_EQ(state->document().objects.size(), count);
    EXPECT_EQ(undoSteps(), before);

    // Unchanged text commits no step; spaces around kept text stay.
    ASSERT_TRUE(editExisting(state->document().objects.back()));
    QTest::keyClick(view->inlineText(), Qt::Key_Escape);
    EXPECT_EQ(undoSteps(), before);
    ASSERT_TRUE(editExisting(state->document().objects.back()));
    QTest::keyClicks(view->inlineText(), QStringLiteral(" padded "));
    QTest::keyClick(view->inlineText(), Qt::Key_Escape);
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral(" padded "));
}

TEST_F(InlineTextOnDisplay, ClosingTheWindowMidEditKeepsTheText)
{
    // The window's close path runs the state's hook before the window goes.
    const std::size_t count = state->document().objects.size();
    ASSERT_TRUE(typeNew(QStringLiteral("Hooked")));
    ASSERT_TRUE(state->finishInlineEditing);
    state->finishInlineEditing();
    view->close();
    ASSERT_EQ(state->document().objects.size(), count + 1);
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Hooked"));

    // A window closed and destroyed without it still commits: the text never just vanishes.
    show();
    const ShotObject note = addText(QStringLiteral("Old"));
    ShotInlineTextEdit* editor = editExisting(note);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Typed until close"));
    view->close();
    QCoreApplication::processEvents();
    host.reset();
    view.reset();
    EXPECT_EQ(state->document().objects.back().id, note.id);
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Typed until close"));
}

TEST_F(InlineTextOnDisplay, ActivatingAnotherWindowKeepsTheEditorOpen)
{
    const std::size_t count = state->document().objects.size();
    ShotInlineTextEdit* editor = typeNew(QStringLiteral("Half"));
    ASSERT_TRUE(editor);
    platform::x11test::TestWindows others;
    const xcb_window_t other = others.create({ "other", "Other" }, 0, true);
    ASSERT_TRUE(others.focus(other));
    ASSERT_TRUE(waitUntil([this] { return !view->isActiveWindow(); }));
    EXPECT_EQ(view->inlineText(), editor);
    EXPECT_EQ(state->document().objects.size(), count);

    // Back in the window the editor has the keyboard again and the edit goes on.
    ASSERT_TRUE(others.focus(xcb_window_t(view->winId())));
    ASSERT_TRUE(waitUntil([editor] { return editor->hasFocus(); }));
    QTest::keyClicks(editor, QStringLiteral(" done"));
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_EQ(state->document().objects.size(), count + 1);
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Half done"));
}

TEST_F(InlineTextOnDisplay, AnInputMethodIsToldWhereTheCaretMovesOnScreen)
{
    ShotInlineTextEdit* editor = typeNew(QStringLiteral("Caret"));
    ASSERT_TRUE(editor);
    QInputMethod* method = QGuiApplication::inputMethod();
    ASSERT_EQ(QGuiApplication::focusObject(), editor);
    int changes = 0;
    QObject::connect(method, &QInputMethod::cursorRectangleChanged, view.get(), [&changes] { ++changes; });
    const QRectF before = method->cursorRectangle();

    // A wheel pan moves the editor, not its caret within the text.
    const QPointF at(100, 100);
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(-30, -20), {}, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    EXPECT_GE(changes, 1);
    EXPECT_EQ(method->cursorRectangle(), before.translated(-30, -20));

    // A caret moved by a key is told as well.
    changes = 0;
    QTest::keyClick(editor, Qt::Key_Home);
    EXPECT_GE(changes, 1);
    EXPECT_LT(method->cursorRectangle().left(), before.left() - 30);
}

} // namespace
} // namespace quillarbor::testing
