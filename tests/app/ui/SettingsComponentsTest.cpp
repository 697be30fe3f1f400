#include "app/ui/SettingsComponents.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// The hairlines of a section's box: the one-pixel-high widgets between its rows.
std::vector<QWidget*> visibleHairlines(SettingsSection& section)
{
    std::vector<QWidget*> lines;
    for (QWidget* child : section.findChildren<QWidget*>()) {
        if (child->maximumHeight() == 1 && child->isVisible()) {
            lines.push_back(child);
        }
    }
    return lines;
}

// Rows that hide themselves (a figure without a limit, a date not known yet, a reason that no
// longer holds) leave neither a double line nor one above the first or below the last row.
TEST(SettingsSectionTest, AHairlineStandsOnlyBetweenTwoShownRows)
{
    struct Case {
        std::string name;
        std::set<int> hidden;
        int lines;
    };
    const std::vector<Case> cases {
        { "all shown", {}, 2 },
        { "first hidden", { 0 }, 1 },
        { "middle hidden", { 1 }, 1 },
        { "last hidden", { 2 }, 1 },
        { "only the last shown", { 0, 1 }, 0 },
        { "only the middle shown", { 0, 2 }, 0 },
        { "only the first shown", { 1, 2 }, 0 },
        { "none shown", { 0, 1, 2 }, 0 },
    };
    SettingsSection section(std::nullopt, std::nullopt);
    std::vector<QLabel*> rows;
    for (const char* text : { "first", "second", "third" }) {
        rows.push_back(new QLabel(QString::fromLatin1(text)));
        section.addRow(rows.back());
    }
    section.resize(300, 200);
    section.show();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (int i = 0; i < 3; ++i) {
            rows[static_cast<std::size_t>(i)]->setVisible(!test.hidden.contains(i));
        }
        QApplication::processEvents();
        EXPECT_EQ(section.visibleSeparatorCount(), test.lines);
        const std::vector<QWidget*> lines = visibleHairlines(section);
        ASSERT_EQ(static_cast<int>(lines.size()), test.lines);
        int top = 10'000;
        int bottom = -1;
        for (QLabel* row : rows) {
            if (row->isVisible()) {
                top = std::min(top, row->geometry().top());
                bottom = std::max(bottom, row->geometry().bottom());
            }
        }
        for (QWidget* line : lines) {
            EXPECT_GT(line->geometry().top(), top) << "no line above the first shown row";
            EXPECT_LT(line->geometry().bottom(), bottom) << "no line below the last shown row";
        }
    }
}

} // namespace
} // namespace quillarbor
