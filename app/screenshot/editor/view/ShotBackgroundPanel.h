#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ShotBackgroundCatalogue.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/editor/view/ShotFillKindBar.h"
#include "app/screenshot/editor/view/ShotPresetsMenu.h"
#include "app/screenshot/editor/view/ShotSwatchGrid.h"
#include "app/screenshot/editor/view/ShotSwatchImageNotifier.h"
#include "app/screenshot/editor/view/ShotSwatchPainting.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>
#endif

class QLabel;
class QMenu;
class QVBoxLayout;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
class ShotToolbarButton;
class ShotBackgroundControls;

// The tab a background's kind belongs to (the Recent filter): transparent under None.
ShotBackgroundTab shotBackgroundTab(ShotBackground::Kind kind);
// The tab the panel opens on: a transparent background opens on Gradient.
ShotBackgroundTab shotOpeningBackgroundTab(ShotBackground::Kind kind);
// After the document's background changed: the tab to show, or nothing to keep the current one
// (a transparent background, or a fill one of the current tab's swatches shows).
std::optional<ShotBackgroundTab> shotBackgroundTabAfterChange(ShotBackgroundTab current,
    const ShotBackground& background, const std::vector<ShotBackgroundCollection>& currentSections);

// The swatch sections of a tab: the catalogue's collections, for Gradient and Mesh led by the
// screenshot's own colours when there are two or more, for Wallpaper led by "Images" (the
// desktop picture, then the document's own image backdrop when it is another file), which is
// listed even when it holds no swatch; none for None.
std::vector<ShotBackgroundCollection> shotBackgroundSections(ShotBackgroundTab tab,
    const std::vector<ShotColor>& palette, const ShotBackground& documentBackground,
    const std::optional<std::filesystem::path>& desktopPicture);
// The Recent section of a tab: at most four remembered fills of the tab's kinds, newest first,
// with the ids "recent.0" to "recent.3".
std::vector<ShotBackgroundSwatch> shotRecentSwatches(
    const std::vector<ShotBackground>& recent, ShotBackgroundTab tab);
// The presets the menu lists: the state's, without any that reuses a built-in preset's id.
std::vector<ShotPreset> shotUserPresets(const std::vector<ShotPreset>& presets);
std::string_view shotBackgroundTabTitle(ShotBackgroundTab tab);

// The side panel's content while the background panel is open: header with the presets menu
// and the close button, the fill-kind tabs, the swatch sections of the chosen tab.
class ShotBackgroundPanel final : public QWidget {
    Q_OBJECT
public:
    ShotBackgroundPanel(ScreenshotEditorView& view, ShotSwatchPainting painting, QWidget* parent = nullptr);
    ~ShotBackgroundPanel() override;

    ShotFillKindBar& tabBar() const { return *tabBar_; }
    ShotToolbarButton& presetsButton() const { return *presetsButton_; }
    ShotToolbarButton& closeButton() const { return *closeButton_; }
    QMenu& presetsMenu() const { return *presetsMenu_; }
    // The swatch sections shown now, "Recent" first when it shows.
    std::vector<ShotSwatchGrid*> sections() const;
    ShotSwatchGrid* section(const QString& title) const;
    const std::vector<ShotBackgroundCollection>& collections() const { return collections_; }
    // The adjustments of the current fill, and the Texture, Frame, Canvas and More sections.
    ShotBackgroundControls& fillAdjustments() const { return *adjustments_; }
    ShotBackgroundControls& frameSections() const { return *frame_; }

    void selectTab(ShotBackgroundTab tab);
    // Reads the state again now (its signals do it on their own).
    void reload();
    // The panel opened: the tab of the document's fill, new screenshot colours, and (as at
    // every layout while the panel shows) the desktop picture read again off the main thread,
    // so a picture changed or deleted meanwhile shows at once.
    void opened();
    // The desktop picture as read; tests set it directly.
    void setDesktopPicture(std::optional<std::filesystem::path> picture);
    // Add Image…: one image file, stored by the workspace as the document's backdrop.
    void chooseBackgroundImage();

Q_SIGNALS:
    void sectionsChanged();

private:
    void rebuildSections();
    void documentChanged();
    void choose(const ShotBackgroundSwatch& swatch);
    void requestDesktopPicture();
    void desktopPictureRead(std::optional<std::filesystem::path> picture);

    ScreenshotEditorView& view_;
    QPointer<ScreenshotEditorState> state_;
    ShotSwatchPainting painting_;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* fillArea_ = nullptr;
    QWidget* fillWidget_ = nullptr;
    ShotFillKindBar* tabBar_ = nullptr;
    QWidget* sectionsWidget_ = nullptr;
    QVBoxLayout* sectionsArea_ = nullptr;
    ShotBackgroundControls* adjustments_ = nullptr;
    ShotBackgroundControls* frame_ = nullptr;
    ShotToolbarButton* presetsButton_ = nullptr;
    ShotToolbarButton* closeButton_ = nullptr;
    QMenu* presetsMenu_ = nullptr;
    // The swatch sections of each tab visited, on a page of its own: a tab switch hides one
    // page and shows another instead of making, showing and placing every grid anew.
    struct TabPage {
        QWidget* widget = nullptr;
        QVBoxLayout* area = nullptr;
        std::vector<std::pair<QString, QWidget*>> sections;
        // Sections the tab no longer lists (Recent, Images), hidden until it does again.
        std::map<QString, QWidget*> waiting;
    };
    TabPage& page(ShotBackgroundTab tab);
    std::map<ShotBackgroundTab, TabPage> pages_;
    ShotBackgroundTab shownPage_ = ShotBackgroundTab::none;
    std::vector<ShotBackgroundCollection> collections_;
    std::optional<std::filesystem::path> desktopPicture_;
    // One read at a time; a layout meanwhile asks for one more after it.
    bool desktopReading_ = false;
    bool desktopReadAgain_ = false;
    ShotBackground lastBackground_;
};

} // namespace quillarbor
