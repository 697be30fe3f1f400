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

namespace platform {
class MainThread;
}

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

// How swatch pictures are made: painted once per fill, size and pixel ratio off the main thread,
// then kept; until then a swatch shows its base colour.
struct ShotSwatchPainting {
    std::function<void(std::function<void()>)> background;
    platform::MainThread* mainThread = nullptr;
    std::optional<ShotMaterials> materials;
};
// Tells every grid that a swatch picture arrived.
class ShotSwatchImageNotifier final : public QObject {
    Q_OBJECT
public:
    static ShotSwatchImageNotifier& shared();
Q_SIGNALS:
    void painted();
};

// The cached picture of a swatch, or a null image after starting to paint it; `painting` may be
// empty (then the picture is painted at once, on this thread).
QImage shotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const ShotSwatchPainting& painting);
// The picture of a swatch as the painting job makes it.
QImage paintShotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const std::optional<ShotMaterials>& materials);
// Forgets every painted swatch (tests measure the first paint).
void clearShotSwatchImages();

// One titled grid of swatches, painted by one widget: four columns of tiles 36 points high, the
// document's fill ringed in the accent colour, and an "Add Image…" tile last where asked. With
// the keyboard the arrows move between tiles and Space or Return chooses.
class ShotSwatchGrid final : public QWidget {
    Q_OBJECT
public:
    ShotSwatchGrid(QString title, const ShotSwatchPainting& painting, QWidget* parent = nullptr);

    void setSwatches(std::vector<ShotBackgroundSwatch> swatches, bool showsAddImage);
    void setCurrentFill(const ShotBackground& fill);
    const std::vector<ShotBackgroundSwatch>& swatches() const { return swatches_; }
    bool showsAddImage() const { return addImage_; }
    int selectedIndex() const;
    int currentIndex() const { return current_; }
    // The rectangle of a tile, the Add Image tile at index swatches().size().
    QRect tileRect(int index) const;

    std::function<void(const ShotBackgroundSwatch&)> chosen;
    std::function<void()> addImage;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int tileCount() const;
    void activate(int index);

    QString title_;
    const ShotSwatchPainting& painting_;
    std::vector<ShotBackgroundSwatch> swatches_;
    bool addImage_ = false;
    ShotBackground currentFill_;
    int current_ = 0;
};

// The row of fill-kind tiles (Gradient, Mesh, Wallpaper, Solid, None), painted by one widget;
// Left and Right move the choice.
class ShotFillKindBar final : public QWidget {
    Q_OBJECT
public:
    explicit ShotFillKindBar(QWidget* parent = nullptr);

    void setTab(ShotBackgroundTab tab);
    ShotBackgroundTab tab() const { return tab_; }
    QRect tileRect(ShotBackgroundTab tab) const;

    std::function<void(ShotBackgroundTab)> chosen;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 150, sizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShotBackgroundTab tab_ = ShotBackgroundTab::gradient;
};

// Fills `menu` with the presets menu: the user presets to apply, Save Preset…, Apply After
// Capture, Import and Export, and Delete. Read afresh each time the menu opens, so a window
// never offers a list or an auto-apply choice another window has changed since.
void fillShotPresetsMenu(QMenu& menu, ScreenshotEditorView& view);
// Replaces the document's whole background by the preset's: one undo step.
void applyShotPreset(ScreenshotEditorState& state, const ShotPreset& preset);
// Removes the preset from the list at once and has the workspace write the store; a failed
// write shows its error and puts the preset back where it was.
void deleteShotPreset(ScreenshotEditorView& view, const ShotPreset& preset);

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
