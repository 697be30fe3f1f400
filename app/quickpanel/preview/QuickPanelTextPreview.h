#pragma once

#include <QPlainTextEdit>

#ifndef Q_MOC_RUN
#include "base/Uuid.h"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#endif

class QLabel;
class QPushButton;

namespace quillarbor {

// What the plain-text preview shows: the entry's text in the system font of `fontSize`
// points, wrapped at the view's width or not.
struct QuickPanelTextPreview {
    base::Uuid entryID;
    std::string text;
    double fontSize = 14;
    bool wrapsLines = true;
};

// Laying out text costs the event loop in proportion to what is laid out at once, and a line
// without break opportunities costs far more than its length (Qt's line breaking of one
// 200,000-character line takes seconds). So the view lays out at most this many characters
// (Unicode scalars) at a time, and keeps at most the second number for "Show More".
inline constexpr std::size_t plainTextPreviewPortion = 100'000;
inline constexpr std::size_t plainTextPreviewKept = 1'000'000;
// Longer lines are laid out in pieces of at most this many UTF-16 units, broken at a blank
// near the end when there is one; copying gives the line back whole.
inline constexpr int plainTextPreviewPieceLength = 1'000;

// Selectable, read-only plain text without scroll bars (wheel and touchpad still scroll).
// The text is replaced only when the entry changes: an update for the same entry keeps the
// reader's scroll position and selection. Of a long text it shows the first portion, with a
// line at the bottom saying how much that is and a button for the next portion. A note can
// stand above the text. Main thread.
class PreviewTextScrollView final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PreviewTextScrollView(QWidget* parent = nullptr);

    void update(const QuickPanelTextPreview& preview);
    // Reads only as much of `text` as it keeps: the caller's text may be any size.
    void update(const base::Uuid& entryID, std::string_view text);
    // The text in the system font, or in its fixed-width form for code.
    void apply(double fontSize, bool wrapsLines, bool monospaced = false);
    // A one-line note above the text; empty hides it. With `action`, the note ends in a button
    // of that label, whose click is noteActionClicked; it stays until the note changes.
    void setNote(const QString& note, const QString& action = QString());
    // Lays out the next portion; false when all that is kept is shown.
    bool showMore();

    std::optional<base::Uuid> entryID() const { return entryID_; }
    QString note() const;
    // Characters (Unicode scalars) laid out, and in the whole text.
    std::size_t shownCharacters() const { return shownCharacters_; }
    std::size_t totalCharacters() const { return totalCharacters_; }
    // The line saying how much is shown, and its button; hidden when the text is shown whole.
    QLabel* lengthLine() const { return length_; }
    QPushButton* showMoreButton() const { return more_; }
    // The note's button; hidden when the note offers nothing to do.
    QPushButton* noteActionButton() const { return noteAction_; }

Q_SIGNALS:
    void noteActionClicked();

protected:
    // The selection with the lines that were laid out in pieces joined again.
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void appendPortion();
    void updateBars();

    std::optional<base::Uuid> entryID_;
    // The first characters of the text, as far as "Show More" can go; UTF-8.
    std::string kept_;
    std::size_t keptLaidOut_ = 0;
    std::size_t shownCharacters_ = 0;
    std::size_t totalCharacters_ = 0;
    QWidget* noteBar_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* noteAction_ = nullptr;
    QWidget* footer_ = nullptr;
    QLabel* length_ = nullptr;
    QPushButton* more_ = nullptr;
};

} // namespace quillarbor
