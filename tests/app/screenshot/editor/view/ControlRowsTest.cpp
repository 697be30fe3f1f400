#include "app/screenshot/editor/view/ShotControlRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace quillarbor::testing {
namespace {

using Wanted = ShotControlRows::Wanted;

// A panel whose rows are labels named by their keys; it counts the rows it built and the
// refreshes each row saw.
class ControlRowsTest : public ::testing::Test {
protected:
    ControlRowsTest() : column_(new QVBoxLayout(&panel_)), rows_(*column_) { }

    void show(const std::vector<Wanted>& wanted)
    {
        rows_.retire(wanted);
        rows_.place(wanted, [this, &wanted](std::size_t index) {
            const QString key = wanted[index].key;
            ++builds_[key];
            auto* label = new QLabel(key, &panel_);
            rows_.addRefresher([this, key] { ++refreshes_[key]; });
            return label;
        });
    }

    // The keys of the column's widgets, top to bottom.
    QStringList columnKeys() const
    {
        QStringList keys;
        for (int index = 0; index < column_->count(); ++index) {
            keys << static_cast<QLabel*>(column_->itemAt(index)->widget())->text();
        }
        return keys;
    }

    QWidget panel_;
    QVBoxLayout* column_;
    ShotControlRows rows_;
    std::map<QString, int> builds_;
    std::map<QString, int> refreshes_;
};

TEST_F(ControlRowsTest, ARowWantedAgainIsTheSameWidgetInTheNewPlace)
{
    show({ { QStringLiteral("a") }, { QStringLiteral("b") }, { QStringLiteral("c") } });
    QWidget* b = rows_.shownRow(QStringLiteral("b"));
    ASSERT_TRUE(b);

    show({ { QStringLiteral("c") }, { QStringLiteral("a") } });
    EXPECT_EQ(columnKeys(), QStringList({ QStringLiteral("c"), QStringLiteral("a") }));
    EXPECT_EQ(rows_.shownRow(QStringLiteral("b")), nullptr) << "waiting rows are not shown";
    EXPECT_TRUE(b->isHidden());

    show({ { QStringLiteral("b") }, { QStringLiteral("c") }, { QStringLiteral("a") } });
    EXPECT_EQ(rows_.shownRow(QStringLiteral("b")), b);
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(columnKeys(), QStringList({ QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a") }));
    for (const char* key : { "a", "b", "c" }) {
        EXPECT_EQ(builds_[QString::fromLatin1(key)], 1) << key << " is built once";
    }
}

TEST_F(ControlRowsTest, ARowOfOneItemIsDeletedOnceItIsNoLongerWanted)
{
    show({ { QStringLiteral("title") }, { QStringLiteral("text:1"), false } });
    QPointer<QWidget> text = rows_.shownRow(QStringLiteral("text:1"));
    ASSERT_TRUE(text);

    show({ { QStringLiteral("title") } });
    // Deleted later, as the row may be replaced from inside its own click.
    EXPECT_TRUE(text);
    EXPECT_TRUE(text->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(text);

    show({ { QStringLiteral("title") }, { QStringLiteral("text:1"), false } });
    EXPECT_EQ(builds_[QStringLiteral("text:1")], 2) << "its key coming back builds it anew";
    EXPECT_EQ(builds_[QStringLiteral("title")], 1);
}

TEST_F(ControlRowsTest, RefreshRunsTheShownRowsOnly)
{
    show({ { QStringLiteral("a") }, { QStringLiteral("b") } });
    rows_.refresh();
    show({ { QStringLiteral("b") } });
    rows_.refresh();
    EXPECT_EQ(refreshes_[QStringLiteral("a")], 1);
    EXPECT_EQ(refreshes_[QStringLiteral("b")], 2);

    show({ { QStringLiteral("a") }, { QStringLiteral("b") } });
    rows_.refresh();
    EXPECT_EQ(refreshes_[QStringLiteral("a")], 2) << "a waiting row keeps what shows its values";
    EXPECT_EQ(refreshes_[QStringLiteral("b")], 3);
}

} // namespace
} // namespace quillarbor::testing
