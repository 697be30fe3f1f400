#include "app/settings/ScreenshotSettingsView.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/model/SystemPermission.h"
#include "app/permissions/SystemPermissionRow.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"
#include "app/ui/SettingsComponents.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace quillarbor {

namespace {

namespace keys = screenshotSettings;
using ScreenshotActions = ScreenshotAfterCaptureActions;

constexpr std::array autoHidePresets { 0, 15, 30, 60, 120, 300 };

QLabel* note(std::string_view key)
{
    auto* label = new QLabel(localizedText(key));
    label->setWordWrap(true);
    makeSecondaryLabel(label, 0.92);
    return label;
}

std::string secondsLabel(std::int64_t seconds)
{
    if (seconds == 0) {
        return localizable("Never");
    }
    if (seconds >= 120) {
        return localizedFormat("%lld minutes", { seconds / 60 });
    }
    return localizedFormat("%lld seconds", { seconds });
}

QLineEdit* numberField(int width, QValidator* validator, const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setFixedWidth(width);
    field->setAlignment(Qt::AlignRight);
    field->setValidator(validator);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace

int ScreenshotSettingsView::autoHideSelection(bool customChosen, std::int64_t storedSeconds)
{
    if (customChosen) {
        return -1;
    }
    return std::find(autoHidePresets.begin(), autoHidePresets.end(), storedSeconds) != autoHidePresets.end()
        ? static_cast<int>(storedSeconds)
        : -1;
}

ScreenshotSettingsView::ScreenshotSettingsView(SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent), binding_(new SettingsBinding(services.settings, this))
{
    setObjectName(QStringLiteral("screenshotSettings"));
    base::Settings& settings = services.settings;
    SettingsBinding& binding = *binding_;

    auto* permissions = new SettingsSection(std::string(localizable("System Permissions")), std::nullopt);
    permissions->addRow(new SystemPermissionRow(SystemPermission::captureExtensions));
    permissions->addRow(new SystemPermissionRow(SystemPermission::syntheticInput));
    add(permissions);

    auto* capture = new SettingsSection(std::string(localizable("Capture")), std::nullopt);
    capture->addRow(binding.toggleRow(
        captureSettings::cursor, keys::defaultCursor, localizable("Include Cursor"), std::nullopt));
    capture->addRow(binding.toggleRow(captureSettings::shadow, keys::defaultShadow,
        localizable("Window Shadow"), std::nullopt, [this](bool) { refresh(); }));
    outline_ = binding.toggleRow(captureSettings::windowOutline, keys::defaultWindowOutline,
        localizable("Window Outline"),
        std::string(localizable(
            "Draws a thin edge around shadowless window captures, so rounded corners stay visible when a "
            "chat app fills transparent areas.")));
    capture->addRow(outline_);
    capture->addRow(binding.toggleRow(
        captureSettings::magnifier, keys::defaultMagnifier, localizable("Pixel Magnifier"), std::nullopt));
    capture->addRow(binding.toggleRow(captureSettings::freeze, keys::defaultFreeze,
        localizable("Freeze Screen During Selection"), std::nullopt));
    capture->addRow(binding.toggleRow(captureSettings::hideDesktopIcons, keys::defaultHideDesktopIcons,
        localizable("Hide Desktop Icons in Captures"), std::nullopt));
    capture->addRow(binding.toggleRow(captureSettings::hideApplicationWindows,
        keys::defaultHideApplicationWindows, localizable("Hide Quillarbor Windows in Screenshots"),
        std::string(
            localizable("Turn off to capture Quillarbor windows. Capture controls are always excluded."))));
    auto* delay = binding.integerPicker(captureSettings::delay, keys::defaultDelay,
        { { localizable("None"), 0 }, { localizedFormat(localizable("%lld seconds"), { 3 }), 3 },
            { localizedFormat("%lld seconds", { 5 }), 5 }, { localizedFormat("%lld seconds", { 10 }), 10 } });
    delay->setFixedWidth(170);
    capture->addRow(new SettingsRow(localizable("Capture Delay"), std::nullopt, delay));
    add(capture);

    auto* area = new SettingsSection(std::string(localizable("Area Selection")), std::nullopt);
    auto* ratio = binding.realPicker(captureSettings::ratio, keys::defaultRatio,
        { { localizable("Free"), 0.0 }, { "1:1", 1.0 }, { "16:9", 16.0 / 9.0 }, { "4:3", 4.0 / 3.0 } });
    ratio->setFixedWidth(170);
    area->addRow(new SettingsRow(localizable("Aspect Ratio"), std::nullopt, ratio));
    auto* size = new QWidget;
    auto* sizeLayout = new QHBoxLayout(size);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->setSpacing(8);
    auto* decimals = new QDoubleValidator(this);
    decimals->setLocale(QLocale::system());
    decimals->setNotation(QDoubleValidator::StandardNotation);
    width_ = numberField(72, decimals, localizedText("Width"));
    height_ = numberField(72, decimals, localizedText("Height"));
    sizeLayout->addWidget(new QLabel(localizedText("Width")));
    sizeLayout->addWidget(width_);
    sizeLayout->addWidget(note(localizable("×")));
    sizeLayout->addWidget(new QLabel(localizedText("Height")));
    sizeLayout->addWidget(height_);
    area->addRow(new SettingsRow(localizable("Fixed Pixel Size"),
        std::string(localizable("Use 0 for free sizing. Release the mouse to capture; Escape cancels.")),
        size));
    for (auto [field, key] : { std::pair { width_, captureSettings::fixedWidth },
             std::pair { height_, captureSettings::fixedHeight } }) {
        connect(field, &QLineEdit::editingFinished, this, [field, key, &settings] {
            bool ok = false;
            const double value = QLocale::system().toDouble(field->text(), &ok);
            // Text that does not read as a number leaves the stored value alone.
            if (ok && value != settings.real(key, keys::defaultFixedSize)) {
                (void)settings.setReal(key, value);
            }
        });
        binding.follow(key, [this] { refresh(); });
    }
    add(area);

    auto* after = new SettingsSection(std::string(localizable("After Capture")), std::nullopt);
    auto* corner = binding.textPicker(keys::corner, std::string(keys::defaultCorner),
        { { localizable("Bottom Right"), "bottomRight" }, { localizable("Bottom Left"), "bottomLeft" },
            { localizable("Top Right"), "topRight" }, { localizable("Top Left"), "topLeft" } });
    corner->setFixedWidth(170);
    after->addRow(new SettingsRow(localizable("Preview Position"),
        std::string(localizable(
            "Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the "
            "screen edge to dismiss.")),
        corner));
    after->addRow(binding.bitToggleRow(captureSettings::afterCaptureActions, keys::defaultAfterCaptureActions,
        ScreenshotActions::preview, localizable("Show Floating Preview"), std::nullopt));

    previewOptions_ = new QWidget;
    auto* options = new QVBoxLayout(previewOptions_);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(10);
    autoHide_ = new QComboBox;
    for (int seconds : autoHidePresets) {
        autoHide_->addItem(QString::fromStdString(localized(secondsLabel(seconds))), seconds);
    }
    autoHide_->addItem(localizedText("Custom…"), -1);
    autoHide_->setFixedWidth(170);
    connect(autoHide_, &QComboBox::activated, this,
        [this](int index) { chooseAutoHide(autoHide_->itemData(index).toInt()); });
    auto* autoHideRow = new SettingsRow(localizable("Auto-hide Previews"),
        std::string(
            localizable("Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; "
                        "interacting restarts the timer.")),
        autoHide_);
    autoHideRow->setContentsMargins(0, 0, 0, 0);
    options->addWidget(autoHideRow);
    auto* whole = new QIntValidator(0, 1000000, this);
    seconds_ = numberField(80, whole, localizedText("Seconds"));
    connect(seconds_, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const qlonglong value = QLocale::system().toLongLong(seconds_->text(), &ok);
        if (ok) {
            enterCustomSeconds(value);
        }
    });
    secondsRow_ = new SettingsRow(localizable("Seconds (15–3600)"), std::nullopt, seconds_);
    secondsRow_->setContentsMargins(0, 0, 0, 0);
    options->addWidget(secondsRow_);
    auto* collapsed
        = binding.textPicker(keys::collapsedShelfStyle, std::string(keys::defaultCollapsedShelfStyle),
            { { localizable("Dock to Screen Edge"), "edge" }, { localizable("Keep in Corner"), "capsule" },
                { localizable("Hide Until Needed"), "hidden" } });
    collapsed->setFixedWidth(170);
    auto* collapsedRow = new SettingsRow(localizable("After Collapsing"), std::nullopt, collapsed);
    collapsedRow->setContentsMargins(0, 0, 0, 0);
    options->addWidget(collapsedRow);
    auto* count = binding.toggleRow(keys::menuBarPreviewCount, keys::defaultMenuBarPreviewCount,
        localizable("Show Screenshot Count in Tray"),
        std::string(localizable(
            "A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never "
            "covers other apps' buttons. Point at the edge handle to open it, or drag the handle along "
            "either screen edge.")));
    count->setContentsMargins(0, 0, 0, 0);
    options->addWidget(count);
    after->addRow(previewOptions_);

    after->addRow(binding.toggleRow(keys::saveToHistory, keys::defaultSaveToHistory,
        localizable("Save to Clipboard History"), std::nullopt));
    after->addRow(binding.bitToggleRow(captureSettings::afterCaptureActions, keys::defaultAfterCaptureActions,
        ScreenshotActions::copy, localizable("Copy Automatically"), std::nullopt));
    after->addRow(binding.bitToggleRow(captureSettings::afterCaptureActions, keys::defaultAfterCaptureActions,
        ScreenshotActions::editor, localizable("Open in Editor"), std::nullopt));
    after->addRow(binding.bitToggleRow(captureSettings::afterCaptureActions, keys::defaultAfterCaptureActions,
        ScreenshotActions::pin, localizable("Pin to Screen"), std::nullopt));
    auto* restore = new QPushButton(localizedText("Restore Default Actions"));
    connect(restore, &QPushButton::clicked, this, &ScreenshotSettingsView::restoreDefaultActions);
    after->addRow(new SettingsRow(
        localizable("By default, screenshots show a preview, save to history and copy to the clipboard."),
        std::string(localizable(
            "Recent screenshots stay on this computer for seven days. Export or enable history to keep "
            "them longer.")),
        restore));
    add(after);

    auto* editing = new SettingsSection(std::string(localizable("Image Editing")),
        std::string(localizable("Screenshot shortcuts can be changed in Shortcuts.")));
    editing->addRow(binding.toggleRow(keys::separateEditorWindows, keys::defaultSeparateEditorWindows,
        localizable("Open Each Image in a New Window"),
        std::string(localizable(
            "When off, a new screenshot or image opens in place of the editor already on screen. Earlier "
            "images stay in Recent Images."))));
    editing->addRow(
        note(localizable("Edit images from any screenshot app, files, or clipboard history. Originals remain "
                         "available; copying and exporting use the current edited image.")));
    add(editing);

    for (std::string_view key :
        { captureSettings::shadow, captureSettings::afterCaptureActions, keys::previewAutoHideSeconds }) {
        binding.follow(key, [this] { refresh(); });
    }
    refresh();
}

void ScreenshotSettingsView::refresh()
{
    const base::Settings& settings = binding_->settings();
    outline_->setEnabled(!settings.boolean(captureSettings::shadow, keys::defaultShadow));
    const std::int64_t actions
        = settings.integer(captureSettings::afterCaptureActions, keys::defaultAfterCaptureActions);
    previewOptions_->setVisible((actions & ScreenshotActions::preview) != 0);
    const std::int64_t stored
        = settings.integer(keys::previewAutoHideSeconds, keys::defaultPreviewAutoHideSeconds);
    const int selection = autoHideSelection(customAutoHide_, stored);
    {
        const QSignalBlocker blocker(autoHide_);
        autoHide_->setCurrentIndex(autoHide_->findData(selection));
    }
    secondsRow_->setVisible(selection == -1);
    if (!seconds_->hasFocus()) {
        seconds_->setText(QLocale::system()
                              .toString(static_cast<qlonglong>(stored))
                              .remove(QLocale::system().groupSeparator()));
    }
    for (auto [field, key] : { std::pair { width_, captureSettings::fixedWidth },
             std::pair { height_, captureSettings::fixedHeight } }) {
        if (!field->hasFocus()) {
            QLocale locale = QLocale::system();
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            field->setText(locale.toString(settings.real(key, keys::defaultFixedSize), 'g', 12));
        }
    }
}

void ScreenshotSettingsView::chooseAutoHide(int seconds)
{
    base::Settings& settings = binding_->settings();
    customAutoHide_ = seconds == -1;
    if (customAutoHide_) {
        const std::int64_t custom
            = std::clamp(settings.integer(keys::previewCustomSeconds, keys::defaultPreviewCustomSeconds),
                keys::minimumAutoHideSeconds, keys::maximumAutoHideSeconds);
        (void)settings.setInteger(keys::previewAutoHideSeconds, custom);
    } else {
        (void)settings.setInteger(keys::previewAutoHideSeconds, seconds);
    }
    refresh();
}

void ScreenshotSettingsView::enterCustomSeconds(std::int64_t seconds)
{
    base::Settings& settings = binding_->settings();
    const std::int64_t clamped
        = std::clamp(seconds, keys::minimumAutoHideSeconds, keys::maximumAutoHideSeconds);
    (void)settings.setInteger(keys::previewCustomSeconds, clamped);
    (void)settings.setInteger(keys::previewAutoHideSeconds, clamped);
    refresh();
}

void ScreenshotSettingsView::restoreDefaultActions()
{
    base::Settings& settings = binding_->settings();
    (void)settings.setInteger(captureSettings::afterCaptureActions, keys::defaultAfterCaptureActions);
    (void)settings.setBoolean(keys::saveToHistory, keys::defaultSaveToHistory);
}

} // namespace quillarbor

#include "moc_ScreenshotSettingsView.cpp"
