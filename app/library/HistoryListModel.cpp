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
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

bool HistoryListModel::current() const
{
    return generation_ == model_.historyGeneration();
}

const ClipboardEntry* HistoryListModel::entryAt(int row) const
{
    return current() && row >= 0 && row < static_cast<int>(rows_.size())
        ? rows_[static_cast<std::size_t>(row)].entry
        : nullptr;
}

std::vector<const ClipboardEntry*> HistoryListModel::entries() const
{
    std::vector<const ClipboardEntry*> entries;
    if (current()) {
        entries.reserve(rows_.size());
        for (const Row& row : rows_) {
            // A row being removed points nowhere.
            if (row.entry != nullptr) {
                entries.push_back(row.entry);
            }
        }
    }
    return entries;
}

int HistoryListModel::rowOf(const Uuid& id) const
{
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].id == id) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::vector<Uuid> HistoryListModel::entryIDs() const
{
    std::vector<Uuid> ids;
    ids.reserve(rows_.size());
    for (const Row& row : rows_) {
        ids.push_back(row.id);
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

    const bool historyChanged = !current();
    generation_ = model_.historyGeneration();
    const std::size_t oldCount = rows_.size();
    const std::size_t newCount = listed.size();
    auto sameId = [](const Row& old, const ClipboardEntry* now) { return old.id == now->id; };
    auto rowFor = [](const ClipboardEntry* entry) { return Row { entry->id, entry }; };
    // The old rows' entries may be gone with the history's change, so they are never compared:
    // after a change every kept row takes its new pointer and is painted again.
    auto takeInKeptRows = [&](std::size_t first, std::size_t end) {
        for (std::size_t row = first; row < end; ++row) {
            rows_[row].entry = listed[row];
        }
        if (historyChanged && first < end) {
            Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(end) - 1));
        }
    };

    // Same identifiers: content changes only (a favourite, a use, a new thumbnail).
    if (oldCount == newCount && std::ranges::equal(rows_, listed, sameId)) {
        takeInKeptRows(0, newCount);
        return;
    }

    // Rows gained at the front and/or at the end, the old ones in between unchanged in order.
    if (newCount > oldCount) {
        for (std::size_t front = 0; front <= newCount - oldCount; ++front) {
            bool matches = true;
            for (std::size_t row = 0; row < oldCount && matches; ++row) {
                matches = rows_[row].id == listed[front + row]->id;
            }
            if (!matches) {
                continue;
            }
            // The kept rows point at the new entries before the view hears of any insert.
            for (std::size_t row = 0; row < oldCount; ++row) {
                rows_[row].entry = listed[front + row];
            }
            std::size_t back = newCount - oldCount - front;
            if (front > 0) {
                beginInsertRows({}, 0, static_cast<int>(front) - 1);
                std::vector<Row> added;
                for (std::size_t row = 0; row < front; ++row) {
                    added.push_back(rowFor(listed[row]));
                }
                rows_.insert(rows_.begin(), added.begin(), added.end());
                endInsertRows();
            }
            if (back > 0) {
                beginInsertRows({}, static_cast<int>(oldCount + front), static_cast<int>(newCount) - 1);
                for (std::size_t row = oldCount + front; row < newCount; ++row) {
                    rows_.push_back(rowFor(listed[row]));
                }
                endInsertRows();
            }
            takeInKeptRows(front, front + oldCount);
            Q_EMIT entryIDsChanged();
            return;
        }
    }

    // Rows lost, the remaining ones in their order: removals, back to front.
    if (newCount < oldCount) {
        std::vector<bool> kept(oldCount, false);
        std::size_t next = 0;
        for (std::size_t row = 0; row < oldCount && next < newCount; ++row) {
            if (rows_[row].id == listed[next]->id) {
                kept[row] = true;
                ++next;
            }
        }
        // As for inserts: no row points into the old history while the view hears of removals.
        for (std::size_t row = 0, taken = 0; next == newCount && row < oldCount; ++row) {
            rows_[row].entry = kept[row] ? listed[taken++] : nullptr;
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
                rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                    rows_.begin() + static_cast<std::ptrdiff_t>(row) + 1);
                endRemoveRows();
                row = first;
            }
            takeInKeptRows(0, newCount);
            Q_EMIT entryIDsChanged();
            return;
        }
    }

    for (Row& row : rows_) {
        row.entry = nullptr;
    }
    beginResetModel();
    rows_.clear();
    rows_.reserve(newCount);
    for (const ClipboardEntry* entry : listed) {
        rows_.push_back(rowFor(entry));
    }
    endResetModel();
    Q_EMIT entryIDsChanged();
}

} // namespace quillarbor

#include "moc_HistoryListModel.cpp"
