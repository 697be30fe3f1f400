#include "base/SharedOptional.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quillarbor::base {
namespace {

// A value that tells how many of its kind are alive, so that a leaked or twice-freed value shows.
struct Tracked {
    static inline int alive = 0;
    std::string name;

    explicit Tracked(std::string text) : name(std::move(text)) { ++alive; }
    Tracked(const Tracked& other) : name(other.name) { ++alive; }
    ~Tracked() { --alive; }
    bool operator==(const Tracked&) const = default;
};

TEST(SharedOptional, HoldersShareOneValueUntilTheLastLeaves)
{
    Tracked::alive = 0;
    {
        SharedOptional<Tracked> first(Tracked("source application"));
        ASSERT_EQ(Tracked::alive, 1);
        SharedOptional<Tracked> copy = first;
        SharedOptional<Tracked> assigned;
        assigned = copy;
        EXPECT_TRUE(copy.sharesValueWith(first));
        EXPECT_TRUE(assigned.sharesValueWith(first));
        EXPECT_EQ(Tracked::alive, 1);

        SharedOptional<Tracked> moved = std::move(copy);
        EXPECT_FALSE(copy.has_value());
        EXPECT_TRUE(moved.sharesValueWith(first));

        // Replacing a holder's value leaves the others theirs.
        assigned = Tracked("another");
        EXPECT_EQ(Tracked::alive, 2);
        EXPECT_EQ(first->name, "source application");
        EXPECT_EQ(assigned->name, "another");
        assigned = first;
        EXPECT_EQ(Tracked::alive, 1);

        first.reset();
        moved = std::nullopt;
        EXPECT_EQ(Tracked::alive, 1) << "one holder is left";
        EXPECT_EQ(assigned->name, "source application");
        assigned = assigned; // itself
        EXPECT_EQ(assigned->name, "source application");
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(SharedOptional, ComparesByValue)
{
    const SharedOptional<std::string> one(std::string("a"));
    const SharedOptional<std::string> same(std::string("a"));
    const SharedOptional<std::string> other(std::string("b"));
    const SharedOptional<std::string> none;
    EXPECT_EQ(one, same);
    EXPECT_FALSE(one.sharesValueWith(same));
    EXPECT_NE(one, other);
    EXPECT_NE(one, none);
    EXPECT_EQ(none, SharedOptional<std::string>());
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(one, std::optional<std::string>("a"));
    EXPECT_EQ(one.asOptional(), std::optional<std::string>("a"));
}

TEST(SharedOptional, CopiesOnManyThreadsFreeTheValueOnce)
{
    Tracked::alive = 0;
    {
        const SharedOptional<Tracked> shared(Tracked("shared"));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&shared] {
                for (int i = 0; i < 10'000; ++i) {
                    SharedOptional<Tracked> copy = shared;
                    SharedOptional<Tracked> again = copy;
                    copy.reset();
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

} // namespace
} // namespace quillarbor::base
