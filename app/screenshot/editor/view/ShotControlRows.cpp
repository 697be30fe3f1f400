#include "app/screenshot/editor/view/ShotControlRows.h"

#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace quillarbor {

ShotControlRows::ShotControlRows(QVBoxLayout& column) : column_(column)
{ }

void ShotControlRows::retire(const std::vector<Wanted>& wanted)
{
    const auto isWanted = [&wanted](const QString& key) {
        return std::ranges::any_of(wanted, [&key](const Wanted& entry) { return entry.key == key; });
    };
    for (auto entry = built_.begin(); entry != built_.end();) {
        if (isWanted(entry->first)) {
            ++entry;
            continue;
        }
        QWidget* widget = entry->second.widget;
        widget->hide();
        column_.removeWidget(widget);
        if (entry->second.reusable) {
            ++entry;
            continue;
        }
        // Events still queued for the row no longer reach the panel that watched it.
        if (QWidget* panel = column_.parentWidget()) {
            widget->removeEventFilter(panel);
        }
        widget->deleteLater();
        entry = built_.erase(entry);
    }
}

void ShotControlRows::place(const std::vector<Wanted>& wanted, const Maker& make)
{
    shown_.clear();
    refreshers_.clear();
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        const QString& key = wanted[index].key;
        auto found = built_.find(key);
        if (found == built_.end()) {
            building_.clear();
            QWidget* widget = make(index);
            found
                = built_
                      .emplace(key, BuiltRow { widget, std::exchange(building_, {}), wanted[index].reusable })
                      .first;
        }
        QWidget* widget = found->second.widget;
        shown_.emplace_back(key, widget);
        refreshers_.insert(
            refreshers_.end(), found->second.refreshers.begin(), found->second.refreshers.end());
        if (column_.indexOf(widget) != int(index)) {
            column_.removeWidget(widget);
            column_.insertWidget(int(index), widget);
        }
        // Counted by the layout's size at once, not only once the event loop shows it.
        widget->setVisible(true);
    }
}

void ShotControlRows::addRefresher(std::function<void()> refresher)
{
    building_.push_back(std::move(refresher));
}

void ShotControlRows::refresh() const
{
    for (const auto& refresher : refreshers_) {
        refresher();
    }
}

QWidget* ShotControlRows::shownRow(const QString& key) const
{
    const auto found = std::ranges::find_if(shown_, [&key](const auto& entry) { return entry.first == key; });
    return found == shown_.end() ? nullptr : found->second;
}

} // namespace quillarbor
