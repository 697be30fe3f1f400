#pragma once

#include <QString>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace quillarbor {

// Why a translation ended without a result.
struct TranslationError {
    enum class Kind {
        // The service answered with a failure status or reported an error in its stream;
        // `status` is the HTTP status (0 when the answer was no HTTP answer).
        service,
        // The settings describe no usable service (address, model, key).
        notConfigured,
        // A stored choice of the on-device model, which this desktop does not have.
        appleIntelligenceUnavailable,
        // The translation finished without visible text.
        emptyResult,
        // The connection failed, timed out or was refused; `message` is the network's reason.
        transport,
    };
    Kind kind = Kind::service;
    int status = 0;
    std::optional<QString> message;

    bool operator==(const TranslationError&) const = default;

    // Whether only a change of the settings can cure it.
    bool needsSetup() const
    {
        return kind == Kind::notConfigured || kind == Kind::appleIntelligenceUnavailable;
    }
    // The text people see, in the interface language.
    QString localizedDescription() const;
};

// The instruction the language model gets with the text: what to translate into, and how to
// treat text that came from a screenshot.
QString translationSystemPrompt(const QString& targetLanguage);

// One translation under way. Destroying it stops the work: neither callback runs afterwards.
class TranslationRun {
public:
    virtual ~TranslationRun() = default;
};

// Something that translates: each snapshot is the whole translation visible so far (it
// replaces the previous one), then the run finishes once, normally or with an error. Both
// callbacks run on the main thread, never inside `translate`.
class TextTranslator {
public:
    using Snapshot = std::function<void(const QString& visibleText)>;
    using Finished = std::function<void(std::expected<void, TranslationError>)>;

    virtual ~TextTranslator() = default;

    // `text` is passed on as it stands (the caller checked it is not blank); `targetLanguage`
    // is never empty.
    virtual std::unique_ptr<TranslationRun> translate(
        const QString& text, const QString& targetLanguage, Snapshot snapshot, Finished finished)
        = 0;
};

} // namespace quillarbor
