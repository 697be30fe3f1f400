#include "app/settings/CaptureFeedbackSettingsView.h"

#include "app/localization/Localization.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace quillarbor {

namespace {

CaptureSound storedSound(const base::Settings& settings)
{
    return captureSoundFromRaw(settings.text(CaptureFeedbackSettingsView::soundKey, "capture-double-tap"))
        .value_or(CaptureSound::doubleTap);
}

double storedVolume(const base::Settings& settings)
{
    const double volume
        = settings.real(CaptureFeedbackSettingsView::volumeKey, CaptureFeedbackSettingsView::defaultVolume);
    return std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : CaptureFeedbackSettingsView::defaultVolume;
}

} // namespace

CaptureFeedbackSettingsView::CaptureFeedbackSettingsView(
    SettingsBinding& binding, SettingsPageServices& services, QWidget* parent)
    : SettingsSection(std::string(localizable("Copy Feedback")), std::nullopt, parent), binding_(binding),
      services_(services)
{
    base::Settings& settings = binding.settings();
    soundEnabled_ = binding.toggleRow(
        soundEnabledKey, true, localizable("Play sound when a copy is saved"), std::nullopt, [this](bool on) {
            if (!on && services_.stopSound) {
                services_.stopSound();
            }
        });
    addRow(soundEnabled_);

    auto* soundControl = new QWidget;
    auto* soundLayout = new QHBoxLayout(soundControl);
    soundLayout->setContentsMargins(0, 0, 0, 0);
    soundLayout->setSpacing(8);
    picker_ = new QComboBox;
    picker_->setMinimumWidth(150);
    for (CaptureSound sound : allCaptureSounds) {
        picker_->addItem(captureSoundTitle(sound));
    }
    picker_->setAccessibleName(QString::fromStdString(localized("Sound")));
    connect(picker_, &QComboBox::activated, this, [this, &settings](int index) {
        const std::string before = settings.text(soundKey, "capture-double-tap");
        const std::string_view chosen = rawValue(allCaptureSounds[static_cast<std::size_t>(index)]);
        if (before != chosen || !settings.optionalText(soundKey)) {
            (void)settings.setText(soundKey, chosen);
            // Choosing another sound plays it at once; the same one again plays nothing.
            if (before != chosen) {
                previewSound();
            }
        }
    });
    preview_ = new QToolButton;
    // Drawn in the text colour: the theme's icon looks disabled beside the picker.
    preview_->setIcon(tintedSymbolIcon("play.fill", palette().color(QPalette::WindowText)));
    preview_->setIconSize(QSize(16, 16));
    preview_->setAutoRaise(true);
    preview_->setToolTip(QString::fromStdString(localized("Preview sound")));
    preview_->setAccessibleName(preview_->toolTip());
    connect(preview_, &QToolButton::clicked, this, &CaptureFeedbackSettingsView::previewSound);
    soundLayout->addWidget(picker_);
    soundLayout->addWidget(preview_);
    soundRowControl_ = new SettingsRow(localizable("Sound"), std::nullopt, soundControl);
    addRow(soundRowControl_);

    auto* volumeControl = new QWidget;
    auto* volumeLayout = new QHBoxLayout(volumeControl);
    volumeLayout->setContentsMargins(0, 0, 0, 0);
    volumeLayout->setSpacing(8);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(0, 100);
    slider_->setFixedWidth(130);
    slider_->setAccessibleName(QString::fromStdString(localized("Sound volume")));
    percent_ = new QLabel;
    percent_->setFixedWidth(42);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setFont([] {
        QFont font;
        return font;
    }());
    connect(slider_, &QSlider::valueChanged, this, [this, &settings](int value) {
        (void)settings.setReal(volumeKey, value / 100.0);
        percent_->setText(QLocale::system().toString(value) + QStringLiteral("%"));
    });
    // One preview when the slider is let go, at the new volume.
    connect(slider_, &QSlider::sliderReleased, this, &CaptureFeedbackSettingsView::previewSound);
    volumeLayout->addWidget(slider_);
    volumeLayout->addWidget(percent_);
    volumeRow_ = new SettingsRow(localizable("Sound volume"), std::nullopt, volumeControl);
    addRow(volumeRow_);

    addRow(binding.toggleRow(
        visualKey, true, localizable("Animate tray icon when a copy is saved"), std::nullopt));

    for (std::string_view key : { soundEnabledKey, soundKey, volumeKey }) {
        binding.follow(key, [this] { refresh(); });
    }
    refresh();
}

CaptureFeedbackSettingsView::~CaptureFeedbackSettingsView()
{
    // Leaving the page stops a preview still playing.
    if (services_.stopSound) {
        services_.stopSound();
    }
}

void CaptureFeedbackSettingsView::refresh()
{
    const base::Settings& settings = binding_.settings();
    const bool enabled = settings.boolean(soundEnabledKey, true);
    soundRowControl_->setEnabled(enabled);
    volumeRow_->setEnabled(enabled);
    {
        const QSignalBlocker blocker(picker_);
        const CaptureSound sound = storedSound(settings);
        for (std::size_t i = 0; i < allCaptureSounds.size(); ++i) {
            if (allCaptureSounds[i] == sound) {
                picker_->setCurrentIndex(static_cast<int>(i));
            }
        }
    }
    const int percent = static_cast<int>(std::lround(storedVolume(settings) * 100));
    if (!slider_->isSliderDown()) {
        const QSignalBlocker blocker(slider_);
        slider_->setValue(percent);
    }
    percent_->setText(QLocale::system().toString(slider_->value()) + QStringLiteral("%"));
}

void CaptureFeedbackSettingsView::previewSound()
{
    if (services_.playSound) {
        services_.playSound(
            storedSound(binding_.settings()), binding_.settings().real(volumeKey, defaultVolume));
    }
}

void CaptureFeedbackSettingsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        preview_->setIcon(tintedSymbolIcon("play.fill", palette().color(QPalette::WindowText)));
    }
    SettingsSection::changeEvent(event);
}

void CaptureFeedbackSettingsView::hideEvent(QHideEvent* event)
{
    if (services_.stopSound) {
        services_.stopSound();
    }
    SettingsSection::hideEvent(event);
}

} // namespace quillarbor

#include "moc_CaptureFeedbackSettingsView.cpp"
