#include "app/screenshot/canvas/EditorBackgroundColor.h"
#include "app/screenshot/editor/view/ScreenshotEditorFeedback.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotCropBar.h"
#include "app/screenshot/editor/view/ShotEditorErrorAlert.h"
#include "app/screenshot/editor/view/ShotEditorFooter.h"
#include "app/screenshot/editor/view/ShotKeyboardGuideView.h"
#include "app/screenshot/editor/view/ShotRecognizedTextCard.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "app/text/TextTranslationModel.h"
#include "app/text/TextTranslationPane.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/support/WidgetScreenshots.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace quillarbor {
namespace {

using testing::settleEvents;

// Saved at the editor's scale 2, as people on a high-density screen see it.
void save(QWidget& widget, const std::string& name)
{
    EXPECT_DOUBLE_EQ(widget.grab().devicePixelRatio(), 2.0) << name;
    EXPECT_TRUE(testing::saveScreenshot(widget, "editor-cards", name)) << name;
}

class EditorCardsX11 : public testing::EditorFixture { };

// The bottom of an editor window as people see it, at scale 2, light and dark: the tool
// buttons in their states, the toast over the footer, the crop bar, and the guide; saved under
// build/screenshots/editor-cards for a look.
TEST_F(EditorCardsX11, BottomColumnAndGuideLightAndDark)
{
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        auto state = makeState();
        state->scheduleRender();
        settle();

        QWidget window;
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, editorBackgroundColor(isDarkAppearance()));
        window.setPalette(palette);
        window.resize(760, 300);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(10);

        auto* tools = new QHBoxLayout;
        tools->setSpacing(4);
        for (ShotTool tool : allShotTools) {
            auto* button = new ShotToolbarButton(ShotToolbarButtonStyle { .highlightsHover = true }, &window);
            button->setSymbol(symbolName(tool), 16);
            button->setFixedSize(30, 30);
            if (tool == ShotTool::arrow) {
                button->setToolFeedbackStyle(ShotToolFeedbackStyle { ShotToolFeedback::active });
            } else if (tool == ShotTool::rectangle) {
                button->setToolFeedbackStyle(ShotToolFeedbackStyle { ShotToolFeedback::selection });
            }
            tools->addWidget(button);
        }
        auto* prominent = new ShotProminentIconButton("arrow.up.right", 14, &window);
        prominent->setFixedSize(30, 30);
        tools->addWidget(prominent);
        tools->addStretch(1);
        column->addLayout(tools);
        column->addStretch(1);

        auto* feedback = new ScreenshotEditorFeedback(*state, scheduler, &window);
        auto* cropBar = new ShotCropBar(*state, &window);
        auto* footer = new ShotEditorFooter(*state, nullptr, scheduler, &window);
        column->addWidget(feedback, 0, Qt::AlignHCenter);
        column->addWidget(cropBar, 0, Qt::AlignHCenter);
        column->addWidget(footer, 0, Qt::AlignHCenter);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        state->showNotification(QStringLiteral("Copied"));
        footer->footerHoverChanged(true);
        // The hover controls on their way in, then in.
        scheduler.advance(ShotEditorFooter::hoverTransition / 4);
        settleEvents();
        save(*footer, std::string("footer-coming-in-") + appearance);
        scheduler.advance(ShotEditorFooter::hoverTransition);
        EXPECT_DOUBLE_EQ(footer->hoverTransitionProgress(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return feedback->isVisible(); }, 10000));
        QTest::qWait(250); // the fade in, for the picture
        settleEvents();
        EXPECT_TRUE(feedback->isVisible());
        EXPECT_TRUE(footer->keyboardButton()->isVisible());
        save(window, std::string("footer-toast-") + appearance);

        state->setTool(ShotTool::crop);
        state->beginCropDraft();
        settle();
        state->setCropDraft(QRectF(10.4, 20.6, 99.2, 50.1));
        scheduler.advance(std::chrono::seconds(3)); // the notification goes
        // Its fade out runs on real time, which a loaded machine stretches.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !feedback->isVisible(); }, 10000));
        settleEvents();
        EXPECT_TRUE(cropBar->isVisible());
        save(window, std::string("crop-bar-") + appearance);
        // Return on the window commits the crop.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Return);
        settle();
        EXPECT_FALSE(state->cropDraft());
        EXPECT_EQ(state->document().crop, QRectF(10, 20, 100, 51));

        state->setShowsKeyboardShortcuts(true);
        settleEvents();
        ASSERT_TRUE(footer->guide()->isVisible());
        // Above its button where the screen has room, never off the screen's top.
        EXPECT_GE(footer->guide()->geometry().top(), footer->screen()->availableGeometry().top());
        save(*footer->guide(), std::string("guide-") + appearance);
        QTest::keyClick(footer->guide(), Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier);
        settleEvents();
        EXPECT_FALSE(state->showsKeyboardShortcuts());
    }
    applyAppAppearance("system");
}

// A translation as a service streams it; the service itself cannot run here.
class PicturedTranslation final : public TextTranslationModel {
public:
    bool isAvailable() const override { return true; }
    void translate(const QString&, Completion) override
    {
        setIsActive(true);
        setIsTranslating(false);
        setText(QStringLiteral("Meeting moved to Thursday at 10:30.\nPlease bring the signed contract."));
    }
};

ShotObject picturedSuggestion(const QString& text)
{
    ShotObject object;
    object.tool = ShotTool::redact;
    object.frame = QRectF(20, 20, 140, 18);
    object.text = text;
    return object;
}

// The editor's sheets and alert at scale 2, light and dark: the recognized-text card alone and
// with a translation, the redaction review with markup and a long line among the suggestions,
// the preset prompt, and an alert whose message holds markup; saved for a look.
TEST_F(EditorCardsX11, SheetsAndAlertLightAndDark)
{
    const QString markup = QStringLiteral("<b>%@</b>");
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        const std::string suffix = std::string("-") + appearance;
        applyAppAppearance(appearance);
        auto state = makeState();
        state->scheduleRender();
        settle();
        QWidget window;
        window.resize(900, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        {
            ShotRecognizedTextCard card(*state, &settings, {}, &window);
            state->setOcrResult(
                QStringLiteral("Invoice 2024-113\nAcme Tools Ltd.\nTotal due: €1,240.00\n") + markup);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
            settleEvents();
            // The action row fits the text's width: the card is the text and its padding wide.
            EXPECT_EQ(card.width(), static_cast<int>(shotRecognizedTextCardWidth) + 40);
            save(card, "card" + suffix);
            state->setOcrResult(std::nullopt);
        }
        {
            state->setTranslationModel(std::make_unique<PicturedTranslation>());
            ShotRecognizedTextCard card(*state, &settings, {}, &window);
            state->setOcrResult(
                QStringLiteral("Réunion déplacée à jeudi 10 h 30.\nMerci d'apporter le contrat signé."));
            state->translateRecognizedText();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
            settleEvents();
            EXPECT_TRUE(card.translationPane()->isVisible());
            EXPECT_EQ(card.width(), static_cast<int>(shotRecognizedTextCardWidth) + 40);
            save(card, "card-translation" + suffix);
            state->setOcrResult(std::nullopt);
        }
        {
            ShotRedactionReview review(*state, &window);
            state->setSensitiveRegions(std::vector<ShotObject> {
                picturedSuggestion(QStringLiteral("alice@example.com")), picturedSuggestion(markup),
                picturedSuggestion(QStringLiteral("token ghp_16C7e42F292c6912E7710c838347Ae178B4a and "
                                                  "a second secret that runs far past the row's end")),
                picturedSuggestion(QStringLiteral("+44 20 7946 0958")) });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
            settleEvents();
            save(review, "redaction-review" + suffix);
            state->setSensitiveRegions(std::nullopt);
        }
        {
            ShotPresetNamePrompt prompt(*state, nullptr, &window);
            prompt.prompt();
            prompt.nameField()->setText(markup);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
            settleEvents();
            save(prompt, "preset-prompt" + suffix);
            prompt.reject();
        }
        {
            ShotEditorErrorAlert alert(*state, &window);
            state->setError(QStringLiteral("“") + markup
                + QStringLiteral(".png” could not be opened: the file is not an image."));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.messageBox()));
            settleEvents();
            save(*alert.messageBox(), "alert" + suffix);
            alert.messageBox()->button(QMessageBox::Ok)->click();
            EXPECT_FALSE(state->error());
        }
    }
    applyAppAppearance("system");
}

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>();
    if (!display->available()) {
        std::fprintf(stderr, "No Xvfb (%s); painting offscreen\n", display->problem().c_str());
    }
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    QApplication application(argc, argv);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return RUN_ALL_TESTS();
}
