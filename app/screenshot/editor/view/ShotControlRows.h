#pragma once

#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace quillarbor {

// The rows of a panel's column, each built once under a key that names everything its
// controls were built from. Building a row and polishing its controls costs far more than
// showing it again, so a row the panel stops wanting waits hidden out of the column until a
// later layout wants the same key; a row that belongs to one item (its key would never come
// back) is deleted instead. Each row registers what shows its values; refresh() runs those of
// the rows shown, in column order.
class ShotControlRows final {
public:
    struct Wanted {
        QString key;
        // Whether the row may wait for its key to come back once it is no longer wanted.
        bool reusable = true;
    };
    // Builds the row at `index` of the wanted list; it calls addRefresher for each value it shows.
    using Maker = std::function<QWidget*(std::size_t index)>;

    // `column` belongs to the panel widget the rows are children of.
    explicit ShotControlRows(QVBoxLayout& column);

    // Takes the rows no longer wanted out of the column: reusable ones wait hidden, the others
    // are deleted once control returns to the event loop (a row may be replaced from inside
    // its own button's click).
    void retire(const std::vector<Wanted>& wanted);
    // Places the wanted rows in the column in order, shown, building with `make` the ones not
    // built yet; then the rows' refreshers are the ones refresh() runs.
    void place(const std::vector<Wanted>& wanted, const Maker& make);
    // During `make`: what shows one of the new row's values.
    void addRefresher(std::function<void()> refresher);
    void refresh() const;

    // The rows shown, in column order, with their keys.
    const std::vector<std::pair<QString, QWidget*>>& shown() const { return shown_; }
    QWidget* shownRow(const QString& key) const;

private:
    struct BuiltRow {
        QWidget* widget = nullptr;
        std::vector<std::function<void()>> refreshers;
        bool reusable = true;
    };

    QVBoxLayout& column_;
    std::map<QString, BuiltRow> built_;
    std::vector<std::pair<QString, QWidget*>> shown_;
    std::vector<std::function<void()>> refreshers_;
    // The refreshers the row being built registers.
    std::vector<std::function<void()>> building_;
};

} // namespace quillarbor
