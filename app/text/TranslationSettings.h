#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// Which translator runs. Stored as "openai" or "apple"; any other text is no provider.
enum class TranslationProvider {
    openAICompatible,
    // An on-device language model. Linux desktops offer none to applications, so this choice
    // never translates; it is still read, so that a settings file naming "apple" says why
    // nothing is translated.
    appleIntelligence,
};

std::string_view rawValue(TranslationProvider provider);
std::optional<TranslationProvider> translationProviderFromRaw(std::string_view raw);

// One OpenAI-compatible service the settings offer ready-made.
struct TranslationServicePreset {
    QString id;
    // Without a trailing slash.
    QString baseURL;
    QString model;
    bool requiresKey = true;
    // A JSON object whose members join every request body (each asks the model to skip or
    // shorten its reasoning); absent for addresses that are no preset's.
    std::optional<QString> extraBody;

    // The service's name; the few that need one are in the interface language.
    QString displayName() const;

    // The seven presets, in the order the settings list them; the first supplies the
    // default address and model.
    static const std::vector<TranslationServicePreset>& all();
    // The preset whose address is `baseURL` once blanks and slashes are trimmed from both
    // ends; exact otherwise (letter case, scheme and path count).
    static std::optional<TranslationServicePreset> preset(const QString& baseURL);
};

struct TranslationLanguage {
    // The sixteen target languages, in the order the settings list them.
    static const QStringList& all();
    // The target for "System Language": the first preferred language when it is one of
    // `all()` (Chinese by script, or by region when no script says; every Portuguese as
    // Brazilian), else English. `preferredLanguages` as QLocale::uiLanguages() gives them.
    static QString systemLanguageID(const QStringList& preferredLanguages);
    static QString systemLanguageID();
    // The language's English name, or the identifier itself when none is known.
    static QString englishName(const QString& id);
};

namespace translationSettingsKeys {
inline constexpr std::string_view provider = "translation.provider";
inline constexpr std::string_view baseURL = "translation.baseURL";
inline constexpr std::string_view model = "translation.model";
inline constexpr std::string_view targetLanguage = "translation.targetLanguage";
inline constexpr std::string_view copyResult = "translation.copyResult";
} // namespace translationSettingsKeys

// The user's translation choice, loaded afresh before every translation. The API key is kept
// apart, in the keyring.
struct TranslationSettings {
    TranslationProvider provider = defaultProvider();
    // As typed: neither trimmed nor checked here.
    QString baseURL;
    QString model;
    // One of TranslationLanguage::all(), or empty for the system language.
    QString targetLanguage;
    bool copiesTranslation = true;

    bool operator==(const TranslationSettings&) const = default;

    // Reads the five keys; absent or mistyped values take their defaults. Never writes.
    static TranslationSettings load(const base::Settings& settings);
    // Always the OpenAI-compatible service: there is no on-device translator here.
    static TranslationProvider defaultProvider() { return TranslationProvider::openAICompatible; }

    // The keyring item of the API key: one per origin (scheme, host and port) of the address
    // the key was saved for, so a key is only ever sent to, and shown for, that service.
    static constexpr std::string_view keychainService = "wynmora.Quillarbor.Translation";
    // "openai-compatible " and the origin ("https://api.deepseek.com:443"); none for an
    // address that is not http or https with a host.
    static std::optional<std::string> keychainAccount(const QString& baseURL);
};

// The trimmed address as a URL when it is http or https with a host; plain http only to this
// computer (127.0.0.0/8, ::1, "localhost"), since the key and the text would otherwise cross
// the network readable by anyone on the way.
std::optional<QUrl> usableTranslationAddress(const QString& baseURL);

} // namespace quillarbor
