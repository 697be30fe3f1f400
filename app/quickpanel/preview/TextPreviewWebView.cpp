#include "app/quickpanel/preview/TextPreviewWebView.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#ifndef Q_MOC_RUN
#include "app/imagepreview/PreviewTask.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/preview/PreviewEngine.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "base/Log.h"
#endif

namespace quillarbor {
namespace {

// Entries that failed are remembered so that they are not sent to a new page to stick it
// again; a handful is all a session meets.
constexpr std::size_t rememberedFailures = 64;

} // namespace

TextPreviewWebView::TextPreviewWebView(base::Scheduler* scheduler, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler)
{
    openExternally = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Decided before the engine is loaded (by a worker, ahead of the first document): where
    // its sandbox cannot start, the engine would end the whole application rather than run
    // without it.
    if (std::optional<WebEngineSandbox::Problem> problem = WebEngineSandbox::problem()) {
        refusal_ = problem->refusal;
        return;
    }
    startEngine();
}

TextPreviewWebView::~TextPreviewWebView()
{
    if (retry_) {
        retry_->cancel();
    }
    cancel(lateTimer_);
    cancel(deadline_);
    // The page's callbacks reach this object: it goes first.
    delete page_;
    page_ = nullptr;
}

void TextPreviewWebView::startEngine()
{
    base::Result<const preview_engine::Table*> engine = previewEngine();
    if (!engine) {
        // Documents still render as a page would: the message takes its place, so the
        // preview settles instead of waiting for a page that never comes.
        sanitizerAvailable_ = true;
        problem_ = new QLabel(
            QString::fromStdString(
                localized("This document cannot be previewed: the preview engine could not be loaded.")),
            this);
        problem_->setAlignment(Qt::AlignCenter);
        problem_->setWordWrap(true);
        problem_->setForegroundRole(QPalette::PlaceholderText);
        problem_->setToolTip(QString::fromStdString(engine.error().message));
        layout()->addWidget(problem_);
        return;
    }
    makePage();
}

void TextPreviewWebView::tryEngineAgain(std::function<void()> done)
{
    if (refusal_ != WebEngineSandbox::Refusal::earlierStartFailed || retry_) {
        return;
    }
    // The record's removal and the engine's code (hundreds of milliseconds of loading and
    // linking) go to workers; its start, as every start, is on this thread.
    retry_ = PreviewTask::start<std::optional<WebEngineSandbox::Problem>>(
        this, [](std::stop_token) { return WebEngineSandbox::tryAgain(); },
        [this, done](std::optional<WebEngineSandbox::Problem> problem) {
            if (problem) {
                retry_.reset();
                refusal_ = problem->refusal;
                if (done) {
                    done();
                }
                return;
            }
            // The engine's code looks for the shared graphics context as it loads: made first.
            sharePreviewEngineGraphics();
            retry_ = PreviewTask::start<bool>(
                this,
                [](std::stop_token) {
                    loadPreviewEngineCode();
                    return true;
                },
                [this, done](bool) {
                    retry_.reset();
                    refusal_.reset();
                    startEngine();
                    if (done) {
                        done();
                    }
                });
        });
}

void TextPreviewWebView::makePage()
{
    if (refusal_) {
        return;
    }
    base::Result<const preview_engine::Table*> engine = previewEngine();
    if (!engine) {
        return;
    }
    const TextPreviewResources resources = TextPreviewResources::load();
    sanitizerAvailable_ = resources.hasSanitizer();
    if (!sanitizerAvailable_) {
        base::log::error(base::LogCategory::QuickPanel,
            "the preview page has no HTML sanitiser; documents are shown as plain text");
    }
    PreviewWebPage::Setup setup;
    setup.html = makePageHTML(resources, makePageNonce()).toUtf8();
    // No diagram renderer ships with Debian; one installed as a resource is served.
    setup.rendererScript
        = TextPreviewResources::resourceText(QStringLiteral("mermaid"), QStringLiteral("js")).toUtf8();
    setup.navigationPolicy = &previewNavigationPolicy;
    setup.openExternally = [this](const QUrl& url) {
        if (openExternally) {
            openExternally(url);
        }
    };
    setup.loaded = [this] {
        ready_ = true;
        if (onPageLoaded) {
            onPageLoaded();
        }
        renderIfReady();
    };
    setup.renderSettled = [this](int token, const QString& entryID, const QString& outcome) {
        renderSettled(token, entryID, outcome);
    };
    // The engine starts with its first page; a start that ends the process leaves its record.
    static bool started = false;
    if (!started) {
        WebEngineSandbox::startBegins();
    }
    page_ = (*engine)->makeWebPage(std::move(setup), this);
    if (!started) {
        started = true;
        WebEngineSandbox::startSucceeded();
    }
    layout()->addWidget(page_);
}

void TextPreviewWebView::replacePage()
{
    // Deleting the page ends its renderer process, however busy its script is.
    delete page_;
    page_ = nullptr;
    ready_ = false;
    previousPayload_.reset();
    unanswered_.clear();
    renderedEntry_.reset();
    cancel(deadline_);
    makePage();
}

void TextPreviewWebView::cancel(base::Scheduler::Token& timer)
{
    if (timer != 0 && scheduler_ != nullptr) {
        scheduler_->cancel(timer);
    }
    timer = 0;
}

void TextPreviewWebView::update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark)
{
    if (page_ == nullptr) {
        if (onRendered) {
            onRendered(entryID, Outcome::rendered);
        }
        return;
    }
    if (!canRender(entryID)) {
        payload_ = {};
        payloadEntry_.reset();
        if (onFailed) {
            onFailed(entryID);
        }
        return;
    }
    payload_ = makeRenderPayload(entryID, document, dark);
    payloadEntry_ = entryID;
    renderIfReady();
    if (mayShowAnotherEntry() && lateTimer_ == 0 && scheduler_ != nullptr) {
        lateTimer_ = scheduler_->schedule(textPreviewLateRender, [this] { lateRenderDue(); });
    }
}

bool TextPreviewWebView::mayShowAnotherEntry() const
{
    if (!payloadEntry_) {
        return false;
    }
    if (renderedEntry_ != payloadEntry_) {
        return true;
    }
    // A render still on its way draws its entry before the latest one.
    for (const SentRender& sent : unanswered_) {
        if (sent.entryID != *payloadEntry_) {
            return true;
        }
    }
    return false;
}

void TextPreviewWebView::renderIfReady()
{
    if (!ready_ || page_ == nullptr || payload_.isEmpty() || !payloadEntry_) {
        return;
    }
    if (previousPayload_ && *previousPayload_ == payload_) {
        return;
    }
    previousPayload_ = payload_;
    const int token = ++nextToken_;
    const base::Uuid entryID = *payloadEntry_;
    ++sentPayloads_;
    unanswered_.push_back(SentRender { token, entryID });
    if (deadline_ == 0) {
        restartDeadline();
    }
    const QString json = QString::fromUtf8(QJsonDocument(payload_).toJson(QJsonDocument::Compact));
    const QString script
        = QStringLiteral("(function(p,t){if(typeof window.quillarborRender!=='function'){return false;}"
                         "window.quillarborRender(p,t);return true;})(%1,%2)")
              .arg(json)
              .arg(token);
    page_->runScript(script, [this, token, entryID](const QVariant& started) {
        if (started.toBool()) {
            return;
        }
        // A page without its logic renders nothing: the entry is shown another way.
        std::erase_if(unanswered_, [token](const SentRender& sent) { return sent.token <= token; });
        restartDeadline();
        if (failedEntries_.size() >= rememberedFailures) {
            failedEntries_.clear();
        }
        failedEntries_.insert(entryID);
        if (payloadEntry_ == entryID) {
            payload_ = {};
            payloadEntry_.reset();
            cancel(lateTimer_);
            if (onFailed) {
                onFailed(entryID);
            }
        }
    });
}

void TextPreviewWebView::renderSettled(int token, const QString& entryID, const QString& outcome)
{
    // An answer counts only for a render still waiting and for the entry that render was sent
    // with; anything else (an answer from before, or naming another entry) is dropped whole.
    const auto sent = std::find_if(unanswered_.begin(), unanswered_.end(),
        [token](const SentRender& render) { return render.token == token; });
    const std::optional<base::Uuid> named = base::Uuid::parse(entryID.toStdString());
    if (sent == unanswered_.end() || named != sent->entryID) {
        return;
    }
    // Answers come in the order the renders were sent, and any shows the page alive.
    unanswered_.erase(unanswered_.begin(), std::next(sent));
    restartDeadline();
    if (outcome == QLatin1String("superseded")) {
        return;
    }
    renderedEntry_ = named;
    // Only the answer to the latest render settles the preview.
    if (token != nextToken_ || named != payloadEntry_) {
        return;
    }
    cancel(lateTimer_);
    if (onRendered) {
        onRendered(*named, outcome == QLatin1String("plain") ? Outcome::plainText : Outcome::rendered);
    }
}

void TextPreviewWebView::lateRenderDue()
{
    lateTimer_ = 0;
    if (mayShowAnotherEntry() && onLate) {
        onLate(*payloadEntry_);
    }
}

void TextPreviewWebView::restartDeadline()
{
    cancel(deadline_);
    if (!unanswered_.empty() && scheduler_ != nullptr) {
        deadline_ = scheduler_->schedule(textPreviewRenderTimeout, [this] { renderTimedOut(); });
    }
}

void TextPreviewWebView::renderTimedOut()
{
    deadline_ = 0;
    if (unanswered_.empty()) {
        return;
    }
    // The page works through its renders in order: the oldest one unanswered holds it.
    const base::Uuid stuck = unanswered_.front().entryID;
    base::log::notice(base::LogCategory::QuickPanel,
        "a text preview gave no answer within {} ms; its page is replaced", textPreviewRenderTimeout.count());
    if (failedEntries_.size() >= rememberedFailures) {
        failedEntries_.clear();
    }
    failedEntries_.insert(stuck);
    replacePage();
    if (payloadEntry_ == stuck) {
        payload_ = {};
        payloadEntry_.reset();
        cancel(lateTimer_);
        if (onFailed) {
            onFailed(stuck);
        }
        return;
    }
    // The latest entry goes to the new page once it has loaded; until then nothing is shown.
    if (mayShowAnotherEntry() && onLate) {
        onLate(*payloadEntry_);
    }
}

bool TextPreviewWebView::isImageReleased(const QUrl& url) const
{
    return page_ != nullptr && page_->isImageReleased(url);
}

void TextPreviewWebView::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (page_ == nullptr) {
        if (done) {
            done(QVariant());
        }
        return;
    }
    page_->runScript(script, std::move(done));
}

} // namespace quillarbor

#include "moc_TextPreviewWebView.cpp"
