#include "app/text/TranslationSettings.h"

#include "app/localization/LocalizedText.h"
#include "base/Settings.h"

#include <QHostAddress>
#include <QLocale>

#include <fmt/format.h>

namespace quillarbor {

std::string_view rawValue(TranslationProvider provider)
{
    switch (provider) {
    case TranslationProvider::openAICompatible:
        return "openai";
    case TranslationProvider::appleIntelligence:
        break;
    }
    return "apple";
}

std::optional<TranslationProvider> translationProviderFromRaw(std::string_view raw)
{
    if (raw == "openai") {
        return TranslationProvider::openAICompatible;
    }
    if (raw == "apple") {
        return TranslationProvider::appleIntelligence;
    }
    return std::nullopt;
}

const std::vector<TranslationServicePreset>& TranslationServicePreset::all()
{
    static const std::vector<TranslationServicePreset> presets {
        { QStringLiteral("deepseek"), QStringLiteral("https://api.deepseek.com"),
            QStringLiteral("deepseek-flash"), true, QStringLiteral(R"({"thinking":{"type":"disabled"}})") },
        { QStringLiteral("qwen"), QStringLiteral("https://dashscope.aliyuncs.com/compatible-mode/v1"),
            QStringLiteral("qwen3.8-flash"), true, QStringLiteral(R"({"enable_thinking":false})") },
        { QStringLiteral("qwen-intl"),
            QStringLiteral("https://dashscope-intl.aliyuncs.com/compatible-mode/v1"),
            QStringLiteral("qwen3.8-flash"), true, QStringLiteral(R"({"enable_thinking":false})") },
        { QStringLiteral("openai"), QStringLiteral("https://api.openai.com/v1"), QStringLiteral("gpt-6-luna"),
            true, QStringLiteral(R"({"reasoning_effort":"none"})") },
        { QStringLiteral("gemini"), QStringLiteral("https://generativelanguage.googleapis.com/v1beta/openai"),
            QStringLiteral("gemini-3.8-flash"), true, QStringLiteral(R"({"reasoning_effort":"minimal"})") },
        { QStringLiteral("openrouter"), QStringLiteral("https://openrouter.ai/api/v1"),
            QStringLiteral("openai/gpt-6-luna"), true, QStringLiteral(R"({"reasoning":{"effort":"none"}})") },
        { QStringLiteral("ollama"), QStringLiteral("http://127.0.0.1:11434/v1"), QStringLiteral("qwen3.5:9b"),
            false, QStringLiteral(R"({"reasoning_effort":"none"})") },
    };
    return presets;
}

QString TranslationServicePreset::displayName() const
{
    if (id == QLatin1String("deepseek")) {
        return QStringLiteral("DeepSeek");
    }
    if (id == QLatin1String("qwen")) {
        return localizedText("Qwen (Mainland China)");
    }
    if (id == QLatin1String("qwen-intl")) {
        return localizedText("Qwen (International)");
    }
    if (id == QLatin1String("openai")) {
        return QStringLiteral("OpenAI");
    }
    if (id == QLatin1String("gemini")) {
        return QStringLiteral("Google Gemini");
    }
    if (id == QLatin1String("openrouter")) {
        return QStringLiteral("OpenRouter");
    }
    if (id == QLatin1String("ollama")) {
        return localizedText("Ollama (On This Computer)");
    }
    return id;
}

std::optional<TranslationServicePreset> TranslationServicePreset::preset(const QString& baseURL)
{
    QString address = baseURL.trimmed();
    while (address.startsWith(QLatin1Char('/'))) {
        address.remove(0, 1);
    }
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    for (const TranslationServicePreset& preset : all()) {
        if (preset.baseURL == address) {
            return preset;
        }
    }
    return std::nullopt;
}

const QStringList& TranslationLanguage::all()
{
    static const QStringList languages { QStringLiteral("en"), QStringLiteral("zh-Hans"),
        QStringLiteral("zh-Hant"), QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("de"),
        QStringLiteral("fr"), QStringLiteral("es"), QStringLiteral("pt-BR"), QStringLiteral("it"),
        QStringLiteral("ru"), QStringLiteral("vi"), QStringLiteral("th"), QStringLiteral("id"),
        QStringLiteral("ar"), QStringLiteral("tr") };
    return languages;
}

QString TranslationLanguage::systemLanguageID(const QStringList& preferredLanguages)
{
    const QString first = preferredLanguages.isEmpty() ? QStringLiteral("en") : preferredLanguages.first();
    // "zh-Hant-TW", "zh_TW", "pt-PT": language, then an optional script, then an optional
    // region, whichever separator the source used.
    const QStringList parts
        = QString(first).replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
    const QString code = parts.value(0).toLower();
    QString script;
    QString region;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4 && script.isEmpty() && region.isEmpty()) {
            script = parts[i];
        } else if ((parts[i].size() == 2 || parts[i].size() == 3) && region.isEmpty()) {
            region = parts[i].toUpper();
        }
    }
    if (code.isEmpty()) {
        return QStringLiteral("en");
    }
    if (code == QLatin1String("zh")) {
        if (script.compare(QLatin1String("Hant"), Qt::CaseInsensitive) == 0) {
            return QStringLiteral("zh-Hant");
        }
        if (region == QLatin1String("TW") || region == QLatin1String("HK") || region == QLatin1String("MO")) {
            return QStringLiteral("zh-Hant");
        }
        return QStringLiteral("zh-Hans");
    }
    if (code == QLatin1String("pt")) {
        return QStringLiteral("pt-BR");
    }
    return all().contains(code) ? code : QStringLiteral("en");
}

QString TranslationLanguage::systemLanguageID()
{
    return systemLanguageID(QLocale::system().uiLanguages());
}

QString TranslationLanguage::englishName(const QString& id)
{
    // Names with a script or region, as the services' models know them best.
    static const std::vector<std::pair<QString, QString>> special {
        { QStringLiteral("zh-Hans"), QStringLiteral("Simplified Chinese") },
        { QStringLiteral("zh-Hant"), QStringLiteral("Traditional Chinese") },
        { QStringLiteral("pt-BR"), QStringLiteral("Brazilian Portuguese") },
    };
    for (const auto& [known, name] : special) {
        if (known == id) {
            return name;
        }
    }
    const QLocale locale(id);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage
        || QLocale::languageToCode(locale.language())
                .compare(id.section(QLatin1Char('-'), 0, 0), Qt::CaseInsensitive)
            != 0) {
        return id;
    }
    return QLocale::languageToString(locale.language());
}

TranslationSettings TranslationSettings::load(const base::Settings& settings)
{
    namespace keys = translationSettingsKeys;
    const TranslationServicePreset& first = TranslationServicePreset::all().front();
    TranslationSettings loaded;
    loaded.provider = translationProviderFromRaw(settings.optionalText(keys::provider).value_or(""))
                          .value_or(defaultProvider());
    loaded.baseURL = settings.optionalText(keys::baseURL)
                         .transform([](const std::string& text) { return QString::fromStdString(text); })
                         .value_or(first.baseURL);
    loaded.model = settings.optionalText(keys::model)
                       .transform([](const std::string& text) { return QString::fromStdString(text); })
                       .value_or(first.model);
    loaded.targetLanguage = QString::fromStdString(settings.optionalText(keys::targetLanguage).value_or(""));
    loaded.copiesTranslation = settings.optionalBoolean(keys::copyResult).value_or(true);
    return loaded;
}

namespace {

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<QUrl> usableTranslationAddress(const QString& baseURL)
{
    const QUrl url(baseURL.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        return std::nullopt;
    }
    if (scheme == QLatin1String("http") && !isLoopback(url.host())) {
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> TranslationSettings::keychainAccount(const QString& baseURL)
{
    const QUrl url(baseURL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return std::nullopt;
    }
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return fmt::format(
        "openai-compatible {}://{}:{}", scheme.toStdString(), url.host().toLower().toStdString(), port);
}

} // namespace quillarbor
