#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/localization/Localization.h"
#include "app/screenshot/document/ShotBackgroundCatalogue.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>
#endif

class QVBoxLayout;
class QVariantAnimation;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
class ShotSliderRow;

// The controls under the swatches that adjust the current fill, by tab and fill kind.
enum class ShotFillAdjustment {
    style,
    angle,
    colorWells,
    shuffle,
    imageBlur,
    imageBrightness,
    solidColor,
    suggest
};
std::vector<ShotFillAdjustment> shotFillAdjustments(ShotBackgroundTab tab, const ShotBackground& background);
// The titles of the gradient's colour wells: the two main colours, then one per palette colour.
std::vector<std::string_view> shotGradientWellTitles(const ShotBackground& background);

// The choices of the Aspect Ratio menu, in groups; the first group has no title.
struct ShotAspectChoice {
    std::string_view title;
    double value = 0;
};
struct ShotAspectChoiceGroup {
    std::string_view title;
    std::vector<ShotAspectChoice> choices;
};
const std::vector<ShotAspectChoiceGroup>& shotAspectChoiceGroups();
// The menu's title: the first choice within 0.0005 of the ratio, else the ratio as "1.77:1".
QString shotAspectMenuTitle(double aspect);

// The alignment grid's cell at (x, y) is marked while the stored alignment lies within 0.17 of
// it on both axes.
bool shotAlignmentCellSelected(double x, double y, const ShotBackground& background);

// Chip rows: the nearest entry, the earlier one on a tie.
struct ShotChoice {
    std::string_view title;
    double value = 0;
};
inline const std::vector<ShotChoice> shotCornerChoices
    = { { localizable("Sharp"), 0 }, { localizable("Rounded"), 16 }, { localizable("Round"), 40 } };
inline const std::vector<ShotChoice> shotShadowChoices
    = { { localizable("None"), 0 }, { localizable("Spread"), 1 }, { localizable("Hug"), 2 } };
double shotNearestChoice(const std::vector<ShotChoice>& choices, double value);
// 0 without a visible shadow, 2 hugging, 1 spread (also for an absent style).
double shotShadowLevel(const ShotBackground& background);

// A row of capsule chips painted by one widget; Left and Right move the choice.
class ShotChoiceChips final : public QWidget {
    Q_OBJECT
public:
    ShotChoiceChips(const std::vector<ShotChoice>& choices, QWidget* parent = nullptr);

    void setValue(double value);
    double value() const { return value_; }
    QRect chipRect(int index) const;

    std::function<void(double)> chosen;

    QSize sizeHint() const override { return { 200, 32 }; }
    QSize minimumSizeHint() const override { return { 120, 32 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<ShotChoice> choices_;
    double value_ = 0;
    bool hasValue_ = false; // whether setValue has run: the first one names the chosen chip
};

// The 3 × 3 alignment grid, painted by one widget; arrows move the mark.
class ShotAlignmentGrid final : public QWidget {
    Q_OBJECT
public:
    explicit ShotAlignmentGrid(QWidget* parent = nullptr);

    void setBackground(const ShotBackground& background);
    QRect cellRect(int column, int row) const;

    std::function<void(double x, double y)> chosen;

    QSize sizeHint() const override { return { 3 * 20 + 2 * 3 + 8, 3 * 16 + 2 * 3 + 8 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShotBackground background_;
    int focusColumn_ = 1;
    int focusRow_ = 1;
};

// A column of controls of the background panel, built from a list of row keys: the same keys
// keep their widgets (and the keyboard) and only show new values; other keys build anew.
class ShotBackgroundControls final : public QWidget {
    Q_OBJECT
public:
    enum class Part { fillAdjustments, frameSections };

    ShotBackgroundControls(ScreenshotEditorView& view, Part part, QWidget* parent = nullptr);
    ~ShotBackgroundControls() override;

    void reload();
    QWidget* row(const QString& key) const;
    ShotSliderRow* slider(const QString& key) const;
    // The hover rows ("corners", "shadow") show their slider while the pointer is over them.
    void setHoveredRow(const QString& key, bool entered);

Q_SIGNALS:
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList wantedRows() const;
    void rebuild(const QStringList& keys);
    QWidget* makeRow(const QString& key);
    QWidget* makeSection(const QString& title);
    ShotSliderRow* makeSlider(std::string_view title, double lower, double upper, std::function<double()> get,
        std::function<void(double)> set, const QString& gesture);
    QWidget* makeHoverRow(const QString& key);
    void showHoverSlider(QWidget* slider, bool shown);

    ScreenshotEditorView& view_;
    QPointer<ScreenshotEditorState> state_;
    Part part_;
    QVBoxLayout* column_ = nullptr;
    QStringList keys_;
    std::vector<std::pair<QString, QWidget*>> rows_;
    std::vector<std::function<void()>> refreshers_;
    // Every row built, shown or waiting for its key to come back, with what shows its values.
    struct BuiltRow {
        QWidget* widget = nullptr;
        std::vector<std::function<void()>> refreshers;
    };
    std::map<QString, BuiltRow> builtRows_;
};

} // namespace quillarbor
