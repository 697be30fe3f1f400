#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>

namespace quillarbor {

struct ClipboardEntry;
class QuickPanelCardPainter;

// The cards' static layers, kept as pixmaps so that a repaint of the strip (a keystroke, a
// frame of a motion, the drawer) blits them instead of laying the cards out again. A layer is
// known by its entry's shown state and by how it was drawn: size, pixel ratio, appearance,
// contrast and language; a change of any of them asks for a new layer, never a stale one.
class QuickPanelCardLayerCache {
public:
    explicit QuickPanelCardLayerCache(const QuickPanelCardPainter& painter) : painter_(painter) { }

    // The entry's part of its layers' keys; `hasPicture`: its picture is decoded. An entry
    // still waiting for its picture has a placeholder layer of its own.
    static QString entryKey(const ClipboardEntry& entry, bool hasPicture);
    // The entry's part as it stands now, its picture looked up without decoding.
    static QString entryKey(const ClipboardEntry& entry);
    // How the layer is drawn, the rest of its key.
    static QString drawingKey(const QSize& size, qreal ratio, bool dark, bool highContrast);

    // The entry's layer at this size and ratio: the one kept, else a new one, kept from then
    // on. Until its picture arrives the card is drawn without it, a layer of its own that is
    // kept too, so drawer frames never lay the card out again.
    QPixmap layer(const ClipboardEntry& entry, const QSize& size, qreal ratio);
    // The layer kept for an entry known by its `entryKey`, drawn at this size and ratio as
    // the strip draws now; none when there is none. Never draws.
    const QPixmap* find(const QString& entryKey, const QSize& size, qreal ratio) const;

    // How many layers were painted afresh (not taken from the cache).
    int rendered() const { return rendered_; }
    int kept() const { return int(layers_.count()); }
    void clear() { layers_.clear(); }

private:
    QString drawingKey(const QSize& size, qreal ratio) const;

    const QuickPanelCardPainter& painter_;
    // Weighed in KiB: a strip's worth of layers at twice the pixel ratio is about 10 MiB.
    QCache<QString, QPixmap> layers_ { 48 * 1024 };
    int rendered_ = 0;
};

} // namespace quillarbor
