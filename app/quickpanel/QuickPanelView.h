#pragma once

#include <QObject>
#include <QRectF>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/entry/LibraryFilter.h"
#include "app/model/ShortcutAction.h"
#include "app/quickpanel/QuickPanelEntryActions.h"
#include "app/quickpanel/QuickPanelKeyEvent.h"
#include "app/quickpanel/QuickPanelPreviewSessionState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#endif

namespace quillarbor {

class AppModel;

// The Quick Panel's state and decisions: the entries shown, the selection with its primary
// card and Shift anchor, the search presentation, the focus and menu requests, the key
// handling and the context actions. The widgets only show this and report gestures to it,
// so everything a key or a menu does can be checked without a display. Main thread.
//
// Requests to the widgets (take focus, open the menu) are counters: a widget acts once
// whenever the value differs from the last one it handled.
class QuickPanelView final : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const std::vector<ClipboardEntry>& entries, bool plainText, bool paste)> onChoose;
        std::function<void(const ClipboardEntry& entry, std::optional<QRectF> anchor)> onPreview;
        std::function<bool(const QuickPanelKeyEvent& event)> onPreviewKeyEvent;
        std::function<void(const ClipboardEntry* entry, std::optional<QRectF> anchor)> onSelectionChange;
        std::function<void()> onClose;
        std::function<void()> onShowUpdate;
        std::function<void(bool tracking)> onMenuTrackingChange;
        // Shows an entry's local files in the file manager.
        std::function<void(const ClipboardEntry& entry)> revealInFileManager;
        // Reads key presses in the keyboard's current layout; none in tests of synthetic keys.
        KeySymbolLookup keySymbols;
        // The image hosts in the user's order; without any, an image offers no upload rows.
        std::function<std::vector<QuickPanelUploadHost>()> uploadHosts;
    };

    // The chips of the panel, in order; the trash is not offered.
    static constexpr LibraryFilter filters[] = { LibraryFilter::all, LibraryFilter::text,
        LibraryFilter::richText, LibraryFilter::links, LibraryFilter::images, LibraryFilter::screenshots,
        LibraryFilter::files, LibraryFilter::pinned };

    QuickPanelView(AppModel& model, Callbacks callbacks, QObject* parent = nullptr);

    AppModel& model() { return model_; }
    // The panel's entries in display order; valid until entriesChanged().
    const std::vector<const ClipboardEntry*>& entries() const { return *entries_; }
    // Their identities, in the same order; they outlive the entries' pointers.
    const std::vector<Uuid>& entryIDs() const { return *entryIDs_; }
    // The same list, shared: a holder keeps it as it is when the panel lists other entries.
    std::shared_ptr<const std::vector<Uuid>> sharedEntryIDs() const { return entryIDs_; }
    // Counts the changes of entryIDs(), so that a change is noticed without comparing them.
    std::uint64_t entryIDsRevision() const { return entryIDsRevision_; }
    const std::set<Uuid>& selection() const { return selection_; }
    const std::optional<Uuid>& primarySelection() const { return primarySelection_; }
    int contextMenuRequest() const { return contextMenuRequest_; }
    bool isSearchPresented() const { return isSearchPresented_; }
    bool selectsAllSearchTextOnFocus() const { return selectsAllSearchTextOnFocus_; }
    int searchFocusRequest() const { return searchFocusRequest_; }
    int carouselFocusRequest() const { return carouselFocusRequest_; }
    const std::optional<QRectF>& primaryCardFrame() const { return primaryCardFrame_; }
    const QuickPanelRangeSelection& rangeSelection() const { return rangeSelection_; }
    // The index of the primary card in entries(), if it is listed.
    std::optional<int> primaryIndex() const;

    // Reads the model's list anew; the panel calls it when the query, the filter or the history
    // changed. Prunes the selection as an ordered change of the listed ids requires.
    void reloadEntries();
    // The identities of the listed entries, which outlive the entries' pointers.
    void rememberEntryIDs();

    void resetSelection();
    void select(int index, bool extending, bool additive);
    void presentSearch();
    void moveSelection(int delta, bool extending);
    // A click on a card: the card strip selects it itself, only the Shift anchor goes.
    void pointerSelect(int index, bool commandHeld);
    void clearRangeAnchor() { rangeSelection_.anchor.reset(); }
    // The card strip reports where the primary card is drawn (bottom-up screen points).
    void primaryFrameChanged(std::optional<QRectF> frame);

    // The panel has its frame for a new presentation; the drawer finished opening.
    void panelDidBecomeVisible();
    void panelDidFinishOpening();

    std::vector<ClipboardEntry> selectedEntries() const;
    const ClipboardEntry* primaryEntry() const;

    // A toolkit key press as the handlers below read it.
    QuickPanelKeyEvent readKey(const QKeyEvent& event) const
    {
        return quickPanelKeyEvent(event, callbacks_.keySymbols);
    }
    bool handleKey(const QuickPanelKeyEvent& event);
    bool handleSearchFieldKey(const QuickPanelKeyEvent& event);
    std::vector<QuickPanelContextAction> contextActions(const std::vector<ClipboardEntry>& entries);

    void setQuery(const std::string& query);
    void hideSearch();
    void chooseFilter(LibraryFilter filter);
    void chooseSelection(bool plainText, bool paste);
    void showUpdate();
    void menuTrackingChanged(bool tracking);

Q_SIGNALS:
    // The list, the selection or a request changed: repaint.
    void entriesChanged();
    void selectionChanged();
    void searchPresentationChanged();
    void searchFocusRequested();
    void carouselFocusRequested();
    void contextMenuRequested();

private:
    static const std::shared_ptr<const std::vector<const ClipboardEntry*>>& noEntries();
    static const std::shared_ptr<const std::vector<Uuid>>& noEntryIDs();
    bool slotMatches(ShortcutAction action, const QuickPanelKeyEvent& event) const;
    void reportSelection();
    void setSelection(std::set<Uuid> selection, std::optional<Uuid> primary);

    AppModel& model_;
    Callbacks callbacks_;
    QuickPanelEntryActions actions_;
    // The model's own listing, shared rather than copied: a large history's cards are tens of
    // thousands. Never null, as the identities below.
    std::shared_ptr<const std::vector<const ClipboardEntry*>> entries_ = noEntries();
    // The history's generation when entries_ was listed.
    std::uint64_t listedGeneration_ = 0;
    std::shared_ptr<const std::vector<Uuid>> entryIDs_ = noEntryIDs();
    std::uint64_t entryIDsRevision_ = 0;
    // A copy or paste asked for while the search was still answering: it is for the cards
    // of the query typed, so it waits for them.
    struct DeferredChoice {
        bool plainText = false;
        bool paste = false;
    };
    std::optional<DeferredChoice> deferredChoice_;
    bool deferChoice(bool plainText, bool paste);
    std::set<Uuid> selection_;
    std::optional<Uuid> primarySelection_;
    int contextMenuRequest_ = 0;
    bool isSearchPresented_ = false;
    bool selectsAllSearchTextOnFocus_ = true;
    int searchFocusRequest_ = 0;
    int carouselFocusRequest_ = 0;
    std::optional<QRectF> primaryCardFrame_;
    QuickPanelRangeSelection rangeSelection_;
};

} // namespace quillarbor
