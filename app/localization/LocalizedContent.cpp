#include "app/localization/LocalizedContent.h"

#include "app/localization/Localization.h"
#include "app/localization/Translations.h"
#include "base/Settings.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/numsys.h>
#include <unicode/plurrule.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <ranges>
#include <tuple>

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

// Ages in the short style ("5 min. ago"), as ICU's relative date formatter words them. The
// formatter brings in the whole of ICU's number formatting, whose code and locale data took
// 2.7 MB of the process's resident memory once the first card showed its age; a whole
// amount below a thousand is worded alike from the same locale data, the plural rules and
// the numbering system's digits alone, which take a third of that. Anything else (a
// pattern the locale lacks, a numbering system without plain digits) goes to the formatter,
// made once per language. Any thread.
class RelativeAgeWording {
public:
    std::string text(AppLanguage language, double amount, URelativeDateTimeUnit unit)
    {
        std::lock_guard lock(mutex_);
        Language& words = languages_[language];
        if (!words.locale) {
            words.locale = localeOf(language);
        }
        // The direction is the sign's, of a zero too, as the formatter reads it.
        const bool future = !std::signbit(amount);
        const double magnitude = std::fabs(amount);
        if (magnitude < 1000) {
            if (std::optional<std::string> text = quickText(words, magnitude, unit, future)) {
                return *text;
            }
        }
        UErrorCode status = U_ZERO_ERROR;
        if (!words.formatter) {
            words.formatter = std::make_unique<icu::RelativeDateTimeFormatter>(
                *words.locale, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
            if (U_FAILURE(status)) {
                words.formatter.reset();
                return {};
            }
        }
        icu::UnicodeString text;
        words.formatter->formatNumeric(amount, unit, text, status);
        return U_SUCCESS(status) ? utf8(text) : std::string();
    }

private:
    struct Language {
        std::optional<icu::Locale> locale;
        bool quickTried = false;
        // Null when the quick wording is not available for the language.
        std::unique_ptr<icu::PluralRules> plurals;
        icu::UnicodeString digits;
        // Per unit, direction and plural keyword; an empty pattern where the locale has none.
        std::map<std::tuple<int, bool, std::string>, icu::UnicodeString> patterns;
        std::unique_ptr<icu::RelativeDateTimeFormatter> formatter;
    };

    static const char* fieldKey(URelativeDateTimeUnit unit)
    {
        switch (unit) {
        case UDAT_REL_UNIT_SECOND:
            return "second-short";
        case UDAT_REL_UNIT_MINUTE:
            return "minute-short";
        case UDAT_REL_UNIT_HOUR:
            return "hour-short";
        case UDAT_REL_UNIT_DAY:
            return "day-short";
        case UDAT_REL_UNIT_WEEK:
            return "week-short";
        case UDAT_REL_UNIT_MONTH:
            return "month-short";
        case UDAT_REL_UNIT_YEAR:
            return "year-short";
        default:
            return nullptr;
        }
    }

    // The locale's own pattern for the plural keyword, with its one placeholder and nothing
    // quoted; empty when it has none (the formatter then falls back on other data).
    static icu::UnicodeString pattern(
        const icu::Locale& locale, URelativeDateTimeUnit unit, bool future, const std::string& keyword)
    {
        const char* field = fieldKey(unit);
        if (field == nullptr) {
            return {};
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> bundle(
            ures_open(nullptr, locale.getName(), &status), &ures_close);
        UResourceBundle* table = bundle.get();
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> fields(nullptr, &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> unitTable(nullptr, &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> relative(nullptr, &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> direction(nullptr, &ures_close);
        fields.reset(ures_getByKey(table, "fields", nullptr, &status));
        unitTable.reset(ures_getByKey(fields.get(), field, nullptr, &status));
        relative.reset(ures_getByKey(unitTable.get(), "relativeTime", nullptr, &status));
        direction.reset(ures_getByKey(relative.get(), future ? "future" : "past", nullptr, &status));
        int32_t length = 0;
        const UChar* text = ures_getStringByKey(direction.get(), keyword.c_str(), &length, &status);
        if (U_FAILURE(status) || text == nullptr) {
            return {};
        }
        icu::UnicodeString result(text, length);
        // One placeholder and no quoting: the formatter's pattern syntax then reads it as is.
        const int32_t placeholder = result.indexOf(u'{');
        if (placeholder < 0 || result.indexOf(u'{', placeholder + 1) >= 0 || result.indexOf(u'\'') >= 0
            || result.compare(placeholder, 3, icu::UnicodeString(u"{0}")) != 0) {
            return {};
        }
        return result;
    }

    static std::optional<std::string> quickText(
        Language& words, double magnitude, URelativeDateTimeUnit unit, bool future)
    {
        if (!words.quickTried) {
            words.quickTried = true;
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::NumberingSystem> numbering(
                icu::NumberingSystem::createInstance(*words.locale, status));
            if (U_FAILURE(status) || !numbering || numbering->isAlgorithmic()
                || numbering->getRadix() != 10) {
                return std::nullopt;
            }
            words.digits = numbering->getDescription();
            std::unique_ptr<icu::PluralRules> plurals(icu::PluralRules::forLocale(*words.locale, status));
            if (U_FAILURE(status) || words.digits.countChar32() != 10) {
                return std::nullopt;
            }
            words.plurals = std::move(plurals);
        }
        if (!words.plurals || magnitude != std::trunc(magnitude)) {
            return std::nullopt;
        }
        std::string keyword = utf8(words.plurals->select(magnitude));
        auto key = std::make_tuple(int(unit), future, std::move(keyword));
        auto found = words.patterns.find(key);
        if (found == words.patterns.end()) {
            found = words.patterns
                        .emplace(key, pattern(*words.locale, unit, future, std::get<std::string>(key)))
                        .first;
        }
        const icu::UnicodeString& wording = found->second;
        if (wording.isEmpty()) {
            return std::nullopt;
        }
        icu::UnicodeString number;
        auto value = static_cast<int>(magnitude);
        do {
            number.insert(0, words.digits.char32At(words.digits.moveIndex32(0, value % 10)));
            value /= 10;
        } while (value > 0);
        icu::UnicodeString text(wording);
        text.findAndReplace(u"{0}", number);
        return utf8(text);
    }

    std::mutex mutex_;
    std::map<AppLanguage, Language> languages_;
};

std::string relativeAmountText(AppLanguage language, double amount, URelativeDateTimeUnit unit)
{
    // Kept to the end of the process: cards are drawn up to its last moment.
    static auto* wording = new RelativeAgeWording;
    return wording->text(language, amount, unit);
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

std::string translate(AppLanguage language, std::string_view key)
{
    const auto& table = translationTable(language);
    auto found = table.find(key);
    return found == table.end() ? std::string(key) : std::string(found->second);
}

std::string byteCountText(AppLanguage language, std::int64_t bytes)
{
    if (bytes == 0) {
        return translate(language, "Zero KB");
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
    for (std::string_view word : { "bytes", "byte" }) {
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
