#pragma once

#include <QComboBox>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

namespace quillarbor {

// The choices of the Aspect Ratio menu, in groups; the first group has no title.
struct ShotAspectChoice {
    std::string_view title;
    double value = 0;
};
struct ShotAspectChoiceGroup {
    std::string_view title;
    std::vector<ShotAspectChoice> choices;
};
const std::vector<ShotAspectChoiceGroup>& shotAspectChoiceGroups();
// The menu's title: the first choice within 0.0005 of the ratio, else the ratio as "1.77:1".
QString shotAspectMenuTitle(double aspect);

// The Aspect Ratio field: the choices under their groups' titles, which cannot be chosen. A
// ratio no choice has shows as itself, with no choice marked.
class ShotRatioPicker final : public QComboBox {
public:
    explicit ShotRatioPicker(QWidget* parent = nullptr);

    // Marks the choice within 0.0005 of `aspect`, without reporting it.
    void showAspect(double aspect);

    std::function<void(double)> chosen;
};

} // namespace quillarbor
