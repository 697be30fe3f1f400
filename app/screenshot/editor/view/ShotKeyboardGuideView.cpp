#include "app/screenshot/editor/view/ShotKeyboardGuideView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

QString toolTitle(ShotTool tool)
{
    return localizedText(title(tool));
}

// A chord with its key names in the interface language.
QString keys(std::initializer_list<std::string_view> names)
{
    return QString::fromStdString(localizedKeyChord(names));
}

// A key text on its soft rounded plate.
class GuideKeyCap final : public QLabel {
public:
    GuideKeyCap(const QString& keys, QWidget* parent) : QLabel(keys, parent)
    {
        setTextFormat(Qt::PlainText);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(10);
        mono.setWeight(QFont::Medium);
        setFont(mono);
        setContentsMargins(5, 3, 5, 3);
        setForegroundRole(QPalette::PlaceholderText);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor plate = palette().color(QPalette::WindowText);
        plate.setAlphaF(0.09f);
        painter.fillPath(continuousRoundedRect(QRectF(rect()), 4), plate);
        painter.end();
        QLabel::paintEvent(event);
    }
};

QLabel* guideLabel(const QString& text, int pixels, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    label->setFont(font);
    if (secondary) {
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    return label;
}

} // namespace

std::vector<ShotKeyboardGuideView::Column> ShotKeyboardGuideView::columns()
{
    Column tools { localizedText("Tools"), 156, {} };
    for (const auto& [key, tool] : ScreenshotKeyboardGuide::toolKeys) {
        tools.rows.push_back({ toolTitle(tool), QString(QChar::fromLatin1(key)).toUpper() });
    }
    auto row = [](std::string_view title, QString keys) {
        return Row { localizedText(title), std::move(keys) };
    };
    Column editing { localizedText("Editing"), 184,
        {
            row(localizable("Undo"), keys({ "Ctrl", "Z" })),
            row(localizable("Redo"), keys({ "Shift", "Ctrl", "Z" })),
            row(localizable("Copy Image"), keys({ "Ctrl", "C" })),
            row(localizable("Export Image"), keys({ "Ctrl", "S" })),
            row(localizable("Upload Image"), keys({ "Ctrl", "U" })),
            row(localizable("Paste Image"), keys({ "Ctrl", "V" })),
            row(localizable("Duplicate Selection"), keys({ "Ctrl", "D" })),
            row(localizable("Select All Annotations"), keys({ "Ctrl", "A" })),
            row(localizable("Delete Selection"), keys({ "Backspace" })),
            row(localizable("Click to add text"), QStringLiteral("T")),
            row(localizable("Edit Annotation"), localizedText("Double-click") + QStringLiteral(" / ↩")),
            row(localizable("Move Selection"), QStringLiteral("↑↓←→")),
            row(localizable("Move by 10 Pixels"), keys({ "Shift", "↑↓←→" })),
            row(localizable("Clear Selection"), keys({ "Esc" })),
            row(localizable("Toggle Inspector"), keys({ "Ctrl", "I" })),
        } };
    Column canvas { localizedText("Canvas"), 180,
        {
            row(localizable("Fit to Window"), keys({ "Ctrl", "0" })),
            row(localizable("Actual Size"), keys({ "Ctrl", "1" })),
            row(localizable("Zoom In Canvas"), keys({ "Ctrl", "+" })),
            row(localizable("Zoom Out Canvas"), keys({ "Ctrl", "−" })),
            row(localizable("Pan Canvas"), localizedText("Space + Drag")),
            row(localizable("Drag Image"), localizedText("Ctrl + Drag")),
        } };
    return { std::move(tools), std::move(editing), std::move(canvas) };
}

ShotKeyboardGuideView::ShotKeyboardGuideView(std::function<void()> dismiss, QWidget* parent)
    : QFrame(parent, Qt::Popup), dismiss_(std::move(dismiss))
{
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAccessibleName(localizedText("Keyboard Shortcuts"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* header = new QHBoxLayout;
    auto* glyph = new QLabel(this);
    glyph->setPixmap(
        symbolPixmap("keyboard", 16, palette().color(QPalette::WindowText), devicePixelRatioF()));
    header->addWidget(glyph);
    header->addWidget(guideLabel(localizedText("Keyboard Shortcuts"), 15, QFont::DemiBold, false, this));
    header->addStretch(1);
    auto* chord = guideLabel(keys({ "Shift", "Ctrl", "/" }), 11, QFont::Normal, true, this);
    chord->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    header->addWidget(chord);
    auto* close = makeSymbolButton("xmark", 24, localizedText("Close"), this);
    close->setFocusPolicy(Qt::StrongFocus);
    connect(close, &QToolButton::clicked, this, [this] { hide(); });
    header->addWidget(close);
    column->addLayout(header);

    auto* columnsRow = new QHBoxLayout;
    columnsRow->setSpacing(24);
    const std::vector<Column> shownColumns = columns();
    for (std::size_t index = 0; index < shownColumns.size(); ++index) {
        const Column& shown = shownColumns[index];
        auto* box = new QWidget(this);
        // At least the column's width; a row whose title and keys need more widens it rather
        // than clipping the title.
        box->setMinimumWidth(shown.width);
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        auto* heading = guideLabel(shown.title, 11, QFont::DemiBold, true, box);
        heading->setContentsMargins(0, 0, 0, 6);
        rows->addWidget(heading);
        for (const Row& entry : shown.rows) {
            auto* line = new QWidget(box);
            line->setFixedHeight(23);
            auto* items = new QHBoxLayout(line);
            items->setContentsMargins(0, 0, 0, 0);
            items->setSpacing(8);
            auto* name = guideLabel(entry.title, 11, QFont::Normal, false, line);
            items->addWidget(name, 1);
            items->addSpacing(4);
            items->addWidget(new GuideKeyCap(entry.keys, line));
            rows->addWidget(line);
        }
        if (index + 1 == shownColumns.size()) { // the Canvas column ends with the scrolling note
            auto* rule = new QFrame(box);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Plain);
            rule->setForegroundRole(QPalette::Mid);
            rows->addSpacing(8);
            rows->addWidget(rule);
            rows->addSpacing(8);
            auto* note = guideLabel(
                localizedText("Ctrl+scroll to zoom. Scroll to pan."), 11, QFont::Normal, true, box);
            note->setWordWrap(true);
            rows->addWidget(note);
        }
        rows->addStretch(1);
        columnsRow->addWidget(box, 0, Qt::AlignTop);
    }
    column->addLayout(columnsRow);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
    column->addWidget(
        guideLabel(localizedText("Tool keys work on the canvas. Text fields keep normal typing."), 11,
            QFont::Normal, true, this));

    auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Slash), this);
    connect(toggle, &QShortcut::activated, this, [this] { hide(); });
    auto* question = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Question), this);
    connect(question, &QShortcut::activated, this, [this] { hide(); });
}

void ShotKeyboardGuideView::showAbove(QWidget* anchor)
{
    adjustSize();
    const QPoint top = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    QRect frame(QPoint(top.x() - width() / 2, top.y() - height() - 6), size());
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveLeft(std::clamp(
            frame.left(), available.left(), std::max(available.left(), available.right() - width())));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    move(frame.topLeft());
    show();
}

void ShotKeyboardGuideView::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (dismiss_) {
        dismiss_();
    }
}

void ShotKeyboardGuideView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FloatingPanelStyle style { .cornerRadius = 12, .dark = editorIsDark() };
    painter.fillRect(rect(), style.background(false));
    painter.setPen(QPen(style.borderColor(), 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace quillarbor

#include "moc_ShotKeyboardGuideView.cpp"
