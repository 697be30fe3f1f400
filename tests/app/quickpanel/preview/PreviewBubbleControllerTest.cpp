#include "app/quickpanel/preview/PreviewBubbleController.h"

#include "app/history/HistoryDatabase.h"
#include "app/history/StoredPayloadText.h"

#include "app/quickpanel/preview/QuickPanelPreviewContent.h"
#include "app/quickpanel/preview/QuickPanelPreviewImageCache.h"
#include "app/quickpanel/preview/QuickPanelPreviewModel.h"
#include "app/quickpanel/preview/QuickPanelPreviewWindow.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/history/RawConnection.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using testing::textEntry;

ClipboardEntry imageEntry(const std::filesystem::path& original, std::int64_t width, std::int64_t height)
{
    ClipboardEntry entry;
    entry.id = base::Uuid::random();
    entry.primaryKind = ClipboardKind::image;
    ClipboardRepresentation representation;
    representation.uti = "public.png";
    representation.setStoragePath(original.string());
    ImageMetadata metadata;
    metadata.pixelWidth = width;
    metadata.pixelHeight = height;
    representation.setImageMetadata(metadata);
    ClipboardItem item;
    item.representations = { representation };
    entry.items.push_back(item);
    return entry;
}

class PreviewBubbleControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuickPanelPreviewImageCache::shared().clear();
        PreviewBubbleController::Environment& environment = environment_;
        environment.scheduler = &scheduler_;
        environment.reduceMotion = [] { return true; };
        environment.rendersDocuments = false;
        environment.isDark = [] { return false; };
        environment.visibleFrame = [](QWidget*) { return std::optional<QRectF>(QRectF(0, 0, 1440, 900)); };
        environment.parentFrame = [](QWidget*) { return QRectF(0, 0, 1440, 300); };
        environment.toTopLeft = [](const QRectF& rect) {
            return QRectF(rect.x(), 900 - rect.bottom(), rect.width(), rect.height());
        };
        environment.thumbnail = [this](const ClipboardEntry& entry) {
            auto found = thumbnails_.find(entry.id);
            return found == thumbnails_.end() ? QImage() : found->second;
        };
        controller_ = std::make_unique<PreviewBubbleController>(environment);
        parent_.resize(1440, 300);
    }

    std::filesystem::path writePng(std::string_view name, int width, int height)
    {
        std::filesystem::path path = folder_ / std::string(name);
        testing::writeFile(path,
            testing::encodeImage(
                testing::solidPixels(width, height, { 10, 200, 30 }), testing::TestImageFormat::png));
        return path;
    }

    // Waits, bounded, for a content load to reach the model.
    bool waitForContent()
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&] { loop.exit(1); });
        QObject::connect(
            controller_.get(), &PreviewBubbleController::contentLoaded, &loop, [&] { loop.exit(0); });
        limit.start(10'000);
        return loop.exec() == 0;
    }

    testing::TemporaryDirectory folder_;
    testing::ManualScheduler scheduler_;
    PreviewBubbleController::Environment environment_;
    std::map<base::Uuid, QImage> thumbnails_;
    std::unique_ptr<PreviewBubbleController> controller_;
    QWidget parent_;
    const QRectF card_ { 670, 40, 100, 200 };
};

TEST_F(PreviewBubbleControllerTest, TogglingTheShownEntryClosesItAndSuppressesItsAutomaticPreview)
{
    const ClipboardEntry a = imageEntry(folder_ / "missing-a.png", 4000, 3000);
    const ClipboardEntry b = imageEntry(folder_ / "missing-b.png", 4000, 3000);
    controller_->toggle(a, card_, &parent_);
    EXPECT_TRUE(controller_->isVisible());
    EXPECT_FALSE(controller_->isAutomaticPreview());
    EXPECT_EQ(controller_->window()->geometry(), QRect(400, 900 - 748, 640, 440));
    controller_->toggle(a, card_, &parent_);
    EXPECT_FALSE(controller_->isVisible());

    struct Step {
        const ClipboardEntry* entry;
        bool opens;
    };
    // The same entry reported again stays suppressed; another one ends it.
    const Step steps[] = { { &a, false }, { &a, false }, { &b, true } };
    for (const Step& step : steps) {
        controller_->selectionDidChange(*step.entry, card_, &parent_, true);
        EXPECT_EQ(controller_->isVisible(), step.opens);
    }
    EXPECT_TRUE(controller_->isAutomaticPreview());
}

TEST_F(PreviewBubbleControllerTest, AutomaticPreviewsAreHeldWhileThePanelOpens)
{
    const ClipboardEntry a = imageEntry(folder_ / "a.png", 4000, 3000);
    const ClipboardEntry b = imageEntry(folder_ / "b.png", 4000, 3000);
    struct Case {
        const char* name;
        const ClipboardEntry* selectedLater; // none: the held entry is still selected
        bool opens;
    };
    const Case cases[] = { { "selection unchanged", nullptr, true }, { "selection moved on", &b, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller_->close(false, true);
        controller_->setHoldsAutomaticPreview(true);
        controller_->selectionDidChange(a, card_, &parent_, true);
        EXPECT_FALSE(controller_->isVisible());
        if (c.selectedLater != nullptr) {
            controller_->selectionDidChange(*c.selectedLater, card_, &parent_, false);
        }
        controller_->releaseHeldAutomaticPreview();
        EXPECT_FALSE(controller_->holdsAutomaticPreview());
        EXPECT_EQ(controller_->isVisible(), c.opens);
    }
}

TEST_F(PreviewBubbleControllerTest, AnAutomaticPreviewClosesForASmallImageAndAUserPreviewFollows)
{
    const ClipboardEntry large = imageEntry(folder_ / "large.png", 4000, 3000);
    const ClipboardEntry small = imageEntry(folder_ / "small.png", 40, 30);
    controller_->selectionDidChange(large, card_, &parent_, true);
    ASSERT_TRUE(controller_->isVisible());
    controller_->selectionDidChange(small, card_, &parent_, false);
    EXPECT_FALSE(controller_->isVisible());

    controller_->toggle(small, card_, &parent_);
    const ClipboardEntry text = textEntry("words");
    controller_->selectionDidChange(text, QRectF(100, 40, 100, 200), &parent_, false);
    EXPECT_TRUE(controller_->isVisible());
    EXPECT_EQ(controller_->entryID(), text.id);
    EXPECT_DOUBLE_EQ(controller_->model().pointerX(), 136);
}

TEST_F(PreviewBubbleControllerTest, AnImageShowsTheUploadControlOfItsEntryWhichUploadsThroughTheQuickPanel)
{
    std::vector<std::string> keys;
    environment_.makeUploadControl
        = [&keys](const std::string& key, std::function<void(std::optional<base::Uuid>)> action,
              QWidget* parent) {
              keys.push_back(key);
              auto* button = new QPushButton(QStringLiteral("Upload"), parent);
              button->setObjectName(QStringLiteral("upload"));
              QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
                  action(base::Uuid::parse("6F1B9C3E-27A4-4B3C-9D1E-2F6A8B0C4D5E"));
              });
              return button;
          };
    controller_ = std::make_unique<PreviewBubbleController>(environment_);
    std::vector<std::string> uploads;
    controller_->onUpload = [&uploads](const ClipboardEntry& entry, std::optional<base::Uuid> profile) {
        uploads.push_back(entry.id.upperString() + " " + (profile ? profile->upperString() : "default"));
    };
    const ClipboardEntry image = imageEntry(folder_ / "missing.png", 4000, 3000);
    QImage thumbnail(400, 300, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkGreen);
    thumbnails_[image.id] = thumbnail;
    controller_->toggle(image, card_, &parent_);
    ASSERT_EQ(keys, std::vector<std::string> { image.id.upperString() });
    auto* button = controller_->panel()->findChild<QPushButton*>(QStringLiteral("upload"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->parentWidget()->objectName(), QStringLiteral("uploadSlot"));
    button->click();
    EXPECT_EQ(uploads,
        std::vector<std::string> { image.id.upperString() + " 6F1B9C3E-27A4-4B3C-9D1E-2F6A8B0C4D5E" });

    // A text preview has no upload slot.
    controller_->toggle(textEntry("t"), card_, &parent_);
    ASSERT_TRUE(waitForContent());
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(PreviewBubbleControllerTest, ZoomKeysWorkOnlyOnAVisibleImage)
{
    const ClipboardEntry image = imageEntry(folder_ / "i.png", 4000, 3000);
    auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return controller_->handleZoomKey(event);
    };
    EXPECT_FALSE(press(Qt::Key_0, Qt::ControlModifier));
    controller_->toggle(image, card_, &parent_);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ImageZoomCommand> command;
    };
    const Case cases[] = {
        { "Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, ImageZoomCommand::zoomIn },
        { "Ctrl+Shift++", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, ImageZoomCommand::zoomIn },
        { "Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, ImageZoomCommand::zoomOut },
        { "Ctrl+0 on the keypad", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier,
            ImageZoomCommand::fit },
        { "Ctrl+Alt+0", Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, ImageZoomCommand::actualSize },
        { "Ctrl+Meta+0", Qt::Key_0, Qt::ControlModifier | Qt::MetaModifier, std::nullopt },
        { "plain =", Qt::Key_Equal, Qt::NoModifier, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = controller_->model().zoomRevision();
        EXPECT_EQ(press(c.key, c.modifiers), c.command.has_value());
        if (c.command) {
            EXPECT_EQ(controller_->model().zoomCommand(), *c.command);
            EXPECT_EQ(controller_->model().zoomRevision(), before + 1);
        } else {
            EXPECT_EQ(controller_->model().zoomRevision(), before);
        }
    }
    // Once a text document is shown the keys are no zoom keys.
    controller_->toggle(textEntry("t"), card_, &parent_);
    ASSERT_TRUE(waitForContent());
    EXPECT_FALSE(press(Qt::Key_0, Qt::ControlModifier));
}

TEST_F(PreviewBubbleControllerTest, TheOriginalIsDecodedAfterItsDelayOnlyForTheLastEntryAndThenCached)
{
    const ClipboardEntry first = imageEntry(writePng("first.png", 64, 48), 64, 48);
    const ClipboardEntry second = imageEntry(writePng("second.png", 80, 60), 80, 60);
    QImage thumbnail(32, 24, QImage::Format_RGBA8888_Premultiplied);
    thumbnail.fill(Qt::red);
    thumbnails_[first.id] = thumbnail;

    controller_->toggle(first, card_, &parent_);
    // The thumbnail at once, shown at the original's size.
    EXPECT_EQ(controller_->model().image().deviceIndependentSize(), QSizeF(64, 48));
    EXPECT_EQ(scheduler_.nextDelay(), 20ms);
    // A switch within the delay: the first original is never decoded.
    scheduler_.advance(10ms);
    controller_->selectionDidChange(second, card_, &parent_, false);
    EXPECT_EQ(scheduler_.pendingCount(), 1u);
    EXPECT_EQ(scheduler_.nextDelay(), 90ms);
    EXPECT_EQ(controller_->model().entry()->id, second.id);
    scheduler_.advance(90ms);
    ASSERT_TRUE(waitForContent());
    EXPECT_EQ(controller_->model().image().size(), QSize(80, 60));
    EXPECT_EQ(QuickPanelPreviewImageCache::shared().count(), 1u);

    // Back to a cached original: shown at once, no load.
    controller_->close(false, true);
    controller_->toggle(second, card_, &parent_);
    EXPECT_FALSE(controller_->hasLoadTask());
    EXPECT_EQ(controller_->model().image().size(), QSize(80, 60));
}

TEST_F(PreviewBubbleControllerTest, AThumbnailOfAnotherShapeKeepsItsOwnSize)
{
    const ClipboardEntry entry = imageEntry(folder_ / "none.png", 4000, 3000);
    QImage portrait(30, 40, QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(PreviewBubbleController::previewImage(portrait, entry).deviceIndependentSize(), QSizeF(30, 40));
    QImage close(400, 303, QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(PreviewBubbleController::previewImage(close, entry).deviceIndependentSize().toSize(),
        QSize(4000, 3030));
    QImage off(400, 307, QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(PreviewBubbleController::previewImage(off, entry).deviceIndependentSize(), QSizeF(400, 307));
}

TEST_F(PreviewBubbleControllerTest, ATextDocumentReplacesTheImageOnlyWhenReadyAndALateLoadChangesNothing)
{
    const ClipboardEntry image = imageEntry(folder_ / "gone.png", 64, 48);
    QImage thumbnail(64, 48, QImage::Format_RGBA8888_Premultiplied);
    thumbnail.fill(Qt::blue);
    thumbnails_[image.id] = thumbnail;
    controller_->toggle(image, card_, &parent_);
    ASSERT_FALSE(controller_->model().image().isNull());

    const ClipboardEntry text = textEntry("## Heading\ntext");
    controller_->selectionDidChange(text, card_, &parent_, false);
    // Until the document is ready the model keeps the image entry.
    EXPECT_EQ(controller_->model().entry()->id, image.id);
    EXPECT_FALSE(controller_->model().image().isNull());
    ASSERT_TRUE(waitForContent());
    EXPECT_EQ(controller_->model().entry()->id, text.id);
    EXPECT_TRUE(controller_->model().image().isNull());
    EXPECT_EQ(controller_->model().text()->suggestedMode, "markdown");

    // A document that arrives after the preview closed is dropped.
    const ClipboardEntry late = textEntry("late");
    controller_->selectionDidChange(late, card_, &parent_, false);
    controller_->close(false, true);
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(controller_->model().entry()->id, text.id);
}

// Without the rendered page, code keeps its columns in a fixed-width font and a copy recorded
// as HTML alone (as stored before its text was kept beside it) shows the document's text, never
// its markup; plain text goes back to the ordinary font.
TEST_F(PreviewBubbleControllerTest, ThePlainViewShowsCodeInAFixedFontAndAnHtmlCopyAsItsText)
{
    auto fixedPitch = [&] {
        return QFontInfo(controller_->content()->textPreview()->document()->defaultFont()).fixedPitch();
    };
    const ClipboardEntry code
        = textEntry("func main() {\n    let total = items.reduce(0, +)\n    return total;\n}");
    controller_->toggle(code, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    ASSERT_EQ(controller_->model().text()->suggestedMode, "code");
    EXPECT_TRUE(fixedPitch());

    const std::filesystem::path document = folder_ / "document.html";
    testing::writeFile(document, "<html><body><p>alpha <b>one</b></p></body></html>");
    ClipboardEntry html;
    html.id = base::Uuid::random();
    html.primaryKind = ClipboardKind::richText;
    ClipboardRepresentation original;
    original.uti = "public.html";
    original.byteCount = static_cast<std::int64_t>(std::filesystem::file_size(document));
    original.setStoragePath(document.string());
    html.items.push_back(ClipboardItem { base::Uuid::random(), 0, { original } });
    controller_->selectionDidChange(html, card_, &parent_, false);
    ASSERT_TRUE(waitForContent());
    EXPECT_EQ(controller_->content()->textPreview()->toPlainText(), QStringLiteral("alpha one"));
    EXPECT_FALSE(fixedPitch());
}

TEST_F(PreviewBubbleControllerTest, AMaskedEntryComesWithItsMaskAndShowsItsTextOnlyWhenRevealed)
{
    const std::string token = "xoxb-" + std::string(30, '7');
    const ClipboardEntry plain = textEntry("An ordinary note");
    const ClipboardEntry secret = textEntry(token);
    controller_->toggle(plain, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    EXPECT_FALSE(controller_->model().isMasked());

    // The bubble follows the selection onto the secret: masked as it arrives, never shown.
    controller_->selectionDidChange(secret, card_, &parent_, false);
    ASSERT_TRUE(waitForContent());
    EXPECT_EQ(controller_->model().entry()->id, secret.id);
    EXPECT_TRUE(controller_->model().isMasked());
    EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::masked);
    EXPECT_FALSE(
        controller_->content()->textPreview()->toPlainText().contains(QString::fromStdString(token)));

    Q_EMIT controller_->content()->revealRequested();
    EXPECT_FALSE(controller_->model().isMasked());
    EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::document);
    EXPECT_EQ(controller_->content()->textPreview()->toPlainText(), QString::fromStdString(token));

    // Back on it after another entry, it is masked again; an image never is.
    controller_->selectionDidChange(plain, card_, &parent_, false);
    ASSERT_TRUE(waitForContent());
    controller_->selectionDidChange(secret, card_, &parent_, false);
    ASSERT_TRUE(waitForContent());
    EXPECT_TRUE(controller_->model().isMasked());
    const ClipboardEntry image = imageEntry(folder_ / "missing.png", 64, 48);
    controller_->selectionDidChange(image, card_, &parent_, false);
    EXPECT_EQ(controller_->model().entry()->id, image.id);
    EXPECT_FALSE(controller_->model().isMasked());
}

// A large text is previewed from its row. When the row is gone or holds another text of the
// same length, the preview says the text is no longer in the history rather than showing an
// empty text, the other one, or the start its card keeps.
TEST_F(PreviewBubbleControllerTest, ATextNoLongerInItsRowIsPreviewedAsNoLongerInTheHistory)
{
    const std::filesystem::path file = folder_ / "history.sqlite";
    HistoryDatabase database = HistoryDatabase::open(file).value();
    struct Case {
        std::string name;
        std::string change;
    };
    const std::vector<Case> cases {
        { "row deleted", "DELETE FROM clipboard_entries WHERE id = ?1;" },
        { "same length, other bytes",
            "UPDATE clipboard_entries SET payload = CAST(replace(CAST(payload AS TEXT), 'kkkk', 'KKKK') AS "
            "BLOB) "
            "WHERE id = ?1;" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string text = "kept in its row: " + test.name + std::string(textsReadBackFromBytes, 'k');
        ClipboardEntry entry = testing::capturedTextEntry(text, std::chrono::system_clock::now());
        ASSERT_TRUE(database.upsert(entry, HistoryDatabase::encode(entry).value()));
        database.readLargeTextsFromRow(entry);
        ASSERT_TRUE(entry.items[0].representations[0].inlineText.isInSource());
        testing::RawConnection(file).column(test.change, { entry.id.upperString() });

        controller_->toggle(entry, card_, &parent_);
        ASSERT_TRUE(waitForContent());
        QuickPanelPreviewContent& content = *controller_->content();
        EXPECT_EQ(controller_->model().entry()->id, entry.id);
        EXPECT_EQ(content.kind(), QuickPanelPreviewContent::Kind::missing);
        EXPECT_EQ(content.missingNote()->text(), QStringLiteral("This text is no longer in the history."));
        EXPECT_TRUE(content.missingNote()->isVisibleTo(&content));
        EXPECT_FALSE(content.textPreview()->toPlainText().contains(QStringLiteral("kept in its row")));
        controller_->close(false, true);
    }
}

TEST_F(PreviewBubbleControllerTest, EscapeInThePanelClosesItAndTheKeyIsConsumedWithoutACallback)
{
    controller_->toggle(textEntry("x"), card_, &parent_);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(controller_->window(), &escape);
    EXPECT_FALSE(controller_->isVisible());

    QuickPanelPreviewWindow bare(false);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&bare, &again);
    EXPECT_TRUE(again.isAccepted());
}

} // namespace
} // namespace quillarbor
