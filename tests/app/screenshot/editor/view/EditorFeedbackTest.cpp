#include "app/screenshot/canvas/ShotImageDragSource.h"
#include "app/screenshot/editor/view/ScreenshotEditorFeedback.h"
#include "app/screenshot/editor/view/ShotEditorDragHandle.h"
#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

TEST(EditorFeedbackRules, MessageWorkingAndCancelFollowTheState)
{
    struct Case {
        const char* name;
        ShotFeedbackSnapshot snapshot;
        bool showsProgress;
        std::optional<QString> message;
        bool working;
        bool canCancel;
    };
    const QString copied = QStringLiteral("Copied");
    const QString tooLarge
        = QStringLiteral("This image is too large. Export a smaller area or separate sections.");
    const Case cases[] = {
        { "idle", { .hasPreview = true }, true, std::nullopt, true, false },
        { "export before the delay", { .isExporting = true, .hasPreview = true }, false, std::nullopt, true,
            false },
        { "export after the delay", { .isExporting = true, .hasPreview = true }, true,
            QStringLiteral("Preparing output…"), true, false },
        { "export with its task", { .isExporting = true, .hasExportTask = true, .hasPreview = true }, true,
            QStringLiteral("Preparing output…"), true, true },
        { "pasting", { .pendingPastes = 2, .hasPreview = true }, true, QStringLiteral("Pasting images…"),
            true, false },
        { "recognizing",
            { .status = QStringLiteral("Recognizing text…"), .hasPreview = true, .isRecognizingText = true },
            true, QStringLiteral("Recognizing text…"), true, true },
        { "first render", {}, true, QStringLiteral("Preparing image…"), true, false },
        { "later render", { .hasPreview = true, .isRendering = true }, true,
            QStringLiteral("Updating image…"), true, false },
        { "notification at once", { .hasPreview = true, .notification = copied }, false, copied, false,
            false },
        { "notification over a render", { .hasPreview = true, .isRendering = true, .notification = copied },
            false, copied, false, false },
        { "export hides the notification",
            { .isExporting = true, .hasPreview = true, .notification = copied }, false, std::nullopt, true,
            false },
        { "error hides everything", { .hasPreview = true, .hasError = true, .notification = copied }, true,
            std::nullopt, false, false },
        { "a refused render says why, still", { .renderFailure = tooLarge }, true, tooLarge, false, false },
        { "while its alert is open", { .hasError = true, .renderFailure = tooLarge }, true, std::nullopt,
            false, false },
        { "a new render of it is preparing again", { .isRendering = true, .renderFailure = tooLarge }, true,
            QStringLiteral("Preparing image…"), true, false },
        { "an earlier image stays shown", { .hasPreview = true, .renderFailure = tooLarge }, true,
            std::nullopt, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.snapshot.message(c.showsProgress), c.message);
        EXPECT_EQ(c.snapshot.isWorking(), c.working);
        EXPECT_EQ(c.snapshot.canCancel(), c.canCancel);
    }
}

class EditorFeedbackTiming : public testing::EditorFixture {
protected:
    void SetUp() override
    {
        state = makeState();
        state->scheduleRender();
        settle(); // the first render: the editor has a preview
        feedback = std::make_unique<ScreenshotEditorFeedback>(*state, scheduler);
    }

    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ScreenshotEditorFeedback> feedback;
};

TEST_F(EditorFeedbackTiming, AShortExportNeverShowsProgress)
{
    state->setIsExporting(true);
    scheduler.advance(400ms);
    EXPECT_FALSE(feedback->message());
    state->setIsExporting(false);
    scheduler.advance(1s);
    EXPECT_FALSE(feedback->message());
    EXPECT_FALSE(feedback->showsProgress());
}

TEST_F(EditorFeedbackTiming, ALongRenderShowsUpdatingWithoutCancel)
{
    state->scheduleRender();
    ASSERT_TRUE(state->isRendering());
    scheduler.advance(499ms);
    EXPECT_FALSE(feedback->message());
    scheduler.advance(1ms);
    EXPECT_EQ(feedback->message(), QStringLiteral("Updating image…"));
    EXPECT_TRUE(feedback->isVisible() || feedback->parentWidget() == nullptr);
    EXPECT_EQ(feedback->textLabel()->text(), QStringLiteral("Updating image…"));
    EXPECT_FALSE(feedback->canCancel());
    EXPECT_TRUE(feedback->cancelButton()->isHidden());
    settle();
    EXPECT_FALSE(feedback->message());
}

// One piece of work following another keeps the toast up without a new wait; the end of the
// work hides it at once.
TEST_F(EditorFeedbackTiming, WorkFollowingWorkKeepsTheToast)
{
    state->setIsExporting(true);
    scheduler.advance(600ms);
    EXPECT_EQ(feedback->message(), QStringLiteral("Preparing output…"));
    state->setStatus(QStringLiteral("Recognizing text…"));
    state->setIsExporting(false);
    EXPECT_EQ(feedback->message(), QStringLiteral("Recognizing text…"));
    state->setStatus(QString());
    EXPECT_FALSE(feedback->message());
    state->setStatus(QStringLiteral("Recognizing text…"));
    EXPECT_FALSE(feedback->message());
    scheduler.advance(500ms);
    EXPECT_EQ(feedback->message(), QStringLiteral("Recognizing text…"));
}

TEST_F(EditorFeedbackTiming, NotificationShowsAtOnceAndGivesWayToAnExport)
{
    state->showNotification(QStringLiteral("Copied"));
    EXPECT_EQ(feedback->message(), QStringLiteral("Copied"));
    EXPECT_FALSE(feedback->isWorking());
    state->setIsExporting(true);
    EXPECT_FALSE(feedback->message());
    scheduler.advance(500ms);
    EXPECT_EQ(feedback->message(), QStringLiteral("Preparing output…"));
    // Cancel during an export without a task does nothing.
    bool cancelled = false;
    feedback->setExportCanceller([&] { cancelled = true; });
    feedback->cancel();
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(state->isExporting());
    state->setError(QStringLiteral("Disk full"));
    EXPECT_FALSE(feedback->message());
}

// Plain text: a status holding markup is shown as typed.
TEST_F(EditorFeedbackTiming, TextIsShownAsPlainText)
{
    state->showNotification(QStringLiteral("<b>%@</b>"));
    EXPECT_EQ(feedback->textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(feedback->textLabel()->text(), QStringLiteral("<b>%@</b>"));
}

// A short message stays on one line of the toast, as the editor shows it; a long one wraps
// within the toast's width.
TEST_F(EditorFeedbackTiming, AShortMessageKeepsToOneLine)
{
    QWidget editor;
    editor.resize(1200, 800);
    feedback->setParent(&editor);
    editor.show();
    const QString longMessage = QStringLiteral("Copied. ").repeated(30);
    for (const QString& message : { QStringLiteral("Preparing image…"), longMessage }) {
        SCOPED_TRACE(message.toStdString());
        state->showNotification(message);
        QCoreApplication::processEvents();
        const QLabel& label = *feedback->textLabel();
        const int lines = label.height() / label.fontMetrics().lineSpacing();
        if (message == longMessage) {
            EXPECT_GT(lines, 1) << label.width() << " x " << label.height() << " px";
        } else {
            EXPECT_EQ(lines, 1) << label.width() << " x " << label.height() << " px";
        }
    }
    feedback->setParent(nullptr);
}

// Stands in for the previews' drag view, which lives above the editor.
class RecordingDragSource final : public ShotImageDragSource {
public:
    void setImage(const QImage& image) override { images.push_back(image); }
    void update(const ScreenshotDocument& document) override { revisions.push_back(document.revision); }
    void beginDragging(QWidget*, QPoint) override { }
    void setCommitEditing(std::function<void()> commit) override { commitEditing = std::move(commit); }
    QWidget* widget() override { return &view; }
    int dragLabelWidth() const override { return 112; }

    QLineEdit view; // focusable, as the canvas's text field would be beside it
    std::vector<QImage> images;
    std::vector<std::int64_t> revisions;
    std::function<void()> commitEditing;
};

class EditorDragHandle : public testing::EditorFixture { };

TEST_F(EditorDragHandle, FollowsTheStateAndCommitsTextBeforeADrag)
{
    auto state = makeState();
    state->scheduleRender();
    settle();
    RecordingDragSource source;
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* typing = new QLineEdit(&window);
        layout->addWidget(typing);
        auto* handle = new ShotEditorDragHandle(*state, &source, &window);
        layout->addWidget(handle);
        EXPECT_EQ(handle->size(), QSize(112, 28));
        EXPECT_EQ(source.view.toolTip(), ShotEditorDragHandle::helpText());
        ASSERT_FALSE(source.images.empty());
        EXPECT_FALSE(source.images.back().isNull());

        const std::size_t updates = source.revisions.size();
        state->commitDocumentEdit([](ScreenshotDocument& document) { document.objects.pop_back(); });
        settle();
        EXPECT_GT(source.revisions.size(), updates);
        EXPECT_EQ(source.revisions.back(), state->document().revision);

        bool finished = false;
        state->finishInlineEditing = [&] { finished = true; };
        window.show();
        typing->setFocus();
        source.commitEditing();
        EXPECT_TRUE(finished);
        EXPECT_FALSE(typing->hasFocus());

        state->beginCropDraft();
        EXPECT_TRUE(handle->isDimmed());
        EXPECT_TRUE(source.view.testAttribute(Qt::WA_TransparentForMouseEvents));
        state->setTool(ShotTool::select);
        EXPECT_FALSE(handle->isDimmed());
    }
    // The view outlives the handle and its window; its commit closure is gone.
    EXPECT_EQ(source.view.parent(), nullptr);
    EXPECT_FALSE(source.commitEditing);
}

TEST_F(EditorDragHandle, WithoutADragViewTheHandleIsDisabled)
{
    auto state = makeState();
    ShotEditorDragHandle handle(*state, nullptr);
    EXPECT_FALSE(handle.isEnabled());
    EXPECT_FALSE(handle.hasSource());
}

} // namespace
} // namespace quillarbor
