#include "app/screenshot/editor/view/ShotAnnotationPanel.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

} // namespace

ShotAnnotationInspector::ShotAnnotationInspector(ScreenshotEditorView& view, QWidget* parent)
    : QWidget(parent), view_(view), state_(&view.state()), column_(new QVBoxLayout(this)), rows_(*column_)
{
    setAutoFillBackground(false);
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
    ShotAnnotationPanelLayout next = shotAnnotationPanelLayout(state.document(), state.selectedIDs(),
        state.tool(), shotInspectorControls(state.document(), state.selectedIDs(), state.tool()));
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
    // The shown rows stand in the layout's order.
    const auto found = std::ranges::find(layout_.rows, row);
    const auto index = std::size_t(found - layout_.rows.begin());
    return found == layout_.rows.end() || index >= rows_.shown().size() ? nullptr
                                                                        : rows_.shown()[index].second;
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
    std::vector<ShotControlRows::Wanted> wanted;
    wanted.reserve(layout_.rows.size());
    for (ShotInspectorRow row : layout_.rows) {
        wanted.push_back(
            { rowKey(row), row != ShotInspectorRow::imageSize && row != ShotInspectorRow::text });
    }
    // Rows this layout does not show leave the column. Building a row and polishing its
    // controls costs far more than showing it again, so rows that speak of no particular
    // annotation wait for the next selection that wants them; a text field or an image size
    // belongs to one item and goes.
    rows_.retire(wanted);
    textField_ = nullptr;
    built_ = true;
    rows_.place(wanted, [this](std::size_t index) { return makeRow(layout_.rows[index]); });
    textField_ = rowWidget(ShotInspectorRow::text);
    refresh();
    Q_EMIT rowsChanged();
}

QWidget* ShotAnnotationInspector::makeRow(ShotInspectorRow row)
{
    switch (row) {
    case ShotInspectorRow::title: {
        QLabel* label = makeHeadline(layout_.title, this);
        rows_.addRefresher([this, label] {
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
        rows_.addRefresher([this, toggle] {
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
        rows_.addRefresher([this, toggle] {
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
    rows_.refresh();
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
        rows_.addRefresher([this, field, width] {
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
        rows_.addRefresher([line, currentText] {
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
        rows_.addRefresher([edit, currentText, fit] {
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
    rows_.addRefresher([well] { well->refresh(); });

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
    rows_.addRefresher([slider] { slider->refresh(); });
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
    rows_.addRefresher([this, locked] {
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
