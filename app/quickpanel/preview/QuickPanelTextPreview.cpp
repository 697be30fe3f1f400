#include "app/quickpanel/preview/QuickPanelTextPreview.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#ifndef Q_MOC_RUN
#include "app/localization/Localization.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#endif

namespace quillarbor {
namespace {

// The block state of a piece that continues the line of the block before it.
constexpr int continuesLine = 1;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The Unicode scalars of UTF-8 text: its bytes that are not continuation bytes, eight at a
// time, so that a text of fifty megabytes takes a few milliseconds.
std::size_t scalarCount(std::string_view text)
{
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FFull;
    std::size_t continuation = 0;
    std::size_t index = 0;
    while (index + 8 <= text.size()) {
        // Each byte lane counts up to 255 before the lanes are added up.
        std::uint64_t lanes = 0;
        for (int round = 0; round < 255 && index + 8 <= text.size(); ++round, index += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + index, sizeof word);
            lanes += (word & highBits & ~(word << 1)) >> 7;
        }
        const std::uint64_t pairs = (lanes & evenBytes) + ((lanes >> 8) & evenBytes);
        continuation += static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
    }
    for (; index < text.size(); ++index) {
        continuation += isContinuationByte(text[index]) ? 1 : 0;
    }
    return text.size() - continuation;
}

// The bytes of the first `count` scalars: the whole text when it has no more.
std::size_t scalarPrefixBytes(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!isContinuationByte(text[index])) {
            if (seen == count) {
                return index;
            }
            ++seen;
        }
    }
    return text.size();
}

struct DisplayLine {
    QString text;
    bool continues = false;
};

// One line as pieces the layout handles in a moment: broken after the last blank of a
// piece's final fifth when there is one, else between two characters.
void appendPieces(std::vector<DisplayLine>& lines, const QString& line, bool continues)
{
    if (line.size() <= plainTextPreviewPieceLength) {
        lines.push_back(DisplayLine { line, continues });
        return;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    while (line.size() - start > plainTextPreviewPieceLength) {
        qsizetype cut = start + plainTextPreviewPieceLength;
        qsizetype blank = cut - 1;
        const qsizetype lowest = cut - plainTextPreviewPieceLength / 5;
        while (blank >= lowest && line.at(blank) != QLatin1Char(' ') && line.at(blank) != QLatin1Char('\t')) {
            --blank;
        }
        if (blank >= lowest) {
            cut = blank + 1;
        } else {
            characters.setPosition(cut);
            if (!characters.isAtBoundary()) {
                const qsizetype previous = characters.toPreviousBoundary();
                if (previous > start) {
                    cut = previous;
                }
            }
        }
        lines.push_back(DisplayLine { line.mid(start, cut - start), continues });
        continues = true;
        start = cut;
    }
    lines.push_back(DisplayLine { line.mid(start), continues });
}

} // namespace

PreviewTextScrollView::PreviewTextScrollView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundVisible(false);
    viewport()->setAutoFillBackground(false);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    document()->setDocumentMargin(16);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    noteBar_ = new QWidget(this);
    auto* noteRow = new QHBoxLayout(noteBar_);
    noteRow->setContentsMargins(16, 10, 16, 2);
    noteRow->setSpacing(8);
    note_ = new QLabel(noteBar_);
    note_->setFont(small);
    note_->setWordWrap(true);
    note_->setForegroundRole(QPalette::PlaceholderText);
    noteAction_ = new QPushButton(noteBar_);
    noteAction_->setFont(small);
    noteAction_->setAutoDefault(false);
    noteAction_->setCursor(Qt::PointingHandCursor);
    noteAction_->hide();
    noteRow->addWidget(note_, 1);
    noteRow->addWidget(noteAction_, 0, Qt::AlignVCenter);
    noteBar_->hide();
    connect(noteAction_, &QPushButton::clicked, this, &PreviewTextScrollView::noteActionClicked);

    footer_ = new QWidget(this);
    auto* row = new QHBoxLayout(footer_);
    row->setContentsMargins(16, 4, 10, 6);
    length_ = new QLabel(footer_);
    length_->setFont(small);
    length_->setForegroundRole(QPalette::PlaceholderText);
    more_ = new QPushButton(QString::fromStdString(localized("Show More")), footer_);
    more_->setFont(small);
    more_->setAutoDefault(false);
    more_->setFlat(true);
    more_->setCursor(Qt::PointingHandCursor);
    more_->setToolTip(QString::fromStdString(localized("Show the next part of the text")));
    row->addWidget(length_, 1);
    row->addWidget(more_);
    footer_->hide();
    connect(more_, &QPushButton::clicked, this, [this] { showMore(); });

    apply(14, true);
}

void PreviewTextScrollView::update(const QuickPanelTextPreview& preview)
{
    update(preview.entryID, preview.text);
    apply(preview.fontSize, preview.wrapsLines);
}

void PreviewTextScrollView::update(const base::Uuid& entryID, std::string_view text)
{
    if (entryID_ == entryID) {
        return;
    }
    entryID_ = entryID;
    totalCharacters_ = scalarCount(text);
    kept_.assign(text.substr(0, scalarPrefixBytes(text, plainTextPreviewKept)));
    keptLaidOut_ = 0;
    shownCharacters_ = 0;
    clear();
    appendPortion();
    // A new entry always opens at the top with nothing selected.
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

bool PreviewTextScrollView::showMore()
{
    if (keptLaidOut_ >= kept_.size()) {
        return false;
    }
    appendPortion();
    return true;
}

void PreviewTextScrollView::appendPortion()
{
    const std::string_view rest = std::string_view(kept_).substr(keptLaidOut_);
    const std::size_t bytes = scalarPrefixBytes(rest, plainTextPreviewPortion);
    const bool continues = keptLaidOut_ > 0 && kept_[keptLaidOut_ - 1] != '\n';
    const bool last = keptLaidOut_ + bytes >= kept_.size();
    const QString portion = QString::fromUtf8(rest.data(), static_cast<qsizetype>(bytes));

    std::vector<DisplayLine> lines;
    qsizetype start = 0;
    bool first = true;
    while (true) {
        const qsizetype end = portion.indexOf(QLatin1Char('\n'), start);
        const qsizetype stop = end < 0 ? portion.size() : end;
        // A portion that ends with a line end leaves the next line to the next portion.
        if (end < 0 && stop == start && !last && !first) {
            break;
        }
        appendPieces(lines, portion.mid(start, stop - start), first && continues);
        first = false;
        if (end < 0) {
            break;
        }
        start = end + 1;
    }

    QString joined;
    joined.reserve(portion.size() + static_cast<qsizetype>(lines.size()));
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0) {
            joined += QLatin1Char('\n');
        }
        joined += lines[index].text;
    }
    const int firstBlock = keptLaidOut_ == 0 ? 0 : document()->blockCount();
    if (keptLaidOut_ == 0) {
        setPlainText(joined);
    } else {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(joined);
    }
    QTextBlock block = document()->findBlockByNumber(firstBlock);
    for (const DisplayLine& line : lines) {
        if (!block.isValid()) {
            break;
        }
        block.setUserState(line.continues ? continuesLine : 0);
        block = block.next();
    }
    keptLaidOut_ += bytes;
    shownCharacters_ += scalarCount(rest.substr(0, bytes));
    updateBars();
}

void PreviewTextScrollView::setNote(const QString& note, const QString& action)
{
    const QString offered = note.isEmpty() ? QString() : action;
    const QString shownAction = noteAction_->isHidden() ? QString() : noteAction_->text();
    if (this->note() == note && shownAction == offered) {
        return;
    }
    note_->setText(note);
    noteAction_->setText(offered);
    noteAction_->setVisible(!offered.isEmpty());
    noteBar_->setVisible(!note.isEmpty());
    updateBars();
}

QString PreviewTextScrollView::note() const
{
    return noteBar_->isHidden() ? QString() : note_->text();
}

void PreviewTextScrollView::updateBars()
{
    const bool cut = shownCharacters_ < totalCharacters_;
    if (cut) {
        const QLocale locale;
        length_->setText(QString::fromStdString(localized("Showing the first %1 of %2 characters."))
                             .arg(locale.toString(static_cast<qulonglong>(shownCharacters_)),
                                 locale.toString(static_cast<qulonglong>(totalCharacters_))));
    }
    more_->setVisible(keptLaidOut_ < kept_.size());
    footer_->setVisible(cut);
    const int width = contentsRect().width();
    const int noteHeight = noteBar_->isHidden() ? 0 : noteBar_->heightForWidth(width);
    const int footerHeight = footer_->isHidden() ? 0 : footer_->sizeHint().height();
    setViewportMargins(0, noteHeight, 0, footerHeight);
    const QRect area = contentsRect();
    noteBar_->setGeometry(area.left(), area.top(), area.width(), noteHeight);
    footer_->setGeometry(area.left(), area.bottom() + 1 - footerHeight, area.width(), footerHeight);
}

void PreviewTextScrollView::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    updateBars();
}

QMimeData* PreviewTextScrollView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start && block.userState() != continuesLine) {
            text += QLatin1Char('\n');
        }
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        if (to > from) {
            text += block.text().mid(from, to - from);
        }
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void PreviewTextScrollView::apply(double fontSize, bool wrapsLines, bool monospaced)
{
    if (font().pointSizeF() != fontSize) {
        QFont systemFont = font();
        systemFont.setPointSizeF(fontSize);
        setFont(systemFont);
    }
    // The text's own font only: the note and its button above it keep the view's.
    QFont textFont = font();
    if (monospaced) {
        textFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        textFont.setPointSizeF(fontSize);
    }
    if (document()->defaultFont() != textFont) {
        document()->setDefaultFont(textFont);
    }
    const LineWrapMode mode = wrapsLines ? WidgetWidth : NoWrap;
    if (lineWrapMode() != mode) {
        setLineWrapMode(mode);
    }
}

} // namespace quillarbor

#include "moc_QuickPanelTextPreview.cpp"
