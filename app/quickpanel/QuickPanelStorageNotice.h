#pragma once

#include <QWidget>

namespace quillarbor {

class AppModel;

// The bar's pill that says copies are not being recorded: a warning symbol with "Copies are
// not being recorded" and why, or as much of that as the room the bar leaves it holds; the
// whole of it is always in its tool tip. It has no state of its own: it shows the model's
// storage failure and is gone (taking no room) while there is none. Never takes the focus.
// Main thread.
class QuickPanelStorageNotice final : public QWidget {
    Q_OBJECT
public:
    // How much it says: the title and the reason on one line or over two, the title alone,
    // or the symbol alone.
    enum class Length { line, stacked, title, symbol };

    explicit QuickPanelStorageNotice(AppModel& model, QWidget* parent = nullptr);

    // Whether copies are failing (the notice shows).
    bool isShown() const;
    // Takes the longest form no wider than `width`; the symbol alone when none is.
    void fit(int width);
    Length length() const { return length_; }
    // What it says as shown, its lines apart (empty for the symbol alone or while nothing
    // fails), and the whole of it.
    QString shownText() const;
    QString wholeText() const;

    // The panel content's fade during the drawer's motion.
    void setContentOpacity(double opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The failure or the width it needs changed; the bar lays itself out again.
    void layoutChanged();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QString textOf(Length length) const;
    int widthOf(Length length) const;
    QFont textFont() const;

    AppModel& model_;
    int heightOf(Length length) const;

    Length length_ = Length::line;
    double opacity_ = 1;
};

} // namespace quillarbor
