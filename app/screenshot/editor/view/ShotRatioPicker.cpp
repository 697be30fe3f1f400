#include "app/screenshot/editor/view/ShotRatioPicker.h"

#include "app/localization/LocalizedText.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <cmath>

namespace quillarbor {

namespace {

constexpr double aspectTolerance = 0.0005;

} // namespace

const std::vector<ShotAspectChoiceGroup>& shotAspectChoiceGroups()
{
    static const std::vector<ShotAspectChoiceGroup> groups = {
        { "", { { localizable("Original"), 0 } } },
        { localizable("Common"),
            { { "1:1", 1 }, { "4:3", 4.0 / 3 }, { "3:2", 1.5 }, { "5:4", 1.25 }, { "16:9", 16.0 / 9 },
                { "9:16", 0.5625 } } },
        { localizable("Social"),
            { { localizable("X Post"), 16.0 / 9 }, { localizable("Instagram Square"), 1 },
                { localizable("Instagram Portrait"), 0.8 }, { localizable("Instagram Story"), 0.5625 },
                { localizable("LinkedIn"), 1200.0 / 627 }, { localizable("Open Graph"), 1200.0 / 630 },
                { localizable("YouTube Thumbnail"), 16.0 / 9 }, { localizable("Product Hunt"), 1270.0 / 760 },
                { localizable("Dribbble"), 4.0 / 3 } } },
        { localizable("App Store"), { { localizable("Mac App Store"), 1.6 } } },
    };
    return groups;
}

QString shotAspectMenuTitle(double aspect)
{
    for (const ShotAspectChoiceGroup& group : shotAspectChoiceGroups()) {
        for (const ShotAspectChoice& choice : group.choices) {
            if (std::abs(choice.value - aspect) < aspectTolerance) {
                return localizedText(choice.title);
            }
        }
    }
    return QString::asprintf("%.2f:1", aspect);
}

ShotRatioPicker::ShotRatioPicker(QWidget* parent) : QComboBox(parent)
{
    setAccessibleName(localizedText("Aspect Ratio"));
    auto* model = new QStandardItemModel(this);
    for (const ShotAspectChoiceGroup& group : shotAspectChoiceGroups()) {
        if (!group.title.empty()) {
            // A group's title as a row of its own that cannot be chosen.
            auto* header = new QStandardItem(localizedText(group.title));
            header->setFlags(Qt::NoItemFlags);
            QFont font = header->font();
            font.setBold(true);
            header->setFont(font);
            model->appendRow(header);
        }
        for (const ShotAspectChoice& choice : group.choices) {
            auto* item = new QStandardItem(localizedText(choice.title));
            item->setData(choice.value, Qt::UserRole);
            model->appendRow(item);
        }
    }
    setModel(model);
    // The field takes the room the row leaves and no more, so the longest choice cannot
    // widen the panel past its edge; the open list still shows every choice whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QVariant value = itemData(index, Qt::UserRole);
        if (value.isValid() && chosen) {
            chosen(value.toDouble());
        }
    });
}

void ShotRatioPicker::showAspect(double aspect)
{
    const QSignalBlocker blocker(this);
    int shown = -1;
    for (int index = 0; index < count() && shown < 0; ++index) {
        const QVariant value = itemData(index, Qt::UserRole);
        if (value.isValid() && std::abs(value.toDouble() - aspect) < aspectTolerance) {
            shown = index;
        }
    }
    setCurrentIndex(shown);
    // A ratio no choice has (1.77) shows as itself.
    setPlaceholderText(shotAspectMenuTitle(aspect));
}

} // namespace quillarbor
