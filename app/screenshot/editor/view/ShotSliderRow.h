#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

class QLabel;
class QLineEdit;
class QSlider;

namespace quillarbor {

class ScreenshotEditorState;

// A value a row shows and edits; `set` is the model's own setter, whose limits stay its own.
struct ShotSliderBinding {
    std::function<double()> get;
    std::function<void(double)> set;
};

// The nearest whole number, halves away from zero (7.5 gives 8, -7.5 gives -8).
double shotWholeNumber(double value);
// Ranges wider than 2 store whole numbers; narrow ones (opacity 0.05 to 1) keep fractions. A
// span of exactly 2 does not round.
bool shotRangeRoundsToWholeNumbers(double lower, double upper);
// A binding whose setter stores the value rounded by shotWholeNumber().
ShotSliderBinding wholeNumberBinding(ShotSliderBinding binding);

// The number field's text: 0 to 2 fraction digits in `locale`, without group separators
// (one third reads "0.33" in English, "0,33" in German).
QString formatShotSliderNumber(double value, const QLocale& locale);
// A typed number in `locale`; nothing for text that is not one.
std::optional<double> parseShotSliderNumber(const QString& text, const QLocale& locale);

// The labelled slider row of the inspector and the background panel: the title and an editable
// number on one line, a small slider under it. The slider moves in whole steps for ranges wider
// than 2, else in 1000 steps; the field reads numbers in the system's locale (not the interface
// language) and commits on Return or when it loses the focus, and is not limited to the range.
// A slider drag from press to release is one coalesced edit of the editor state, so it becomes
// one undo step. The row does not watch the model: its owner calls refresh() on the model's
// change signal.
class ShotSliderRow : public QWidget {
    Q_OBJECT
public:
    // `title` is an English key shown through the interface language.
    ShotSliderRow(std::string_view title, ShotSliderBinding value, double lower, double upper,
        QWidget* parent = nullptr);

    // Makes each slider drag one gesture of `state` under `key`.
    void coalesceDragsIn(ScreenshotEditorState& state, const QString& key);
    // Shows the model's value again (the field only while it is not being typed in).
    void refresh();

    QSlider* slider() const { return slider_; }
    QLineEdit* field() const { return field_; }
    QLabel* title() const { return title_; }
    bool roundsToWholeNumbers() const { return whole_; }
    // The slider position of a value and the value of a position.
    int positionFor(double value) const;
    double valueAt(int position) const;
    // The locale the field formats and reads in; the system's unless a test sets another.
    void setNumberLocale(const QLocale& locale);

private:
    void commitField();

    ShotSliderBinding binding_;
    double lower_;
    double upper_;
    bool whole_;
    QLocale locale_ = QLocale::system();
    QLabel* title_ = nullptr;
    QLineEdit* field_ = nullptr;
    QSlider* slider_ = nullptr;
    bool updating_ = false;
};

// Flips one Boolean of the editor state (the footer's Recent Images and Keyboard Shortcuts,
// the image menu's Recent Images).
void toggleStateFlag(ScreenshotEditorState& state, bool (ScreenshotEditorState::*get)() const,
    void (ScreenshotEditorState::*set)(bool));

} // namespace quillarbor
