#include "app/screenshot/editor/view/ShotBackgroundControls.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotHoverChoiceRow.h"
#include "app/screenshot/editor/view/ShotRatioPicker.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"
#include "app/ui/SymbolIcons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace quillarbor {

namespace {

constexpr double absentAngle = 135;
constexpr double absentPatternOpacity = 12;

QLabel* controlLabel(std::string_view key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* plainButton(std::string_view key, QWidget* parent)
{
    auto* button
        = new QPushButton(localizedText(key).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

double shotShadowLevel(const ShotBackground& background)
{
    if (background.shadow <= 0 || background.shadowStyle == ShotBackground::ShadowStyle::none) {
        return 0;
    }
    return background.shadowStyle == ShotBackground::ShadowStyle::hug ? 2 : 1;
}

ShotBackgroundControls::ShotBackgroundControls(ScreenshotEditorView& view, Part part, QWidget* parent)
    : QWidget(parent), view_(view), state_(&view.state()), part_(part), column_(new QVBoxLayout(this)),
      rows_(*column_)
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(part == Part::fillAdjustments ? 14 : 12);
    connect(state_, &ScreenshotEditorState::documentChanged, this, [this] { reload(); });
    reload();
}

ShotBackgroundControls::~ShotBackgroundControls() = default;

QStringList ShotBackgroundControls::wantedRows() const
{
    QStringList keys;
    const ShotBackground& background = state_->document().background;
    if (part_ == Part::fillAdjustments) {
        for (ShotFillAdjustment adjustment : shotFillAdjustments(view_.backgroundTab, background)) {
            switch (adjustment) {
            case ShotFillAdjustment::style:
                keys << QStringLiteral("style");
                break;
            case ShotFillAdjustment::angle:
                keys << QStringLiteral("angle");
                break;
            case ShotFillAdjustment::colorWells:
                // The wells' titles follow the kind, their number the palette.
                keys << QStringLiteral("colorWells.%1.%2")
                            .arg(QString::fromUtf8(rawValue(background.kind)))
                            .arg(background.palette ? background.palette->size() : 0);
                break;
            case ShotFillAdjustment::shuffle:
                keys << QStringLiteral("shuffle");
                break;
            case ShotFillAdjustment::imageBlur:
                keys << QStringLiteral("imageBlur");
                break;
            case ShotFillAdjustment::imageBrightness:
                keys << QStringLiteral("imageBrightness");
                break;
            case ShotFillAdjustment::solidColor:
                keys << QStringLiteral("solidColor");
                break;
            case ShotFillAdjustment::suggest:
                keys << QStringLiteral("suggest");
                break;
            }
        }
        return keys;
    }
    if (background.kind == ShotBackground::Kind::transparent) {
        return keys;
    }
    keys << QString::fromUtf8(localizable("Texture")) << QStringLiteral("noise") << QStringLiteral("pattern");
    if (background.pattern && *background.pattern != ShotBackground::Pattern::none) {
        keys << QStringLiteral("patternOpacity");
    }
    keys << QString::fromUtf8(localizable("Frame")) << QStringLiteral("padding") << QStringLiteral("inset");
    if (background.inset.value_or(0) > 0) {
        keys << QStringLiteral("insetColor");
    }
    keys << QStringLiteral("corners") << QStringLiteral("shadow");
    keys << QString::fromUtf8(localizable("Canvas")) << QStringLiteral("aspect")
         << QStringLiteral("alignment") << QStringLiteral("balance") << QStringLiteral("more");
    if (view_.showsMoreBackground) {
        keys << QStringLiteral("border") << QStringLiteral("outerRadius") << QStringLiteral("positionX")
             << QStringLiteral("positionY");
    }
    return keys;
}

void ShotBackgroundControls::reload()
{
    if (!state_) {
        return;
    }
    const QStringList keys = wantedRows();
    if (keys != keys_) {
        rebuild(keys);
        return;
    }
    rows_.refresh();
}

QWidget* ShotBackgroundControls::row(const QString& key) const
{
    return rows_.shownRow(key);
}

ShotSliderRow* ShotBackgroundControls::slider(const QString& key) const
{
    QWidget* widget = row(key);
    if (auto* direct = qobject_cast<ShotSliderRow*>(widget)) {
        return direct;
    }
    return widget ? widget->findChild<ShotSliderRow*>() : nullptr;
}

void ShotBackgroundControls::rebuild(const QStringList& keys)
{
    // The keyboard stays on the row it was in when that row is built again (More opening).
    QString focused;
    for (const auto& [key, widget] : rows_.shown()) {
        if (widget->isAncestorOf(QApplication::focusWidget()) || widget == QApplication::focusWidget()) {
            focused = key;
        }
    }
    // A row another tab or fill does not show waits hidden: switching back shows it again
    // instead of building and polishing its controls anew. A key names everything a row's
    // controls were built from, so a waiting row is the one a rebuild would make.
    std::vector<ShotControlRows::Wanted> wanted;
    for (const QString& key : keys) {
        wanted.push_back({ key });
    }
    rows_.retire(wanted);
    // Each row shown in a shown column asks the display server where the pointer is; rows
    // shown in a hidden one are shown with it, in one step. Not while the keyboard is in the
    // column: hiding it would move the keyboard elsewhere and end what was being typed.
    if (isVisible() && !isAncestorOf(QApplication::focusWidget())) {
        hide();
    }
    keys_ = keys;
    rows_.place(wanted, [this, &keys](std::size_t index) { return makeRow(keys[qsizetype(index)]); });
    rows_.refresh();
    setVisible(!keys.isEmpty());
    if (QWidget* again = focused.isEmpty() ? nullptr : row(focused)) {
        QWidget* target = again->focusPolicy() & Qt::TabFocus ? again : nullptr;
        for (QWidget* child : again->findChildren<QWidget*>()) {
            if (!target && (child->focusPolicy() & Qt::TabFocus)) {
                target = child;
            }
        }
        if (target) {
            target->setFocus(Qt::OtherFocusReason);
        }
    }
    Q_EMIT rowsChanged();
}

QWidget* ShotBackgroundControls::makeSection(const QString& title)
{
    auto* label = new QLabel(localizedText(title.toStdString()), this);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    // Sections stand 18 points apart; the column puts 12 between rows.
    if (title != QStringLiteral("Texture")) {
        label->setContentsMargins(0, 6, 0, 0);
    }
    return label;
}

ShotSliderRow* ShotBackgroundControls::makeSlider(std::string_view title, double lower, double upper,
    std::function<double()> get, std::function<void(double)> set, const QString& gesture)
{
    auto* row
        = new ShotSliderRow(title, ShotSliderBinding { std::move(get), std::move(set) }, lower, upper, this);
    row->coalesceDragsIn(*state_, gesture);
    rows_.addRefresher([row] { row->refresh(); });
    return row;
}

QWidget* ShotBackgroundControls::makeRow(const QString& key)
{
    ScreenshotEditorState* state = state_;
    const auto background = [state] { return state->document().background; };
    // A field of the background written through the commit path; ticks of one slider within
    // the coalescing window are one undo step.
    const auto field = [state](double ShotBackground::*member, const QString& command) {
        return [state, member, command](double value) {
            state->commitDocumentEdit(
                [member, value](ScreenshotDocument& document) { document.background.*member = value; },
                command);
        };
    };

    if (key == QStringLiteral("Texture") || key == QStringLiteral("Frame")
        || key == QStringLiteral("Canvas")) {
        return makeSection(key);
    }
    if (key == QStringLiteral("style")) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* group = new QButtonGroup(box);
        group->setExclusive(true);
        const std::pair<std::string_view, ShotBackground::GradientStyle> styles[]
            = { { localizable("Linear"), ShotBackground::GradientStyle::linear },
                  { localizable("Radial"), ShotBackground::GradientStyle::radial } };
        for (const auto& [title, style] : styles) {
            auto* button = new QToolButton(box);
            button->setText(localizedText(title));
            button->setCheckable(true);
            button->setAutoRaise(false);
            button->setFocusPolicy(Qt::StrongFocus);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            group->addButton(button);
            line->addWidget(button);
            connect(button, &QToolButton::clicked, this,
                [state, style] { state->backgrounds().setBackgroundGradientStyle(style); });
            rows_.addRefresher([button, background, style] {
                button->setChecked(
                    background().gradientStyle.value_or(ShotBackground::GradientStyle::linear) == style);
            });
        }
        box->setAccessibleName(localizedText("Style"));
        return box;
    }
    if (key == QStringLiteral("angle")) {
        return makeSlider(
            localizable("Angle"), 0, 360, [background] { return background().angle.value_or(absentAngle); },
            [state](double value) { state->backgrounds().setBackgroundAngle(value); },
            QStringLiteral("panel.angle"));
    }
    if (key.startsWith(QStringLiteral("colorWells"))) {
        auto* box = new QWidget(this);
        auto* wells = new QVBoxLayout(box);
        wells->setContentsMargins(0, 0, 0, 0);
        wells->setSpacing(8);
        const std::vector<std::string_view> titles = shotGradientWellTitles(background());
        for (std::size_t index = 0; index < titles.size(); ++index) {
            auto* line = new QHBoxLayout;
            line->addWidget(controlLabel(titles[index], box));
            line->addStretch(1);
            auto* well = new ShotColorWell(titles[index], *state, box);
            line->addWidget(well);
            wells->addLayout(line);
            if (index == 0) {
                well->current = [background] { return background().color.toQColor(); };
                well->picked
                    = [state](const ShotColor& color) { state->backgrounds().setBackgroundColor(color); };
            } else if (index == 1) {
                well->current = [background] { return background().secondary.toQColor(); };
                well->picked = [state](const ShotColor& color) {
                    state->backgrounds().setBackgroundSecondaryColor(color);
                };
            } else {
                const std::ptrdiff_t position = std::ptrdiff_t(index) - 2;
                well->current = [background, position] {
                    const ShotBackground now = background();
                    return now.palette && position < std::ssize(*now.palette)
                        ? (*now.palette)[std::size_t(position)].toQColor()
                        : QColor(Qt::white);
                };
                well->picked = [state, position](const ShotColor& color) {
                    state->backgrounds().setPaletteColor(position, color);
                };
            }
            rows_.addRefresher([well] { well->refresh(); });
        }
        return box;
    }
    if (key == QStringLiteral("shuffle")) {
        QPushButton* button = plainButton(localizable("Shuffle"), this);
        button->setIcon(symbolIcon("shuffle"));
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [state] { state->backgrounds().shuffleMesh(); });
        return button;
    }
    if (key == QStringLiteral("imageBlur")) {
        return makeSlider(
            localizable("Blur"), 0, 100, [background] { return background().imageBlur.value_or(0); },
            [state](double value) { state->backgrounds().setBackgroundImageBlur(value); },
            QStringLiteral("panel.imageBlur"));
    }
    if (key == QStringLiteral("imageBrightness")) {
        return makeSlider(
            localizable("Brightness"), -100, 100,
            [background] { return background().imageBrightness.value_or(0) * 100; },
            [state](double value) { state->backgrounds().setBackgroundImageBrightness(value); },
            QStringLiteral("panel.imageBrightness"));
    }
    if (key == QStringLiteral("solidColor")) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(controlLabel(localizable("Color"), box));
        line->addStretch(1);
        auto* well = new ShotColorWell(localizable("Color"), *state, box);
        well->current = [background] { return background().color.toQColor(); };
        well->picked
            = [state](const ShotColor& color) { state->backgrounds().setBackgroundFillColor(color); };
        line->addWidget(well);
        rows_.addRefresher([well] { well->refresh(); });
        if (const auto pick = view_.services().pickScreenColor) {
            // The symbol alone, as the row beside the well has no room for the words; they
            // are its help tag and its name for screen readers.
            ShotToolbarButton* eyedropper
                = makeSymbolButton("eyedropper", 26, localizedText("Pick Color from Screen"), box);
            QPointer<ScreenshotEditorState> guard(state);
            connect(eyedropper, &QToolButton::clicked, this, [pick, guard, box] {
                // A colour that arrives after the window closed (or went) is for no one: the
                // person no longer sees the document it would change.
                QPointer<QWidget> window(box->window());
                pick(window, [guard, window](std::optional<ShotColor> color) {
                    if (guard && window && window->isVisible() && color) {
                        guard->backgrounds().applySampledBackgroundColor(*color);
                    }
                });
            });
            line->addWidget(eyedropper);
        }
        return box;
    }
    if (key == QStringLiteral("suggest")) {
        QPushButton* button = plainButton(localizable("Suggest Background Color"), this);
        button->setIcon(symbolIcon("wand.and.stars"));
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [state] { state->suggestBackgroundColor(); });
        return button;
    }
    if (key == QStringLiteral("noise")) {
        return makeSlider(
            localizable("Noise"), 0, 100, [background] { return background().noise.value_or(0) * 100; },
            [state](double value) { state->backgrounds().setBackgroundNoise(value); },
            QStringLiteral("panel.noise"));
    }
    if (key == QStringLiteral("pattern")) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(controlLabel(localizable("Pattern"), box));
        line->addStretch(1);
        auto* picker = new QComboBox(box);
        picker->setAccessibleName(localizedText(localizable("Pattern")));
        const std::pair<std::string_view, ShotBackground::Pattern> patterns[] = {
            { localizable("None"), ShotBackground::Pattern::none },
            { localizable("Grid"), ShotBackground::Pattern::grid },
            { localizable("Dots"), ShotBackground::Pattern::dots },
            { localizable("Lines"), ShotBackground::Pattern::lines },
            { localizable("Waves"), ShotBackground::Pattern::waves },
        };
        for (const auto& [title, pattern] : patterns) {
            picker->addItem(localizedText(title), int(pattern));
        }
        connect(picker, &QComboBox::activated, this, [state, picker](int index) {
            state->backgrounds().setBackgroundPattern(
                ShotBackground::Pattern(picker->itemData(index).toInt()));
        });
        rows_.addRefresher([picker, background] {
            const QSignalBlocker blocker(picker);
            picker->setCurrentIndex(
                picker->findData(int(background().pattern.value_or(ShotBackground::Pattern::none))));
        });
        line->addWidget(picker);
        return box;
    }
    if (key == QStringLiteral("patternOpacity")) {
        return makeSlider(
            localizable("Pattern Opacity"), 2, 60,
            [background] {
                const ShotBackground now = background();
                return now.patternOpacity ? *now.patternOpacity * 100 : absentPatternOpacity;
            },
            [state](double value) { state->backgrounds().setBackgroundPatternOpacity(value); },
            QStringLiteral("panel.patternOpacity"));
    }
    if (key == QStringLiteral("padding")) {
        return makeSlider(
            localizable("Padding"), 0, 320, [background] { return background().padding; },
            field(&ShotBackground::padding, QStringLiteral("background.padding")),
            QStringLiteral("panel.padding"));
    }
    if (key == QStringLiteral("inset")) {
        return makeSlider(
            localizable("Inset"), 0, 120, [background] { return background().inset.value_or(0); },
            [state](double value) { state->backgrounds().setBackgroundInset(value); },
            QStringLiteral("panel.inset"));
    }
    if (key == QStringLiteral("insetColor")) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(controlLabel(localizable("Inset Color"), box));
        line->addStretch(1);
        auto* automatic = plainButton(localizable("Automatic"), box);
        connect(automatic, &QPushButton::clicked, this,
            [state] { state->backgrounds().useAutomaticInsetColor(); });
        line->addWidget(automatic);
        auto* well = new ShotColorWell(localizable("Inset Color"), *state, box);
        well->current = [background] {
            const ShotBackground now = background();
            return now.insetColor.value_or(now.insetAutoColor.value_or(ShotColor { 1, 1, 1, 1 })).toQColor();
        };
        well->picked
            = [state](const ShotColor& color) { state->backgrounds().setBackgroundInsetColor(color); };
        line->addWidget(well);
        rows_.addRefresher([well, automatic, background] {
            well->refresh();
            automatic->setVisible(background().insetColor.has_value());
        });
        return box;
    }
    if (key == QStringLiteral("corners") || key == QStringLiteral("shadow")) {
        return makeHoverRow(key);
    }
    if (key == QStringLiteral("aspect")) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(controlLabel(localizable("Aspect Ratio"), box));
        line->addStretch(1);
        auto* picker = new ShotRatioPicker(box);
        picker->chosen = [state](double aspect) { state->backgrounds().setBackgroundAspect(aspect); };
        rows_.addRefresher([picker, background] { picker->showAspect(background().aspect); });
        line->addWidget(picker);
        return box;
    }
    if (key == QStringLiteral("alignment")) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(controlLabel(localizable("Alignment"), box), 0, Qt::AlignTop);
        line->addStretch(1);
        auto* grid = new ShotAlignmentGrid(box);
        grid->chosen = [state](double x, double y) { state->backgrounds().setBackgroundAlignment(x, y); };
        rows_.addRefresher([grid, background] { grid->setBackground(background()); });
        line->addWidget(grid);
        return box;
    }
    if (key == QStringLiteral("balance")) {
        QPushButton* button = plainButton(localizable("Balance Spacing"), this);
        connect(button, &QPushButton::clicked, this, [state] { state->balanceSpacing(); });
        return button;
    }
    if (key == QStringLiteral("more")) {
        auto* button = new QToolButton(this);
        button->setText(localizedText("More"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // A flat disclosure: the arrow tells whether it is open.
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setArrowType(view_.showsMoreBackground ? Qt::DownArrow : Qt::RightArrow);
        button->setAccessibleDescription(
            view_.showsMoreBackground ? localizedText("Expanded") : localizedText("Collapsed"));
        connect(button, &QToolButton::clicked, this, [this] {
            view_.showsMoreBackground = !view_.showsMoreBackground;
            reload();
        });
        rows_.addRefresher([this, button] {
            button->setArrowType(view_.showsMoreBackground ? Qt::DownArrow : Qt::RightArrow);
        });
        return button;
    }
    if (key == QStringLiteral("border")) {
        return makeSlider(
            localizable("Border"), 0, 8, [background] { return background().border; },
            field(&ShotBackground::border, QStringLiteral("background.border")),
            QStringLiteral("panel.border"));
    }
    if (key == QStringLiteral("outerRadius")) {
        return makeSlider(
            localizable("Background Corners"), 0, 160,
            [background] { return background().effectiveOuterRadius(); },
            [state](double value) {
                state->commitDocumentEdit(
                    [value](ScreenshotDocument& document) { document.background.outerRadius = value; },
                    QStringLiteral("background.outerRadius"));
            },
            QStringLiteral("panel.outerRadius"));
    }
    if (key == QStringLiteral("positionX") || key == QStringLiteral("positionY")) {
        const bool horizontal = key == QStringLiteral("positionX");
        double ShotBackground::*member
            = horizontal ? &ShotBackground::alignmentX : &ShotBackground::alignmentY;
        return makeSlider(
            horizontal ? localizable("Horizontal Position") : localizable("Vertical Position"), 0, 1,
            [background, member] { return background().*member; },
            field(member, QStringLiteral("background.") + key), QStringLiteral("panel.") + key);
    }
    return new QWidget(this);
}

QWidget* ShotBackgroundControls::makeHoverRow(const QString& key)
{
    ScreenshotEditorState* state = state_;
    const auto background = [state] { return state->document().background; };
    const bool corners = key == QStringLiteral("corners");
    ShotHoverChoiceRow* row = nullptr;
    if (corners) {
        row = new ShotHoverChoiceRow(localizable("Corners"), shotCornerChoices, localizable("Image Corners"),
            ShotSliderBinding { [background] { return background().radius; },
                [state](double value) {
                    state->commitDocumentEdit(
                        [value](ScreenshotDocument& document) { document.background.radius = value; },
                        QStringLiteral("background.radius"));
                } },
            0, 80, this);
    } else {
        row = new ShotHoverChoiceRow(localizable("Shadow"), shotShadowChoices, localizable("Shadow Opacity"),
            ShotSliderBinding { [background] { return background().shadow * 100; },
                [state](double value) { state->backgrounds().setBackgroundShadow(value); } },
            5, 60, this);
    }
    row->chips().chosen = [state, corners](double value) {
        if (corners) {
            state->backgrounds().setBackgroundRadius(value);
        } else {
            state->backgrounds().setBackgroundShadowStyle(value);
        }
    };
    row->slider().coalesceDragsIn(*state, QStringLiteral("panel.") + key);
    row->hoverChanged = [this, key](bool hovered) { setHoveredRow(key, hovered); };
    rows_.addRefresher([this, row, corners, background, key] {
        const ShotBackground now = background();
        row->chips().setValue(corners ? now.radius : shotShadowLevel(now));
        row->slider().refresh();
        const bool hovered = view_.hoveredBackgroundRow == key;
        row->showSlider(hovered && (corners || shotShadowLevel(now) > 0), view_.animates());
    });
    return row;
}

void ShotBackgroundControls::setHoveredRow(const QString& key, bool entered)
{
    if (entered) {
        view_.hoveredBackgroundRow = key;
    } else if (view_.hoveredBackgroundRow == key) {
        // A late leave of one row never clears the row just entered.
        view_.hoveredBackgroundRow.reset();
    }
    reload();
}

} // namespace quillarbor

#include "moc_ShotBackgroundControls.cpp"
