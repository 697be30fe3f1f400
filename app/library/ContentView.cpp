#include "app/library/ContentView.h"

#include "app/library/EntryDetailsView.h"
#include "app/library/EntryImageCache.h"
#include "app/library/HistoryListModel.h"
#include "app/library/HistoryListView.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/library/StorageFailureBanner.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"
#include "app/ui/WindowPresentation.h"
#include "base/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace quillarbor {

namespace {

constexpr int inspectorMinimum = 270;
constexpr int inspectorIdeal = 300;
constexpr int inspectorMaximum = 390;
constexpr int sidebarIdeal = 190;

} // namespace

ContentView::ContentView(
    AppModel& model, EntryImageCache& images, SourceApplicationIconCache& icons, QWidget* parent)
    : QMainWindow(parent), model_(model), images_(images), icons_(icons),
      sidebar_(new LibrarySidebarView(model)), list_(new HistoryListView(model, images, icons)),
      inspector_(new EntryInspectorView(model, images, icons)), splitter_(new QSplitter(Qt::Horizontal)),
      showDetails_(new QAction(symbolIcon("sidebar.right"), localizedText("Show Details"), this)),
      banner_(nullptr)
{
    setWindowTitle(localizedText("Manage History"));
    setObjectName(QStringLiteral("LibraryWindow"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(1120, 700);

    splitter_->addWidget(sidebar_);
    splitter_->addWidget(list_);
    splitter_->addWidget(inspector_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setStretchFactor(2, 0);
    splitter_->setSizes({ sidebarIdeal, 1120 - sidebarIdeal - inspectorIdeal, inspectorIdeal });
    inspector_->setMinimumWidth(inspectorMinimum);
    inspector_->setMaximumWidth(inspectorMaximum);
    // The storage failure stays above the panes until a copy is stored again, where it covers
    // no row; the short messages float over the bottom for their two seconds.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    storageBanner_ = new StorageFailureBanner(model_, central);
    column->addWidget(storageBanner_);
    column->addWidget(splitter_, 1);
    setCentralWidget(central);

    auto* toolbar = addToolBar(localizedText("Toolbar"));
    toolbar_ = toolbar;
    toolbar->setObjectName(QStringLiteral("LibraryToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* leading = new QWidget(toolbar);
    leading->setFixedWidth(sidebarIdeal - 8);
    toolbar->addWidget(leading);
    toolbar->addWidget(list_->toolbar());
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    showDetails_->setCheckable(true);
    showDetails_->setChecked(true);
    showDetails_->setToolTip(localizedText("Show Details"));
    toolbar->addAction(showDetails_);
    connect(showDetails_, &QAction::toggled, this, [this](bool shown) { inspector_->setVisible(shown); });

    banner_ = new QLabel(this);
    banner_->setObjectName(QStringLiteral("TransientBanner"));
    banner_->setAlignment(Qt::AlignCenter);
    QFont bannerFont = banner_->font();
    bannerFont.setWeight(QFont::Medium);
    banner_->setFont(bannerFont);
    banner_->setAutoFillBackground(false);
    banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* shadow = new QGraphicsDropShadowEffect(banner_);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 84));
    banner_->setGraphicsEffect(shadow);
    banner_->hide();
    connect(&model_, &AppModel::transientMessageChanged, this, &ContentView::showTransientMessage);

    WindowPresentation::instance().registerLibraryWindow(this);

    // A change of the in-app language may come from any thread (the settings file changed on
    // disk); the texts are set again on the main thread.
    QPointer<ContentView> self(this);
    languageObserver_ = model_.settings().observe(appLanguageKey, [self](const std::string&) {
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self) {
                    self->retranslate();
                }
            },
            Qt::QueuedConnection);
    });
}

void ContentView::retranslate()
{
    setWindowTitle(localizedText("Manage History"));
    if (toolbar_) {
        toolbar_->setWindowTitle(localizedText("Toolbar"));
    }
    showDetails_->setText(localizedText("Show Details"));
    showDetails_->setToolTip(localizedText("Show Details"));
    list_->retranslate();
    inspector_->retranslate();
    storageBanner_->refresh();
}

ContentView::~ContentView()
{
    model_.settings().removeObserver(languageObserver_);
    model_.scheduler().cancel(bannerToken_);
    if (WindowPresentation::instance().libraryWindow() == this) {
        WindowPresentation::instance().registerLibraryWindow(nullptr);
    }
}

void ContentView::selectFirstEntryIfNeeded()
{
    applyAppAppearance(model_.settings().text(appearanceSettings::appAppearance, "system"));
    if (!model_.selectedEntryIDs().empty()) {
        return;
    }
    std::vector<const ClipboardEntry*> listed = model_.libraryEntries();
    if (!listed.empty() && model_.libraryResultLimit() > 0) {
        model_.setSelectedEntryIDs({ listed.front()->id });
    }
}

void ContentView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    selectFirstEntryIfNeeded();
    showTransientMessage();
}

void ContentView::closeEvent(QCloseEvent* event)
{
    // The banner's message goes with the window, as if its two seconds had run out.
    model_.scheduler().cancel(bannerToken_);
    bannerToken_ = 0;
    if (bannerMessage_ && model_.transientMessage() == bannerMessage_) {
        model_.setTransientMessage(std::nullopt);
    }
    bannerMessage_.reset();
    QMainWindow::closeEvent(event);
}

void ContentView::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ThemeChange || event->type() == QEvent::PaletteChange) {
        images_.clearIcons();
        icons_.clear();
        if (banner_) {
            placeBanner();
        }
    }
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeBanner();
}

void ContentView::keyPressEvent(QKeyEvent* event)
{
    if (closesWindow(*event)) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QString ContentView::bannerText() const
{
    return banner_->isVisible() ? banner_->text() : QString();
}

void ContentView::showTransientMessage()
{
    const std::optional<std::string>& message = model_.transientMessage();
    if (message == bannerMessage_ && (banner_->isVisible() || !message)) {
        return;
    }
    model_.scheduler().cancel(bannerToken_);
    bannerToken_ = 0;
    bannerMessage_ = message;
    if (!message || !isVisible()) {
        banner_->hide();
        return;
    }
    banner_->setText(QString::fromStdString(*message));
    placeBanner();
    banner_->show();
    banner_->raise();
    bannerToken_ = model_.scheduler().schedule(bannerDuration, [this, shown = *message] {
        bannerToken_ = 0;
        if (model_.transientMessage() == shown) {
            model_.setTransientMessage(std::nullopt);
        }
    });
}

void ContentView::placeBanner()
{
    const QPalette& colors = palette();
    QColor fill = colors.color(QPalette::Window)
                      .lighter(colors.color(QPalette::Window).lightness() > 128 ? 104 : 135);
    QColor border = colors.color(QPalette::Mid);
    banner_->setStyleSheet(
        QStringLiteral("QLabel#TransientBanner { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: %4px; padding: 8px 14px; }")
            .arg(fill.name(), colors.color(QPalette::WindowText).name(), border.name())
            .arg(banner_->sizeHint().height() / 2));
    banner_->adjustSize();
    QSize size = banner_->sizeHint();
    banner_->setGeometry(
        (width() - size.width()) / 2, height() - size.height() - 14, size.width(), size.height());
}

} // namespace quillarbor

#include "moc_ContentView.cpp"
