#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#endif

class QLabel;

namespace quillarbor {

class PreviewTask;
class PreviewWebPage;

// A render the page has not answered within this long, while another entry may still be on
// it, is reported late: the host covers the page rather than show the other entry.
inline constexpr std::chrono::milliseconds textPreviewLateRender { 120 };
// A page that has given no answer for this long since a render was sent is stuck (a parser
// caught in a pathological text): the entry it was working on is reported failed and the page
// is replaced, which ends its renderer process.
inline constexpr std::chrono::milliseconds textPreviewRenderTimeout { 3000 };

// One web view for the run that renders text documents with the application's page. The
// web engine is loaded when the first one is made; when it cannot be, the view says so in
// place of the page, and where the engine could not start it is not loaded at all. A payload
// set before the page finished loading is sent when it has; an unchanged payload is never sent
// twice. Every render names its entry, and only the answer to the latest one counts: a late
// or failed answer for another entry is dropped. Main thread.
class TextPreviewWebView final : public QWidget {
    Q_OBJECT

public:
    // Without a scheduler no render is ever reported late or failed (benchmarks).
    explicit TextPreviewWebView(base::Scheduler* scheduler = nullptr, QWidget* parent = nullptr);
    ~TextPreviewWebView() override;

    // False when the sanitiser is missing: entry documents must then be shown as plain text.
    bool canRenderEntryHtml() const { return sanitizerAvailable_; }
    // False for an entry whose render failed on this view: sent again it would fail again.
    bool canRender(const base::Uuid& entryID) const { return !failedEntries_.contains(entryID); }

    void update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark);

    // How the page showed an entry: as its mode asks, or as plain text under a note (a text
    // the page could not render).
    enum class Outcome { rendered, plainText };
    // The latest payload was rendered; also when the engine is missing and its message shows.
    std::function<void(const base::Uuid& entryID, Outcome outcome)> onRendered;
    // The latest payload's entry is not on the page yet while another entry may be.
    std::function<void(const base::Uuid& entryID)> onLate;
    // The entry cannot be shown by the page: it timed out there, or the page has no logic.
    std::function<void(const base::Uuid& entryID)> onFailed;
    // Opens web and mail links; the desktop's handler by default.
    std::function<void(const QUrl&)> openExternally;
    // The page finished loading, for the first preview's breakdown.
    std::function<void()> onPageLoaded;

    bool isPageLoaded() const { return ready_; }
    int sentPayloadCount() const { return sentPayloads_; }
    // The entry the page last confirmed showing; none before its first render.
    std::optional<base::Uuid> renderedEntry() const { return renderedEntry_; }
    // The message shown when the engine could not be loaded; nullptr while the page is.
    QLabel* engineProblem() const { return problem_; }
    // The engine is kept from starting here, so it is never loaded: documents are for the
    // plain-text view (see WebEngineSandbox). Why, while it is.
    bool engineRefused() const { return refusal_.has_value(); }
    std::optional<WebEngineSandbox::Refusal> engineRefusal() const { return refusal_; }
    // Where a start in an earlier run failed: the user's one more try. The start record goes
    // and the engine is decided on anew, then loaded and started with its page unless the new
    // decision still keeps it (then engineRefusal says why). `done` runs once that is settled;
    // nothing happens for any other refusal, or while a try is under way.
    void tryEngineAgain(std::function<void()> done);
    bool isImageReleased(const QUrl& url) const;
    // Runs script in the page, for tests.
    void runScript(const QString& script, std::function<void(const QVariant&)> done);

private:
    struct SentRender {
        int token = 0;
        base::Uuid entryID;
    };

    // The engine loaded (its message shown when it cannot be) and its page made.
    void startEngine();
    void makePage();
    void replacePage();
    void renderIfReady();
    void renderSettled(int token, const QString& entryID, const QString& outcome);
    void lateRenderDue();
    void renderTimedOut();
    void restartDeadline();
    void cancel(base::Scheduler::Token& timer);
    // Whether the page may still show, or draw next, another entry than the latest payload's.
    bool mayShowAnotherEntry() const;

    base::Scheduler* scheduler_ = nullptr;
    PreviewWebPage* page_ = nullptr;
    QLabel* problem_ = nullptr;
    bool sanitizerAvailable_ = false;
    std::optional<WebEngineSandbox::Refusal> refusal_;
    std::shared_ptr<PreviewTask> retry_;
    bool ready_ = false;
    QJsonObject payload_;
    std::optional<base::Uuid> payloadEntry_;
    std::optional<QJsonObject> previousPayload_;
    // Sent and not answered yet, oldest first: the page answers in order.
    std::deque<SentRender> unanswered_;
    std::optional<base::Uuid> renderedEntry_;
    std::set<base::Uuid> failedEntries_;
    base::Scheduler::Token lateTimer_ = 0;
    base::Scheduler::Token deadline_ = 0;
    int nextToken_ = 0;
    int sentPayloads_ = 0;
};

} // namespace quillarbor
