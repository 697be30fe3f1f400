#pragma once

#include "app/screenshot/editor/ShotToolStyles.h"

#include <QColor>
#include <QString>
#include <QToolButton>

#include <optional>
#include <string>
#include <string_view>

class QPalette;
class QVariantAnimation;

namespace quillarbor {

// The editor window draws its controls itself: plain toolbar and footer buttons that show a
// soft capsule only while pressed or hovered, round accent-filled icon buttons, and a raised
// chip for controls that are on and for the tool buttons. The rules live in these small value
// types so that they read the same in every button and can be checked without a display; the
// two button classes below paint with them.

// Plain toolbar and footer buttons. The press highlight always shows; the hover highlight only
// where `highlightsHover` asks for it (tool group buttons and the footer do).
struct ShotToolbarButtonStyle {
    bool highlightsHover = true;

    // Opacity of the capsule, filled with the text colour, behind the label.
    static double backgroundOpacity(bool pressed, bool hovered, bool highlightsHover, bool dark);
    double backgroundOpacity(bool pressed, bool hovered, bool dark) const
    {
        return backgroundOpacity(pressed, hovered, highlightsHover, dark);
    }
};

// How far a pressed button shrinks about its centre, and how long the press takes to show.
inline constexpr double shotPressedScale = 0.94;
inline constexpr int shotPressMilliseconds = 120;
// The scale of a button at press `progress` (0 released, 1 pressed): none with Reduce Motion.
double shotPressScale(double progress, bool reduceMotion);

// Round, filled icon buttons with a white symbol.
struct ShotProminentIconButtonStyle {
    // Opacity of the fill: 0.8 pressed, 0.9 hovered, else 1.
    static double fillOpacity(bool pressed, bool hovered);
    // The whole button: half opacity when disabled.
    static double buttonOpacity(bool enabled);
    // The accent colour in an active window, the faint tertiary text colour in an inactive one.
    static QColor baseColor(bool windowActive, const QPalette& palette);
};

// A control that is on or off: the raised chip shows while on, and assistive technologies
// hear it as checked.
struct ShotToggleStyle {
    bool isOn = false;
};

// A tool button marked as the active tool or as the tool of the selected annotations: both
// show the same chip, and the accessible description tells them apart.
struct ShotToolFeedbackStyle {
    ShotToolFeedback feedback = ShotToolFeedback::inactive;

    bool showsChip() const { return feedback != ShotToolFeedback::inactive; }
    // "Active tool", "Selected annotation" (in the interface language), or empty.
    QString accessibilityValue() const;
};

// Whether the desktop asks for reduced motion; every animation of the editor checks it.
bool editorReducesMotion();
// The editor's chrome follows the application's appearance, not the widget's palette alone.
bool editorIsDark();

// A plain toolbar or footer button. The label is either one of our symbols (drawn in the text
// colour of the moment, sharp at any scale) or a text; the caller's fixed size is the size of
// the button and of its capsule. Keyboard focus shows an accent ring.
class ShotToolbarButton : public QToolButton {
    Q_OBJECT
public:
    explicit ShotToolbarButton(ShotToolbarButtonStyle style = {}, QWidget* parent = nullptr);
    ~ShotToolbarButton() override;

    void setButtonStyle(ShotToolbarButtonStyle style);
    ShotToolbarButtonStyle buttonStyle() const { return style_; }
    // A chip for a control that is on or off; none clears it.
    void setToggleStyle(std::optional<ShotToggleStyle> toggle);
    std::optional<ShotToggleStyle> toggleStyle() const { return toggle_; }
    // The tool's feedback chip and accessible description; none clears it.
    void setToolFeedbackStyle(std::optional<ShotToolFeedbackStyle> feedback);
    std::optional<ShotToolFeedbackStyle> toolFeedbackStyle() const { return feedback_; }

    // A symbol of the SymbolIcons table drawn `pointSize` square in the middle; replaces the
    // text as the label.
    void setSymbol(std::string_view symbol, int pointSize);
    const std::string& symbol() const { return symbol_; }

    bool isHovered() const { return hovered_; }
    // 0 released, 1 pressed; moves over shotPressMilliseconds unless motion is reduced.
    double pressProgress() const { return pressProgress_; }
    // The capsule's opacity as painted now.
    double currentBackgroundOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void pressChanged(bool pressed);

    ShotToolbarButtonStyle style_;
    std::optional<ShotToggleStyle> toggle_;
    std::optional<ShotToolFeedbackStyle> feedback_;
    std::string symbol_;
    int symbolSize_ = 16;
    bool hovered_ = false;
    double pressProgress_ = 0;
    QVariantAnimation* pressAnimation_ = nullptr;
};

// A round accent-filled button with a white symbol (the top bar's prominent actions).
class ShotProminentIconButton : public QToolButton {
    Q_OBJECT
public:
    ShotProminentIconButton(std::string_view symbol, int symbolSize, QWidget* parent = nullptr);
    ~ShotProminentIconButton() override;

    bool isHovered() const { return hovered_; }
    double pressProgress() const { return pressProgress_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pressChanged(bool pressed);

    std::string symbol_;
    int symbolSize_;
    bool hovered_ = false;
    double pressProgress_ = 0;
    QVariantAnimation* pressAnimation_ = nullptr;
};

// Small builders the footer, the image menu and the background panel share. An icon button
// `size` points square showing `symbol` at that size (the footer's "clock" and "keyboard" at
// 28, the panel's "xmark" and "ellipsis" at 22).
ShotToolbarButton* makeSymbolButton(
    std::string_view symbol, int size, const QString& help, QWidget* parent = nullptr);
// A text button: the looked-up `key` with 10 points either side, `height` points high.
ShotToolbarButton* makeTextButton(std::string_view key, int height, QWidget* parent = nullptr);

} // namespace quillarbor
