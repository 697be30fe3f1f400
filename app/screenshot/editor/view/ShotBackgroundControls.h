#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/localization/Localization.h"
#include "app/screenshot/document/ShotBackgroundCatalogue.h"
#include "app/screenshot/editor/view/ShotAlignmentGrid.h"
#include "app/screenshot/editor/view/ShotChoiceChips.h"
#include "app/screenshot/editor/view/ShotControlRows.h"
#include "app/screenshot/editor/view/ShotFillAdjustments.h"
#include "app/screenshot/editor/view/ShotRatioPicker.h"

#include <functional>
#include <string_view>
#include <vector>
#endif

class QVBoxLayout;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
class ShotSliderRow;

// The choices of the Corners and Shadow chips.
inline const std::vector<ShotChoice> shotCornerChoices
    = { { localizable("Sharp"), 0 }, { localizable("Rounded"), 16 }, { localizable("Round"), 40 } };
inline const std::vector<ShotChoice> shotShadowChoices
    = { { localizable("None"), 0 }, { localizable("Spread"), 1 }, { localizable("Hug"), 2 } };
// 0 without a visible shadow, 2 hugging, 1 spread (also for an absent style).
double shotShadowLevel(const ShotBackground& background);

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

private:
    QStringList wantedRows() const;
    void rebuild(const QStringList& keys);
    QWidget* makeRow(const QString& key);
    QWidget* makeSection(const QString& title);
    ShotSliderRow* makeSlider(std::string_view title, double lower, double upper, std::function<double()> get,
        std::function<void(double)> set, const QString& gesture);
    QWidget* makeHoverRow(const QString& key);

    ScreenshotEditorView& view_;
    QPointer<ScreenshotEditorState> state_;
    Part part_;
    QVBoxLayout* column_ = nullptr;
    QStringList keys_;
    ShotControlRows rows_;
};

} // namespace quillarbor
