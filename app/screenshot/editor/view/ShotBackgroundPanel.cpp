#include "app/screenshot/editor/view/ShotBackgroundPanel.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotJson.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotBackgroundControls.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"
#include "platform/DesktopWallpaper.h"
#include "platform/MainThread.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <unordered_set>

namespace quillarbor {

namespace {

constexpr std::size_t recentShown = 4;

} // namespace

ShotBackgroundTab shotBackgroundTab(ShotBackground::Kind kind)
{
    using Kind = ShotBackground::Kind;
    switch (kind) {
    case Kind::transparent:
        return ShotBackgroundTab::none;
    case Kind::solid:
    case Kind::grid:
    case Kind::dots:
        return ShotBackgroundTab::solid;
    case Kind::gradient:
    case Kind::glow:
        return ShotBackgroundTab::gradient;
    case Kind::image:
    case Kind::wallpaper:
        return ShotBackgroundTab::wallpaper;
    case Kind::mesh:
        return ShotBackgroundTab::mesh;
    }
    return ShotBackgroundTab::gradient;
}

ShotBackgroundTab shotOpeningBackgroundTab(ShotBackground::Kind kind)
{
    return kind == ShotBackground::Kind::transparent ? ShotBackgroundTab::gradient : shotBackgroundTab(kind);
}

std::optional<ShotBackgroundTab> shotBackgroundTabAfterChange(ShotBackgroundTab current,
    const ShotBackground& background, const std::vector<ShotBackgroundCollection>& currentSections)
{
    if (background.kind == ShotBackground::Kind::transparent) {
        return std::nullopt;
    }
    for (const ShotBackgroundCollection& collection : currentSections) {
        for (const ShotBackgroundSwatch& swatch : collection.swatches) {
            if (swatch.fill.hasSameFill(background)) {
                return std::nullopt;
            }
        }
    }
    const ShotBackgroundTab next = shotBackgroundTab(background.kind);
    return next == current ? std::nullopt : std::optional(next);
}

std::vector<ShotBackgroundCollection> shotBackgroundSections(ShotBackgroundTab tab,
    const std::vector<ShotColor>& palette, const ShotBackground& documentBackground,
    const std::optional<std::filesystem::path>& desktopPicture)
{
    std::vector<ShotBackgroundCollection> sections = ShotBackgroundCollection::collections(tab);
    if (tab == ShotBackgroundTab::gradient || tab == ShotBackgroundTab::mesh) {
        if (auto own = ShotBackgroundCollection::fromScreenshot(palette)) {
            sections.insert(sections.begin(), std::move(*own));
        }
    }
    if (tab == ShotBackgroundTab::wallpaper) {
        ShotBackgroundCollection images { QStringLiteral("images"), QString::fromUtf8(localizable("Images")),
            {} };
        std::optional<QString> desktopPath;
        if (desktopPicture) {
            desktopPath = QString::fromStdString(desktopPicture->string());
            ShotBackground fill;
            fill.kind = ShotBackground::Kind::image;
            fill.imagePath = desktopPath;
            images.swatches.push_back({ QStringLiteral("desktop"), fill });
        }
        if (documentBackground.kind == ShotBackground::Kind::image) {
            const std::optional<QString>& own = documentBackground.imagePath;
            const bool repeats = desktopPath ? own == desktopPath : !own.has_value();
            if (!repeats) {
                images.swatches.push_back(
                    { QStringLiteral("custom"), ShotBackground {}.applyingFill(documentBackground) });
            }
        }
        sections.insert(sections.begin(), std::move(images));
    }
    return sections;
}

std::vector<ShotBackgroundSwatch> shotRecentSwatches(
    const std::vector<ShotBackground>& recent, ShotBackgroundTab tab)
{
    std::vector<ShotBackgroundSwatch> swatches;
    for (const ShotBackground& fill : recent) {
        if (swatches.size() == recentShown) {
            break;
        }
        if (shotBackgroundTab(fill.kind) == tab) {
            swatches.push_back({ QStringLiteral("recent.") + QString::number(swatches.size()), fill });
        }
    }
    return swatches;
}

std::vector<ShotPreset> shotUserPresets(const std::vector<ShotPreset>& presets)
{
    std::unordered_set<base::Uuid> builtIn;
    for (const ShotPreset& preset : builtInPresets()) {
        builtIn.insert(preset.id);
    }
    std::vector<ShotPreset> users;
    for (const ShotPreset& preset : presets) {
        if (!builtIn.contains(preset.id)) {
            users.push_back(preset);
        }
    }
    return users;
}

std::string_view shotBackgroundTabTitle(ShotBackgroundTab tab)
{
    switch (tab) {
    case ShotBackgroundTab::gradient:
        return localizable("Gradient");
    case ShotBackgroundTab::mesh:
        return localizable("Mesh");
    case ShotBackgroundTab::wallpaper:
        return localizable("Wallpaper");
    case ShotBackgroundTab::solid:
        return localizable("Solid");
    case ShotBackgroundTab::none:
        return localizable("None");
    }
    return {};
}

// Panel ------------------------------------------------------------------------------------

namespace {

QLabel* panelHeadline(std::string_view key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key), parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    label->setFont(font);
    return label;
}

QLabel* sectionCaption(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key.toStdString()), parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(std::max(font.pointSizeF() - 1.5, 7.0));
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

ShotBackgroundPanel::ShotBackgroundPanel(
    ScreenshotEditorView& view, ShotSwatchPainting painting, QWidget* parent)
    : QWidget(parent), view_(view), state_(&view.state()), painting_(std::move(painting))
{
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(panelHeadline(localizable("Background"), this));
    header->addStretch(1);
    presetsButton_ = makeSymbolButton("ellipsis", 22, localizedText("Manage Presets"), this);
    presetsMenu_ = new QMenu(presetsButton_);
    connect(presetsMenu_, &QMenu::aboutToShow, this, [this] { fillShotPresetsMenu(*presetsMenu_, view_); });
    presetsButton_->setMenu(presetsMenu_);
    presetsButton_->setPopupMode(QToolButton::InstantPopup);
    closeButton_ = makeSymbolButton("xmark", 22, localizedText("Close background"), this);
    connect(closeButton_, &QToolButton::clicked, this, [this] {
        if (state_) {
            state_->hideBackgroundPanel();
        }
    });
    header->addWidget(presetsButton_);
    header->addWidget(closeButton_);
    column_->addLayout(header);

    tabBar_ = new ShotFillKindBar(this);
    tabBar_->setTab(view_.backgroundTab);
    tabBar_->chosen = [this](ShotBackgroundTab tab) { selectTab(tab); };
    column_->addWidget(tabBar_);

    fillWidget_ = new QWidget(this);
    fillArea_ = new QVBoxLayout(fillWidget_);
    fillArea_->setContentsMargins(0, 0, 0, 0);
    fillArea_->setSpacing(14);
    sectionsWidget_ = new QWidget(fillWidget_);
    sectionsArea_ = new QVBoxLayout(sectionsWidget_);
    sectionsArea_->setContentsMargins(0, 0, 0, 0);
    sectionsArea_->setSpacing(14);
    fillArea_->addWidget(sectionsWidget_);
    adjustments_
        = new ShotBackgroundControls(view_, ShotBackgroundControls::Part::fillAdjustments, fillWidget_);
    fillArea_->addWidget(adjustments_);
    column_->addWidget(fillWidget_);
    frame_ = new ShotBackgroundControls(view_, ShotBackgroundControls::Part::frameSections, this);
    column_->addWidget(frame_);
    for (ShotBackgroundControls* controls : { adjustments_, frame_ }) {
        connect(controls, &ShotBackgroundControls::rowsChanged, this, &ShotBackgroundPanel::sectionsChanged);
    }

    ScreenshotEditorState* state = state_;
    lastBackground_ = state->document().background;
    connect(state, &ScreenshotEditorState::documentChanged, this, [this] { documentChanged(); });
    connect(state, &ScreenshotEditorState::screenshotPaletteChanged, this, [this] { reload(); });
    connect(state, &ScreenshotEditorState::showsBackgroundChanged, this, [this] {
        if (state_ && state_->showsBackground()) {
            opened();
        }
    });
    if (state->showsBackground()) {
        opened();
    } else {
        reload();
    }
}

ShotBackgroundPanel::~ShotBackgroundPanel() = default;

std::vector<ShotSwatchGrid*> ShotBackgroundPanel::sections() const
{
    std::vector<ShotSwatchGrid*> grids;
    const auto shown = pages_.find(shownPage_);
    if (shown == pages_.end()) {
        return grids;
    }
    for (const auto& [title, widget] : shown->second.sections) {
        if (auto* grid = widget->findChild<ShotSwatchGrid*>()) {
            grids.push_back(grid);
        }
    }
    return grids;
}

ShotSwatchGrid* ShotBackgroundPanel::section(const QString& title) const
{
    const auto shown = pages_.find(shownPage_);
    if (shown == pages_.end()) {
        return nullptr;
    }
    for (const auto& [key, widget] : shown->second.sections) {
        if (key == title) {
            return widget->findChild<ShotSwatchGrid*>();
        }
    }
    return nullptr;
}

ShotBackgroundPanel::TabPage& ShotBackgroundPanel::page(ShotBackgroundTab tab)
{
    TabPage& page = pages_[tab];
    if (!page.widget) {
        page.widget = new QWidget(sectionsWidget_);
        page.area = new QVBoxLayout(page.widget);
        page.area->setContentsMargins(0, 0, 0, 0);
        page.area->setSpacing(14);
        page.widget->hide();
        sectionsArea_->addWidget(page.widget);
    }
    return page;
}

void ShotBackgroundPanel::opened()
{
    if (!state_) {
        return;
    }
    selectTab(shotOpeningBackgroundTab(state_->document().background.kind));
    // New colours for "From Screenshot"; the palette's signal shows them.
    state_->refreshScreenshotPalette(state_->document());
    reload();
}

void ShotBackgroundPanel::requestDesktopPicture()
{
    const platform::DesktopWallpaper* wallpaper = view_.services().wallpaper;
    if (!wallpaper || !painting_.background || !painting_.mainThread) {
        return;
    }
    if (desktopReading_) {
        desktopReadAgain_ = true;
        return;
    }
    desktopReading_ = true;
    const bool dark = editorIsDark();
    QPointer<ShotBackgroundPanel> guard(this);
    platform::MainThread* mainThread = painting_.mainThread;
    painting_.background([wallpaper, dark, mainThread, guard] {
        std::optional<std::filesystem::path> picture = wallpaper->picture(dark);
        mainThread->post([guard, picture = std::move(picture)] {
            if (guard) {
                guard->desktopPictureRead(picture);
            }
        });
    });
}

void ShotBackgroundPanel::desktopPictureRead(std::optional<std::filesystem::path> picture)
{
    desktopReading_ = false;
    const bool again = std::exchange(desktopReadAgain_, false);
    if (picture != desktopPicture_) {
        // The layout this makes asks for the next read itself.
        setDesktopPicture(std::move(picture));
    } else if (again) {
        requestDesktopPicture();
    }
}

void ShotBackgroundPanel::setDesktopPicture(std::optional<std::filesystem::path> picture)
{
    desktopPicture_ = std::move(picture);
    reload();
}

void ShotBackgroundPanel::selectTab(ShotBackgroundTab tab)
{
    view_.backgroundTab = tab;
    tabBar_->setTab(tab);
    if (tab == ShotBackgroundTab::none && state_) {
        ShotBackground none;
        none.kind = ShotBackground::Kind::transparent;
        state_->chooseBackground(none);
    }
    reload();
}

void ShotBackgroundPanel::documentChanged()
{
    if (!state_) {
        return;
    }
    const ShotBackground& background = state_->document().background;
    if (background == lastBackground_) {
        return;
    }
    lastBackground_ = background;
    if (auto next = shotBackgroundTabAfterChange(view_.backgroundTab, background, collections_)) {
        view_.backgroundTab = *next;
        tabBar_->setTab(*next);
    }
    reload();
}

void ShotBackgroundPanel::reload()
{
    if (!state_) {
        return;
    }
    tabBar_->setTab(view_.backgroundTab);
    collections_ = shotBackgroundSections(
        view_.backgroundTab, state_->screenshotPalette(), state_->document().background, desktopPicture_);
    rebuildSections();
    adjustments_->reload();
    frame_->reload();
    // The sections are made anew at each layout, the desktop picture with them: what it reads
    // now shows in a moment.
    if (state_->showsBackground()) {
        requestDesktopPicture();
    }
}

void ShotBackgroundPanel::rebuildSections()
{
    const ShotBackgroundTab tab = view_.backgroundTab;
    fillWidget_->setVisible(tab != ShotBackgroundTab::none);
    std::vector<std::pair<QString, std::vector<ShotBackgroundSwatch>>> wanted;
    std::vector<bool> addImage;
    if (tab != ShotBackgroundTab::none) {
        if (auto recent = shotRecentSwatches(state_->recentBackgrounds(), tab); !recent.empty()) {
            wanted.emplace_back(QString::fromUtf8(localizable("Recent")), std::move(recent));
            addImage.push_back(false);
        }
        for (const ShotBackgroundCollection& collection : collections_) {
            wanted.emplace_back(collection.title, collection.swatches);
            addImage.push_back(collection.id == QStringLiteral("images"));
        }
    }
    // A section keeps its widget (and the keyboard focus in it) while its title stays: the first
    // choice adds "Recent" above the grid the person is in, and rebuilding that grid would drop
    // them out of it. A section its tab no longer lists waits hidden on the tab's page; only
    // titles never seen there are made.
    TabPage& shown = page(tab);
    std::vector<std::pair<QString, QWidget*>> kept;
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        const QString& title = wanted[index].first;
        auto found = std::find_if(shown.sections.begin(), shown.sections.end(),
            [&title](const std::pair<QString, QWidget*>& section) { return section.first == title; });
        if (found != shown.sections.end()) {
            kept.push_back(*found);
            shown.sections.erase(found);
            continue;
        }
        if (auto waiting = shown.waiting.find(title); waiting != shown.waiting.end()) {
            kept.emplace_back(title, waiting->second);
            shown.waiting.erase(waiting);
            continue;
        }
        auto* block = new QWidget(shown.widget);
        auto* stack = new QVBoxLayout(block);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(6);
        stack->addWidget(sectionCaption(title, block));
        auto* grid = new ShotSwatchGrid(title, painting_, block);
        grid->chosen = [this](const ShotBackgroundSwatch& swatch) { choose(swatch); };
        grid->addImage = [this] { chooseBackgroundImage(); };
        stack->addWidget(grid);
        kept.emplace_back(title, block);
    }
    for (auto& [title, widget] : shown.sections) {
        widget->hide();
        shown.area->removeWidget(widget);
        shown.waiting.emplace(title, widget);
    }
    shown.sections = std::move(kept);
    for (std::size_t index = 0; index < shown.sections.size(); ++index) {
        QWidget* block = shown.sections[index].second;
        if (shown.area->indexOf(block) != int(index)) {
            shown.area->removeWidget(block);
            shown.area->insertWidget(int(index), block);
        }
        block->setVisible(true);
    }
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        auto* grid = shown.sections[index].second->findChild<ShotSwatchGrid*>();
        grid->setSwatches(std::move(wanted[index].second), addImage[index]);
        grid->setCurrentFill(state_->document().background);
    }
    // The old page goes before the new one shows, so the column never holds both.
    for (auto& [other, hidden] : pages_) {
        if (other != tab && !hidden.widget->isHidden()) {
            hidden.widget->hide();
        }
    }
    shown.widget->setVisible(true);
    shownPage_ = tab;
    Q_EMIT sectionsChanged();
}

void ShotBackgroundPanel::choose(const ShotBackgroundSwatch& swatch)
{
    if (!state_) {
        return;
    }
    // The desktop picture is no material of the repository: the workspace stores a copy first,
    // as it does for Add Image….
    if (swatch.id == QStringLiteral("desktop") && swatch.fill.imagePath) {
        view_.workspace().setBackgroundImage(swatch.fill.imagePath->toStdString(), *state_);
        return;
    }
    state_->chooseBackground(swatch.fill);
    reload();
}

void ShotBackgroundPanel::chooseBackgroundImage()
{
    QPointer<ShotBackgroundPanel> guard(this);
    const auto chosen = [guard](std::filesystem::path file) {
        if (guard && guard->state_ && !file.empty()) {
            guard->view_.workspace().setBackgroundImage(file, *guard->state_);
        }
    };
    if (view_.services().chooseBackgroundImage) {
        view_.services().chooseBackgroundImage(window(), chosen);
        return;
    }
    auto* dialog = new QFileDialog(window(), localizedText("Add Image…"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setMimeTypeFilters({ QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
        QStringLiteral("image/webp"), QStringLiteral("image/gif"), QStringLiteral("image/bmp"),
        QStringLiteral("image/tiff"), QStringLiteral("application/octet-stream") });
    connect(dialog, &QFileDialog::fileSelected, dialog,
        [chosen](const QString& file) { chosen(std::filesystem::path(file.toStdString())); });
    dialog->open();
}

} // namespace quillarbor

#include "moc_ShotBackgroundPanel.cpp"
