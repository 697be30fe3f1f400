#include "app/settings/HistorySettingsView.h"

#include "app/history/HistoryStore.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/settings/SettingsBinding.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace quillarbor {

namespace {

using Limits = HistoryStore::Limits;

} // namespace

HistorySettingsView::HistorySettingsView(AppModel& model, SettingsBinding& binding, QWidget* parent)
    : SettingsPage(parent), model_(model), binding_(binding)
{
    setObjectName(QStringLiteral("historySettings"));
    const Limits defaults;
    base::Settings& settings = binding.settings();

    auto* retention = new SettingsSection(std::string(localizable("Retention")),
        std::string(localizable("Favorites are kept until you delete them.")));
    retention_ = binding.integerPicker(Limits::retentionDaysKey, defaults.retentionDays,
        { { localizable("7 days"), 7 }, { localizable("30 days"), 30 }, { localizable("90 days"), 90 },
            { localizable("Forever"), 0 } },
        [this] { scheduleRetention(); });
    retention_->setFixedWidth(130);
    retention_->setAccessibleName(localizedText("Keep non-favorites"));
    retention->addRow(new SettingsRow(localizable("Keep non-favorites"),
        std::string(localizable("Older non-favorite items are moved to Recently Deleted automatically.")),
        retention_));
    maximum_ = new QSpinBox;
    maximum_->setRange(1'000, 100'000);
    maximum_->setSingleStep(1'000);
    maximum_->setGroupSeparatorShown(true);
    maximum_->setLocale(QLocale::system());
    maximum_->setAlignment(Qt::AlignRight);
    maximum_->setMinimumWidth(110);
    maximum_->setAccessibleName(localizedText("Maximum items"));
    // A limit typed digit by digit passes through smaller ones ("20000" through "2000"), and
    // each applied would move the oldest items to Recently Deleted: a typed value counts once
    // editing ends (Return, the focus leaving); the arrows and steps still count at once.
    maximum_->setKeyboardTracking(false);
    auto showMaximum = [this, &settings, defaults] {
        const QSignalBlocker blocker(maximum_);
        maximum_->setValue(static_cast<int>(std::clamp<std::int64_t>(
            settings.integer(Limits::maximumHistoryCountKey, defaults.maximumHistoryCount), 1'000, 100'000)));
    };
    showMaximum();
    binding.follow(Limits::maximumHistoryCountKey, showMaximum);
    connect(maximum_, &QSpinBox::valueChanged, this, [this, &settings](int value) {
        (void)settings.setInteger(Limits::maximumHistoryCountKey, value);
        scheduleRetention();
    });
    retention->addRow(new SettingsRow(localizable("Maximum items"),
        std::string(
            localizable("Quillarbor removes the oldest non-favorite items when this limit is reached.")),
        maximum_));
    add(retention);

    auto* trashSection = new SettingsSection(std::string(localizable("Recently Deleted")), std::nullopt);
    trash_ = binding.integerPicker(Limits::trashRetentionDaysKey, defaults.trashRetentionDays,
        { { localizable("1 day"), 1 }, { localizable("7 days"), 7 }, { localizable("30 days"), 30 } },
        [this] { scheduleRetention(); });
    trash_->setFixedWidth(130);
    trash_->setAccessibleName(localizedText("Permanently delete trash after"));
    trashSection->addRow(new SettingsRow(localizable("Permanently delete trash after"),
        std::string(localizable("Deleted items remain recoverable until this period ends.")), trash_));
    empty_ = new QPushButton(localizedText("Empty"));
    connect(empty_, &QPushButton::clicked, this, [this] {
        confirm(localizable("Permanently delete every item in Recently Deleted?"),
            localizable("Empty Recently Deleted"), [this] { emptyTrash(); });
    });
    trashSection->addRow(new SettingsRow(localizable("Empty Recently Deleted"),
        std::string(localizable("Permanently remove every item currently in Recently Deleted.")), empty_));
    add(trashSection);

    auto* appearance = new SettingsSection(std::string(localizable("Library Appearance")), std::nullopt);
    appearance->addRow(binding.toggleRow(showSourceApplicationKey,
        librarySettings::defaultShowSourceApplication, localizable("Show source applications"),
        std::string(localizable("Display the originating app icon and name beside each item."))));
    appearance->addRow(binding.toggleRow(compactRowsKey, librarySettings::defaultCompactRows,
        localizable("Use compact history rows"),
        std::string(localizable("Fit more clipboard items in the library."))));
    add(appearance);

    auto* library = new SettingsSection(std::string(localizable("Library")), std::nullopt);
    count_ = new QLabel;
    setSecondaryTextColor(count_);
    library->addRow(new SettingsRow(localizable("Items stored"),
        std::string(localizable("The total number of entries currently in your library.")), count_));
    clear_ = new QPushButton(localizedText("Clear"));
    connect(clear_, &QPushButton::clicked, this, [this] {
        confirm(localizable("Move every non-favorite item to Recently Deleted?"),
            localizable("Clear Non-Favorites"), [this] { clearNonFavorites(); });
    });
    library->addRow(new SettingsRow(localizable("Clear non-favorites"),
        std::string(localizable("Move every non-favorite item to Recently Deleted.")), clear_));
    add(library);

    QPointer<HistorySettingsView> self(this);
    observer_ = model_.history().observe([self](HistoryStore::Change change) {
        // One recount per turn however many changes a bulk operation reports.
        if (!self || change != HistoryStore::Change::entries || self->countPending_) {
            return;
        }
        self->countPending_ = true;
        QTimer::singleShot(0, self, [self] {
            if (self) {
                self->countPending_ = false;
                self->refreshCount();
            }
        });
    });
    refreshCount();
}

HistorySettingsView::~HistorySettingsView()
{
    model_.history().removeObserver(observer_);
}

void HistorySettingsView::hideEvent(QHideEvent* event)
{
    // Closing the window or leaving the page while typing ends the editing too.
    maximum_->interpretText();
    SettingsPage::hideEvent(event);
}

void HistorySettingsView::refreshCount()
{
    count_->setText(QLocale::system().toString(static_cast<qlonglong>(model_.history().entries().size())));
}

void HistorySettingsView::scheduleRetention()
{
    if (retentionPending_) {
        return;
    }
    retentionPending_ = true;
    QPointer<HistorySettingsView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->retentionPending_ = false;
            ++self->retentionRuns_;
            self->model_.history().applyRetention();
        }
    });
}

void HistorySettingsView::confirm(
    std::string_view question, std::string_view action, std::function<void()> confirmed)
{
    if (confirmation_ != nullptr) {
        return;
    }
    confirmation_ = new QMessageBox(QMessageBox::Warning, localizedText("Quillarbor"),
        localizedText(question), QMessageBox::NoButton, this);
    QPushButton* destroy = confirmation_->addButton(localizedText(action), QMessageBox::DestructiveRole);
    QPushButton* cancel = confirmation_->addButton(localizedText("Cancel"), QMessageBox::RejectRole);
    // Return must not throw history away by accident.
    confirmation_->setDefaultButton(cancel);
    confirmation_->setEscapeButton(cancel);
    presentAlertAsSheet(*confirmation_);
    // Only the destructive button acts; Cancel, Escape or closing the question keep everything.
    connect(confirmation_, &QMessageBox::finished, this, [this, destroy, confirmed = std::move(confirmed)] {
        const bool chosen = confirmation_->clickedButton() == destroy;
        confirmation_->deleteLater();
        confirmation_ = nullptr;
        if (chosen) {
            confirmed();
        }
    });
    confirmation_->open();
}

void HistorySettingsView::clearNonFavorites()
{
    model_.history().clearNonFavorites();
}

void HistorySettingsView::emptyTrash()
{
    model_.history().emptyTrash();
}

} // namespace quillarbor

#include "moc_HistorySettingsView.cpp"
