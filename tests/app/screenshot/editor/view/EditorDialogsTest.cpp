#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotEditorErrorAlert.h"
#include "app/screenshot/editor/view/ShotRecognizedTextCard.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "app/text/RecognizedTextEditor.h"
#include "app/text/TextTranslationModel.h"
#include "app/text/TextTranslationPane.h"
#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

// The translator is a network service; this stands in for its runs, driven step by step.
class ScriptedTranslation final : public TextTranslationModel {
public:
    bool isAvailable() const override { return true; }
    void translate(const QString& text, Completion) override
    {
        requested.push_back(text);
        setError(std::nullopt);
        setText(QString());
        setIsActive(true);
        setIsTranslating(true);
    }
    void reset() override
    {
        ++resets;
        TextTranslationModel::reset();
    }
    void stream(const QString& text) { setText(text); }
    void finish() { setIsTranslating(false); }
    void fail(const QString& error)
    {
        setIsTranslating(false);
        setError(error);
    }

    std::vector<QString> requested;
    int resets = 0;
};

double lines(double count)
{
    return recognizedTextHeight(QStringLiteral(" "), shotRecognizedTextCardWidth, count);
}

QString manyLines(int count)
{
    QStringList all;
    for (int index = 0; index < count; ++index) {
        all << QStringLiteral("line %1").arg(index);
    }
    return all.join(QLatin1Char('\n'));
}

TEST(RecognizedTextCardHeights, FollowTheTextTheTranslationAndTheirCaps)
{
    const QString longText = manyLines(80);
    const QString oneLine = QStringLiteral("Invoice 2024-113");
    struct Case {
        const char* name;
        QString recognized;
        std::optional<double> translation;
        double expected;
    };
    const Case texts[] = {
        { "alone, a short text shows three lines", oneLine, std::nullopt, lines(3) },
        { "alone, an empty text shows three lines", QString(), std::nullopt, lines(3) },
        { "alone, a long text stops at 420", longText, std::nullopt, 420 },
        { "beside a short translation a long text takes the rest of 480", longText, lines(2),
            480 - lines(2) },
        { "beside the tallest translation a long text keeps 240", longText, 300, 240 },
        { "beside a translation an empty text keeps two lines", QString(), 300, lines(2) },
        { "beside a translation a short text keeps two lines", oneLine, 100, lines(2) },
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(shotCardTextHeight(c.recognized, c.translation), c.expected);
    }

    struct TranslationCase {
        const char* name;
        QString text;
        std::optional<QString> error;
        double expected;
    };
    const TranslationCase translations[] = {
        { "nothing yet shows two lines", QString(), std::nullopt, lines(2) },
        { "a long translation stops at 300", longText, std::nullopt, 300 },
        { "a short failure is one line and its buttons", QString(),
            QStringLiteral("The service refused the key."), lines(1) + 44 },
        { "a failure wins over text", oneLine, QStringLiteral("Timed out."), lines(1) + 44 },
        { "a long failure stops at 300", QString(), longText, 300 },
    };
    for (const TranslationCase& c : translations) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(shotCardTranslationHeight(c.text, c.error), c.expected);
    }
}

class EditorDialogs : public testing::EditorFixture {
protected:
    void SetUp() override
    {
        state = makeState();
        state->scheduleRender();
        settle();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
        state->onCopyRecognizedText = [this](const QString& text) {
            copied.push_back(text);
            return copySucceeds;
        };
    }

    void TearDown() override { window.reset(); }

    ScriptedTranslation& scriptedTranslation()
    {
        auto model = std::make_unique<ScriptedTranslation>();
        ScriptedTranslation& scripted = *model;
        state->setTranslationModel(std::move(model));
        return scripted;
    }

    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<QWidget> window;
    std::vector<QString> copied;
    bool copySucceeds = true;
};

TEST_F(EditorDialogs, CardCopiesTheEditedTextClosesAndLeavesTheDocumentAlone)
{
    state->setRecognizedText(QStringLiteral("Total 42"));
    settle();
    auto* card = new ShotRecognizedTextCard(*state, &settings, {}, window.get());
    EXPECT_FALSE(card->isVisible());
    state->setOcrResult(QStringLiteral("Total 42"));
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->editor()->toPlainText(), QStringLiteral("Total 42"));
    // Without a translator there is nothing to translate with.
    EXPECT_EQ(card->translationPane(), nullptr);
    EXPECT_FALSE(card->translateButton()->isVisibleTo(card));
    EXPECT_TRUE(card->copyTextButton()->isEnabled());

    card->editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(card->editor(), QStringLiteral(".00"));
    EXPECT_EQ(state->ocrResult(), QStringLiteral("Total 42.00"));
    QTest::keyClick(card->editor(), Qt::Key_Return, Qt::ControlModifier);

    EXPECT_EQ(copied, std::vector<QString> { QStringLiteral("Total 42.00") });
    EXPECT_FALSE(state->ocrResult());
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(state->notification(), QStringLiteral("Copied"));
    EXPECT_EQ(state->document().ocrText, QStringLiteral("Total 42"));
}

TEST_F(EditorDialogs, CardStaysOpenAndSaysSoWhenTheClipboardRefuses)
{
    copySucceeds = false;
    auto* card = new ShotRecognizedTextCard(*state, &settings, {}, window.get());
    state->setOcrResult(QStringLiteral("alice@example.com"));
    card->copyTextButton()->click();
    EXPECT_EQ(copied.size(), 1u);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(state->ocrResult(), QStringLiteral("alice@example.com"));
    EXPECT_FALSE(state->notification());
    EXPECT_TRUE(state->error());
}

TEST_F(EditorDialogs, EmptyCardCopiesNothingAndEscapeClosesIt)
{
    ScriptedTranslation& translation = scriptedTranslation();
    auto* card = new ShotRecognizedTextCard(*state, &settings, {}, window.get());
    state->setOcrResult(QString());
    ASSERT_TRUE(card->isVisible());
    EXPECT_TRUE(card->translateButton()->isVisibleTo(card));
    EXPECT_FALSE(card->translateButton()->isEnabled());
    EXPECT_FALSE(card->copyTextButton()->isEnabled());
    QTest::keyClick(card->editor(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(card, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(copied.empty());
    EXPECT_TRUE(translation.requested.empty());
    QTest::keyClick(card->editor(), Qt::Key_Escape);
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(state->ocrResult());
}

TEST_F(EditorDialogs, TranslationSwapsTheButtonsAndTheNoteFollowsTheProvider)
{
    struct Case {
        const char* provider;
        bool noteShowsWhileTranslating;
    };
    for (const Case& c : { Case { "openai", false }, Case { "apple", true } }) {
        SCOPED_TRACE(c.provider);
        ASSERT_TRUE(settings.setText("translation.provider", c.provider));
        ScriptedTranslation& translation = scriptedTranslation();
        auto card = std::make_unique<ShotRecognizedTextCard>(
            *state, &settings, std::function<void()> {}, window.get());
        state->setOcrResult(QStringLiteral("Bonjour"));
        ASSERT_NE(card->translationPane(), nullptr);
        EXPECT_TRUE(card->privacyNote()->isVisibleTo(card.get()));
        EXPECT_FALSE(card->translationPane()->isVisibleTo(card.get()));

        card->translateButton()->click();
        EXPECT_EQ(translation.requested, std::vector<QString> { QStringLiteral("Bonjour") });
        EXPECT_TRUE(card->translationPane()->isVisibleTo(card.get()));
        EXPECT_FALSE(card->translateButton()->isVisibleTo(card.get()));
        EXPECT_TRUE(card->copyTranslationButton()->isVisibleTo(card.get()));
        EXPECT_EQ(card->privacyNote()->isVisibleTo(card.get()), c.noteShowsWhileTranslating);
        // Copy Translation waits for a finished, non-empty translation.
        EXPECT_FALSE(card->copyTranslationButton()->isEnabled());
        translation.stream(QStringLiteral("Hello"));
        EXPECT_FALSE(card->copyTranslationButton()->isEnabled());
        translation.finish();
        EXPECT_TRUE(card->copyTranslationButton()->isEnabled());
        EXPECT_TRUE(card->copyTranslationButton()->isDefault());

        // A failure shows in the pane, sized by its text, and nothing can be copied from it.
        translation.translate(QStringLiteral("Bonjour"), {});
        translation.fail(QStringLiteral("The service answered 401."));
        EXPECT_FALSE(card->copyTranslationButton()->isEnabled());
        EXPECT_EQ(card->translationPane()->height(),
            static_cast<int>(
                std::ceil(shotCardTranslationHeight({}, QStringLiteral("The service answered 401."))
                    + shotCardPaneExtra)));

        // Closing while a translation runs ends it; the next card starts without one.
        translation.translate(QStringLiteral("Bonjour"), {});
        QTest::keyClick(card.get(), Qt::Key_Escape);
        EXPECT_FALSE(state->ocrResult());
        EXPECT_GE(translation.resets, 1);
        EXPECT_FALSE(translation.isActive());
        EXPECT_FALSE(translation.isTranslating());
        state->setOcrResult(QStringLiteral("Encore"));
        EXPECT_TRUE(card->translateButton()->isVisibleTo(card.get()));
        EXPECT_FALSE(card->translationPane()->isVisibleTo(card.get()));
        card->doneButton()->click();
        EXPECT_FALSE(state->ocrResult());
    }
}

TEST_F(EditorDialogs, CardCopiesTheTranslationWithCtrlReturn)
{
    ScriptedTranslation& translation = scriptedTranslation();
    auto* card = new ShotRecognizedTextCard(*state, &settings, {}, window.get());
    state->setOcrResult(QStringLiteral("Danke"));
    state->translateRecognizedText();
    translation.stream(QStringLiteral("Thank you"));
    translation.finish();
    // The key reaches the card through its window's shortcuts, with no editor focused.
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    card->doneButton()->setFocus();
    QTest::keyClick(card->doneButton(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(copied, std::vector<QString> { QStringLiteral("Thank you") });
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(state->notification(), QStringLiteral("Copied"));
}

ShotObject suggestion(const char* text)
{
    ShotObject object;
    object.tool = ShotTool::redact;
    object.frame = QRectF(30, 40, 120, 18);
    object.text = QString::fromUtf8(text);
    return object;
}

TEST(RedactionReviewDecisions, RemoveKeepsTheOthersInOrderAndApplyTakesWhatIsLeft)
{
    const ShotObject mail = suggestion("alice@example.com");
    const ShotObject phone = suggestion("+44 20 7946 0958");
    const ShotObject token = suggestion("ghp_16C7e42F292c6912E7710c838347Ae178B4a");
    ShotObject twin = suggestion("10.0.0.1");
    twin.id = mail.id;
    using List = std::optional<std::vector<ShotObject>>;
    struct Case {
        const char* name;
        List before;
        base::Uuid removed;
        List after;
    };
    const Case cases[] = {
        { "the middle one", List({ mail, phone, token }), phone.id, List({ mail, token }) },
        { "an id not listed", List({ mail, phone }), token.id, List({ mail, phone }) },
        { "every row with the id", List({ mail, phone, twin }), mail.id, List({ phone }) },
        { "the last one leaves an empty list", List({ token }), token.id, List(std::vector<ShotObject> {}) },
        { "no list stays no list", std::nullopt, mail.id, std::nullopt },
    };
    auto ids = [](const List& list) {
        std::vector<base::Uuid> out;
        for (const ShotObject& object : list.value_or(std::vector<ShotObject> {})) {
            out.push_back(object.id);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const List after = shotRemovingSuggestion(c.before, c.removed);
        EXPECT_EQ(after.has_value(), c.after.has_value());
        EXPECT_EQ(ids(after), ids(c.after));
        EXPECT_EQ(shotSuggestionsToApply(after).size(), c.after.value_or(std::vector<ShotObject> {}).size());
    }
}

// The review stands beside the editor window, never over the middle of its picture.
TEST(RedactionReviewPlacement, BesideTheEditorWhereTheScreenHasRoom)
{
    const QRect room(0, 32, 1920, 1048); // a task bar above
    const QSize review(510, 420);
    struct Case {
        const char* name;
        QRect editor;
        QPoint at;
    };
    const Case cases[] = {
        { "room on the right", QRect(400, 200, 980, 780), QPoint(1392, 200) },
        { "no room on the right: on the left", QRect(900, 200, 980, 780), QPoint(378, 200) },
        { "no room either side: over the side panel", QRect(100, 200, 1700, 780), QPoint(1278, 200) },
        { "a tall editor: the top stays on the screen", QRect(400, 10, 980, 1060), QPoint(1392, 32) },
        { "an editor low on the screen: the review ends at the bottom", QRect(400, 900, 980, 170),
            QPoint(1392, 1080 - 420) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = shotRedactionReviewPosition(c.editor, review, room);
        EXPECT_EQ(at, c.at);
        EXPECT_TRUE(room.contains(QRect(at, review)));
    }
}

TEST_F(EditorDialogs, ReviewAppliesTheSuggestionsLeftInOneUndoStep)
{
    auto* review = new ShotRedactionReview(*state, window.get());
    const std::size_t objectsBefore = state->document().objects.size();
    const std::size_t historyBefore = state->history().size();
    state->setSensitiveRegions(std::vector<ShotObject> {
        suggestion("alice@example.com"), suggestion("<b>%@</b>"), suggestion("192.168.1.20") });
    ASSERT_TRUE(review->isVisible());
    ASSERT_EQ(review->removeButtons().size(), 3u);
    review->applyButton()->click();
    settle();
    EXPECT_FALSE(review->isVisible());
    EXPECT_FALSE(state->sensitiveRegions());
    ASSERT_EQ(state->document().objects.size(), objectsBefore + 3);
    EXPECT_EQ(state->history().size(), historyBefore + 1);
    for (std::size_t index = objectsBefore; index < state->document().objects.size(); ++index) {
        EXPECT_EQ(state->document().objects[index].tool, ShotTool::redact);
        EXPECT_TRUE(state->document().objects[index].text.isEmpty());
    }
    state->undo();
    settle();
    EXPECT_EQ(state->document().objects.size(), objectsBefore);
}

TEST_F(EditorDialogs, ReviewWithEveryRowRemovedStaysOpenAndAppliesNothing)
{
    auto* review = new ShotRedactionReview(*state, window.get());
    const ScreenshotDocument before = state->document();
    const std::size_t historyBefore = state->history().size();
    state->setSensitiveRegions(std::vector<ShotObject> { suggestion("one"), suggestion("two") });
    while (!review->removeButtons().empty()) {
        review->removeButtons().front()->click();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(review->isVisible());
    ASSERT_TRUE(state->sensitiveRegions());
    EXPECT_TRUE(state->sensitiveRegions()->empty());
    review->applyButton()->click();
    settle();
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(state->document().objects.size(), before.objects.size());
    EXPECT_EQ(state->history().size(), historyBefore);
}

TEST_F(EditorDialogs, ReviewCancelAndEscapeDropTheWholeList)
{
    auto* review = new ShotRedactionReview(*state, window.get());
    const std::size_t objectsBefore = state->document().objects.size();
    for (bool escape : { false, true }) {
        SCOPED_TRACE(escape ? "escape" : "cancel");
        state->setSensitiveRegions(std::vector<ShotObject> { suggestion("one"), suggestion("two") });
        review->removeButtons().front()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(state->sensitiveRegions()->size(), 1u);
        if (escape) {
            QTest::keyClick(review, Qt::Key_Escape);
        } else {
            review->cancelButton()->click();
        }
        EXPECT_FALSE(review->isVisible());
        EXPECT_FALSE(state->sensitiveRegions());
        EXPECT_EQ(state->document().objects.size(), objectsBefore);
    }
}

class PresetRecordingOperations final : public ScreenshotWorkspaceOperations {
public:
    bool supports(ShotWorkspaceOperation operation) const override
    {
        return operation != ShotWorkspaceOperation::savePreset || storesPresets;
    }
    void copy(ScreenshotEditorState&) override { }
    void saveAs(ScreenshotEditorState&, bool) override { }
    void upload(ScreenshotEditorState&, std::optional<QUuid>) override { }
    void shareImage(ScreenshotEditorState&) override { }
    void printImage(ScreenshotEditorState&) override { }
    void pin(ScreenshotEditorState&) override { }
    void copyImageReference(ScreenshotEditorState&) override { }
    void copyOriginal(ScreenshotEditorState&) override { }
    void makeIndependentCopy(ScreenshotEditorState&) override { }
    void open(const std::vector<std::filesystem::path>&, ScreenshotEditorState&) override { }
    std::vector<ClipboardEntry> recentImageEntries() override { return {}; }
    void insertImage(const ClipboardEntry&, ScreenshotEditorState&, Completion) override { }
    void savePreset(const QString& name, ScreenshotEditorState& from) override
    {
        saved.push_back(name);
        savedFrom = &from;
    }
    void setBackgroundImage(const std::filesystem::path&, ScreenshotEditorState&) override { }
    void openImageHostingSettings() override { }

    bool storesPresets = true;
    std::vector<QString> saved;
    ScreenshotEditorState* savedFrom = nullptr;
};

TEST(PresetNameRules, TheNameIsKeptAsTypedAndNothingTypedIsMyPreset)
{
    const std::pair<QString, QString> cases[] = {
        { QString(), QStringLiteral("My Preset") },
        { QStringLiteral("  "), QStringLiteral("  ") },
        { QStringLiteral(" Sunset "), QStringLiteral(" Sunset ") },
        { QStringLiteral("<b>%@</b>"), QStringLiteral("<b>%@</b>") },
    };
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(shotPresetNameToSave(typed), saved);
    }
}

TEST_F(EditorDialogs, PresetPromptSavesThroughTheWorkspaceAndRemembersTheName)
{
    PresetRecordingOperations operations;
    auto* prompt = new ShotPresetNamePrompt(*state, &operations, window.get());
    prompt->prompt();
    ASSERT_TRUE(prompt->isVisible());
    EXPECT_TRUE(prompt->nameField()->hasFocus() || prompt->focusWidget() == prompt->nameField());
    QTest::keyClick(prompt->nameField(), Qt::Key_Return);
    EXPECT_FALSE(prompt->isVisible());
    prompt->prompt();
    QTest::keyClicks(prompt->nameField(), QStringLiteral("Sunset"));
    prompt->saveButton()->click();
    EXPECT_EQ(
        operations.saved, (std::vector<QString> { QStringLiteral("My Preset"), QStringLiteral("Sunset") }));
    EXPECT_EQ(operations.savedFrom, state.get());

    // The next opening shows the last name; Cancel saves nothing.
    prompt->prompt();
    EXPECT_EQ(prompt->nameField()->text(), QStringLiteral("Sunset"));
    prompt->cancelButton()->click();
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(operations.saved.size(), 2u);

    operations.storesPresets = false;
    auto* unable = new ShotPresetNamePrompt(*state, &operations, window.get());
    auto* orphan = new ShotPresetNamePrompt(*state, nullptr, window.get());
    for (ShotPresetNamePrompt* refused : { unable, orphan }) {
        refused->prompt();
        EXPECT_FALSE(refused->saveButton()->isEnabled());
        refused->save();
        refused->reject();
    }
    EXPECT_EQ(operations.saved.size(), 2u);
}

TEST_F(EditorDialogs, ErrorAlertShowsMarkupLiterallyAndClearsTheErrorOnEveryWayOut)
{
    auto* alert = new ShotEditorErrorAlert(*state, window.get());
    QMessageBox* box = alert->messageBox();
    EXPECT_FALSE(box->isVisible());
    const QString failure = QStringLiteral("“<b>%@</b>.png” could not be opened.");
    state->setError(failure);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    int showing = 0;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() == failure) {
            ++showing;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        EXPECT_NE(label->textFormat(), Qt::RichText);
    }
    EXPECT_EQ(showing, 1);

    // A newer failure replaces the text in the open alert.
    state->setError(QStringLiteral("Disk full"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->informativeText(), QStringLiteral("Disk full"));

    box->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(state->error());

    state->setError(failure);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(state->error());

    state->setError(failure);
    ASSERT_TRUE(box->isVisible());
    state->setError(std::nullopt);
    EXPECT_FALSE(box->isVisible());
}

} // namespace
} // namespace quillarbor
