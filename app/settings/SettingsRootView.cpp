#include "app/settings/SettingsRootView.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsPageRegistry.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

constexpr int destinationRole = Qt::UserRole + 1;

// A sidebar row: the coloured tile with the white symbol, then the title on up to two lines.
class SidebarDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The title's width in a row `rowWidth` wide: the row's inset, the tile and the gaps around
    // it. The height asked for and the painting measure the same width, or a title that
    // wraps in the row (a long German one) gets a row of one line.
    static int labelWidth(int rowWidth) { return rowWidth - 6 - 8 - 20 - 8 - 8 - 6; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int rowWidth = option.rect.width();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(parent()); rowWidth <= 0 && view) {
            rowWidth = view->viewport()->width();
        }
        const int textWidth = std::max(40, labelWidth(rowWidth));
        const QRect bounds = option.fontMetrics.boundingRect(
            QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
        const int lines
            = std::min(2, std::max(1, bounds.height() / std::max(1, option.fontMetrics.lineSpacing())));
        return { option.rect.width(), std::max(32, lines * option.fontMetrics.lineSpacing() + 12) };
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect).adjusted(6, 1, -6, -1);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        if (selected) {
            QColor fill = palette.color(QPalette::Highlight);
            if (!(option.state & QStyle::State_Active) && !(option.state & QStyle::State_HasFocus)) {
                fill.setAlphaF(0.75f);
            }
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(row, 6, 6);
        } else if (option.state & QStyle::State_MouseOver) {
            QColor hover = palette.color(QPalette::WindowText);
            hover.setAlphaF(0.06f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            painter->drawRoundedRect(row, 6, 6);
        }
        const auto destination = static_cast<SettingsDestination>(index.data(destinationRole).toInt());
        const QRectF tile(row.left() + 8, row.center().y() - 10, 20, 20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint(destination, isDarkAppearance()));
        painter->drawRoundedRect(tile, 5, 5);
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QPixmap symbol = symbolPixmap(systemImage(destination), 13, Qt::white, ratio);
        painter->drawPixmap(QPointF(tile.center().x() - 6.5, tile.center().y() - 6.5), symbol);
        const QRectF label(tile.right() + 8, row.top(), labelWidth(option.rect.width()), row.height());
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
        painter->setFont(option.font);
        painter->drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
            index.data(Qt::DisplayRole).toString());
        if ((option.state & QStyle::State_HasFocus) && !selected) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(palette.color(QPalette::Highlight), 1.5));
            painter->drawRoundedRect(row, 6, 6);
        }
        painter->restore();
    }
};

} // namespace

SettingsRootView::SettingsRootView(
    const SettingsPageRegistry& registry, base::Settings& settings, QWidget* parent)
    : QWidget(parent), registry_(registry), settings_(settings),
      binding_(new SettingsBinding(settings, this)), search_(new QLineEdit), sidebar_(new QListWidget),
      noResults_(new QLabel), detail_(new QScrollArea)
{
    setObjectName(QStringLiteral("settingsRootView"));
    setMinimumSize(minimumContentSize);

    auto* sidebarColumn = new QWidget;
    sidebarColumn->setObjectName(QStringLiteral("settingsSidebar"));
    sidebarColumn->setMinimumWidth(sidebarMinimumWidth);
    sidebarColumn->setMaximumWidth(sidebarMaximumWidth);
    sidebarColumn->setAutoFillBackground(true);
    auto* sidebarLayout = new QVBoxLayout(sidebarColumn);
    sidebarLayout->setContentsMargins(10, 12, 10, 10);
    sidebarLayout->setSpacing(8);
    search_->setClearButtonEnabled(true);
    search_->addAction(symbolIcon("magnifyingglass"), QLineEdit::LeadingPosition);
    search_->setObjectName(QStringLiteral("settingsSearch"));
    search_->installEventFilter(this);
    sidebarLayout->addWidget(search_);
    sidebar_->setObjectName(QStringLiteral("settingsSidebarList"));
    sidebar_->setFrameShape(QFrame::NoFrame);
    sidebar_->setItemDelegate(new SidebarDelegate(sidebar_));
    sidebar_->setMouseTracking(true);
    sidebar_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sidebar_->setSpacing(0);
    // Rows measure their titles at the list's width: a wider or narrower sidebar lays them out again.
    sidebar_->setResizeMode(QListView::Adjust);
    sidebar_->viewport()->setAutoFillBackground(false);
    sidebar_->setAutoFillBackground(false);
    sidebar_->installEventFilter(this);
    sidebarLayout->addWidget(sidebar_, 1);
    noResults_->setAlignment(Qt::AlignCenter);
    noResults_->setWordWrap(true);
    noResults_->setParent(sidebar_);
    noResults_->hide();

    detail_->setWidgetResizable(true);
    detail_->setFrameShape(QFrame::NoFrame);
    detail_->setObjectName(QStringLiteral("settingsDetail"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(sidebarColumn);
    splitter->addWidget(detail_);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    splitter->setStretchFactor(1, 1);
    splitter->setHandleWidth(1);
    splitter->setSizes({ sidebarIdealWidth, minimumContentSize.width() + 60 - sidebarIdealWidth });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });

    SettingsNavigation& navigation = SettingsNavigation::shared();
    search_->setText(QString::fromStdString(navigation.search()));
    connect(&navigation, &SettingsNavigation::searchChanged, this, [this] {
        const QString typed = QString::fromStdString(SettingsNavigation::shared().search());
        if (search_->text() != typed) {
            search_->setText(typed);
        }
        updateSelection(SettingsNavigation::shared().search());
        rebuildSidebar();
    });
    connect(search_, &QLineEdit::textChanged, this, [](const QString& typed) {
        // The clear button changes the text without an edit signal.
        SettingsNavigation::shared().setSearch(typed.toStdString());
    });
    connect(&navigation, &SettingsNavigation::destinationChanged, this, [this] {
        if (leaveMissingPage()) {
            return;
        }
        rebuildSidebar();
        showPage();
    });
    connect(sidebar_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (rebuilding_) {
            return;
        }
        SettingsNavigation::shared().setDestination(current
                ? std::optional(static_cast<SettingsDestination>(current->data(destinationRole).toInt()))
                : std::nullopt);
    });
    connect(sidebar_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!rebuilding_ && sidebar_->selectedItems().isEmpty()) {
            SettingsNavigation::shared().setDestination(std::nullopt);
        }
    });

    leaveMissingPage();
    binding_->follow(appLanguageKey, [this] { retranslate(); });
    binding_->follow(appearanceSettings::appAppearance,
        [this] { applyAppAppearance(settings_.text(appearanceSettings::appAppearance, "system")); });

    retranslate();
}

SettingsRootView::~SettingsRootView() = default;

std::vector<SettingsDestination> SettingsRootView::listedDestinations() const
{
    std::vector<SettingsDestination> listed;
    const std::string& search = SettingsNavigation::shared().search();
    for (SettingsDestination destination : registry_.destinations()) {
        if (matches(destination, search)) {
            listed.push_back(destination);
        }
    }
    return listed;
}

bool SettingsRootView::leaveMissingPage()
{
    SettingsNavigation& navigation = SettingsNavigation::shared();
    const std::optional<SettingsDestination> destination = navigation.destination();
    const std::vector<SettingsDestination> available = registry_.destinations();
    if (!destination || registry_.contains(*destination) || available.empty()) {
        return false;
    }
    // Asked for by name (the command line, a link) before its page is built: General opens,
    // selected, rather than an empty page with nothing selected.
    navigation.setDestination(
        registry_.contains(SettingsDestination::general) ? SettingsDestination::general : available.front());
    return true;
}

void SettingsRootView::updateSelection(const std::string& search)
{
    SettingsNavigation& navigation = SettingsNavigation::shared();
    if (auto moved = selectionForSearch(navigation.destination(), search, registry_.destinations())) {
        navigation.setDestination(*moved);
    }
}

void SettingsRootView::rebuildSidebar()
{
    rebuilding_ = true;
    const std::vector<SettingsDestination> listed = listedDestinations();
    const std::optional<SettingsDestination> selected = SettingsNavigation::shared().destination();
    const bool keepFocus = sidebar_->hasFocus();
    sidebar_->clear();
    for (SettingsDestination destination : listed) {
        auto* item = new QListWidgetItem(QString::fromStdString(title(destination)));
        item->setData(destinationRole, static_cast<int>(destination));
        item->setToolTip(item->text());
        sidebar_->addItem(item);
        if (selected == destination) {
            sidebar_->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    if (!selected || std::find(listed.begin(), listed.end(), *selected) == listed.end()) {
        sidebar_->setCurrentItem(nullptr);
        sidebar_->clearSelection();
    }
    if (keepFocus) {
        sidebar_->setFocus();
    }
    const std::string& search = SettingsNavigation::shared().search();
    noResults_->setVisible(listed.empty());
    if (listed.empty()) {
        noResults_->setText(QStringLiteral("<div style='font-size:15pt'>%1</div><div>%2</div>")
                                .arg(localizedText("No Results").toHtmlEscaped(),
                                    QString::fromStdString(localized("No results for “%@”"))
                                        .replace(QStringLiteral("%@"), QString::fromStdString(search))
                                        .toHtmlEscaped()));
        noResults_->setGeometry(sidebar_->rect().adjusted(8, 0, -8, 0));
    }
    rebuilding_ = false;
}

void SettingsRootView::showPage()
{
    const SettingsDestination wanted = SettingsNavigation::shared().shownDestination();
    if (page_ && wanted == shown_) {
        updateTitle();
        return;
    }
    shown_ = wanted;
    QWidget* made = registry_.make(wanted);
    if (!made) {
        made = new QWidget;
    }
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("settingsPageFrame"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(28, 22, 28, 24);
    frameLayout->addWidget(made);
    // The old page goes now, not later, so its timers and observers stop with it.
    delete detail_->takeWidget();
    detail_->setWidget(frame);
    page_ = made;
    updateTitle();
}

void SettingsRootView::updateTitle()
{
    if (QWidget* top = window(); top && top != this) {
        top->setWindowTitle(QString::fromStdString(title(shown_)));
    }
    setWindowTitle(QString::fromStdString(title(shown_)));
}

void SettingsRootView::retranslate()
{
    search_->setPlaceholderText(localizedText("Search Settings"));
    search_->setAccessibleName(localizedText("Search Settings"));
    rebuildSidebar();
    // The page is built again in the new language.
    page_ = nullptr;
    showPage();
}

void SettingsRootView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyAppAppearance(settings_.text(appearanceSettings::appAppearance, "system"));
    updateTitle();
}

bool SettingsRootView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == sidebar_) {
        noResults_->setGeometry(sidebar_->rect().adjusted(8, 0, -8, 0));
    }
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == search_) {
        // Down and Return leave the field for the list, so the keyboard reaches every page.
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && sidebar_->count() > 0) {
            sidebar_->setFocus(Qt::TabFocusReason);
            if (!sidebar_->currentItem()) {
                sidebar_->setCurrentRow(0);
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
            search_->clear();
            return true;
        }
    } else if (watched == sidebar_) {
        if (key->key() == Qt::Key_Up && sidebar_->currentRow() <= 0) {
            search_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Into the page: its first control that takes the keyboard.
            for (QWidget* next = page_ ? page_->nextInFocusChain() : nullptr; next && next != page_;
                 next = next->nextInFocusChain()) {
                if (next->isVisibleTo(this) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
                    && page_->isAncestorOf(next)) {
                    next->setFocus(Qt::TabFocusReason);
                    detail_->ensureWidgetVisible(next);
                    break;
                }
            }
            return true;
        }
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && key->modifiers() == Qt::NoModifier) {
            // Typing in the list searches.
            search_->setFocus(Qt::OtherFocusReason);
            search_->insert(key->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillarbor

#include "moc_SettingsRootView.cpp"
