#pragma once

#include "app/text/TextTranslator.h"
#include "app/text/TranslationSettings.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class Keychain;
}

namespace quillarbor {

// What a translation needs besides the text: the settings it loads afresh each time and the
// keyring holding the API keys.
struct TranslationServices {
    base::Settings* settings = nullptr;
    platform::Keychain* keychain = nullptr;
};

// The translator the settings describe, with the key read for their address. `notConfigured`
// for an address that is not http(s) with a host (plain http only to this computer), a blank
// model, or no key for a preset that needs one; `appleIntelligenceUnavailable` for the
// on-device choice.
std::expected<std::unique_ptr<TextTranslator>, TranslationError> makeTranslator(
    const TranslationSettings& settings, const std::optional<QString>& apiKey);

// The observable state of one translation: the text so far, whether it runs, the error to show
// (and whether only the settings can cure it), whether the area is shown, whether the owner
// copied the result. Setters notify only on a change. A new run, or a reset, silences every
// older one. Main thread only.
//
// Built without services (the editor's default) it has no translator and says so.
class TextTranslationModel : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& translated)>;

    explicit TextTranslationModel(QObject* parent = nullptr);
    explicit TextTranslationModel(TranslationServices services, QObject* parent = nullptr);
    ~TextTranslationModel() override;

    virtual bool isAvailable() const { return services_.settings != nullptr; }
    // Loads the settings and starts a run; `completion` gets the whole translation once it is
    // done (never after a failure or a newer run). Blank text starts nothing.
    virtual void translate(const QString& text, Completion completion);
    // As above with settings already loaded; `translator` replaces the one the settings
    // describe (tests, the settings page's test).
    void translate(const QString& text, const TranslationSettings& settings,
        std::shared_ptr<TextTranslator> translator, Completion completion);
    // Ends any run and clears everything.
    virtual void reset();
    // Ends the running run without a trace.
    void cancelRun();
    void present(const TranslationError& error);

    const QString& text() const { return text_; }
    bool isTranslating() const { return isTranslating_; }
    const std::optional<QString>& error() const { return error_; }
    bool needsSetup() const { return needsSetup_; }
    bool isActive() const { return isActive_; }
    bool didCopy() const { return didCopy_; }
    void setDidCopy(bool copied);
    // The user's edit of the shown translation (no run is affected).
    void setEditedText(const QString& text) { setText(text); }

    // Called after a run publishes a change; set by the owner.
    std::function<void()> onUpdate;

Q_SIGNALS:
    void textChanged();
    void isTranslatingChanged();
    void errorChanged();
    void needsSetupChanged();
    void isActiveChanged();
    void didCopyChanged();

protected:
    void setText(const QString& text);
    void setIsTranslating(bool translating);
    void setError(const std::optional<QString>& error);
    void setNeedsSetup(bool needsSetup);
    void setIsActive(bool active);

    QString text_;
    bool isTranslating_ = false;
    std::optional<QString> error_;
    bool needsSetup_ = false;
    bool isActive_ = false;
    bool didCopy_ = false;

private:
    void start(std::shared_ptr<TextTranslator> translator, const QString& text,
        const TranslationSettings& settings, Completion completion);
    void notifyUpdate();

    TranslationServices services_;
    QUuid generation_ = QUuid::createUuid();
    std::shared_ptr<TextTranslator> translator_;
    std::shared_ptr<TranslationRun> run_;
};

// Whether a finished translation goes to the clipboard: "translation.copyResult", on unless a
// Boolean false is stored.
inline constexpr std::string_view translationCopiesResultKey = "translation.copyResult";

} // namespace quillarbor
