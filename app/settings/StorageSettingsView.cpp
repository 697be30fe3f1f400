#include "app/settings/StorageSettingsView.h"

#include "app/history/HistoryStore.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/settings/HistorySettingsView.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace quillarbor {

namespace {

using Limits = HistoryStore::Limits;
constexpr std::int64_t bytesPerMebibyte = 1'048'576;

// The storage meter: a thin rounded track with the used part filled in the accent colour. The
// style's own progress bar draws a sunken white field that reads as an empty text box.
class StorageMeter final : public QProgressBar {
public:
    static constexpr int thickness = 6;

    StorageMeter()
    {
        setTextVisible(false);
        setFixedHeight(thickness + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track(0.5, (height() - thickness) / 2.0, width() - 1.0, thickness);
        QColor trackColor = palette().color(QPalette::WindowText);
        trackColor.setAlphaF(0.14F);
        painter.setBrush(trackColor);
        painter.drawRoundedRect(track, thickness / 2.0, thickness / 2.0);
        const int span = maximum() - minimum();
        if (span <= 0 || value() <= minimum()) {
            return;
        }
        const double fraction = std::clamp(static_cast<double>(value() - minimum()) / span, 0.0, 1.0);
        // Any use at all shows: the fill is never narrower than it is thick.
        const double width = std::max(static_cast<double>(thickness), track.width() * fraction);
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawRoundedRect(
            QRectF(track.left(), track.top(), width, thickness), thickness / 2.0, thickness / 2.0);
    }
};

QLabel* secondaryLabel(bool monospaced)
{
    auto* label = new QLabel;
    if (monospaced) {
        QFont font = label->font();
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        label->setFont(font);
    }
    makeSecondaryLabel(label, monospaced ? 0.9 : 1.0);
    return label;
}

// A path on one line, cut in the middle, whole in its tooltip.
void setPath(QLabel* label, const QString& path)
{
    label->setToolTip(path);
    label->setText(label->fontMetrics().elidedText(path, Qt::ElideMiddle, 180));
}

} // namespace

StorageSettingsView::StorageSettingsView(AppModel& model, SettingsBinding& binding,
    SettingsPageServices& services, HistorySettingsView* history, QWidget* parent)
    : SettingsPage(parent), model_(model), binding_(binding)
{
    setObjectName(QStringLiteral("storageSettings"));
    auto* usage = new SettingsSection(std::string(localizable("Storage Usage")),
        std::string(
            localizable("The limit applies only to active non-favorite history. Recently Deleted, favorites, "
                        "screenshot projects and the database are separate.")));
    const std::array<std::pair<std::string, std::string>, 5> rows { {
        { localizable("History database"), localizable("Search index, metadata, and clipboard text.") },
        { localizable("Representations"), localizable("Original images, files, and generated thumbnails.") },
        { localizable("Counted toward limit"),
            localizable("Active non-favorite history, with shared files counted once.") },
        { localizable("Favorites storage"), localizable("Favorites do not count toward this limit.") },
        { localizable("Recently Deleted storage"),
            localizable("Recoverable until the trash retention period ends; empty Recently Deleted to free "
                        "this space "
                        "now.") },
    } };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        values_[i] = secondaryLabel(false);
        usage->addRow(new SettingsRow(rows[i].first, rows[i].second, values_[i]));
    }
    // A bar alone says nothing while the history is small: its figure stands beside it.
    auto* usedControl = new QWidget;
    auto* usedLayout = new QHBoxLayout(usedControl);
    usedLayout->setContentsMargins(0, 0, 0, 0);
    usedLayout->setSpacing(10);
    usageFigure_ = secondaryLabel(false);
    usedLayout->addWidget(usageFigure_);
    bar_ = new StorageMeter;
    bar_->setFixedWidth(140);
    bar_->setRange(0, 1000);
    usedLayout->addWidget(bar_);
    usageRow_ = new SettingsRow(localizable("Storage used"),
        std::string(localizable("Usage against the current non-favorite storage limit.")), usedControl);
    usage->addRow(usageRow_);
    add(usage);

    auto* policy = new SettingsSection(std::string(localizable("Storage Policy")), std::nullopt);
    const std::int64_t defaultMB = Limits {}.maximumStorageBytes / bytesPerMebibyte;
    limit_ = binding.integerPicker(Limits::maximumStorageMBKey, defaultMB,
        { { localizable("512 MiB"), 512 }, { localizable("1 GiB"), 1024 }, { localizable("5 GiB"), 5120 },
            { localizable("10 GiB"), 10240 }, { localizable("Unlimited"), 0 } },
        [history, this] {
            if (history) {
                history->scheduleRetention();
            } else {
                model_.history().applyRetention();
            }
            scheduleRefresh();
        });
    limit_->setFixedWidth(130);
    limit_->setAccessibleName(localizedText("Non-favorite storage limit"));
    policy->addRow(new SettingsRow(localizable("Non-favorite storage limit"),
        std::string(
            localizable("Older non-favorite items move to Recently Deleted when this limit is reached. "
                        "1 MiB = 1,048,576 bytes.")),
        limit_));
    add(policy);

    auto* locations = new SettingsSection(std::string(localizable("Locations")), std::nullopt);
    auto makeLocation = [&](QLabel*& label, std::string_view symbol, std::string_view tooltip,
                            std::function<void()> action) {
        auto* control = new QWidget;
        auto* layout = new QHBoxLayout(control);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        label = secondaryLabel(true);
        label->setMaximumWidth(180);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* button = new QToolButton;
        button->setIcon(symbolIcon(symbol));
        button->setAutoRaise(true);
        button->setToolTip(localizedText(tooltip));
        button->setAccessibleName(button->toolTip());
        connect(button, &QToolButton::clicked, this, std::move(action));
        layout->addWidget(label);
        layout->addWidget(button);
        return control;
    };
    locations->addRow(new SettingsRow(localizable("Quillarbor Library"),
        std::string(localizable("The private local folder containing history data.")),
        makeLocation(library_, "folder", localizable("Show in File Manager"), [this, &services] {
            if (services.revealInFileManager) {
                services.revealInFileManager(model_.baseURL());
            }
        })));
    locations->addRow(new SettingsRow(localizable("Workspace"),
        std::string(localizable("Where matched source files are copied for connected agents.")),
        makeLocation(workspace_, "folder.badge.plus", localizable("Choose Workspace"), [this] {
            QPointer<StorageSettingsView> self(this);
            model_.chooseWorkspace(true, this, [self](std::optional<std::filesystem::path>) {
                if (self) {
                    self->refresh();
                }
            });
        })));
    add(locations);

    binding.follow(Limits::maximumStorageMBKey, [this] { scheduleRefresh(); });
    binding.follow("defaultWorkspacePath", [this] { scheduleRefresh(); });
    QPointer<StorageSettingsView> self(this);
    observer_ = model_.history().observe([self](HistoryStore::Change change) {
        if (self && change == HistoryStore::Change::entries) {
            self->scheduleRefresh();
        }
    });
    refresh();
}

StorageSettingsView::~StorageSettingsView()
{
    model_.history().removeObserver(observer_);
}

void StorageSettingsView::scheduleRefresh()
{
    if (refreshPending_) {
        return;
    }
    refreshPending_ = true;
    QPointer<StorageSettingsView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->refreshPending_ = false;
            self->refresh();
        }
    });
}

void StorageSettingsView::refresh()
{
    const HistoryStore::StorageUsage usage = model_.history().storageUsage();
    const std::array<std::int64_t, 5> sizes { model_.databaseFileSize(),
        usage.unpinnedBytes + usage.pinnedBytes + usage.trashBytes, usage.unpinnedBytes, usage.pinnedBytes,
        usage.trashBytes };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        values_[i]->setText(QString::fromStdString(formattedMegabytes(sizes[i])));
    }
    const std::int64_t limitMB = binding_.settings().integer(
        Limits::maximumStorageMBKey, Limits {}.maximumStorageBytes / bytesPerMebibyte);
    usageRow_->setVisible(limitMB >= 1);
    if (limitMB >= 1) {
        const double fraction = std::min(1.0,
            static_cast<double>(usage.unpinnedBytes) / (static_cast<double>(limitMB) * bytesPerMebibyte));
        bar_->setValue(static_cast<int>(fraction * 1000));
        const QString figure
            = localizedText("%1 of %2")
                  .arg(QString::fromStdString(formattedMegabytes(usage.unpinnedBytes)),
                      QString::fromStdString(formattedMegabytes(limitMB * bytesPerMebibyte)));
        usageFigure_->setText(figure);
        bar_->setAccessibleName(localizedText("Storage used"));
        bar_->setAccessibleDescription(figure);
    }
    setPath(library_, QString::fromStdString(model_.baseURL().string()));
    const std::optional<std::string> workspace = model_.defaultWorkspacePath();
    setPath(workspace_, workspace ? QString::fromStdString(*workspace) : localizedText("Not selected"));
}

} // namespace quillarbor

#include "moc_StorageSettingsView.cpp"
