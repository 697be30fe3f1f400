#include "app/screenshot/document/RememberedBackgrounds.h"

#include "app/screenshot/document/ShotJson.h"
#include "base/Settings.h"

#include <algorithm>

namespace quillarbor {

RememberedBackgrounds::RememberedBackgrounds(base::Settings& settings) : settings_(settings)
{ }

std::vector<ShotBackground> RememberedBackgrounds::recentBackgrounds() const
{
    const std::optional<std::string> data = settings_.optionalData(recentKey);
    if (!data) {
        return {};
    }
    base::JsonResult<base::Json> parsed = base::parseJson(*data);
    if (!parsed || !parsed->is_array()) {
        return {};
    }
    base::Json wrapper = base::Json::object();
    wrapper["recent"] = std::move(*parsed);
    auto decoded = base::decodeJson(wrapper, shotJsonCoding, [](const base::JsonReader& json) {
        return json.list<ShotBackground>("recent", decodeShotBackground);
    });
    return decoded ? std::move(*decoded) : std::vector<ShotBackground> {};
}

void RememberedBackgrounds::saveRecentBackgrounds(const std::vector<ShotBackground>& backgrounds)
{
    ShotJson list = ShotJson::array();
    for (std::size_t i = 0; i < std::min(backgrounds.size(), recentLimit); ++i) {
        list.push_back(toJson(backgrounds[i]));
    }
    base::JsonResult<std::string> text = serializeShotJson(list);
    // A failed write keeps the value in memory; the settings store logs it.
    if (text) {
        (void)settings_.setData(recentKey, *text);
    } else {
        (void)settings_.remove(recentKey);
    }
}

void RememberedBackgrounds::rememberChosenBackground(const ShotBackground& chosen)
{
    if (chosen.kind == ShotBackground::Kind::transparent) {
        return;
    }
    std::vector<ShotBackground> recent = recentBackgrounds();
    std::erase_if(recent, [&](const ShotBackground& entry) { return chosen.hasSameFill(entry); });
    recent.insert(recent.begin(), recentEntry(chosen));
    saveRecentBackgrounds(recent);
}

std::optional<ShotBackground> RememberedBackgrounds::lastBackgroundStyle() const
{
    const std::optional<std::string> data = settings_.optionalData(lastStyleKey);
    if (!data) {
        return std::nullopt;
    }
    auto decoded = base::decodeJson(std::string_view(*data), shotJsonCoding, decodeShotBackground);
    if (!decoded) {
        return std::nullopt;
    }
    return styleRecord(*decoded);
}

void RememberedBackgrounds::saveLastBackgroundStyle(const std::optional<ShotBackground>& background)
{
    if (!background) {
        (void)settings_.remove(lastStyleKey);
        return;
    }
    base::JsonResult<std::string> text = serializeShotJson(toJson(styleRecord(*background)));
    if (text) {
        (void)settings_.setData(lastStyleKey, *text);
    } else {
        (void)settings_.remove(lastStyleKey);
    }
}

std::optional<base::Uuid> RememberedBackgrounds::autoApplyPresetID() const
{
    const std::optional<std::string> text = settings_.optionalText(autoApplyPresetKey);
    return text ? base::Uuid::parse(*text) : std::nullopt;
}

void RememberedBackgrounds::setAutoApplyPresetID(const std::optional<base::Uuid>& id)
{
    if (id) {
        (void)settings_.setText(autoApplyPresetKey, id->upperString());
    } else {
        (void)settings_.remove(autoApplyPresetKey);
    }
}

ShotBackground RememberedBackgrounds::styleRecord(const ShotBackground& background)
{
    ShotBackground style = background;
    style.inset.reset();
    style.insetColor.reset();
    style.insetAutoColor.reset();
    return style;
}

ShotBackground RememberedBackgrounds::recentEntry(const ShotBackground& chosen)
{
    return ShotBackground {}.applyingFill(chosen);
}

void RememberedBackgrounds::applyLastBackgroundStyle(ScreenshotDocument& document,
    const ShotBackground& chosen, const std::optional<ShotBackground>& lastStyle)
{
    const ShotBackground& current = document.background;
    ShotBackground base = current;
    if (current.kind == ShotBackground::Kind::transparent && chosen.kind != ShotBackground::Kind::transparent
        && lastStyle) {
        base = *lastStyle;
    }
    base.alignmentX = current.alignmentX;
    base.alignmentY = current.alignmentY;
    document.background = base.applyingFill(chosen);
}

RememberedBackgrounds::CommitEffects RememberedBackgrounds::commitEffects(
    const ScreenshotDocument& previous, const ScreenshotDocument& current)
{
    CommitEffects effects;
    const ShotBackground& background = current.background;
    const bool framed = background.kind != ShotBackground::Kind::transparent;
    if (framed && !(background == previous.background)) {
        effects.styleToSave = background;
    }
    const bool contentChanged = previous.images != current.images || previous.crop != current.crop;
    effects.refreshInsetColor = framed && background.inset.value_or(0) > 0 && !background.insetColor
        && (!background.insetAutoColor || contentChanged);
    return effects;
}

bool RememberedBackgrounds::applyAutomaticInsetColor(
    ScreenshotDocument& document, std::int64_t snapshotRevision, const ShotColor& color)
{
    if (document.revision != snapshotRevision) {
        return false;
    }
    std::optional<ShotColor>& current = document.background.insetAutoColor;
    if (current && *current == color) {
        return false;
    }
    current = color;
    return true;
}

} // namespace quillarbor
