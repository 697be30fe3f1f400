#include "app/text/TextTranslationModel.h"

#include "app/localization/Localization.h"
#include "app/text/OpenAICompatibleTranslator.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "platform/Keychain.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace quillarbor {

std::expected<std::unique_ptr<TextTranslator>, TranslationError> makeTranslator(
    const TranslationSettings& settings, const std::optional<QString>& apiKey)
{
    const TranslationError notConfigured { TranslationError::Kind::notConfigured, 0, std::nullopt };
    if (settings.provider == TranslationProvider::appleIntelligence) {
        return std::unexpected(
            TranslationError { TranslationError::Kind::appleIntelligenceUnavailable, 0, std::nullopt });
    }
    const std::optional<QUrl> address = usableTranslationAddress(settings.baseURL);
    if (!address) {
        return std::unexpected(notConfigured);
    }
    QString model = settings.model;
    while (!model.isEmpty() && (model.front() == QLatin1Char(' ') || model.front() == QLatin1Char('\t'))) {
        model.remove(0, 1);
    }
    while (!model.isEmpty() && (model.back() == QLatin1Char(' ') || model.back() == QLatin1Char('\t'))) {
        model.chop(1);
    }
    if (model.isEmpty()) {
        return std::unexpected(notConfigured);
    }
    const QString key = apiKey.value_or(QString()).trimmed();
    const std::optional<TranslationServicePreset> preset = TranslationServicePreset::preset(settings.baseURL);
    if (key.isEmpty() && preset && preset->requiresKey) {
        return std::unexpected(notConfigured);
    }
    return std::make_unique<OpenAICompatibleTranslator>(
        *address, model, key, preset ? preset->extraBody : std::nullopt);
}

TextTranslationModel::TextTranslationModel(QObject* parent) : QObject(parent)
{ }

TextTranslationModel::TextTranslationModel(TranslationServices services, QObject* parent)
    : QObject(parent), services_(services)
{ }

TextTranslationModel::~TextTranslationModel() = default;

void TextTranslationModel::setText(const QString& text)
{
    if (text_ != text) {
        text_ = text;
        Q_EMIT textChanged();
    }
}

void TextTranslationModel::setIsTranslating(bool translating)
{
    if (isTranslating_ != translating) {
        isTranslating_ = translating;
        Q_EMIT isTranslatingChanged();
    }
}

void TextTranslationModel::setError(const std::optional<QString>& error)
{
    if (error_ != error) {
        error_ = error;
        Q_EMIT errorChanged();
    }
}

void TextTranslationModel::setNeedsSetup(bool needsSetup)
{
    if (needsSetup_ != needsSetup) {
        needsSetup_ = needsSetup;
        Q_EMIT needsSetupChanged();
    }
}

void TextTranslationModel::setIsActive(bool active)
{
    if (isActive_ != active) {
        isActive_ = active;
        Q_EMIT isActiveChanged();
    }
}

void TextTranslationModel::setDidCopy(bool copied)
{
    if (didCopy_ != copied) {
        didCopy_ = copied;
        Q_EMIT didCopyChanged();
    }
}

void TextTranslationModel::notifyUpdate()
{
    if (onUpdate) {
        onUpdate();
    }
}

void TextTranslationModel::present(const TranslationError& error)
{
    setNeedsSetup(error.needsSetup());
    setError(error.localizedDescription());
}

void TextTranslationModel::cancelRun()
{
    generation_ = QUuid::createUuid();
    if (run_) {
        // Destroyed on a later turn: this may be called from inside one of its callbacks.
        QTimer::singleShot(0, [stopped = std::exchange(run_, nullptr)] {});
    }
    translator_.reset();
    setIsTranslating(false);
}

void TextTranslationModel::reset()
{
    cancelRun();
    setIsActive(false);
    setText(QString());
    setError(std::nullopt);
    setNeedsSetup(false);
    setDidCopy(false);
}

void TextTranslationModel::translate(const QString& text, Completion completion)
{
    if (!isAvailable()) {
        reset();
        setIsActive(true);
        if (!text.trimmed().isEmpty()) {
            setError(QString::fromStdString(
                localized("Translation is not available in this version of Quillarbor.")));
        }
        return;
    }
    translate(text, TranslationSettings::load(*services_.settings), nullptr, std::move(completion));
}

void TextTranslationModel::translate(const QString& text, const TranslationSettings& settings,
    std::shared_ptr<TextTranslator> translator, Completion completion)
{
    cancelRun();
    setIsActive(true);
    setText(QString());
    setError(std::nullopt);
    setNeedsSetup(false);
    setDidCopy(false);
    if (text.trimmed().isEmpty()) {
        return;
    }
    if (translator) {
        start(std::move(translator), text, settings, std::move(completion));
        return;
    }
    // Settings that cannot work fail before the keyring is asked.
    if (auto unusable = makeTranslator(settings, QStringLiteral("-")); !unusable) {
        present(unusable.error());
        notifyUpdate();
        return;
    }
    const std::optional<std::string> account = TranslationSettings::keychainAccount(settings.baseURL);
    if (services_.keychain == nullptr || !account) {
        auto made = makeTranslator(settings, std::nullopt);
        if (!made) {
            present(made.error());
            notifyUpdate();
            return;
        }
        start(std::move(*made), text, settings, std::move(completion));
        return;
    }
    // The keyring may have to be unlocked first; the run counts as started meanwhile.
    setIsTranslating(true);
    notifyUpdate();
    services_.keychain->read(std::string(TranslationSettings::keychainService), *account,
        [self = QPointer(this), generation = generation_, text, settings, completion = std::move(completion)](
            platform::Keychain::ReadResult key) mutable {
            if (!self || self->generation_ != generation) {
                return;
            }
            // An unreadable keyring counts as no key: services that need one then say so.
            std::optional<QString> apiKey;
            if (key && key->has_value()) {
                apiKey = QString::fromStdString(**key);
            }
            auto made = makeTranslator(settings, apiKey);
            if (!made) {
                self->setIsTranslating(false);
                self->present(made.error());
                self->notifyUpdate();
                return;
            }
            self->start(std::move(*made), text, settings, std::move(completion));
        });
}

void TextTranslationModel::start(std::shared_ptr<TextTranslator> translator, const QString& text,
    const TranslationSettings& settings, Completion completion)
{
    setIsTranslating(true);
    notifyUpdate();
    const QUuid generation = generation_;
    const QString target = settings.targetLanguage.isEmpty() ? TranslationLanguage::systemLanguageID()
                                                             : settings.targetLanguage;
    translator_ = translator;
    QPointer<TextTranslationModel> self(this);
    run_ = translator->translate(
        text, target,
        [self, generation](const QString& snapshot) {
            if (!self || self->generation_ != generation) {
                return;
            }
            self->setText(snapshot);
            self->notifyUpdate();
        },
        [self, generation, completion = std::move(completion)](
            std::expected<void, TranslationError> outcome) {
            if (!self || self->generation_ != generation) {
                return;
            }
            if (self->run_) {
                QTimer::singleShot(0, [finished = std::exchange(self->run_, nullptr)] {});
            }
            self->translator_.reset();
            self->setIsTranslating(false);
            if (!outcome) {
                base::log::error(base::LogCategory::Capture, "Translation failed: {}",
                    outcome.error().localizedDescription().toStdString());
                self->present(outcome.error());
                self->notifyUpdate();
                return;
            }
            self->notifyUpdate();
            if (completion) {
                completion(self->text_);
            }
        });
}

} // namespace quillarbor

#include "moc_TextTranslationModel.cpp"
