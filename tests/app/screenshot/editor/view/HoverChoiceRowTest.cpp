#include "app/screenshot/editor/view/ShotHoverChoiceRow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor::testing {
namespace {

// A window holding the row and a field outside it, with the keyboard in the field.
class HoverChoiceRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window_.get());
        row_ = new ShotHoverChoiceRow("Shadow", { { "None", 0 }, { "Spread", 1 } }, "Shadow Opacity",
            ShotSliderBinding { [] { return 20.0; }, [](double) {} }, 5, 60, window_.get());
        outside_ = new QLineEdit(window_.get());
        column->addWidget(row_);
        column->addWidget(outside_);
        row_->hoverChanged = [this](bool hovered) { reports_.push_back(hovered); };
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        // The window hands the keyboard to its first control, the chips: start outside.
        outside_->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(outside_->hasFocus());
    }

    void pointer(bool entered)
    {
        // What the application does as the pointer crosses the row's edge.
        row_->setAttribute(Qt::WA_UnderMouse, entered);
        if (entered) {
            QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
            QApplication::sendEvent(row_, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(row_, &leave);
        }
    }

    std::unique_ptr<QWidget> window_;
    ShotHoverChoiceRow* row_ = nullptr;
    QLineEdit* outside_ = nullptr;
    std::vector<bool> reports_;
};

TEST_F(HoverChoiceRowTest, ThePointerOrTheKeyboardInsideKeepsTheRowHovered)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        std::optional<bool> reported; // none: nothing reported
    };
    const Step steps[] = {
        { "the pointer enters", [this] { pointer(true); }, true },
        { "the keyboard comes into the chips", [this] { row_->chips().setFocus(Qt::TabFocusReason); }, true },
        { "the pointer leaves with the keyboard inside", [this] { pointer(false); }, std::nullopt },
        { "the keyboard leaves too", [this] { outside_->setFocus(Qt::TabFocusReason); }, false },
        { "the pointer comes back", [this] { pointer(true); }, true },
        { "the keyboard comes and goes under the pointer",
            [this] {
                row_->chips().setFocus(Qt::TabFocusReason);
                reports_.clear();
                outside_->setFocus(Qt::TabFocusReason);
            },
            std::nullopt },
        { "the pointer leaves", [this] { pointer(false); }, false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        reports_.clear();
        step.act();
        if (step.reported) {
            ASSERT_FALSE(reports_.empty());
            EXPECT_EQ(reports_.back(), *step.reported);
        } else {
            EXPECT_TRUE(reports_.empty());
        }
    }
}

} // namespace
} // namespace quillarbor::testing
