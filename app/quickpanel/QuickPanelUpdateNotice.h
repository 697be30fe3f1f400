#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace quillarbor {

class AppUpdater;

// The bar's pill that says a newer version is out: a wide button with the version that opens
// the update, and a cross that hides it for a day. It has no state of its own: it shows what
// the updater offers and is gone (taking no room) while it offers nothing. Never takes the
// keyboard focus. Main thread.
class QuickPanelUpdateNotice final : public QWidget {
    Q_OBJECT
public:
    // Without an updater the notice never shows.
    QuickPanelUpdateNotice(AppUpdater* updater, std::function<void()> onOpen, QWidget* parent = nullptr);

    // The short title instead of the one with the version.
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    // Whether an update is offered (the notice shows).
    bool isOffered() const;
    // The titles as shown, for tests: the wide button's text and its tool tip.
    QString openTitle() const;
    QString openToolTip() const;
    QAbstractButton& openButton() const { return *open_; }
    QAbstractButton& dismissButton() const { return *dismiss_; }

    // The panel content's fade during the drawer's motion.
    void setContentOpacity(double opacity);
    double contentOpacity() const { return opacity_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The offer or the width it needs changed; the bar lays itself out again.
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AppUpdater* updater_;
    std::function<void()> onOpen_;
    bool compact_ = false;
    double opacity_ = 1;
    QAbstractButton* open_;
    QAbstractButton* dismiss_;
};

} // namespace quillarbor
