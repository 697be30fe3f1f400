#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include <QMenu>

namespace quillarbor {

// Pops a menu up under a button of the editor and runs the chosen entry only after the menu
// has closed, on a later turn of the event loop: the action may then open a dialog or another
// menu through the same anchor, and it never runs inside the menu's own event handling. The
// menu does not block: show() returns at once.
class ShotMenuAnchor final : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString title = {}; // shown as given: callers translate, names from user data stay plain
        // A symbol of the SymbolIcons table shown beside the title; `icon` when that is set.
        std::string symbol = {};
        QIcon icon = {};
        bool isOn = false; // a check mark
        bool enabled = true;
        std::function<void()> perform = {};
        std::vector<Entry> submenu = {};

        // An entry with neither an action nor a submenu is a separator line.
        bool isSeparator() const { return !perform && submenu.empty(); }
    };

    explicit ShotMenuAnchor(QWidget* view, QObject* parent = nullptr);
    ~ShotMenuAnchor() override;

    QWidget* view() const { return view_.data(); }
    void setView(QWidget* view) { view_ = view; }

    // Opens the menu with its top-left corner 6 points below the view's bottom-left corner.
    // False, with nothing stored, when the view is gone or not shown in a window.
    bool show(std::vector<Entry> entries);
    // The menu being shown, or none.
    QMenu* menu() const { return menu_.data(); }
    // The entries of the open menu; empty when none is open and before a chosen action runs.
    const std::vector<Entry>& entries() const { return entries_; }

Q_SIGNALS:
    // The menu closed; the chosen action, if any, is queued by then.
    void closed();

private:
    void fill(QMenu& menu, const std::vector<Entry>& entries);
    void menuClosed();

    QPointer<QWidget> view_;
    QPointer<QMenu> menu_;
    std::vector<Entry> entries_;
    std::function<void()> chosen_;
};

} // namespace quillarbor
