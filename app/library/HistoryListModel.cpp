#include "app/library/HistoryListModel.h"

#include "app/entry/QuickPanelCardPresentation.h"
#include "app/model/AppModel.h"

#include <algorithm>

namespace quillarbor {

HistoryListModel::HistoryListModel(AppModel& model, QObject* parent)
    : QAbstractListModel(parent), model_(model)
{
    refresh();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

const ClipboardEntry* HistoryListModel::entryAt(int row) const
{
    return row >= 0 && row < static_cast<int>(entries_.size()) ? &entries_[static_cast<std::size_t>(row)]
                                                               : nullptr;
}

int HistoryListModel::rowOf(const Uuid& id) const
{
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        if (entries_[row].id == id) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::vector<Uuid> HistoryListModel::entryIDs() const
{
    std::vector<Uuid> ids;
    ids.reserve(entries_.size());
    for (const ClipboardEntry& entry : entries_) {
        ids.push_back(entry.id);
    }
    return ids;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    const ClipboardEntry* entry = entryAt(index.row());
    if (entry == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(QuickPanelCardPresentation(*entry).accessibilityLabel());
    case EntryIdRole:
        return QString::fromStdString(entry->id.lowerString());
    default:
        return {};
    }
}

Qt::ItemFlags HistoryListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
                           : Qt::NoItemFlags;
}

void HistoryListModel::refresh()
{
    std::vector<const ClipboardEntry*> listed = model_.libraryEntries();
    std::size_t limit = static_cast<std::size_t>(std::max<std::int64_t>(0, model_.libraryResultLimit()));
    listed.resize(std::min(listed.size(), limit));

    const bool historyChanged = generation_ != model_.historyGeneration();
    generation_ = model_.historyGeneration();
    const std::size_t oldCount = entries_.size();
    const std::size_t newCount = listed.size();
    auto sameId = [](const ClipboardEntry& old, const ClipboardEntry* now) { return old.id == now->id; };
    // Once the rows hold the listed entries in order: takes in what changed in each row, and
    // says the identifiers changed.
    auto takeInChangedRows = [&] {
        for (std::size_t row = 0; historyChanged && row < newCount; ++row) {
            if (!(entries_[row] == *listed[row])) {
                entries_[row] = *listed[row];
                Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
            }
        }
        Q_EMIT entryIDsChanged();
    };

    // Same identifiers: content changes only (a favourite, a use, a new thumbnail).
    if (oldCount == newCount && std::ranges::equal(entries_, listed, sameId)) {
        if (!historyChanged) {
            return;
        }
        int first = -1;
        int last = -1;
        for (std::size_t row = 0; row < newCount; ++row) {
            if (!(entries_[row] == *listed[row])) {
                entries_[row] = *listed[row];
                first = first < 0 ? static_cast<int>(row) : first;
                last = static_cast<int>(row);
            }
        }
        if (first >= 0) {
            Q_EMIT dataChanged(index(first), index(last));
        }
        return;
    }

    // Rows gained at the front and/or at the end, the old ones in between unchanged in order.
    if (newCount > oldCount) {
        for (std::size_t front = 0; front <= newCount - oldCount; ++front) {
            bool matches = true;
            for (std::size_t row = 0; row < oldCount && matches; ++row) {
                matches = entries_[row].id == listed[front + row]->id;
            }
            if (!matches) {
                continue;
            }
            std::size_t back = newCount - oldCount - front;
            if (front > 0) {
                beginInsertRows({}, 0, static_cast<int>(front) - 1);
                std::vector<ClipboardEntry> added;
                for (std::size_t row = 0; row < front; ++row) {
                    added.push_back(*listed[row]);
                }
                entries_.insert(entries_.begin(), added.begin(), added.end());
                endInsertRows();
            }
            if (back > 0) {
                beginInsertRows({}, static_cast<int>(oldCount + front), static_cast<int>(newCount) - 1);
                for (std::size_t row = oldCount + front; row < newCount; ++row) {
                    entries_.push_back(*listed[row]);
                }
                endInsertRows();
            }
            takeInChangedRows();
            return;
        }
    }

    // Rows lost, the remaining ones in their order: removals, back to front.
    if (newCount < oldCount) {
        std::vector<bool> kept(oldCount, false);
        std::size_t next = 0;
        for (std::size_t row = 0; row < oldCount && next < newCount; ++row) {
            if (entries_[row].id == listed[next]->id) {
                kept[row] = true;
                ++next;
            }
        }
        if (next == newCount) {
            for (std::size_t row = oldCount; row-- > 0;) {
                if (kept[row]) {
                    continue;
                }
                std::size_t first = row;
                while (first > 0 && !kept[first - 1]) {
                    --first;
                }
                beginRemoveRows({}, static_cast<int>(first), static_cast<int>(row));
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                    entries_.begin() + static_cast<std::ptrdiff_t>(row) + 1);
                endRemoveRows();
                row = first;
            }
            takeInChangedRows();
            return;
        }
    }

    beginResetModel();
    entries_.clear();
    entries_.reserve(newCount);
    for (const ClipboardEntry* entry : listed) {
        entries_.push_back(*entry);
    }
    endResetModel();
    Q_EMIT entryIDsChanged();
}

} // namespace quillarbor

#include "moc_HistoryListModel.cpp"
