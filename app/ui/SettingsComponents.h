#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace quillarbor {

// The building blocks every settings page is made of, so all pages share one structure:
// sections drawn as grouped boxes with an optional header and footer, rows with the label on
// the leading side and the control on the trailing side, switch rows, notices with an
// action, a page heading and a disclosure row that toggles wherever it is clicked. Texts
// handed in as keys are looked up with localized() and again when the interface language
// changes. The blocks set no page widths or outer margins; the settings window does.

// Shows a widget's text in the secondary colour: the window text it would inherit at `opacity`
// (62% unless told), worked out again whenever its palette or parent changes, so a switch
// between light and dark reaches widgets already built.
void setSecondaryTextColor(QWidget* widget, qreal opacity = 0.62);
// A secondary label as the blocks' subtitles and footers are: the secondary colour, at `scale`
// times the label's font size.
void makeSecondaryLabel(QLabel* label, qreal scale = 1.0);

// A page: its sections stacked top to bottom.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);
    void add(QWidget* block);

private:
    QVBoxLayout* layout_;
};

// A grouped box of rows with an optional header above and footer below. A hairline stands
// between two rows only while both show, so a row that hides itself leaves no stray or double
// line.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    SettingsSection(
        std::optional<std::string> titleKey, std::optional<std::string> footerKey, QWidget* parent = nullptr);
    void addRow(QWidget* row);
    QLabel* header() const { return header_; }
    QLabel* footer() const { return footer_; }
    // The hairlines that show now, top to bottom.
    int visibleSeparatorCount() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void updateSeparators();

    std::optional<std::string> titleKey_;
    std::optional<std::string> footerKey_;
    QLabel* header_ = nullptr;
    QLabel* footer_ = nullptr;
    QWidget* box_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    // Each row with the hairline above it (none for the first).
    std::vector<std::pair<QWidget*, QWidget*>> rowsAndSeparators_;
};

// A labelled row: title (and detail as a subtitle) leading, the control trailing.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(std::string titleKey, std::optional<std::string> detailKey, QWidget* control,
        QWidget* parent = nullptr);
    QLabel* titleLabel() const { return title_; }
    QLabel* detailLabel() const { return detail_; }
    QWidget* control() const { return control_; }
    // Replaces the detail line's key (a row whose detail follows its state); a row made without
    // a detail line keeps none.
    void setDetailKey(std::string detailKey);

protected:
    void changeEvent(QEvent* event) override;
    virtual void retranslate();

    std::string titleKey_;
    std::optional<std::string> detailKey_;
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    QWidget* control_ = nullptr;
};

// An on/off switch, painted as a sliding knob; Space toggles it.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A row whose control is a switch bound to the caller's setting: `changed` writes it.
class SettingsToggleRow : public SettingsRow {
    Q_OBJECT
public:
    SettingsToggleRow(std::string titleKey, std::optional<std::string> detailKey, bool isOn,
        std::function<void(bool)> changed, QWidget* parent = nullptr);
    SettingsSwitch* toggle() const { return switch_; }

protected:
    void retranslate() override;

private:
    SettingsSwitch* switch_;
};

// A notice: a symbol and a title, below them a message that wraps to its full height, and an
// action control trailing.
class SettingsNotice : public QWidget {
    Q_OBJECT
public:
    SettingsNotice(std::string symbol, std::string titleKey, std::string messageKey, QWidget* action,
        QWidget* parent = nullptr);
    QLabel* messageLabel() const { return message_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::string titleKey_;
    std::string messageKey_;
    QLabel* title_;
    QLabel* message_;
};

// A page's heading: a title in the headline font over a wrapping secondary subtitle. Both are
// already localized by the caller.
class SettingsPageHeading : public QWidget {
    Q_OBJECT
public:
    SettingsPageHeading(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
};

// A disclosure group whose whole header row toggles it: a chevron that turns from right to
// down in 0.15 s, the label, and empty space that also reacts to clicks. The content exists
// only while expanded. Its accessible description is "Expanded" or "Collapsed".
class FullRowDisclosure : public QWidget {
    Q_OBJECT
public:
    static constexpr int rotationMs = 150;

    FullRowDisclosure(QWidget* label, QWidget* content, QWidget* parent = nullptr);
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    qreal chevronAngle() const { return angle_; }
    QAbstractButton* headerButton() const { return header_; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateAccessibility();

    QAbstractButton* header_;
    QWidget* content_;
    QVariantAnimation* rotation_;
    bool expanded_ = false;
    qreal angle_ = 0;
};

} // namespace quillarbor
