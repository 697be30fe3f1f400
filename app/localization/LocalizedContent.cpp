#include "app/localization/LocalizedContent.h"

#include "app/localization/Localization.h"
#include "app/localization/TranslationCatalogues.h"
#include "base/Settings.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>

namespace quillarbor {

namespace {

std::string lowercase(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(
        result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

icu::Locale localeOf(AppLanguage language)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(std::string(rawValue(language)), status);
    return U_SUCCESS(status) ? locale : icu::Locale::getEnglish();
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

// The installed settings; null until installAppLanguage.
std::atomic<const base::Settings*> installedSettings { nullptr };

AppLanguage currentLanguage()
{
    const base::Settings* settings = installedSettings.load();
    return settings ? resolvedLanguage(*settings) : AppLanguage::english;
}

// Ages in the short style ("5 min. ago"), worded as ICU's relative date formatter words them.
// The formatter brings in the whole of ICU's number formatting, and even the locale's plural
// rules, digits and patterns alone kept some 2 MB of ICU's code and data resident once the
// first card showed its age. Whole amounts below a thousand, all that ages come to, are
// worded from a table written from that same locale data (RelativeAgeWords.inc, which the
// localization tests write anew and hold against the formatter); anything else goes to the
// formatter, made once per language.
struct RelativeAgeWords {
    // The language's rawValue.
    std::string_view language;
    // The amounts below a thousand that take the plural form "one"; -1 pads.
    int ones[4];
    // Per unit (second to year), past then future: the "one" and "other" patterns with their
    // one "{0}"; null where the locale has none.
    const char* patterns[7][2][2];
};

#include "app/localization/RelativeAgeWords.inc"

std::optional<int> tableUnit(URelativeDateTimeUnit unit)
{
    switch (unit) {
    case UDAT_REL_UNIT_SECOND:
        return 0;
    case UDAT_REL_UNIT_MINUTE:
        return 1;
    case UDAT_REL_UNIT_HOUR:
        return 2;
    case UDAT_REL_UNIT_DAY:
        return 3;
    case UDAT_REL_UNIT_WEEK:
        return 4;
    case UDAT_REL_UNIT_MONTH:
        return 5;
    case UDAT_REL_UNIT_YEAR:
        return 6;
    default:
        return std::nullopt;
    }
}

std::optional<std::string> tabledAge(AppLanguage language, double amount, URelativeDateTimeUnit unit)
{
    const double magnitude = std::fabs(amount);
    const std::optional<int> column = tableUnit(unit);
    const auto* words = std::ranges::find(relativeAgeWords, rawValue(language), &RelativeAgeWords::language);
    if (magnitude >= 1000 || magnitude != std::trunc(magnitude) || !column
        || words == std::end(relativeAgeWords)) {
        return std::nullopt;
    }
    const int whole = static_cast<int>(magnitude);
    // The direction is the sign's, of a zero too, as the formatter reads it.
    const bool future = !std::signbit(amount);
    const bool one = std::ranges::find(words->ones, whole) != std::end(words->ones);
    const char* pattern = words->patterns[*column][future][one ? 0 : 1];
    if (pattern == nullptr) {
        return std::nullopt;
    }
    std::string text(pattern);
    if (const std::size_t placeholder = text.find("{0}"); placeholder != std::string::npos) {
        text.replace(placeholder, 3, std::to_string(whole));
    }
    return text;
}

// The formatter of each language, for the ages the table has no wording for. Any thread.
class RelativeAgeFormatters {
public:
    std::string text(AppLanguage language, double amount, URelativeDateTimeUnit unit)
    {
        std::lock_guard lock(mutex_);
        std::unique_ptr<icu::RelativeDateTimeFormatter>& formatter = formatters_[language];
        UErrorCode status = U_ZERO_ERROR;
        if (!formatter) {
            formatter = std::make_unique<icu::RelativeDateTimeFormatter>(
                localeOf(language), nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
            if (U_FAILURE(status)) {
                formatter.reset();
                return {};
            }
        }
        icu::UnicodeString text;
        formatter->formatNumeric(amount, unit, text, status);
        return U_SUCCESS(status) ? utf8(text) : std::string();
    }

private:
    std::mutex mutex_;
    std::map<AppLanguage, std::unique_ptr<icu::RelativeDateTimeFormatter>> formatters_;
};

std::string relativeAmountText(AppLanguage language, double amount, URelativeDateTimeUnit unit)
{
    if (std::optional<std::string> text = tabledAge(language, amount, unit)) {
        return *text;
    }
    // Kept to the end of the process: cards are drawn up to its last moment.
    static auto* formatters = new RelativeAgeFormatters;
    return formatters->text(language, amount, unit);
}

} // namespace

std::string_view rawValue(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system:
        return "system";
    case AppLanguage::english:
        return "en";
    case AppLanguage::simplifiedChinese:
        return "zh-Hans";
    case AppLanguage::traditionalChinese:
        return "zh-Hant";
    case AppLanguage::japanese:
        return "ja";
    case AppLanguage::german:
        return "de";
    case AppLanguage::french:
        return "fr";
    case AppLanguage::korean:
        return "ko";
    case AppLanguage::spanish:
        return "es";
    case AppLanguage::brazilianPortuguese:
        return "pt-BR";
    }
    return "system";
}

std::optional<AppLanguage> appLanguageFromRaw(std::string_view raw)
{
    for (AppLanguage language : allAppLanguages) {
        if (rawValue(language) == raw) {
            return language;
        }
    }
    return std::nullopt;
}

std::string displayName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system:
        return localized("System");
    case AppLanguage::english:
        return "English";
    case AppLanguage::simplifiedChinese:
        return "简体中文";
    case AppLanguage::traditionalChinese:
        return "繁體中文";
    case AppLanguage::japanese:
        return "日本語";
    case AppLanguage::german:
        return "Deutsch";
    case AppLanguage::french:
        return "Français";
    case AppLanguage::korean:
        return "한국어";
    case AppLanguage::spanish:
        return "Español";
    case AppLanguage::brazilianPortuguese:
        return "Português (Brasil)";
    }
    return {};
}

AppLanguage selectedLanguage(const base::Settings& settings)
{
    std::optional<std::string> raw = settings.optionalText(appLanguageKey);
    return raw ? appLanguageFromRaw(*raw).value_or(AppLanguage::system) : AppLanguage::system;
}

std::optional<AppLanguage> matchingLanguage(std::string_view identifier)
{
    std::string text = lowercase(identifier);
    std::ranges::replace(text, '_', '-');
    // POSIX locale names carry an encoding and a modifier ("de_DE.UTF-8@euro").
    text = text.substr(0, text.find_first_of(".@"));
    std::vector<std::string> pieces;
    for (auto piece : text | std::views::split('-')) {
        if (!piece.empty()) {
            pieces.emplace_back(piece.begin(), piece.end());
        }
    }
    if (pieces.empty()) {
        return std::nullopt;
    }
    auto has = [&](std::string_view wanted) { return std::ranges::find(pieces, wanted) != pieces.end(); };
    if (pieces[0] == "zh") {
        if (has("hans")) {
            return AppLanguage::simplifiedChinese;
        }
        if (has("hant") || has("tw") || has("hk") || has("mo")) {
            return AppLanguage::traditionalChinese;
        }
        return AppLanguage::simplifiedChinese;
    }
    if (pieces[0] == "pt") {
        return AppLanguage::brazilianPortuguese;
    }
    for (AppLanguage language : allAppLanguages) {
        if (language != AppLanguage::system && rawValue(language) == pieces[0]) {
            return language;
        }
    }
    return std::nullopt;
}

AppLanguage preferredSystemLanguage(const std::vector<std::string>& identifiers)
{
    for (const std::string& identifier : identifiers) {
        if (std::optional<AppLanguage> language = matchingLanguage(identifier)) {
            return *language;
        }
    }
    return AppLanguage::english;
}

std::vector<std::string> systemPreferredLanguages()
{
    std::vector<std::string> identifiers;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        for (auto piece : std::string_view(list) | std::views::split(':')) {
            if (!piece.empty()) {
                identifiers.emplace_back(piece.begin(), piece.end());
            }
        }
    }
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (const char* value = std::getenv(name); value && *value) {
            identifiers.emplace_back(value);
            break;
        }
    }
    return identifiers;
}

AppLanguage resolvedLanguage(
    const base::Settings& settings, const std::function<std::vector<std::string>()>& systemLanguages)
{
    AppLanguage language = selectedLanguage(settings);
    return language == AppLanguage::system ? preferredSystemLanguage(systemLanguages()) : language;
}

namespace {

// The keys are English plurals, and English has no catalogue to hold their other form: the
// singular of each counted key, for a count of one.
std::optional<std::string_view> englishSingular(std::string_view key)
{
    static constexpr std::pair<std::string_view, std::string_view> singulars[] = {
        { "%lld files", "%lld file" },
        { "%lld items", "%lld item" },
        { "%lld minutes", "%lld minute" },
        { "%lld seconds", "%lld second" },
        { "%lld times", "%lld time" },
        { "Copied %lld items", "Copied %lld item" },
        { "Copied %lld items as plain text", "Copied %lld item as plain text" },
        { "Origin Link: %lld Agents Connected", "Origin Link: %lld Agent Connected" },
    };
    const auto* found
        = std::ranges::find(singulars, key, &std::pair<std::string_view, std::string_view>::first);
    if (found == std::end(singulars)) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace

std::string translate(AppLanguage language, std::string_view key, std::optional<std::int64_t> count)
{
    if (std::optional<std::string> text = catalogueText(language, key, count)) {
        return *text;
    }
    if (count && (*count == 1 || *count == -1)) {
        if (const std::optional<std::string_view> singular = englishSingular(key)) {
            return std::string(*singular);
        }
    }
    return std::string(key);
}

std::string byteCountText(AppLanguage language, std::int64_t bytes)
{
    if (bytes == 0) {
        return translate(language, localizable("Zero KB"));
    }
    // The English form fixes units and rounding; the language supplies its decimal
    // separator and the word for bytes.
    std::string text = englishByteCount(bytes);
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(localeOf(language), status);
    if (U_SUCCESS(status)) {
        const std::string separator
            = utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        if (std::size_t point = text.find('.'); point != std::string::npos) {
            text.replace(point, 1, separator);
        }
    }
    for (std::string_view word : { localizable("bytes"), localizable("byte") }) {
        if (text.ends_with(word)) {
            text.replace(text.size() - word.size(), word.size(), translate(language, word));
            break;
        }
    }
    return text;
}

std::string megabytesText(AppLanguage language, std::int64_t bytes)
{
    constexpr std::int64_t gibibyte = 1'073'741'824;
    constexpr double mebibyte = 1'048'576.0;
    const bool inGiB = bytes > gibibyte - 1;
    const double value = static_cast<double>(bytes) / (inGiB ? static_cast<double>(gibibyte) : mebibyte);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(localeOf(language), status));
    std::string number;
    if (U_SUCCESS(status) && format) {
        format->setMinimumFractionDigits(0);
        format->setMaximumFractionDigits(1);
        format->setGroupingUsed(true);
        icu::UnicodeString text;
        number = utf8(format->format(value, text));
    } else {
        number = std::to_string(std::lround(value));
    }
    return number + (inGiB ? " GiB" : " MiB");
}

std::string relativeDateText(AppLanguage language, Date date, Date relativeTo)
{
    using namespace std::chrono;
    // In floating point from the start: two dates three centuries apart overflow a difference
    // counted in nanoseconds, and a damaged row can hold any date.
    const double seconds = duration<double>(date.time_since_epoch()).count()
        - duration<double>(relativeTo.time_since_epoch()).count();
    const double magnitude = std::fabs(seconds);
    struct Step {
        double limit;
        double size;
        URelativeDateTimeUnit unit;
    };
    static constexpr Step steps[] = {
        { 60, 1, UDAT_REL_UNIT_SECOND },
        { 3'600, 60, UDAT_REL_UNIT_MINUTE },
        { 86'400, 3'600, UDAT_REL_UNIT_HOUR },
        { 604'800, 86'400, UDAT_REL_UNIT_DAY },
        { 2'629'800, 604'800, UDAT_REL_UNIT_WEEK },
        { 31'557'600, 2'629'800, UDAT_REL_UNIT_MONTH },
        { INFINITY, 31'557'600, UDAT_REL_UNIT_YEAR },
    };
    const Step& step
        = *std::ranges::find_if(steps, [&](const Step& candidate) { return magnitude < candidate.limit; });
    return relativeAmountText(language, std::trunc(seconds / step.size), step.unit);
}

std::string dateTimeText(AppLanguage language, Date date)
{
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kMedium, localeOf(language)));
    if (!format) {
        return {};
    }
    const auto milliseconds
        = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    return utf8(format->format(static_cast<UDate>(milliseconds), text));
}

void installAppLanguage(const base::Settings& settings)
{
    installedSettings.store(&settings);
    installLocalizer({
        .lookup = [](std::string_view key) { return translate(currentLanguage(), key); },
        .byteCount = [](std::int64_t bytes) { return byteCountText(currentLanguage(), bytes); },
        .countedLookup
        = [](std::string_view key, std::int64_t count) { return translate(currentLanguage(), key, count); },
    });
}

void uninstallAppLanguage()
{
    installLocalizer({});
    installedSettings.store(nullptr);
}

std::string formattedMegabytes(std::int64_t bytes)
{
    return megabytesText(currentLanguage(), bytes);
}

std::string relativeDateString(Date date, Date relativeTo)
{
    return relativeDateText(currentLanguage(), date, relativeTo);
}

std::string dateTimeString(Date date)
{
    return dateTimeText(currentLanguage(), date);
}

} // namespace quillarbor
