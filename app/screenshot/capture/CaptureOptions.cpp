#include "app/screenshot/capture/CaptureOptions.h"

#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"

#include "base/Settings.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quillarbor {

namespace {

// A stored value read as a Boolean whatever its kind: numbers by being non-zero, texts by
// their first significant character (y, Y, t, T or a non-zero digit).
std::optional<bool> looseBoolean(const base::Settings& settings, std::string_view key)
{
    const std::optional<nlohmann::json> value = settings.value(key);
    if (!value) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0;
    }
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        for (char c : text) {
            if (std::isspace(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '0') {
                continue;
            }
            return c == 'y' || c == 'Y' || c == 't' || c == 'T' || (c >= '1' && c <= '9');
        }
        return false;
    }
    return false;
}

double number(const base::Settings& settings, std::string_view key)
{
    const std::optional<nlohmann::json> value = settings.value(key);
    if (!value || !value->is_number()) {
        return 0;
    }
    const double n = value->get<double>();
    return std::isfinite(n) ? n : 0;
}

} // namespace

CaptureOptions readCaptureOptions(const base::Settings& settings, ScreenshotCaptureMode mode)
{
    CaptureOptions options;
    options.showsCursor = looseBoolean(settings, captureSettings::cursor).value_or(false);
    options.includesShadow = looseBoolean(settings, captureSettings::shadow).value_or(false);
    options.outlinesWindow = looseBoolean(settings, captureSettings::windowOutline).value_or(true);
    options.magnifier = looseBoolean(settings, captureSettings::magnifier).value_or(true);
    options.delay
        = static_cast<int>(std::clamp(std::trunc(number(settings, captureSettings::delay)), 0.0, 10.0));
    options.freezesScreen = looseBoolean(settings, captureSettings::freeze).value_or(true);
    options.fixedWidth = std::clamp(number(settings, captureSettings::fixedWidth), 0.0, 20000.0);
    options.fixedHeight = std::clamp(number(settings, captureSettings::fixedHeight), 0.0, 20000.0);
    options.ratio = std::max(number(settings, captureSettings::ratio), 0.0);
    options.hideDesktopIcons = looseBoolean(settings, captureSettings::hideDesktopIcons).value_or(false);
    options.hideApplicationWindows
        = settings.optionalBoolean(captureSettings::hideApplicationWindows).value_or(true);
    if (mode == ScreenshotCaptureMode::text) {
        options.delay = 0;
        options.fixedWidth = 0;
        options.fixedHeight = 0;
        options.ratio = 0;
        options.showsCursor = false;
        options.magnifier = false;
    }
    return options;
}

std::int64_t storedAfterCaptureActions(const base::Settings& settings)
{
    return ScreenshotAfterCaptureActions::stored(settings).rawValue;
}

std::string storedRectText(const QRectF& rect)
{
    auto n = [](double value) { return QString::number(value, 'g', 17).toStdString(); };
    return "{{" + n(rect.x()) + ", " + n(rect.y()) + "}, {" + n(rect.width()) + ", " + n(rect.height())
        + "}}";
}

std::optional<QRectF> rectFromStoredText(std::string_view text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*\{\s*\{\s*([^,{}\s]+)\s*,\s*([^,{}\s]+)\s*\}\s*,\s*\{\s*([^,{}\s]+)\s*,\s*([^,{}\s]+)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match
        = pattern.match(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = match.captured(i + 1).toDouble(&ok);
        if (!ok || !std::isfinite(values[i])) {
            return std::nullopt;
        }
    }
    return QRectF(values[0], values[1], values[2], values[3]);
}

std::string lastRegionKey(std::uint32_t displayID)
{
    return std::string(captureSettings::lastRegionPrefix) + std::to_string(displayID);
}

} // namespace quillarbor
