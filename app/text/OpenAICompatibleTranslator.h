#pragma once

#include "app/text/TextTranslator.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrl>

#include <expected>
#include <optional>

namespace quillarbor {

// The meaning of one line of a chat-completions event stream.
struct ChatStreamEvent {
    enum class Kind {
        content, // a piece of the translation (never empty)
        failure, // the service reported an error inside the stream
        done, // the service's end marker
        ignored, // blank lines, comments, event names, unreadable or empty chunks
    };
    Kind kind = Kind::ignored;
    QString text;

    bool operator==(const ChatStreamEvent&) const = default;
};

ChatStreamEvent parseChatStreamLine(const QByteArray& line);
// What of the answer so far people see: a leading thinking block is hidden, and nothing is
// shown while the model is still inside it.
QString visibleTranslation(const QString& raw);
// The service's own message in an error object ("error": {"message": …} or "error": "…").
std::optional<QString> serviceErrorMessage(const QJsonObject& object);
// The message of an error answer: the service's error object, else the start of the body as
// text (a web page, a proxy's message); none when that is blank.
std::optional<QString> responseErrorMessage(const QByteArray& body);

// A translator on an OpenAI-compatible chat-completions service, with the answer streamed as
// server-sent events over Qt Network on the main thread: lines are read as they arrive, and
// the content of each network read becomes one new snapshot. Redirects are never followed (the key
// goes only to the address it was saved for); a request without progress for 60 s fails.
class OpenAICompatibleTranslator final : public TextTranslator {
public:
    // Largest event line and answer read; anything larger ends the run as a service error.
    static constexpr qsizetype maximumLineBytes = 1024 * 1024;
    static constexpr qint64 maximumAnswerBytes = 16 * 1024 * 1024;

    // `baseURL` already checked (usableTranslationAddress), `model` trimmed and not empty,
    // `apiKey` trimmed (may be empty: no Authorization is sent), `extraBody` the preset's.
    OpenAICompatibleTranslator(QUrl baseURL, QString model, QString apiKey, std::optional<QString> extraBody);

    struct Request {
        QNetworkRequest request;
        QByteArray body;
    };
    // The POST to base address + "chat/completions"; fails (with the parser's reason) when the
    // extra body is not valid JSON.
    std::expected<Request, QString> makeRequest(
        const QString& text, const QString& targetLanguage, bool includesExtraBody) const;

    std::unique_ptr<TranslationRun> translate(
        const QString& text, const QString& targetLanguage, Snapshot snapshot, Finished finished) override;

    const QUrl& baseURL() const { return baseURL_; }
    const QString& model() const { return model_; }
    const std::optional<QString>& extraBody() const { return extraBody_; }
    bool hasKey() const { return !apiKey_.isEmpty(); }

    // `text` with every occurrence of the key masked, for messages that quote what they got.
    QString withoutKey(QString text) const;

private:
    QUrl baseURL_;
    QString model_;
    QString apiKey_;
    std::optional<QString> extraBody_;
};

} // namespace quillarbor
