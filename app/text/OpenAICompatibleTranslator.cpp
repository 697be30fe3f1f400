#include "app/text/OpenAICompatibleTranslator.h"

#include "app/localization/LocalizedText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace quillarbor {

namespace {

constexpr int requestTimeoutMilliseconds = 60'000;
// An error answer is read this far; its first 300 bytes become the message.
constexpr qsizetype errorBodyLimit = 16'384;
constexpr qsizetype errorTextBytes = 300;
// The most of a stream read in one turn of the event loop: some 300 events, a couple of
// milliseconds of parsing.
constexpr qint64 readSliceBytes = 16'384;

bool isLineBreak(QChar character)
{
    switch (character.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QByteArray trimmedSpacesAndTabs(QByteArray text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return text.mid(start, end - start);
}

} // namespace

ChatStreamEvent parseChatStreamLine(const QByteArray& line)
{
    if (!line.startsWith("data:")) {
        return {};
    }
    const QByteArray payload = trimmedSpacesAndTabs(line.mid(5));
    if (payload == "[DONE]") {
        return { ChatStreamEvent::Kind::done, {} };
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {};
    }
    const QJsonObject object = document.object();
    if (std::optional<QString> message = serviceErrorMessage(object)) {
        return { ChatStreamEvent::Kind::failure, *message };
    }
    const QJsonValue choices = object.value(QLatin1String("choices"));
    if (!choices.isArray() || choices.toArray().isEmpty()) {
        return {};
    }
    for (const QJsonValue& choice : choices.toArray()) {
        if (!choice.isObject()) {
            return {};
        }
    }
    const QJsonValue delta = choices.toArray().first().toObject().value(QLatin1String("delta"));
    if (!delta.isObject()) {
        return {};
    }
    const QJsonValue content = delta.toObject().value(QLatin1String("content"));
    if (!content.isString() || content.toString().isEmpty()) {
        return {};
    }
    return { ChatStreamEvent::Kind::content, content.toString() };
}

QString visibleTranslation(const QString& raw)
{
    qsizetype start = 0;
    while (start < raw.size() && raw[start].isSpace()) {
        ++start;
    }
    static const QString opening = QStringLiteral("<think>");
    static const QString closing = QStringLiteral("</think>");
    if (!QStringView(raw).mid(start).startsWith(opening)) {
        return raw;
    }
    const qsizetype end = raw.indexOf(closing, start + opening.size());
    if (end < 0) {
        return {};
    }
    qsizetype answer = end + closing.size();
    while (answer < raw.size() && (isLineBreak(raw[answer]) || raw[answer] == QLatin1Char(' '))) {
        ++answer;
    }
    return raw.mid(answer);
}

std::optional<QString> serviceErrorMessage(const QJsonObject& object)
{
    const QJsonValue error = object.value(QLatin1String("error"));
    if (error.isObject()) {
        const QJsonValue message = error.toObject().value(QLatin1String("message"));
        return message.isString() ? std::optional<QString>(message.toString()) : std::nullopt;
    }
    if (error.isString()) {
        return error.toString();
    }
    return std::nullopt;
}

std::optional<QString> responseErrorMessage(const QByteArray& body)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        if (std::optional<QString> message = serviceErrorMessage(document.object())) {
            return message;
        }
    }
    // A character cut at the limit becomes U+FFFD, as any invalid sequence does.
    const QString start = QString::fromUtf8(body.left(errorTextBytes)).trimmed();
    return start.isEmpty() ? std::nullopt : std::optional<QString>(start);
}

OpenAICompatibleTranslator::OpenAICompatibleTranslator(
    QUrl baseURL, QString model, QString apiKey, std::optional<QString> extraBody)
    : baseURL_(std::move(baseURL)), model_(std::move(model)), apiKey_(std::move(apiKey)),
      extraBody_(std::move(extraBody))
{ }

QString OpenAICompatibleTranslator::withoutKey(QString text) const
{
    if (!apiKey_.isEmpty()) {
        text.replace(apiKey_, QStringLiteral("•••"));
    }
    return text;
}

std::expected<OpenAICompatibleTranslator::Request, QString> OpenAICompatibleTranslator::makeRequest(
    const QString& text, const QString& targetLanguage, bool includesExtraBody) const
{
    QUrl address = baseURL_;
    QString path = address.path();
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    address.setPath(path + QStringLiteral("chat/completions"));

    QNetworkRequest request(address);
    request.setTransferTimeout(requestTimeoutMilliseconds);
    // A redirect could carry the key to another origin; the service's address is the user's
    // to change.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("text/event-stream"));
    if (!apiKey_.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Authorization"), "Bearer " + apiKey_.toUtf8());
    }

    QJsonObject body;
    body.insert(QStringLiteral("model"), model_);
    body.insert(QStringLiteral("stream"), true);
    body.insert(QStringLiteral("messages"),
        QJsonArray { QJsonObject { { QStringLiteral("role"), QStringLiteral("system") },
                         { QStringLiteral("content"), translationSystemPrompt(targetLanguage) } },
            QJsonObject {
                { QStringLiteral("role"), QStringLiteral("user") }, { QStringLiteral("content"), text } } });
    if (includesExtraBody && extraBody_) {
        QJsonParseError error {};
        const QJsonDocument extra = QJsonDocument::fromJson(extraBody_->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) {
            return std::unexpected(error.errorString());
        }
        if (extra.isObject()) {
            const QJsonObject members = extra.object();
            for (auto member = members.begin(); member != members.end(); ++member) {
                if (!body.contains(member.key())) {
                    body.insert(member.key(), member.value());
                }
            }
        }
    }
    return Request { request, QJsonDocument(body).toJson(QJsonDocument::Compact) };
}

namespace {

// One translation: the request (and its one retry without the extra body), the answer read
// line by line as it arrives, the callbacks. Owned by the caller; destroying it aborts the
// transfer and silences the callbacks.
class OpenAICompatibleRun final : public QObject, public TranslationRun {
public:
    OpenAICompatibleRun(OpenAICompatibleTranslator translator, QString text, QString targetLanguage,
        TextTranslator::Snapshot snapshot, TextTranslator::Finished finished)
        : translator_(std::move(translator)), text_(std::move(text)),
          targetLanguage_(std::move(targetLanguage)), snapshot_(std::move(snapshot)),
          finished_(std::move(finished))
    {
        // Callbacks never run inside translate(): even a request that cannot be built
        // answers on a later turn.
        QTimer::singleShot(0, this, [this] { send(true); });
    }

    ~OpenAICompatibleRun() override
    {
        // While the application object is destroyed, Qt holds its event queue's lock as it drops
        // the events still queued, and one of them may hold the last reference to this run:
        // posting a deletion then waits on that lock for ever. Nothing runs later by then, and no
        // reply is inside a signal, so the manager goes at once, and its reply with it.
        if (QCoreApplication::closingDown()) {
            if (reply_ != nullptr) {
                reply_->disconnect(this);
            }
            delete network_;
            return;
        }
        dropReply();
        network_->deleteLater();
    }

private:
    void send(bool includesExtraBody)
    {
        auto request = translator_.makeRequest(text_, targetLanguage_, includesExtraBody);
        if (!request) {
            finish(std::unexpected(TranslationError { TranslationError::Kind::service, 0, request.error() }));
            return;
        }
        status_.reset();
        answerComplete_ = false;
        reply_ = network_->post(request->request, request->body);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &OpenAICompatibleRun::readStatus);
        connect(reply_, &QNetworkReply::readyRead, this, &OpenAICompatibleRun::readAnswer);
        connect(reply_, &QNetworkReply::finished, this, &OpenAICompatibleRun::answerEnded);
    }

    void dropReply()
    {
        if (reply_ != nullptr) {
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
            reply_ = nullptr;
        }
    }

    // Decides, once per answer, whether it is a stream to read, an error answer, or a refusal
    // of the extra body to retry without it.
    bool readStatus()
    {
        if (status_ || reply_ == nullptr) {
            return status_.has_value();
        }
        const QVariant code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid()) {
            return false;
        }
        status_ = code.toInt();
        if ((*status_ == 400 || *status_ == 422) && translator_.extraBody() && !retried_) {
            retried_ = true;
            dropReply();
            send(false);
            return false;
        }
        return true;
    }

    bool succeeded() const { return status_ && *status_ >= 200 && *status_ <= 299; }

    void readAnswer()
    {
        if (!readStatus()) {
            return;
        }
        if (!succeeded()) {
            errorBody_ += reply_->read(errorBodyLimit + 1 - errorBody_.size());
            if (errorBody_.size() > errorBodyLimit) {
                finishWithErrorAnswer();
            }
            return;
        }
        const QByteArray data = reply_->read(readSliceBytes);
        received_ += data.size();
        if (received_ > OpenAICompatibleTranslator::maximumAnswerBytes) {
            finishTooLarge();
            return;
        }
        QPointer<OpenAICompatibleRun> alive(this);
        for (const char byte : data) {
            if (byte == '\n' && afterCarriageReturn_) {
                afterCarriageReturn_ = false;
                continue;
            }
            afterCarriageReturn_ = byte == '\r';
            if (byte == '\n' || byte == '\r') {
                const QByteArray line = std::exchange(line_, {});
                if (!handleLine(line) || !alive) {
                    return;
                }
                continue;
            }
            line_ += byte;
            if (line_.size() > OpenAICompatibleTranslator::maximumLineBytes) {
                finishTooLarge();
                return;
            }
        }
        publishSnapshot();
        if (alive && reply_ != nullptr && reply_->bytesAvailable() > 0) {
            readRestLater();
        }
    }

    // What is left of a large read is taken on later turns, so that other events, the window's
    // repaints among them, run in between.
    void readRestLater()
    {
        if (readScheduled_) {
            return;
        }
        readScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            readScheduled_ = false;
            if (reply_ == nullptr) {
                return;
            }
            QPointer<OpenAICompatibleRun> alive(this);
            readAnswer();
            if (alive && reply_ != nullptr && answerComplete_ && reply_->bytesAvailable() == 0) {
                concludeAnswer(true);
            }
        });
    }

    // One snapshot per read rather than per event: a snapshot shares the text, so the next
    // piece appended copies all of it, and a read holding thousands of events would copy the
    // growing answer thousands of times on the main thread.
    void publishSnapshot()
    {
        if (!snapshotPending_) {
            return;
        }
        snapshotPending_ = false;
        const QString visible = visibleTranslation(raw_);
        if (!visible.isEmpty() && snapshot_) {
            snapshot_(visible);
        }
    }

    // False once the run has finished (the caller stops reading).
    bool handleLine(const QByteArray& line)
    {
        const ChatStreamEvent event = parseChatStreamLine(line);
        switch (event.kind) {
        case ChatStreamEvent::Kind::content: {
            raw_ += event.text;
            snapshotPending_ = true;
            return true;
        }
        case ChatStreamEvent::Kind::failure: {
            // What came before the failure was shown, as it would have been in its own read.
            QPointer<OpenAICompatibleRun> alive(this);
            publishSnapshot();
            if (alive) {
                finish(std::unexpected(TranslationError { TranslationError::Kind::service,
                    status_.value_or(0), translator_.withoutKey(event.text) }));
            }
            return false;
        }
        case ChatStreamEvent::Kind::done: {
            QPointer<OpenAICompatibleRun> alive(this);
            publishSnapshot();
            if (alive) {
                finishStream();
            }
            return false;
        }
        case ChatStreamEvent::Kind::ignored:
            break;
        }
        return true;
    }

    void answerEnded()
    {
        QNetworkReply* const answer = reply_;
        if (answer == nullptr) {
            return;
        }
        const bool hasStatus = readStatus();
        if (reply_ != answer) {
            return; // asked again without the extra body
        }
        if (hasStatus && !succeeded()) {
            errorBody_ += reply_->read(errorBodyLimit + 1 - errorBody_.size());
            finishWithErrorAnswer();
            return;
        }
        answerComplete_ = true;
        if (hasStatus) {
            QPointer<OpenAICompatibleRun> alive(this);
            readAnswer();
            if (!alive || reply_ == nullptr || reply_->bytesAvailable() > 0) {
                return; // the rest is read, and the answer concluded, on later turns
            }
        }
        concludeAnswer(hasStatus);
    }

    // The answer has ended and all of it was read.
    void concludeAnswer(bool hasStatus)
    {
        if (hasStatus) {
            QPointer<OpenAICompatibleRun> alive(this);
            // A last line without its line break is still a line.
            if (!line_.isEmpty() && (!handleLine(std::exchange(line_, {})) || !alive)) {
                return;
            }
            publishSnapshot();
            if (!alive) {
                return;
            }
        }
        if (reply_->error() != QNetworkReply::NoError) {
            finish(std::unexpected(transportError()));
            return;
        }
        if (!hasStatus) {
            finish(std::unexpected(TranslationError { TranslationError::Kind::service, 0, std::nullopt }));
            return;
        }
        // Qt sometimes reports a chunked answer cut off by the network as complete. Every
        // service of the presets ends its stream with the end marker, so a chunked stream
        // without one was cut, and its text is no whole translation.
        if (reply_->rawHeader(QByteArrayLiteral("Transfer-Encoding")).toLower().contains("chunked")) {
            finish(std::unexpected(TranslationError { TranslationError::Kind::transport, 0,
                localizedText("The connection to the translation service broke off. Try again.") }));
            return;
        }
        finishStream();
    }

    TranslationError transportError() const
    {
        // Only the transfer time-out aborts a reply this run still listens to.
        if (reply_->error() == QNetworkReply::OperationCanceledError) {
            return { TranslationError::Kind::transport, 0,
                localizedText("The translation service did not answer in time. Try again.") };
        }
        return { TranslationError::Kind::transport, 0, translator_.withoutKey(reply_->errorString()) };
    }

    void finishStream()
    {
        if (visibleTranslation(raw_).trimmed().isEmpty()) {
            finish(
                std::unexpected(TranslationError { TranslationError::Kind::emptyResult, 0, std::nullopt }));
        } else {
            finish({});
        }
    }

    void finishWithErrorAnswer()
    {
        std::optional<QString> message = responseErrorMessage(errorBody_.left(errorBodyLimit + 1));
        if (message) {
            message = translator_.withoutKey(*message);
        }
        finish(std::unexpected(
            TranslationError { TranslationError::Kind::service, status_.value_or(0), message }));
    }

    void finishTooLarge()
    {
        finish(std::unexpected(TranslationError { TranslationError::Kind::service, status_.value_or(0),
            localizedText("The answer was too large to read.") }));
    }

    // The last thing a run does: the callback may destroy it.
    void finish(std::expected<void, TranslationError> outcome)
    {
        dropReply();
        snapshot_ = nullptr;
        if (TextTranslator::Finished finished = std::exchange(finished_, nullptr)) {
            finished(std::move(outcome));
        }
    }

    OpenAICompatibleTranslator translator_;
    QString text_;
    QString targetLanguage_;
    TextTranslator::Snapshot snapshot_;
    TextTranslator::Finished finished_;
    // Deleted on a later turn, with its replies: a run may be destroyed from its callback while
    // a reply is still inside the signal that led there.
    QNetworkAccessManager* network_ = new QNetworkAccessManager;
    QNetworkReply* reply_ = nullptr;
    std::optional<int> status_;
    bool retried_ = false;
    QByteArray line_;
    bool afterCarriageReturn_ = false;
    qint64 received_ = 0;
    QString raw_;
    bool snapshotPending_ = false;
    bool readScheduled_ = false;
    bool answerComplete_ = false;
    QByteArray errorBody_;
};

} // namespace

std::unique_ptr<TranslationRun> OpenAICompatibleTranslator::translate(
    const QString& text, const QString& targetLanguage, Snapshot snapshot, Finished finished)
{
    return std::make_unique<OpenAICompatibleRun>(
        *this, text, targetLanguage, std::move(snapshot), std::move(finished));
}

} // namespace quillarbor
