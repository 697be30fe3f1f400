#include "app/settings/SettingsDestination.h"

#include "app/entry/TextFolding.h"
#include "app/localization/Localization.h"

#include <algorithm>

namespace quillarbor {

namespace {

struct DestinationRow {
    SettingsDestination destination;
    std::string_view raw;
    std::string_view title;
    std::string_view symbol;
    // Light and dark variants of the desktop's standard accent colours.
    QRgb light;
    QRgb dark;
    std::string_view keywords;
};

// One row per page; the sidebar, the search and the command line read this table.
constexpr DestinationRow rows[] = {
    { SettingsDestination::general, "general", localizable("General"), "gearshape", 0x8e8e93, 0x98989d,
        "appearance language login startup light dark dock taskbar icon hide sound audio "
        "feedback animation 音效 声音 试听 提示 反馈 动效 动画 外观 语言 登录 启动 深色 浅色 图标 隐藏 "
        "程序坞" },
    { SettingsDestination::panel, "panel", localizable("Quick Panel"), "macwindow", 0x007aff, 0x0a84ff,
        "paste preview translucency image 自动 粘贴 预览 图片 半透明" },
    { SettingsDestination::screenshots, "screenshots", localizable("Screenshots"), "viewfinder", 0x5856d6,
        0x5e5ce6,
        "screenshot capture edit annotate copy pin preview 截图 标注 图片 编辑 光标 阴影 复制 固定 预览 "
        "动作" },
    { SettingsDestination::textRecognition, "textRecognition", localizable("Text Recognition & Translation"),
        "text.viewfinder", 0x30b0c7, 0x40c8e0,
        "ocr text recognition translate translation llm ai openai deepseek qwen gemini ollama apple "
        "intelligence api key model 文字识别 识别 翻译 译文 大模型 模型 接口" },
    { SettingsDestination::imageHosting, "imageHosting", localizable("Image Hosting"), "icloud.and.arrow.up",
        0x32ade6, 0x64d2ff, "image hosting upload S3 R2 NodeImage ImgBB markdown 图床 上传 图片 分享 链接" },
    { SettingsDestination::shortcuts, "shortcuts", localizable("Shortcuts"), "keyboard", 0x8e8e93, 0x98989d,
        "keyboard hotkey return delete 快捷键 键盘 删除" },
    { SettingsDestination::history, "history", localizable("History & Storage"), "clock.arrow.circlepath",
        0xff9500, 0xff9f0a,
        "retention storage trash source compact workspace file manager 历史 存储 清理 保留 最近删除 空间 "
        "工作区 来源 紧凑" },
    { SettingsDestination::privacy, "privacy", localizable("Privacy & Security"), "lock.shield", 0x007aff,
        0x0a84ff, "password exclude lock privacy 密码 排除 锁屏 隐私" },
    { SettingsDestination::agents, "agents", localizable("Agent Connections"), "link", 0xaf52de, 0xbf5af2,
        "agent mcp codex claude cursor connection permissions 智能体 连接 接入 权限 原图" },
    { SettingsDestination::about, "about", localizable("About"), "info.circle", 0x8e8e93, 0x98989d,
        "version 版本 关于" },
};

const DestinationRow& row(SettingsDestination destination)
{
    return rows[static_cast<std::size_t>(destination)];
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
        [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; });
}

} // namespace

std::string_view rawValue(SettingsDestination destination)
{
    return row(destination).raw;
}

std::optional<SettingsDestination> settingsDestinationFromRaw(std::string_view raw)
{
    for (const DestinationRow& candidate : rows) {
        if (candidate.raw == raw) {
            return candidate.destination;
        }
    }
    return std::nullopt;
}

std::string_view titleKey(SettingsDestination destination)
{
    return row(destination).title;
}

std::string title(SettingsDestination destination)
{
    return localized(row(destination).title);
}

std::string_view systemImage(SettingsDestination destination)
{
    return row(destination).symbol;
}

QColor tint(SettingsDestination destination, bool dark)
{
    return QColor::fromRgb(dark ? row(destination).dark : row(destination).light);
}

std::string_view searchKeywords(SettingsDestination destination)
{
    return row(destination).keywords;
}

const std::vector<std::string_view>& searchableTitles(SettingsDestination destination)
{
    // Besides the sections' subjects, the titles of the rows each page shows: a setting is
    // looked for by what its row says.
    static const std::array<std::vector<std::string_view>, allSettingsDestinations.size()> titles { {
        { localizable("App language"), localizable("Appearance"), localizable("Sound"),
            localizable("Launch at login"), localizable("Show icon in task bar"),
            localizable("Record clipboard history"), localizable("Play sound when a copy is saved"),
            localizable("Sound volume"), localizable("Animate tray icon when a copy is saved") },
        { localizable("Paste"), localizable("Preview"), localizable("Translucent Quick Panel"),
            localizable("Paste automatically"), localizable("Automatically preview large images") },
        { localizable("Screenshot"), localizable("Preview"), localizable("Copy"),
            localizable("Pin to Screen"), localizable("Include Cursor"), localizable("Window Shadow"),
            localizable("Window Outline"), localizable("Pixel Magnifier"),
            localizable("Freeze Screen During Selection"), localizable("Hide Desktop Icons in Captures"),
            localizable("Hide Quillarbor Windows in Screenshots"), localizable("Capture Delay"),
            localizable("Aspect Ratio"), localizable("Fixed Pixel Size"), localizable("Preview Position"),
            localizable("Show Floating Preview"), localizable("Auto-hide Previews"),
            localizable("Seconds (15–3600)"), localizable("After Collapsing"),
            localizable("Show Screenshot Count in Tray"), localizable("Save to Clipboard History"),
            localizable("Copy Automatically"), localizable("Open in Editor"),
            localizable("By default, screenshots show a preview, save to history and copy to the clipboard."),
            localizable("Open Each Image in a New Window") },
        { localizable("Text Recognition"), localizable("Translation"), localizable("Translation Service"),
            localizable("Translate Into"), localizable("Model"), localizable("Preset"),
            localizable("API Base URL"), localizable("API Key"),
            localizable("Copy Translation Automatically"), localizable("Show Recognized Text Window") },
        { localizable("Upload Image"), localizable("Upload Format"), localizable("Upload History"),
            localizable("Public Image URL") },
        { localizable("Shortcuts"), localizable("Paste"), localizable("Copy"), localizable("Screenshot") },
        { localizable("Retention"), localizable("Storage"), localizable("Recently Deleted"),
            localizable("Source"), localizable("Workspace"), localizable("Keep non-favorites"),
            localizable("Maximum items"), localizable("Permanently delete trash after"),
            localizable("Empty Recently Deleted"), localizable("Show source applications"),
            localizable("Use compact history rows"), localizable("Items stored"),
            localizable("Clear non-favorites"), localizable("History database"),
            localizable("Representations"), localizable("Favorites storage"),
            localizable("Recently Deleted storage"), localizable("Counted toward limit"),
            localizable("Storage used"), localizable("Non-favorite storage limit"),
            localizable("Quillarbor Library") },
        { localizable("Privacy"), localizable("Protection"), localizable("Sensitive content"),
            localizable("Permissions"), localizable("Pause capture while the screen is locked"),
            localizable("Exclude common password managers"), localizable("No Custom Exclusions") },
        { localizable("Agent Connections"), localizable("Permissions"), localizable("Original"),
            localizable("Workspace"), localizable("Improve image matching in compatible Agent apps") },
        { localizable("Version"), localizable("Privacy Policy"), localizable("Software Update"),
            localizable("Automatically check for updates"),
            localizable("Automatically download and install updates"), localizable("Last checked"),
            localizable("Data"), localizable("Designed for Linux") },
    } };
    return titles[static_cast<std::size_t>(destination)];
}

bool matches(SettingsDestination destination, std::string_view search)
{
    if (isBlank(search)) {
        return true;
    }
    // Built afresh on every call, so a change of language needs nothing invalidated.
    std::string haystack = title(destination);
    haystack += ' ';
    haystack += searchKeywords(destination);
    for (std::string_view item : searchableTitles(destination)) {
        haystack += ' ';
        haystack += localized(item);
    }
    return foldForSearch(haystack).find(foldForSearch(search)) != std::string::npos;
}

} // namespace quillarbor
