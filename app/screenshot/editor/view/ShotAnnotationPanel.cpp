#include "app/screenshot/editor/view/ShotAnnotationPanel.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillarbor {

namespace {

constexpr int inspectorRowSpacing = 20;
constexpr int inspectorBlockSpacing = 6;
constexpr double strokeLower = 1;
constexpr double strokeUpper = 40;
constexpr double strengthUpper = 24;
constexpr double sizeLower = 8;
constexpr double textSizeUpper = 240;
constexpr double counterSizeUpper = 160;
constexpr double opacityLower = 0.05;
constexpr int textFieldMinimumLines = 3;
constexpr int textFieldMaximumLines = 8;

const QString textGestureKey = QStringLiteral("inspector.text");

QFont headlineFont(QFont font)
{
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    return font;
}

QFont captionFont(QFont font)
{
    font.setPointSizeF(std::max(font.pointSizeF() - 1.5, 7.0));
    return font;
}

QLabel* makeLabel(std::string_view key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* makeHeadline(std::string_view key, QWidget* parent)
{
    QLabel* label = makeLabel(key, parent);
    label->setFont(headlineFont(label->font()));
    return label;
}

// A button's text: an "&" in a title is shown, not taken for a mnemonic.
QString buttonText(std::string_view key)
{
    return localizedText(key).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

constexpr int smallButtonPadding = 12;

QPushButton* makeSmallButton(std::string_view key, QWidget* parent)
{
    auto* button = new QPushButton(buttonText(key), parent);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    // Short titles get their room from the style's least button width; a longer one, "Bring
    // Forward" or a translation, keeps the same margin either side of its text.
    button->setMinimumWidth(std::max(button->sizeHint().width(),
        button->fontMetrics().horizontalAdvance(button->text()) + 2 * smallButtonPadding));
    return button;
}

// A pull-down button: the title with an arrow, its menu opened by click, Space or Return, and
// walked with the arrow keys.
QPushButton* makeMenuButton(std::string_view key, QMenu* menu, QWidget* parent)
{
    auto* button = new QPushButton(buttonText(key), parent);
    button->setAccessibleName(localizedText(key));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    button->setMenu(menu);
    return button;
}

const ShotObject* firstSelectedObject(const ScreenshotDocument& document, const ShotSelection& selection)
{
    const auto found = std::ranges::find_if(
        document.objects, [&selection](const ShotObject& object) { return selection.contains(object.id); });
    return found == document.objects.end() ? nullptr : &*found;
}

bool namesObject(const ScreenshotDocument& document, const base::Uuid& id)
{
    return std::ranges::any_of(document.objects, [&id](const ShotObject& object) { return object.id == id; });
}

std::optional<ShotTool> selectionTool(const ScreenshotDocument& document, const ShotSelection& selection)
{
    std::optional<ShotTool> shared;
    std::size_t count = 0;
    for (const ShotObject& object : document.objects) {
        if (!selection.contains(object.id)) {
            continue;
        }
        if (shared && *shared != object.tool) {
            return std::nullopt;
        }
        shared = object.tool;
        ++count;
    }
    // An image or an id that names nothing among the selection: no one tool.
    return count == selection.size() ? shared : std::nullopt;
}

} // namespace

ShotColor annotationSwatchColor(std::uint32_t rgb)
{
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1 };
}

std::string_view shotAlignmentTitle(std::string_view key)
{
    static constexpr std::array<std::string_view, 8> titles = { localizable("Left"), localizable("Center"),
        localizable("Right"), localizable("Top"), localizable("Middle"), localizable("Bottom"),
        localizable("Horizontal"), localizable("Vertical") };
    const auto found = std::ranges::find(shotAlignmentKeys, key);
    return found == shotAlignmentKeys.end() ? std::string_view {}
                                            : titles[std::size_t(found - shotAlignmentKeys.begin())];
}

ShotStyleControls shotInspectorControls(
    const ScreenshotDocument& document, const std::unordered_set<base::Uuid>& selection, ShotTool tool)
{
    if (selection.empty()) {
        return styleControls(tool);
    }
    bool any = false;
    ShotStyleControls shared(0xFF);
    for (const ShotObject& object : document.objects) {
        if (selection.contains(object.id)) {
            any = true;
            shared = shared.intersection(styleControls(object.tool));
        }
    }
    return any ? shared : ShotStyleControls {};
}

bool ShotInspectorLayout::contains(ShotInspectorRow row) const
{
    return std::ranges::find(rows, row) != rows.end();
}

bool ShotInspectorLayout::sameStructure(const ShotInspectorLayout& other) const
{
    const auto tool = [](const std::optional<ShotObject>& object) {
        return object ? std::optional(object->tool) : std::nullopt;
    };
    const auto id = [](const auto& item) { return item ? std::optional(item->id) : std::nullopt; };
    // A text field belongs to its annotation: another one selected starts a new field.
    return rows == other.rows && title == other.title && strengthTitle == other.strengthTitle
        && sizeTitle == other.sizeTitle && fillTitle == other.fillTitle
        && textPlaceholder == other.textPlaceholder && tool(firstSelected) == tool(other.firstSelected)
        && (!contains(ShotInspectorRow::text) || id(firstSelected) == id(other.firstSelected))
        && id(selectedImage) == id(other.selectedImage);
}

ShotInspectorLayout shotInspectorLayout(const ScreenshotDocument& document,
    const std::unordered_set<base::Uuid>& selection, ShotTool tool, ShotStyleControls controls)
{
    ShotInspectorLayout layout;
    if (const ShotObject* first = firstSelectedObject(document, selection)) {
        layout.firstSelected = *first;
    }
    layout.inspectedTool = selection.empty() ? std::optional(tool) : selectionTool(document, selection);
    if (selection.size() == 1 && !namesObject(document, *selection.begin())) {
        const base::Uuid& id = *selection.begin();
        const auto image
            = std::ranges::find_if(document.images, [&id](const ShotImage& image) { return image.id == id; });
        if (image != document.images.end()) {
            layout.selectedImage = *image;
        }
    }

    if (selection.size() >= 2) {
        layout.title = localizable("Multiple Selection");
    } else if (!layout.inspectedTool) {
        layout.title = localizable("Image");
    } else {
        layout.title = title(*layout.inspectedTool);
    }

    const std::optional<ShotTool> inspected = layout.inspectedTool;
    layout.strengthTitle = inspected == ShotTool::blur ? localizable("Blur Strength")
        : inspected == ShotTool::pixelate              ? localizable("Pixelation Strength")
                                                       : localizable("Effect Strength");
    const bool counter = inspected == ShotTool::counter;
    layout.sizeTitle = counter ? localizable("Size") : localizable("Text Size");
    layout.sizeUpper = counter ? counterSizeUpper : textSizeUpper;
    layout.fillTitle = inspected == ShotTool::text ? localizable("Text Background") : localizable("Filled");

    auto& rows = layout.rows;
    rows.push_back(ShotInspectorRow::title);
    if (layout.selectedImage) {
        rows.push_back(ShotInspectorRow::imageSize);
    }
    if (selection.size() == 1 && layout.firstSelected
        && (layout.firstSelected->tool == ShotTool::text
            || layout.firstSelected->tool == ShotTool::counter)) {
        rows.push_back(ShotInspectorRow::text);
        layout.singleLineText = layout.firstSelected->tool == ShotTool::counter;
        layout.textPlaceholder = layout.singleLineText ? localizable("Number") : localizable("Your text");
    }
    if (selection.empty() && tool == ShotTool::highlighter) {
        rows.push_back(ShotInspectorRow::followTextLines);
    }
    const std::pair<ShotStyleControl, ShotInspectorRow> styleRows[] = {
        { ShotStyleControl::color, ShotInspectorRow::color },
        { ShotStyleControl::stroke, ShotInspectorRow::stroke },
        { ShotStyleControl::strength, ShotInspectorRow::strength },
        { ShotStyleControl::size, ShotInspectorRow::size },
        { ShotStyleControl::fill, ShotInspectorRow::fill },
        { ShotStyleControl::opacity, ShotInspectorRow::opacity },
    };
    for (const auto& [control, row] : styleRows) {
        if (controls.contains(control)) {
            rows.push_back(row);
        }
    }
    if (layout.firstSelected) {
        rows.push_back(ShotInspectorRow::objectActions);
    }
    if (selection.size() >= 2) {
        rows.push_back(ShotInspectorRow::alignDistribute);
    }
    rows.push_back(ShotInspectorRow::hint);
    if (document.images.size() >= 2) {
        rows.push_back(ShotInspectorRow::arrangeImages);
    }
    return layout;
}

// Colour well ------------------------------------------------------------------------------

ShotColorWell::ShotColorWell(std::string_view title, ScreenshotEditorState& state, QWidget* parent)
    : QToolButton(parent), title_(localizedText(title)), state_(&state)
{
    setAccessibleName(title_);
    setToolTip(title_);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &ShotColorWell::openDialog);
}

ShotColorWell::~ShotColorWell()
{
    if (dialog_) {
        // Ends the dialog's gesture: its edits stay one undo step.
        dialog_->disconnect(this);
        if (state_) {
            state_->endCoalescedEdit();
        }
        delete dialog_.data();
    }
}

QSize ShotColorWell::sizeHint() const
{
    return { 44, 24 };
}

void ShotColorWell::openDialog()
{
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    const QColor start = current ? current() : QColor(Qt::white);
    // Non-native: the platform dialog of some desktops reports no live changes.
    dialog_ = new QColorDialog(start, window());
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setOption(QColorDialog::DontUseNativeDialog);
    dialog_->setOption(QColorDialog::ShowAlphaChannel, false);
    dialog_->setWindowTitle(title_);
    if (state_) {
        state_->beginCoalescedEdit(QStringLiteral("inspector.color.") + title_);
    }
    const auto apply = [this](const QColor& color) {
        if (color.isValid() && picked) {
            picked(ShotColor::fromQColor(color.toRgb()));
        }
        update();
    };
    connect(dialog_, &QColorDialog::currentColorChanged, this, apply);
    connect(dialog_, &QColorDialog::colorSelected, this, apply);
    connect(dialog_, &QColorDialog::rejected, this, [this, start] {
        if (picked && current && current() != start) {
            picked(ShotColor::fromQColor(start));
        }
    });
    connect(dialog_, &QDialog::finished, this, [this] {
        if (state_) {
            state_->endCoalescedEdit();
        }
        update();
    });
    dialog_->open();
}

void ShotColorWell::refresh()
{
    if (!painted_ || *painted_ != (current ? current() : QColor(Qt::white))) {
        update();
    }
}

void ShotColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor ring = palette().color(QPalette::WindowText);
    ring.setAlphaF(0.25);
    painter.setPen(QPen(ring, 1));
    painted_ = current ? current() : QColor(Qt::white);
    painter.setBrush(*painted_);
    painter.drawRoundedRect(box, 6, 6);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }
}

ShotColorSwatchButton::ShotColorSwatchButton(QColor color, QWidget* parent)
    : QToolButton(parent), color_(color)
{
    setAccessibleName(localizedText("Annotation color"));
    setToolTip(color.name(QColor::HexRgb).toUpper());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(22, 22);
}

void ShotColorSwatchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = palette().color(QPalette::WindowText);
    ring.setAlphaF(0.18);
    // A hairline at any scale, so the darkest swatch keeps its edge on a dark panel.
    painter.setPen(QPen(ring, 0));
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// Inspector --------------------------------------------------------------------------------

ShotAnnotationInspector::ShotAnnotationInspector(ScreenshotEditorView& view, QWidget* parent)
    : QWidget(parent), view_(view), state_(&view.state())
{
    setAutoFillBackground(false);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(inspectorRowSpacing);
    column_->setAlignment(Qt::AlignTop);

    ScreenshotEditorState* state = state_;
    const auto changed = [this] { reload(); };
    for (auto signal : { &ScreenshotEditorState::documentChanged, &ScreenshotEditorState::selectedIDsChanged,
             &ScreenshotEditorState::toolChanged, &ScreenshotEditorState::colorChanged,
             &ScreenshotEditorState::lineWidthChanged, &ScreenshotEditorState::fontSizeChanged,
             &ScreenshotEditorState::counterFontSizeChanged, &ScreenshotEditorState::opacityChanged,
             &ScreenshotEditorState::fillDefaultsChanged,
             &ScreenshotEditorState::snapHighlightToTextChanged }) {
        connect(state, signal, this, changed);
    }
    reload();
}

ShotAnnotationInspector::~ShotAnnotationInspector()
{
    if (textField_ && textField_->hasFocus() && state_) {
        state_->endCoalescedEdit();
    }
}

void ShotAnnotationInspector::reload()
{
    if (!state_) {
        return;
    }
    const ScreenshotEditorState& state = *state_;
    ShotInspectorLayout next = shotInspectorLayout(state.document(), state.selectedIDs(), state.tool(),
        shotInspectorControls(state.document(), state.selectedIDs(), state.tool()));
    const bool same = built_ && next.sameStructure(layout_);
    layout_ = std::move(next);
    if (same) {
        refresh();
    } else {
        rebuild();
    }
}

QWidget* ShotAnnotationInspector::rowWidget(ShotInspectorRow row) const
{
    const auto found = std::ranges::find_if(rows_, [row](const auto& entry) { return entry.first == row; });
    return found == rows_.end() ? nullptr : found->second;
}

ShotSliderRow* ShotAnnotationInspector::slider(ShotInspectorRow row) const
{
    return qobject_cast<ShotSliderRow*>(rowWidget(row));
}

QString ShotAnnotationInspector::rowKey(ShotInspectorRow row) const
{
    const QString kind = QString::number(int(row));
    switch (row) {
    case ShotInspectorRow::imageSize:
        return kind + QLatin1Char(':')
            + QString::fromStdString(layout_.selectedImage ? layout_.selectedImage->id.lowerString() : "");
    case ShotInspectorRow::text:
        return kind + QLatin1Char(':')
            + QString::fromStdString(layout_.firstSelected ? layout_.firstSelected->id.lowerString() : "")
            + (layout_.singleLineText ? QStringLiteral(":line:") : QStringLiteral(":block:"))
            + QString::fromUtf8(layout_.textPlaceholder);
    case ShotInspectorRow::strength:
        return kind + QLatin1Char(':') + QString::fromUtf8(layout_.strengthTitle);
    case ShotInspectorRow::size:
        return kind + QLatin1Char(':') + QString::fromUtf8(layout_.sizeTitle) + QLatin1Char(':')
            + QString::number(layout_.sizeUpper);
    case ShotInspectorRow::fill:
        return kind + QLatin1Char(':') + QString::fromUtf8(layout_.fillTitle);
    default:
        return kind;
    }
}

void ShotAnnotationInspector::rebuild()
{
    // A row may be rebuilt from inside its own button's click (Delete): the old rows go once
    // control returns to the event loop.
    if (textField_ && textField_->hasFocus() && state_) {
        state_->endCoalescedEdit();
    }
    std::vector<QString> keys;
    keys.reserve(layout_.rows.size());
    for (ShotInspectorRow row : layout_.rows) {
        keys.push_back(rowKey(row));
    }
    // Rows this layout does not show leave the column. Building a row and polishing its
    // controls costs far more than showing it again, so rows that speak of no particular
    // annotation wait for the next selection that wants them; a text field or an image size
    // belongs to one item and goes.
    for (auto entry = builtRows_.begin(); entry != builtRows_.end();) {
        if (std::ranges::find(keys, entry->first) != keys.end()) {
            ++entry;
            continue;
        }
        QWidget* widget = entry->second.widget;
        widget->hide();
        column_->removeWidget(widget);
        if (entry->second.reusable) {
            ++entry;
            continue;
        }
        widget->removeEventFilter(this);
        widget->deleteLater();
        entry = builtRows_.erase(entry);
    }
    rows_.clear();
    refreshers_.clear();
    textField_ = nullptr;
    built_ = true;

    for (std::size_t index = 0; index < layout_.rows.size(); ++index) {
        const ShotInspectorRow row = layout_.rows[index];
        auto found = builtRows_.find(keys[index]);
        if (found == builtRows_.end()) {
            // What the new row's makers register is the row's own.
            std::vector<std::function<void()>> others = std::exchange(refreshers_, {});
            QWidget* widget = makeRow(row);
            BuiltRow built { widget, std::exchange(refreshers_, std::move(others)),
                row != ShotInspectorRow::imageSize && row != ShotInspectorRow::text };
            found = builtRows_.emplace(keys[index], std::move(built)).first;
        }
        QWidget* widget = found->second.widget;
        if (row == ShotInspectorRow::text) {
            textField_ = widget;
        }
        refreshers_.insert(
            refreshers_.end(), found->second.refreshers.begin(), found->second.refreshers.end());
        rows_.emplace_back(row, widget);
        if (column_->indexOf(widget) != int(index)) {
            column_->removeWidget(widget);
            column_->insertWidget(int(index), widget);
        }
        // Counted by the layout's size at once, not only once the event loop shows it.
        widget->setVisible(true);
    }
    refresh();
    Q_EMIT rowsChanged();
}

QWidget* ShotAnnotationInspector::makeRow(ShotInspectorRow row)
{
    switch (row) {
    case ShotInspectorRow::title: {
        QLabel* label = makeHeadline(layout_.title, this);
        refreshers_.push_back([this, label] {
            const QString title = localizedText(layout_.title);
            if (label->text() != title) {
                label->setText(title);
            }
            label->setAccessibleName(title);
        });
        return label;
    }
    case ShotInspectorRow::imageSize:
        return makeImageSizeRow();
    case ShotInspectorRow::text:
        return makeTextRow();
    case ShotInspectorRow::followTextLines: {
        auto* toggle = new QCheckBox(localizedText("Follow Text Lines"), this);
        connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
            if (state_) {
                state_->setSnapHighlightToText(on);
            }
        });
        refreshers_.push_back([this, toggle] {
            const QSignalBlocker blocker(toggle);
            toggle->setChecked(state_->snapHighlightToText());
        });
        return toggle;
    }
    case ShotInspectorRow::color:
        return makeColorRow();
    case ShotInspectorRow::stroke:
    case ShotInspectorRow::strength:
    case ShotInspectorRow::size:
    case ShotInspectorRow::opacity:
        return makeStyleSlider(row);
    case ShotInspectorRow::fill: {
        auto* toggle = new QCheckBox(localizedText(layout_.fillTitle), this);
        connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
            if (state_) {
                state_->setFilled(on);
            }
        });
        refreshers_.push_back([this, toggle] {
            const QSignalBlocker blocker(toggle);
            toggle->setChecked(layout_.firstSelected ? layout_.firstSelected->filled : state_->currentFill());
        });
        return toggle;
    }
    case ShotInspectorRow::objectActions:
        return makeObjectActionRows();
    case ShotInspectorRow::alignDistribute:
        return makeAlignMenu();
    case ShotInspectorRow::hint: {
        QLabel* hint = makeLabel(
            localizable(
                "Drag to annotate. With Text selected, click to add text. Double-click an annotation or "
                "press Return to edit it."),
            this);
        hint->setWordWrap(true);
        hint->setFont(captionFont(hint->font()));
        hint->setForegroundRole(QPalette::PlaceholderText);
        return hint;
    }
    case ShotInspectorRow::arrangeImages:
        return makeArrangeImagesRow();
    }
    return new QWidget(this);
}

void ShotAnnotationInspector::refresh()
{
    if (!state_) {
        return;
    }
    for (const auto& refresher : refreshers_) {
        refresher();
    }
}

QWidget* ShotAnnotationInspector::makeImageSizeRow()
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(makeHeadline(localizable("Image Size"), block));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    column->addLayout(line);

    const base::Uuid id = layout_.selectedImage->id;
    const auto side = [this, block, line, id](std::string_view key, bool width) {
        auto* part = new QVBoxLayout;
        part->setSpacing(inspectorBlockSpacing);
        QLabel* label = makeLabel(key, block);
        label->setFont(captionFont(label->font()));
        auto* field = new QLineEdit(block);
        field->setAccessibleName(label->text());
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        part->addWidget(label);
        part->addWidget(field);
        line->addLayout(part, 1);
        connect(field, &QLineEdit::editingFinished, this, [this, field, id, width] {
            if (!state_) {
                return;
            }
            // The system's number format, as the slider rows read it.
            if (field->isModified()) {
                if (const auto typed = parseShotSliderNumber(field->text(), QLocale::system())) {
                    state_->commitDocumentEdit(
                        view_.resizeImage(id, width ? typed : std::nullopt, width ? std::nullopt : typed));
                }
            }
            field->setModified(false);
            refresh();
        });
        refreshers_.push_back([this, field, width] {
            if (field->hasFocus() && field->isModified()) {
                return;
            }
            const ShotImage* image = nullptr;
            for (const ShotImage& candidate : state_->document().images) {
                if (layout_.selectedImage && candidate.id == layout_.selectedImage->id) {
                    image = &candidate;
                }
            }
            const double value = image ? (width ? image->frame.width() : image->frame.height()) : 0;
            field->setText(formatShotSliderNumber(value, QLocale::system()));
            field->setModified(false);
        });
    };
    side(localizable("Width"), true);
    auto* times = new QLabel(QStringLiteral("×"), block);
    line->addWidget(times, 0, Qt::AlignBottom);
    side(localizable("Height"), false);

    auto* lock = new QCheckBox(localizedText("Lock Aspect Ratio"), block);
    lock->setChecked(view_.imageAspectLocked);
    connect(lock, &QCheckBox::toggled, this, [this](bool on) { view_.imageAspectLocked = on; });
    column->addWidget(lock);
    return block;
}

QWidget* ShotAnnotationInspector::makeTextRow()
{
    const base::Uuid id = layout_.firstSelected->id;
    const QString placeholder = localizedText(layout_.textPlaceholder);
    const auto apply = [this](const QString& text) {
        if (state_) {
            state_->updateSelectedObjects([&text](ShotObject& object) { object.text = text; });
        }
    };
    const auto currentText = [this, id]() -> std::pair<QString, bool> {
        for (const ShotObject& object : state_->document().objects) {
            if (object.id == id) {
                return { object.text, object.locked };
            }
        }
        return { QString(), false };
    };
    QWidget* field = nullptr;
    if (layout_.singleLineText) {
        auto* line = new QLineEdit(this);
        line->setPlaceholderText(placeholder);
        connect(line, &QLineEdit::textEdited, this, apply);
        refreshers_.push_back([line, currentText] {
            const auto [text, locked] = currentText();
            if (line->text() != text) {
                line->setText(text);
            }
            line->setEnabled(!locked);
        });
        field = line;
    } else {
        auto* edit = new QPlainTextEdit(this);
        edit->setPlaceholderText(placeholder);
        edit->setTabChangesFocus(true);
        const QFontMetrics metrics(edit->font());
        const int frame = 2 * edit->frameWidth() + int(edit->document()->documentMargin() * 2);
        edit->setMinimumHeight(metrics.lineSpacing() * textFieldMinimumLines + frame);
        edit->setMaximumHeight(metrics.lineSpacing() * textFieldMaximumLines + frame);
        const auto fit = [edit, frame, metrics] {
            const int lines
                = std::clamp(edit->document()->lineCount(), textFieldMinimumLines, textFieldMaximumLines);
            edit->setFixedHeight(metrics.lineSpacing() * lines + frame);
        };
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, apply, fit] {
            fit();
            // Only what the user types goes to the document; a refresh below sets the text
            // with the signals blocked.
            apply(edit->toPlainText());
        });
        refreshers_.push_back([edit, currentText, fit] {
            const auto [text, locked] = currentText();
            if (edit->toPlainText() != text) {
                const QSignalBlocker blocker(edit);
                edit->setPlainText(text);
                fit();
            }
            edit->setEnabled(!locked);
        });
        field = edit;
    }
    field->setAccessibleName(placeholder);
    // One undo step for everything typed between entering the field and leaving it.
    field->installEventFilter(this);
    textField_ = field;
    return field;
}

bool ShotAnnotationInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textField_ && state_) {
        if (event->type() == QEvent::FocusIn) {
            state_->beginCoalescedEdit(textGestureKey);
        } else if (event->type() == QEvent::FocusOut) {
            state_->endCoalescedEdit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* ShotAnnotationInspector::makeColorRow()
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(0, 0, 0, 0);
    pickerRow->addWidget(makeLabel(localizable("Color"), block));
    pickerRow->addStretch(1);
    auto* well = new ShotColorWell(localizable("Color"), *state_, block);
    pickerRow->addWidget(well);
    column->addLayout(pickerRow);

    const auto setColor = [this](const ShotColor& color) {
        if (!state_) {
            return;
        }
        state_->setColor(color);
        state_->updateSelectedObjects([&color](ShotObject& object) { object.color = color; });
    };
    well->current = [this] {
        return (layout_.firstSelected ? layout_.firstSelected->color : state_->color()).toQColor();
    };
    well->picked = setColor;
    refreshers_.push_back([well] { well->refresh(); });

    auto* swatches = new QHBoxLayout;
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(10);
    for (std::uint32_t rgb : annotationSwatchColors) {
        const ShotColor color = annotationSwatchColor(rgb);
        auto* swatch = new ShotColorSwatchButton(color.toQColor(), block);
        connect(swatch, &QToolButton::clicked, this, [setColor, color] { setColor(color); });
        swatches->addWidget(swatch);
    }
    swatches->addStretch(1);
    column->addLayout(swatches);
    return block;
}

ShotSliderRow* ShotAnnotationInspector::makeStyleSlider(ShotInspectorRow row)
{
    // Each value of the first selected annotation, else the default new annotations get.
    const auto object
        = [this]() -> const ShotObject* { return layout_.firstSelected ? &*layout_.firstSelected : nullptr; };
    ShotSliderBinding binding;
    std::string_view title;
    double lower = strokeLower;
    double upper = strokeUpper;
    switch (row) {
    case ShotInspectorRow::stroke:
    case ShotInspectorRow::strength:
        title = row == ShotInspectorRow::stroke ? std::string_view(localizable("Stroke"))
                                                : layout_.strengthTitle;
        upper = row == ShotInspectorRow::stroke ? strokeUpper : strengthUpper;
        binding.get = [this, object] { return object() ? object()->lineWidth : state_->lineWidth(); };
        binding.set = [this](double value) {
            if (!state_) {
                return;
            }
            state_->setLineWidth(value);
            state_->updateSelectedObjects([value](ShotObject& object) { object.lineWidth = value; });
        };
        break;
    case ShotInspectorRow::size:
        title = layout_.sizeTitle;
        lower = sizeLower;
        upper = layout_.sizeUpper;
        binding.get = [this, object] {
            return object() ? object()->fontSize : state_->currentFontSize(state_->tool());
        };
        binding.set = [this](double value) {
            if (state_) {
                state_->setFontSize(value);
            }
        };
        break;
    default:
        title = localizable("Opacity");
        lower = opacityLower;
        upper = 1;
        binding.get = [this, object] { return object() ? object()->opacity : state_->opacity(); };
        binding.set = [this](double value) {
            if (!state_) {
                return;
            }
            state_->setOpacity(value);
            state_->updateSelectedObjects([value](ShotObject& object) { object.opacity = value; });
        };
        break;
    }
    auto* slider = new ShotSliderRow(title, std::move(binding), lower, upper, this);
    slider->coalesceDragsIn(*state_, QStringLiteral("inspector.") + QString::fromUtf8(title));
    refreshers_.push_back([slider] { slider->refresh(); });
    return slider;
}

QWidget* ShotAnnotationInspector::makeObjectActionRows()
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(inspectorRowSpacing);

    auto* locked = new QCheckBox(localizedText("Locked"), block);
    connect(locked, &QCheckBox::toggled, this, [this](bool on) {
        if (state_) {
            state_->setSelectionLocked(on);
        }
    });
    refreshers_.push_back([this, locked] {
        const QSignalBlocker blocker(locked);
        locked->setChecked(layout_.firstSelected && layout_.firstSelected->locked);
    });
    column->addWidget(locked);

    auto* editRow = new QHBoxLayout;
    QPushButton* duplicate = makeSmallButton(localizable("Duplicate"), block);
    connect(duplicate, &QPushButton::clicked, this, [this] {
        if (state_) {
            state_->duplicateSelection();
        }
    });
    QPushButton* remove = makeSmallButton(localizable("Delete"), block);
    connect(remove, &QPushButton::clicked, this, [this] {
        if (state_) {
            state_->deleteSelection();
            state_->setSelectedIDs({});
        }
    });
    editRow->addWidget(duplicate);
    editRow->addWidget(remove);
    editRow->addStretch(1);
    column->addLayout(editRow);

    auto* orderRow = new QHBoxLayout;
    QPushButton* forward = makeSmallButton(localizable("Bring Forward"), block);
    connect(forward, &QPushButton::clicked, this, [this] {
        if (state_) {
            state_->arrangeSelection(true);
        }
    });
    auto* menu = new QMenu(block);
    menu->addAction(localizedText("Send Backward"), this, [this] {
        if (state_) {
            state_->arrangeSelection(false);
        }
    });
    menu->addAction(localizedText("Group"), this, [this] {
        if (state_) {
            const base::Uuid group = base::Uuid::random();
            state_->updateSelectedObjects([&group](ShotObject& object) { object.groupID = group; });
        }
    });
    menu->addAction(localizedText("Ungroup"), this, [this] {
        if (state_) {
            state_->updateSelectedObjects([](ShotObject& object) { object.groupID.reset(); });
        }
    });
    orderRow->addWidget(forward);
    orderRow->addWidget(makeMenuButton(localizable("Arrange"), menu, block));
    orderRow->addStretch(1);
    column->addLayout(orderRow);
    return block;
}

QWidget* ShotAnnotationInspector::makeAlignMenu()
{
    auto* menu = new QMenu(this);
    for (std::string_view key : shotAlignmentKeys) {
        menu->addAction(localizedText(shotAlignmentTitle(key)), this, [this, key] {
            if (state_) {
                state_->alignSelection(QString::fromUtf8(key));
            }
        });
    }
    return makeMenuButton(localizable("Align & Distribute"), menu, this);
}

QWidget* ShotAnnotationInspector::makeArrangeImagesRow()
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(makeHeadline(localizable("Arrange Images"), block));
    QPushButton* grid = makeSmallButton(localizable("Grid"), block);
    connect(grid, &QPushButton::clicked, this, [this] {
        if (state_) {
            state_->tileImages();
        }
    });
    column->addWidget(grid, 0, Qt::AlignLeft);
    auto* line = new QHBoxLayout;
    QPushButton* horizontal = makeSmallButton(localizable("Horizontal"), block);
    connect(horizontal, &QPushButton::clicked, this, [this] {
        if (state_) {
            state_->arrangeImagesHorizontally();
        }
    });
    QPushButton* vertical = makeSmallButton(localizable("Vertical"), block);
    connect(vertical, &QPushButton::clicked, this, [this] {
        if (state_) {
            state_->arrangeImagesVertically();
        }
    });
    line->addWidget(horizontal);
    line->addWidget(vertical);
    line->addStretch(1);
    column->addLayout(line);
    return block;
}

} // namespace quillarbor

#include "moc_ShotAnnotationPanel.cpp"
