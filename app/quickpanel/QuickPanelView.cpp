#include "app/quickpanel/QuickPanelView.h"

#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/model/HotKeyConfiguration.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace quillarbor {

namespace {

bool hasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

} // namespace

const AppModel::EntryListing& QuickPanelView::noEntries()
{
    static const AppModel::EntryListing none = std::make_shared<const std::vector<const ClipboardEntry*>>();
    return none;
}

const std::shared_ptr<const std::vector<Uuid>>& QuickPanelView::noEntryIDs()
{
    static const std::shared_ptr<const std::vector<Uuid>> none = std::make_shared<const std::vector<Uuid>>();
    return none;
}

QuickPanelView::QuickPanelView(AppModel& model, Callbacks callbacks, QObject* parent)
    : QObject(parent), model_(model), callbacks_(std::move(callbacks)),
      actions_(model_,
          { .choose = callbacks_.onChoose,
              .close = callbacks_.onClose,
              .revealInFileManager = callbacks_.revealInFileManager,
              .uploadHosts = callbacks_.uploadHosts })
{
    connect(&model_, &AppModel::quickSearchQueryChanged, this, [this] {
        // Typing on after a copy or paste was asked for: the cards it waited for are gone.
        deferredChoice_.reset();
        reloadEntries();
    });
    connect(&model_, &AppModel::quickFilterChanged, this, &QuickPanelView::reloadEntries);
    connect(&model_, &AppModel::quickPanelEntriesChanged, this, &QuickPanelView::reloadEntries);
    // A hidden panel reads the history when it opens; 50,000 entries are not searched per copy.
    // The listed pointers die with the change, so a hidden panel drops them.
    connect(&model_, &AppModel::historyChanged, this, [this] {
        if (model_.isQuickPanelVisible()) {
            reloadEntries();
        } else {
            entries_ = noEntries();
            entryIDs_ = noEntryIDs();
            ++entryIDsRevision_;
        }
    });
    entries_ = model_.quickPanelListing();
    listedGeneration_ = model_.historyGeneration();
    rememberEntryIDs();
    resetSelection();
}

void QuickPanelView::rememberEntryIDs()
{
    ++entryIDsRevision_;
    // A list of its own each time: the card strip may still hold the previous one, to tell
    // what changed.
    std::vector<Uuid> ids;
    ids.reserve(entries_->size());
    for (const ClipboardEntry* entry : *entries_) {
        ids.push_back(entry->id);
    }
    entryIDs_ = ids.empty() ? noEntryIDs() : std::make_shared<const std::vector<Uuid>>(std::move(ids));
}

std::optional<int> QuickPanelView::primaryIndex() const
{
    if (!primarySelection_) {
        return std::nullopt;
    }
    auto found = std::find(entryIDs_->begin(), entryIDs_->end(), *primarySelection_);
    if (found == entryIDs_->end()) {
        return std::nullopt;
    }
    return int(found - entryIDs_->begin());
}

void QuickPanelView::reloadEntries()
{
    AppModel::EntryListing listed = model_.quickPanelListing();
    // Most reloads, every opening among them, find the listing as it was. While the history is
    // unchanged its entries stay where they are, so the same addresses are the same entries and
    // none is read; after a change an address may hold another entry, and the identities are
    // compared in place. The whole history's identities are copied only when they changed.
    const std::uint64_t generation = model_.historyGeneration();
    const bool unchanged = (generation == listedGeneration_ && (listed == entries_ || *listed == *entries_))
        || std::equal(listed->begin(), listed->end(), entryIDs_->begin(), entryIDs_->end(),
            [](const ClipboardEntry* entry, const Uuid& id) { return entry->id == id; });
    const bool changed = !unchanged;
    entries_ = std::move(listed);
    listedGeneration_ = generation;
    if (changed) {
        rememberEntryIDs();
        rangeSelection_.anchor.reset();
        // The selection is a few cards and the listing up to the whole history: hashing the
        // listing cost an opening after any copy several milliseconds.
        std::set<Uuid> kept;
        for (const Uuid& id : *entryIDs_) {
            if (kept.size() == selection_.size()) {
                break;
            }
            if (selection_.contains(id)) {
                kept.insert(id);
            }
        }
        selection_ = std::move(kept);
        if (primarySelection_ && !selection_.contains(*primarySelection_)
            && std::find(entryIDs_->begin(), entryIDs_->end(), *primarySelection_) == entryIDs_->end()) {
            primarySelection_.reset();
        }
    }
    Q_EMIT entriesChanged();
    if (changed) {
        if (selection_.empty()) {
            resetSelection();
        } else {
            Q_EMIT selectionChanged();
        }
    }
    if (deferredChoice_ && !model_.isQuickPanelSearchPending()) {
        const DeferredChoice choice = *std::exchange(deferredChoice_, std::nullopt);
        if (!selectedEntries().empty()) {
            chooseSelection(choice.plainText, choice.paste);
        }
    }
}

bool QuickPanelView::deferChoice(bool plainText, bool paste)
{
    if (!model_.isQuickPanelSearchPending()) {
        return false;
    }
    deferredChoice_ = DeferredChoice { plainText, paste };
    return true;
}

void QuickPanelView::setSelection(std::set<Uuid> selection, std::optional<Uuid> primary)
{
    const bool primaryMoved = primary != primarySelection_;
    selection_ = std::move(selection);
    primarySelection_ = primary;
    if (primaryMoved) {
        primaryCardFrame_.reset();
    }
    Q_EMIT selectionChanged();
    if (primaryMoved) {
        reportSelection();
    }
}

void QuickPanelView::reportSelection()
{
    if (!callbacks_.onSelectionChange) {
        return;
    }
    if (const ClipboardEntry* entry = primaryEntry(); entry && primaryIndex()) {
        callbacks_.onSelectionChange(entry, primaryCardFrame_);
    }
}

void QuickPanelView::resetSelection()
{
    rangeSelection_.anchor.reset();
    if (!entries_->empty()) {
        primaryCardFrame_.reset();
        setSelection({ entryIDs_->front() }, entryIDs_->front());
        return;
    }
    selection_.clear();
    primarySelection_.reset();
    primaryCardFrame_.reset();
    Q_EMIT selectionChanged();
    if (callbacks_.onSelectionChange) {
        callbacks_.onSelectionChange(nullptr, std::nullopt);
    }
}

void QuickPanelView::select(int index, bool extending, bool additive)
{
    if (index < 0 || index >= int(entries_->size())) {
        return;
    }
    const int current = primaryIndex().value_or(index);
    std::set<Uuid> selected;
    for (int i : rangeSelection_.indices(index, extending, current)) {
        selected.insert((*entryIDs_)[std::size_t(i)]);
    }
    if (additive) {
        selected.insert(selection_.begin(), selection_.end());
    }
    setSelection(std::move(selected), (*entryIDs_)[std::size_t(index)]);
}

void QuickPanelView::pointerSelect(int index, bool commandHeld)
{
    if (index < 0 || index >= int(entries_->size())) {
        return;
    }
    rangeSelection_.anchor.reset();
    const Uuid id = (*entryIDs_)[std::size_t(index)];
    if (!commandHeld) {
        setSelection({ id }, id);
        return;
    }
    // Command-click toggles the card, keeping at least one selected.
    std::set<Uuid> selected = selection_;
    if (selected.contains(id) && selected.size() > 1) {
        selected.erase(id);
        const std::optional<Uuid> primary
            = primarySelection_ == id ? std::optional(*selected.begin()) : primarySelection_;
        setSelection(std::move(selected), primary);
        return;
    }
    selected.insert(id);
    setSelection(std::move(selected), id);
}

void QuickPanelView::primaryFrameChanged(std::optional<QRectF> frame)
{
    if (frame == primaryCardFrame_) {
        return;
    }
    primaryCardFrame_ = frame;
    reportSelection();
}

void QuickPanelView::presentSearch()
{
    selectsAllSearchTextOnFocus_ = true;
    isSearchPresented_ = true;
    ++searchFocusRequest_;
    Q_EMIT searchPresentationChanged();
    Q_EMIT searchFocusRequested();
}

void QuickPanelView::hideSearch()
{
    model_.setQuickSearchQuery("");
    isSearchPresented_ = false;
    Q_EMIT searchPresentationChanged();
    resetSelection();
    ++carouselFocusRequest_;
    Q_EMIT carouselFocusRequested();
}

void QuickPanelView::moveSelection(int delta, bool extending)
{
    if (entries_->empty()) {
        return;
    }
    const int current = primaryIndex().value_or(0);
    const int target = std::clamp(current + delta, 0, int(entries_->size()) - 1);
    select(target, extending, false);
}

void QuickPanelView::panelDidBecomeVisible()
{
    contextMenuRequest_ = 0;
    isSearchPresented_ = false;
    Q_EMIT searchPresentationChanged();
    reloadEntries();
    resetSelection();
    ++carouselFocusRequest_;
    Q_EMIT carouselFocusRequested();
}

void QuickPanelView::panelDidFinishOpening()
{
    if (isSearchPresented_) {
        ++searchFocusRequest_;
        Q_EMIT searchFocusRequested();
    }
}

std::vector<ClipboardEntry> QuickPanelView::selectedEntries() const
{
    std::vector<ClipboardEntry> result;
    for (const ClipboardEntry* entry : *entries_) {
        if (selection_.contains(entry->id)) {
            result.push_back(*entry);
        }
    }
    if (result.empty() && !entries_->empty()) {
        result.push_back(*entries_->front());
    }
    return result;
}

const ClipboardEntry* QuickPanelView::primaryEntry() const
{
    if (std::optional<int> index = primaryIndex()) {
        return (*entries_)[std::size_t(*index)];
    }
    for (const ClipboardEntry* entry : *entries_) {
        if (selection_.contains(entry->id)) {
            return entry;
        }
    }
    return entries_->empty() ? nullptr : entries_->front();
}

bool QuickPanelView::slotMatches(ShortcutAction action, const QuickPanelKeyEvent& event) const
{
    const HotKeyConfiguration configuration = HotKeyConfiguration::load(model_.settings(), action);
    return configuration.keyCode == event.keyCode && configuration.carbonModifiers == event.carbonModifiers();
}

bool QuickPanelView::handleKey(const QuickPanelKeyEvent& event)
{
    if (callbacks_.onPreviewKeyEvent && callbacks_.onPreviewKeyEvent(event)) {
        return true;
    }
    switch (event.keyCode) {
    case QuickPanelKeyEvent::escape:
        if (isSearchPresented_) {
            hideSearch();
        } else if (callbacks_.onClose) {
            callbacks_.onClose();
        }
        return true;
    case QuickPanelKeyEvent::tab:
        if (isSearchPresented_) {
            presentSearch();
            return true;
        }
        break;
    case QuickPanelKeyEvent::leftArrow:
    case QuickPanelKeyEvent::upArrow:
        moveSelection(-1, event.shift);
        return true;
    case QuickPanelKeyEvent::rightArrow:
    case QuickPanelKeyEvent::downArrow:
        moveSelection(1, event.shift);
        return true;
    case QuickPanelKeyEvent::pageUp:
        moveSelection(-4, event.shift);
        return true;
    case QuickPanelKeyEvent::pageDown:
        moveSelection(4, event.shift);
        return true;
    default:
        break;
    }
    if (event.onlyCommand()) {
        if (event.charactersIgnoringModifiers == "a") {
            std::set<Uuid> all(entryIDs_->begin(), entryIDs_->end());
            setSelection(
                std::move(all), entryIDs_->empty() ? std::nullopt : std::optional<Uuid>(entryIDs_->front()));
            return true;
        }
        if (event.charactersIgnoringModifiers == "f") {
            presentSearch();
            return true;
        }
    }
    if (slotMatches(ShortcutAction::preview, event)) {
        if (const ClipboardEntry* entry = primaryEntry(); entry && callbacks_.onPreview) {
            callbacks_.onPreview(*entry, primaryCardFrame_);
        }
        return true;
    }
    if (!event.control && !event.option && !event.command && event.keyCode != QuickPanelKeyEvent::space
        && !event.characters.empty() && !hasControlCharacter(event.characters)) {
        const std::string query
            = isSearchPresented_ ? model_.quickSearchQuery() + event.characters : event.characters;
        selectsAllSearchTextOnFocus_ = false;
        model_.setQuickSearchQuery(query);
        isSearchPresented_ = true;
        ++searchFocusRequest_;
        Q_EMIT searchPresentationChanged();
        Q_EMIT searchFocusRequested();
        return true;
    }
    if (slotMatches(ShortcutAction::copyOnly, event)) {
        if (deferChoice(false, false)) {
            return true;
        }
    } else if (slotMatches(ShortcutAction::pastePlainText, event)) {
        if (deferChoice(true, true)) {
            return true;
        }
    } else if (slotMatches(ShortcutAction::paste, event)) {
        if (deferChoice(false, true)) {
            return true;
        }
    }
    const std::vector<ClipboardEntry> selected = selectedEntries();
    if (selected.empty()) {
        return false;
    }
    if (slotMatches(ShortcutAction::moreActions, event)) {
        ++contextMenuRequest_;
        Q_EMIT contextMenuRequested();
        return true;
    }
    if (slotMatches(ShortcutAction::copyOnly, event)) {
        actions_.choose(selected, false, false);
        return true;
    }
    if (slotMatches(ShortcutAction::pastePlainText, event)) {
        actions_.choose(selected, true, true);
        return true;
    }
    if (slotMatches(ShortcutAction::paste, event)) {
        actions_.choose(selected, false, true);
        return true;
    }
    const bool noModifiers = !event.command && !event.shift && !event.option && !event.control;
    if (((event.keyCode == QuickPanelKeyEvent::deleteKey
             || event.keyCode == QuickPanelKeyEvent::forwardDelete)
            && noModifiers)
        || slotMatches(ShortcutAction::deleteSelection, event)) {
        actions_.moveToTrash(selected);
        selection_.clear();
        primarySelection_.reset();
        reloadEntries();
        resetSelection();
        return true;
    }
    if (slotMatches(ShortcutAction::togglePin, event)) {
        actions_.togglePinned(selected);
        return true;
    }
    if (slotMatches(ShortcutAction::revealInFinder, event) && primaryEntry() && selection_.size() == 1) {
        actions_.revealInFileManager(*primaryEntry());
        return true;
    }
    if (event.command) {
        int number = 0;
        const std::string& text = event.charactersIgnoringModifiers;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc {} && end == text.data() + text.size() && number >= 1 && number <= 9
            && number <= int(entries_->size())) {
            actions_.choose({ *(*entries_)[std::size_t(number - 1)] }, false, true);
            return true;
        }
    }
    if (event.command && event.shift && event.charactersIgnoringModifiers == "c") {
        const ClipboardEntry* primary = primaryEntry();
        if (!primary) {
            return false;
        }
        return selection_.size() == 1 && actions_.copyImageFile(*primary);
    }
    return false;
}

bool QuickPanelView::handleSearchFieldKey(const QuickPanelKeyEvent& event)
{
    if (event.keyCode == QuickPanelKeyEvent::tab || event.keyCode == QuickPanelKeyEvent::downArrow) {
        if (!entries_->empty()) {
            ++carouselFocusRequest_;
            Q_EMIT carouselFocusRequested();
        }
        return true;
    }
    return handleKey(event);
}

std::vector<QuickPanelContextAction> QuickPanelView::contextActions(
    const std::vector<ClipboardEntry>& entries)
{
    return actions_.menu(entries);
}

void QuickPanelView::setQuery(const std::string& query)
{
    model_.setQuickSearchQuery(query);
}

void QuickPanelView::chooseFilter(LibraryFilter filter)
{
    if (model_.quickFilter() != filter) {
        model_.setQuickFilter(filter);
    }
}

void QuickPanelView::chooseSelection(bool plainText, bool paste)
{
    if (deferChoice(plainText, paste)) {
        return;
    }
    actions_.choose(selectedEntries(), plainText, paste);
}

void QuickPanelView::showUpdate()
{
    if (callbacks_.onShowUpdate) {
        callbacks_.onShowUpdate();
    }
}

void QuickPanelView::menuTrackingChanged(bool tracking)
{
    if (callbacks_.onMenuTrackingChange) {
        callbacks_.onMenuTrackingChange(tracking);
    }
}

} // namespace quillarbor

#include "moc_QuickPanelView.cpp"
