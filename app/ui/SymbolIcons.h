#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <span>
#include <string_view>

namespace quillarbor {

// The one table from the symbol names the interface is written with ("gearshape",
// "checkmark.circle.fill") to icons: the desktop theme's icon of the freedesktop name when
// the theme has one, else our own monochrome SVG, drawn in the palette's text colour of the
// moment, so it follows light and dark. Adding a symbol is one row in SymbolIcons.cpp and,
// for a new picture, one SVG in app/ui/icons.
struct SymbolIconEntry {
    std::string_view symbol;
    // freedesktop.org icon theme name; empty where the standard names have no fitting icon.
    std::string_view themeName;
    // File name (without ".svg") of our drawing under app/ui/icons.
    std::string_view fallback;
};

std::span<const SymbolIconEntry> symbolIconTable();
const SymbolIconEntry* findSymbol(std::string_view symbol);

// The icon of a symbol; a null icon for a name the table does not know (callers show no
// image then).
QIcon symbolIcon(std::string_view symbol);
// Our own drawing, always in the given colour (status dots, the granted check mark): theme
// icons are not used because their colours are the theme's.
QIcon tintedSymbolIcon(std::string_view symbol, const QColor& color);
// Our own drawing rendered square at `pixels` device pixels in `color`; null for an unknown
// symbol. White parts of a drawing (the tick inside a filled circle) come out transparent.
QImage symbolImage(std::string_view symbol, int pixels, const QColor& color);
// The same for a label: `size` logical pixels square, sharp at the device pixel ratio.
QPixmap symbolPixmap(std::string_view symbol, int size, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace quillarbor
