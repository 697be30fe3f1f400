#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;

// Translates by upper-casing, at once.
class UpperCaseTranslation final : public TextTranslationModel {
public:
    bool isAvailable() const override { return true; }
    void translate(const QString& text, Completion completion) override
    {
        reset();
        isActive_ = true;
        text_ = text.toUpper();
        completion(text_);
    }
};

class EditorTextTest : public EditorFixture {
protected:
    void SetUp() override { TextModelPreparation::resetForTesting(); }
    void TearDown() override { TextModelPreparation::resetForTesting(); }

    std::unique_ptr<ScreenshotEditorState> recognizingState()
    {
        auto state = makeState();
        state->onCopyRecognizedText = [this](const QString& text) {
            copied.push_back(text);
            return copySucceeds;
        };
        state->onRenderPublished = [this] { ++published; };
        return state;
    }

    std::vector<QString> copied;
    bool copySucceeds = true;
    int published = 0;
};

TEST_F(EditorTextTest, RecognisesStoresAndCopies)
{
    recognizer.setLines({ { "Hello", 0, 0, 50, 10 }, { "world", 0, 12, 50, 10 } });
    auto state = recognizingState();
    state->recognizeText(false);
    EXPECT_TRUE(state->isRecognizingText());
    EXPECT_EQ(state->status(), QStringLiteral("Preparing text recognition for first use…"));
    state->recognizeText(false); // ignored while one runs
    settle();

    EXPECT_EQ(recognizer.callCount(), 1);
    EXPECT_FALSE(state->isRecognizingText());
    EXPECT_TRUE(state->status().isEmpty());
    EXPECT_EQ(state->document().ocrText, QStringLiteral("Hello\nworld"));
    EXPECT_EQ(copied, std::vector<QString> { QStringLiteral("Hello\nworld") });
    EXPECT_EQ(state->notification(), QStringLiteral("Text copied to clipboard"));
    EXPECT_EQ(published, 4) << "the start and the result, then the render of the stored text twice";

    state->recognizeText(false);
    EXPECT_EQ(state->status(), QStringLiteral("Recognizing text…")) << "prepared after the first success";
}

TEST_F(EditorTextTest, CopyRowsDecideCardAndMessage)
{
    struct Case {
        bool showsCard;
        const char* text;
        bool copies;
        bool card;
        const char* notice;
        bool fails;
    };
    const Case cases[] = {
        { false, " \n", true, false, "No text found in this region", false },
        { false, "abc", true, false, "Text copied to clipboard", false },
        { false, "abc", false, true, nullptr, true },
        { true, " \n", true, true, "No text found in this region", false },
        { true, "abc", true, true, "Text copied to clipboard", false },
        { true, "abc", false, true, nullptr, true },
    };
    int index = 0;
    for (const Case& row : cases) {
        (void)settings.setBoolean(ScreenshotEditorState::showResultWindowKey, row.showsCard);
        copySucceeds = row.copies;
        copied.clear();
        auto state = recognizingState();
        state->setOcrResult(QStringLiteral("an earlier card"));
        state->copyRecognizedText(QString::fromUtf8(row.text));
        EXPECT_EQ(state->ocrResult().has_value(), row.card) << "row " << index;
        if (row.card) {
            EXPECT_EQ(state->ocrResult(), QString::fromUtf8(row.text)) << "row " << index;
        }
        EXPECT_EQ(
            state->notification(), row.notice ? OptionalText(QString::fromUtf8(row.notice)) : std::nullopt)
            << "row " << index;
        EXPECT_EQ(state->error().has_value(), row.fails) << "row " << index;
        EXPECT_EQ(copied.empty(), QString::fromUtf8(row.text).trimmed().isEmpty())
            << "blank text is never copied";
        ++index;
    }
}

TEST_F(EditorTextTest, AResultForAnEditedDocumentIsDropped)
{
    recognizer.setLines({ { "Hello", 0, 0, 50, 10 } });
    auto state = recognizingState();
    state->recognizeText(false);
    state->rotateRight();
    settle();
    EXPECT_FALSE(state->isRecognizingText());
    EXPECT_TRUE(state->status().isEmpty());
    EXPECT_TRUE(state->document().ocrText.isEmpty());
    EXPECT_TRUE(copied.empty());
    EXPECT_FALSE(state->notification());
}

TEST_F(EditorTextTest, TimeOutAndCancellation)
{
    auto state = recognizingState();
    state->recognizeText(false);
    scheduler.advance(150s);
    EXPECT_EQ(state->error(),
        QStringLiteral(
            "Text recognition took too long. Try again with this image or select a smaller area."));
    EXPECT_FALSE(state->isRecognizingText());
    settle(); // the late work reports nothing
    EXPECT_TRUE(copied.empty());

    auto other = recognizingState();
    published = 0;
    other->cancelTextRecognition(); // nothing runs: no change, no hook
    EXPECT_EQ(published, 0);
    other->recognizeText(false);
    other->cancelTextRecognition();
    EXPECT_FALSE(other->isRecognizingText());
    EXPECT_TRUE(other->status().isEmpty());
    settle();
    EXPECT_TRUE(copied.empty());
    EXPECT_FALSE(other->error());
}

TEST_F(EditorTextTest, TranslationIsCopiedWhenTheSettingSaysSo)
{
    recognizer.setLines({ { "hola", 0, 0, 50, 10 } });
    for (bool copies : { true, false }) {
        (void)settings.setBoolean(translationCopiesResultKey, copies);
        copied.clear();
        auto state = recognizingState();
        state->setTranslationModel(std::make_unique<UpperCaseTranslation>());
        state->recognizeText(true);
        settle();
        EXPECT_EQ(state->ocrResult(), QStringLiteral("hola")) << "the card shows the recognised text";
        EXPECT_EQ(copied, copies ? std::vector<QString> { QStringLiteral("HOLA") } : std::vector<QString> {});
        EXPECT_EQ(state->translation().didCopy(), copies);
        EXPECT_EQ(state->notification(),
            copies ? OptionalText(QStringLiteral("Translation copied to clipboard")) : std::nullopt);
    }

    // Without a translator the card says so instead of translating.
    auto plain = recognizingState();
    plain->recognizeText(true);
    settle();
    EXPECT_TRUE(plain->translation().error());
    EXPECT_FALSE(plain->translation().isAvailable());
}

TEST_F(EditorTextTest, ClosingTheEditorDuringRecognitionTouchesNothing)
{
    recognizer.setLines({ { "Hello", 0, 0, 50, 10 } });
    auto state = recognizingState();
    state->recognizeText(false);
    state.reset();
    settle();
    EXPECT_TRUE(copied.empty());
}

} // namespace
} // namespace quillarbor::testing
