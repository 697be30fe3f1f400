#include "app/text/RecognizedTextEditor.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/ScreenTextRecognitionView.h"
#include "app/text/TextRecognitionFeedback.h"
#include "app/text/TextTranslationPane.h"
#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/fake/FakeHotKeys.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakeTextRecognizer.h"
#include "tests/app/text/TranslationStandIn.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;
using Phase = TextRecognitionLensModel::Phase;

QImage regionPicture()
{
    QImage image(420, 120, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 252));
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 36));
    painter.drawText(QPointF(16, 44), QStringLiteral("Quarterly report for Lisbon"));
    painter.drawText(QPointF(16, 86), QStringLiteral("Shipping closes on Friday"));
    return image;
}

class ScreenTextRecognitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextModelPreparation::resetForTesting();
        recognizer.setLines({ { "Quarterly report for Lisbon", 16, 24, 300, 26 },
            { "Shipping closes on Friday", 16, 66, 280, 26 } });
    }
    void TearDown() override
    {
        controller.reset();
        TextModelPreparation::resetForTesting();
        applyAppAppearance("light");
    }

    // Runs queued recognitions as the worker would, then what they posted.
    void runWorkers()
    {
        while (!queued.empty()) {
            auto work = std::move(queued.front());
            queued.pop_front();
            work();
        }
        mainThread.runPending();
    }

    ScreenTextRecognitionController& make(bool showsWindows = false)
    {
        controller = std::make_unique<ScreenTextRecognitionController>(
            ScreenTextRecognitionController::Services { .scheduler = scheduler,
                .mainThread = mainThread,
                .settings = settings,
                .engines = { &recognizer, nullptr, &settings, &mainThread },
                .translation = { &settings, &keychain },
                .feedback = { .scheduler = scheduler,
                    .hotKeys = &hotKeys,
                    .screens = [this] { return lensScreens; },
                    .reduceMotion = [this] { return reduceMotion; },
                    .composited = [] { return true; },
                    .showsWindow = showsWindows },
                .launcher = [this](std::function<void()> work) { queued.push_back(std::move(work)); },
                .reduceMotion = [this] { return reduceMotion; },
                .screens = [this] { return screens; },
                .presentWindow = {},
                .cancelPresentation = {},
                .openSettings = [this] { ++settingsOpened; },
                .isApplicationActive = [] { return true; },
                .showsWindows = showsWindows });
        controller->onCopy = [this](const QString& text) {
            copied.push_back(text);
            return copySucceeds;
        };
        return *controller;
    }

    const TextRecognitionLensModel& lens() { return *controller->feedback().model(); }

    ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> queued;
    platform::FakeTextRecognizer recognizer;
    platform::FakeHotKeys hotKeys;
    base::Settings settings;
    platform::FakeKeychain keychain { mainThread };
    std::vector<TextRecognitionFeedback::Screen> lensScreens { { QRectF(0, 0, 1440, 900) } };
    std::vector<std::pair<QRectF, QRectF>> screens { { QRectF(0, 0, 1440, 900), QRectF(0, 28, 1440, 872) } };
    bool reduceMotion = false;
    bool copySucceeds = true;
    int settingsOpened = 0;
    std::vector<QString> copied;
    std::unique_ptr<ScreenTextRecognitionController> controller;
    const QRectF region { 400, 300, 420, 120 };
};

TEST_F(ScreenTextRecognitionTest, TheTextGoesToTheClipboardAndTheLensSaysSoThenGoes)
{
    auto& recognition = make();
    recognition.recognize(regionPicture(), region);
    EXPECT_TRUE(recognition.isRecognizing());
    ASSERT_NE(recognition.feedback().model(), nullptr);
    EXPECT_EQ(lens().phase, Phase::scanning);
    EXPECT_DOUBLE_EQ(lens().dim, 0.3);
    EXPECT_EQ(lens().region, QRectF(400, 300, 420, 120));
    EXPECT_TRUE(hotKeys.registrations().empty()) << "the capture still holds its Escape";
    scheduler.advance(0ms);
    EXPECT_TRUE(hotKeys.registrations().contains(TextRecognitionFeedback::escapeHotKeyIdentifier));
    EXPECT_TRUE(lens().lifted);
    EXPECT_DOUBLE_EQ(lens().dim, 0);
    // First use in this process: the longer preparation is announced after 0.25 s.
    scheduler.advance(250ms);
    EXPECT_EQ(lens().message, QStringLiteral("Preparing text recognition for first use…"));

    runWorkers();
    EXPECT_FALSE(recognition.isRecognizing());
    EXPECT_EQ(copied,
        std::vector<QString> { QStringLiteral("Quarterly report for Lisbon\nShipping closes on Friday") });
    EXPECT_TRUE(recognition.didCopy());
    EXPECT_EQ(lens().phase, Phase::recognized);
    EXPECT_EQ(lens().message, QStringLiteral("Text copied to clipboard"));
    ASSERT_EQ(lens().lines.size(), 2u);
    EXPECT_NEAR(lens().lines[0].y(), 24, 1e-6) << "line boxes back in the region's top-left pixels";
    EXPECT_FALSE(hotKeys.registrations().contains(TextRecognitionFeedback::escapeHotKeyIdentifier))
        << "Escape stops working with the outcome";
    EXPECT_EQ(recognition.window(), nullptr) << "the setting is off";

    // The timetable: the lens collapses at 0.8 s, the capsule goes at 2.6 s, all at 2.85 s.
    scheduler.advance(799ms);
    EXPECT_TRUE(lens().lensVisible);
    scheduler.advance(1ms);
    EXPECT_FALSE(lens().lensVisible);
    scheduler.advance(1800ms);
    EXPECT_FALSE(lens().capsuleVisible);
    scheduler.advance(250ms);
    EXPECT_EQ(recognition.feedback().model(), nullptr);
}

TEST_F(ScreenTextRecognitionTest, WhenTheWindowOpens)
{
    struct Case {
        const char* name;
        bool setting;
        bool copySucceeds;
        bool reduceMotion;
        std::optional<platform::TextRecognitionError> error;
        std::optional<std::chrono::milliseconds> opensAfter; // none: never
    };
    const std::vector<Case> cases {
        { "copied, setting off", false, true, false, std::nullopt, std::nullopt },
        { "copied, setting on", true, true, false, std::nullopt, 450ms },
        { "copied, setting on, reduce motion", true, true, true, std::nullopt, 0ms },
        { "the copy failed", false, false, false, std::nullopt, 0ms },
        { "recognition failed, setting off", false, true, false, platform::TextRecognitionError::failed,
            std::nullopt },
        { "recognition failed, setting on", true, true, false, platform::TextRecognitionError::failed, 0ms },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        (void)settings.setBoolean(showRecognizedTextWindowKey, row.setting);
        copySucceeds = row.copySucceeds;
        reduceMotion = row.reduceMotion;
        recognizer.setError(row.error);
        auto& recognition = make();
        recognition.recognize(regionPicture(), region);
        runWorkers();
        if (row.opensAfter && *row.opensAfter > 0ms) {
            scheduler.advance(*row.opensAfter - 1ms);
            EXPECT_EQ(recognition.window(), nullptr);
            scheduler.advance(1ms);
        } else {
            scheduler.advance(0ms);
        }
        EXPECT_EQ(recognition.window() != nullptr, row.opensAfter.has_value());
        if (row.error) {
            EXPECT_EQ(recognition.error(), QStringLiteral("Text recognition failed. Try again."));
            if (!row.setting) {
                EXPECT_EQ(lens().phase, Phase::failed);
            }
        }
        if (!row.copySucceeds) {
            auto* view = static_cast<ScreenTextRecognitionView*>(recognition.window());
            EXPECT_TRUE(view->copyTextButton().isEnabled());
            EXPECT_EQ(view->copyTextButton().text(), QStringLiteral("Copy Text"));
        }
        recognition.close();
        recognition.close(); // harmless
        EXPECT_EQ(recognition.window(), nullptr);
        QCoreApplication::processEvents();
    }
}

TEST_F(ScreenTextRecognitionTest, EscapeWhileScanningClosesEverything)
{
    auto& recognition = make();
    recognition.recognize(regionPicture(), region);
    scheduler.advance(0ms);
    EXPECT_TRUE(hotKeys.press(53, 0));
    EXPECT_FALSE(recognition.isRecognizing());
    runWorkers();
    EXPECT_TRUE(copied.empty()) << "the cancelled job never completes";
    scheduler.advance(200ms);
    EXPECT_EQ(recognition.feedback().model(), nullptr);
}

TEST_F(ScreenTextRecognitionTest, TranslatingOpensTheWindowAtOnceAndCopiesTheFinishedTranslation)
{
    TranslationStandIn service;
    service.script({ TranslationStandIn::events(
        { R"(data: {"choices":[{"delta":{"content":"Rapport trimestriel"}}]})", "data: [DONE]" }) });
    (void)settings.setText(translationSettingsKeys::baseURL, service.address().toStdString());
    (void)settings.setText(translationSettingsKeys::model, "m");
    auto& recognition = make();
    recognition.translates = true;
    recognition.recognize(regionPicture(), region);
    runWorkers();
    ASSERT_NE(recognition.window(), nullptr);
    EXPECT_EQ(recognition.window()->windowTitle(), QStringLiteral("Translation Result"));
    EXPECT_TRUE(copied.empty()) << "the recognised text is not copied";
    EXPECT_TRUE(recognition.translation().isActive());
    ASSERT_TRUE(waitUntil([&] { return !recognition.translation().isTranslating(); }));
    EXPECT_EQ(recognition.translation().text(), QStringLiteral("Rapport trimestriel"));
    EXPECT_EQ(copied, std::vector<QString> { QStringLiteral("Rapport trimestriel") });
    EXPECT_TRUE(recognition.translation().didCopy());
    EXPECT_NE(recognition.window(), nullptr) << "the window stays";
}

TEST_F(ScreenTextRecognitionTest, CtrlReturnCopiesWhatTheWindowShowsUnlessAnEditorHasTheKeyboard)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "the footer's keys need a window that can be active";
    }
    enum class Focus { footer, textEditor, translationEditor };
    struct Case {
        const char* name;
        bool translates;
        Focus focus;
        QString handed;
    };
    const QString recognized = QStringLiteral("Quarterly report for Lisbon\nShipping closes on Friday");
    const QString translated = QStringLiteral("Rapport trimestriel");
    const std::vector<Case> cases {
        { "no translation: the text", false, Focus::footer, recognized },
        { "a translation shown: the translation", true, Focus::footer, translated },
        { "the text's editor takes the key: all of the text, nothing else", true, Focus::textEditor,
            recognized },
        { "the translation's editor takes the key: once", true, Focus::translationEditor, translated },
    };
    (void)settings.setBoolean(translationSettingsKeys::copyResult, false);
    (void)settings.setText(translationSettingsKeys::model, "m");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TranslationStandIn service;
        service.script({ TranslationStandIn::events(
            { R"(data: {"choices":[{"delta":{"content":"Rapport trimestriel"}}]})", "data: [DONE]" }) });
        (void)settings.setText(translationSettingsKeys::baseURL, service.address().toStdString());
        (void)settings.setBoolean(showRecognizedTextWindowKey, true);
        reduceMotion = true;
        copied.clear();
        auto& recognition = make();
        recognition.translates = row.translates;
        recognition.recognize(regionPicture(), region);
        runWorkers();
        scheduler.advance(0ms);
        auto* view = static_cast<ScreenTextRecognitionView*>(recognition.window());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !recognition.translation().isTranslating(); }));
        copied.clear(); // the recognised text copied on its way in
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        QWidget* target = &view->translateButton();
        if (row.focus == Focus::textEditor) {
            target = &view->editor();
            // Part of the text selected: Ctrl+Return still hands over all of it.
            QTextCursor cursor = view->editor().textCursor();
            cursor.setPosition(0);
            cursor.setPosition(9, QTextCursor::KeepAnchor);
            view->editor().setTextCursor(cursor);
        } else if (row.focus == Focus::translationEditor) {
            target = &view->translationPane().editor();
        }
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(copied, std::vector<QString> { row.handed });
        EXPECT_EQ(recognition.window(), nullptr) << "a copy closes the window";
        QCoreApplication::processEvents();
    }
}

TEST(ResultWindowPlacement, OnTheScreenWithMostOfTheRegionAndInsideItsWorkArea)
{
    const std::vector<QRectF> frames { QRectF(0, 0, 1440, 900), QRectF(1440, 0, 1920, 1080) };
    const std::vector<QRectF> areas { QRectF(0, 28, 1440, 872), QRectF(1440, 0, 1920, 1040) };
    const auto height = [](double, const QRectF&) { return 200.0; };
    struct Case {
        const char* name;
        QRectF region;
        QRectF frame;
    };
    const std::vector<Case> cases {
        { "centred on the region", QRectF(500, 400, 200, 100), QRectF(340, 350, 520, 200) },
        { "across two screens, on the larger share", QRectF(1400, 500, 200, 100),
            QRectF(1460, 450, 520, 200) },
        { "near an edge, 20 inside", QRectF(10, 850, 40, 40), QRectF(20, 680, 520, 200) },
        { "centre in the menu bar: the work area's centre", QRectF(600, 0, 100, 20),
            QRectF(460, 364, 520, 200) },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(resultWindowFrame(frames, areas, row.region, 520, height), row.frame) << row.name;
    }
    // A narrow work area: the width is the area's less 40.
    EXPECT_EQ(resultWindowFrame(
                  { QRectF(0, 0, 500, 800) }, { QRectF(0, 0, 500, 800) }, QRectF(10, 10, 50, 50), 520, height)
                  .width(),
        460);
    EXPECT_EQ(resultWindowFrame({}, {}, QRectF(10, 10, 50, 50), 520, height), QRectF(20, 20, 520, 200))
        << "no screen: 800 x 600 at the origin";
}

// A work area lower than the window and its margins keeps the top margin: the title bar stays
// on the screen, the window's foot runs past the area's bottom.
TEST(ResultWindowPlacement, AVeryLowWorkAreaKeepsTheTopMargin)
{
    const auto height = [](double, const QRectF&) { return 200.0; };
    struct Case {
        const char* name;
        QRectF area;
        QRectF region;
        QRectF frame;
    };
    const std::vector<Case> cases {
        { "low", QRectF(0, 28, 1440, 150), QRectF(500, 100, 200, 50), QRectF(340, 48, 520, 200) },
        { "low and narrow: the top and the right margins", QRectF(0, 0, 300, 100), QRectF(10, 10, 20, 20),
            QRectF(20, 20, 260, 200) },
        { "just high enough", QRectF(0, 0, 1440, 240), QRectF(500, 100, 200, 50), QRectF(340, 20, 520, 200) },
        { "high enough: the bottom margin holds", QRectF(0, 0, 1440, 400), QRectF(500, 340, 200, 50),
            QRectF(340, 180, 520, 200) },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(
            resultWindowFrame({ QRectF(0, 0, 1440, 900) }, { row.area }, row.region, 520, height), row.frame)
            << row.name;
    }
}

TEST(RecognizedTextHeight, GrowsWithTheTextFromItsMinimumLines)
{
    const double one = recognizedTextHeight(QString(), 400, 1);
    EXPECT_EQ(one, recognizedTextHeight(QStringLiteral(" "), 400, 1));
    EXPECT_GT(recognizedTextHeight(QString(), 400, 3), one);
    EXPECT_GT(recognizedTextHeight(QStringLiteral("a\nb\nc\nd\ne"), 400, 3),
        recognizedTextHeight(QString(), 400, 3));
    const QString paragraph = QString(QStringLiteral("word ")).repeated(80);
    EXPECT_GT(recognizedTextHeight(paragraph, 200, 1), recognizedTextHeight(paragraph, 600, 1))
        << "narrow wraps more";
    EXPECT_EQ(recognizedTextHeight(paragraph, 20, 1), recognizedTextHeight(paragraph, 58, 1))
        << "never under 40";
}

TEST(RecognizedTextEditorKeys, CopyKeysHandTheTextToTheOwner)
{
    RecognizedTextEditor editor;
    std::vector<QString> handed;
    editor.onCopy = [&handed](const QString& text) { handed.push_back(text); };
    editor.setPlainText(QStringLiteral("first line\nsecond line"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    const auto press = [&editor](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&editor, &event);
    };
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(handed,
        (std::vector<QString> { QStringLiteral("first"), QStringLiteral("first line\nsecond line") }));
}

// What the lens window paints: the shade up to the region's rounded corners and none inside it,
// and, once the shade has faded, frames of the sweep that repaint the lens alone rather than
// the whole screen.
TEST_F(ScreenTextRecognitionTest, TheLensShadesAroundTheRegionAndRepaintsOnlyItselfWhileItScans)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "no display";
    }
    TextRecognitionFeedback feedback({ .scheduler = scheduler,
        .hotKeys = nullptr,
        .screens
        = [] { return std::vector<TextRecognitionFeedback::Screen> { { QRectF(0, 0, 1200, 800) } }; },
        .reduceMotion = [] { return false; },
        .composited = [] { return true; } });
    const QRectF shown(300, 200, 420, 120);
    feedback.show(regionPicture(), shown, 0.4);
    QWidget* window = feedback.window();
    ASSERT_NE(window, nullptr);

    const QImage shaded = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    struct Spot {
        const char* where;
        QPoint point;
        bool shade;
    };
    const Spot spots[] = {
        { "far from the region", QPoint(20, 20), true },
        { "just left of the region", QPoint(298, 260), true },
        { "just below the region", QPoint(500, 322), true },
        { "in the hole's rounded corner", QPoint(300, 200), true },
        { "inside the region's left edge", QPoint(301, 260), false },
        { "the region's middle", QPoint(510, 260), false },
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.where);
        const QColor pixel = shaded.pixelColor(spot.point);
        if (spot.shade) {
            EXPECT_NEAR(pixel.alpha(), 0.4 * 255, 40);
            EXPECT_LT(pixel.lightness(), 30);
        } else {
            EXPECT_EQ(pixel.alpha(), 255);
            EXPECT_GT(pixel.lightness(), 200) << "the region's own light picture";
        }
    }

    // The next turn lifts the lens and fades the shade; after it, sweeps paint near the lens.
    std::vector<QRect> painted;
    struct PaintWatch final : QObject {
        std::vector<QRect>* painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                painted->push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
            }
            return false;
        }
    } watch;
    watch.painted = &painted;
    window->installEventFilter(&watch);
    scheduler.advance(0ms);
    const QRect lensReach = shown.toAlignedRect().adjusted(-40, -40, 40, 40);
    const auto partialFrames = [&] {
        return std::count_if(
            painted.begin(), painted.end(), [&](const QRect& frame) { return lensReach.contains(frame); });
    };
    EXPECT_TRUE(waitUntil([&] { return partialFrames() >= 3; }, 5'000))
        << painted.size() << " frames, none within the lens's reach";
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [&](const QRect& frame) {
        return frame == window->rect();
    })) << "the shade's fade repaints the screen";
    window->removeEventFilter(&watch);
}

// Pictures of the lens and the result window, light and dark, for people to look at.
class TextWindowScreenshots : public ScreenTextRecognitionTest {
protected:
    static QString folder()
    {
        const QString path = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
        QDir().mkpath(path);
        return path;
    }
    static void save(QWidget* window, const QString& name)
    {
        ASSERT_NE(window, nullptr);
        // The lens and the capsule ease in over a quarter of a second of real time.
        waitUntil([] { return false; }, 350);
        EXPECT_TRUE(window->grab().save(folder() + QStringLiteral("/text-") + name + QStringLiteral(".png")));
    }
};

TEST_F(TextWindowScreenshots, LensAndResultWindowInEachState)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "no display";
    }
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        const QString suffix = QString::fromLatin1(appearance);
        lensScreens = { { QRectF(0, 0, 900, 420) } };
        (void)settings.setBoolean(showRecognizedTextWindowKey, true);
        TranslationStandIn service;
        service.script({ TranslationStandIn::openEvents(
            { R"(data: {"choices":[{"delta":{"content":"Rapport trimestriel pour Lisbonne\n"}}]})" }) });
        (void)settings.setText(translationSettingsKeys::baseURL, service.address().toStdString());
        (void)settings.setText(translationSettingsKeys::model, "m");
        (void)settings.setText(translationSettingsKeys::targetLanguage, "fr");
        auto& recognition = make(true);
        recognition.recognize(regionPicture(), QRectF(240, 120, 420, 120));
        scheduler.advance(0ms);
        scheduler.advance(600ms);
        save(recognition.feedback().window(), QStringLiteral("lens-scanning-") + suffix);
        runWorkers();
        save(recognition.feedback().window(), QStringLiteral("lens-recognized-") + suffix);
        scheduler.advance(450ms);
        save(recognition.window(), QStringLiteral("result-text-") + suffix);
        recognition.startTranslation();
        mainThread.runPending(); // the keyring's answer
        ASSERT_TRUE(waitUntil([&] { return !recognition.translation().text().isEmpty(); }));
        save(recognition.window(), QStringLiteral("result-translating-") + suffix);
        service.dropConnections();
        ASSERT_TRUE(waitUntil([&] { return recognition.translation().error().has_value(); }));
        save(recognition.window(), QStringLiteral("result-translation-error-") + suffix);
        recognition.close();

        recognizer.setLines({});
        auto& empty = make(true);
        empty.recognize(regionPicture(), QRectF(240, 120, 420, 120));
        runWorkers();
        scheduler.advance(0ms);
        save(empty.feedback().window(), QStringLiteral("lens-empty-") + suffix);
        recognizer.setLines({ { "Quarterly report for Lisbon", 16, 24, 300, 26 } });
        controller.reset();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace quillarbor::testing
