#include "base/CompactVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillarbor::base {
namespace {

// Texts longer than any string keeps inline, so that every element owns heap memory: a lost,
// doubled or stale element shows under the sanitizer build.
std::string text(int number)
{
    return "an element long enough to live on the heap, number " + std::to_string(number);
}

using Strings = CompactVector<std::string>;
using Reference = std::vector<std::string>;

struct Step {
    const char* name;
    std::function<void(Strings&)> compact;
    std::function<void(Reference&)> reference;
};

// Each step is run on a compact vector and on a std::vector, one after another from the same
// start; after each the two must hold the same elements in the same order.
template<typename Change> Step step(const char* name, Change change)
{
    return { name, [change](Strings& values) { change(values); },
        [change](Reference& values) { change(values); } };
}

std::vector<Step> steps()
{
    return {
        step("push five, growing from nothing",
            [](auto& values) {
                for (int i = 0; i < 5; ++i) {
                    values.push_back(text(i));
                }
            }),
        step("an element of its own pushed while growing",
            [](auto& values) {
                values.shrink_to_fit();
                values.push_back(values.front());
            }),
        step("emplaced at the end", [](auto& values) { values.emplace_back(text(10)); }),
        step("inserted at the front", [](auto& values) { values.insert(values.begin(), text(20)); }),
        step("inserted in the middle", [](auto& values) { values.insert(values.begin() + 3, text(21)); }),
        step("inserted at the end", [](auto& values) { values.insert(values.end(), text(22)); }),
        step("a range inserted in the middle",
            [](auto& values) {
                const Reference more { text(30), text(31), text(32) };
                values.insert(values.begin() + 2, more.begin(), more.end());
            }),
        step("an empty range inserted",
            [](auto& values) {
                const Reference none;
                values.insert(values.begin(), none.begin(), none.end());
            }),
        step("erased at the front", [](auto& values) { values.erase(values.begin()); }),
        step("erased a range in the middle",
            [](auto& values) { values.erase(values.begin() + 1, values.begin() + 4); }),
        step("erased an empty range",
            [](auto& values) { values.erase(values.begin() + 1, values.begin() + 1); }),
        step("erased the last", [](auto& values) { values.erase(values.end() - 1); }),
        step("popped", [](auto& values) { values.pop_back(); }),
        step("resized larger", [](auto& values) { values.resize(values.size() + 3); }),
        step("resized smaller", [](auto& values) { values.resize(2); }),
        step("reserved, then filled past it",
            [](auto& values) {
                values.reserve(40);
                for (int i = 0; i < 50; ++i) {
                    values.push_back(text(100 + i));
                }
            }),
        step("shrunk to fit", [](auto& values) { values.shrink_to_fit(); }),
        step("changed in place", [](auto& values) { values[7] += " and changed"; }),
        step("cleared", [](auto& values) { values.clear(); }),
        step("pushed after clearing", [](auto& values) { values.push_back(text(200)); }),
    };
}

TEST(CompactVector, ChangesLikeStdVector)
{
    Strings compact;
    Reference reference;
    for (const Step& each : steps()) {
        SCOPED_TRACE(each.name);
        each.compact(compact);
        each.reference(reference);
        ASSERT_EQ(compact.size(), reference.size());
        EXPECT_TRUE(compact == reference);
        EXPECT_GE(compact.capacity(), compact.size());
        EXPECT_EQ(compact.empty(), reference.empty());
    }
}

TEST(CompactVector, CopiesAndMovesOwnTheirElements)
{
    const Strings original { text(1), text(2), text(3) };
    struct Case {
        const char* name;
        std::function<Strings(const Strings&)> make;
    };
    const std::vector<Case> cases {
        { "copied", [](const Strings& from) { return Strings(from); } },
        { "copy-assigned over more elements",
            [](const Strings& from) {
                Strings target { text(7), text(8), text(9), text(10) };
                target = from;
                return target;
            } },
        { "moved",
            [](const Strings& from) {
                Strings copy = from;
                Strings moved(std::move(copy));
                EXPECT_TRUE(copy.empty());
                return moved;
            } },
        { "move-assigned over elements",
            [](const Strings& from) {
                Strings copy = from;
                Strings target { text(7) };
                target = std::move(copy);
                return target;
            } },
        { "copy-assigned to itself",
            [](const Strings& from) {
                Strings target = from;
                const Strings& alias = target;
                target = alias;
                return target;
            } },
        { "move-assigned to itself",
            [](const Strings& from) {
                Strings target = from;
                Strings& alias = target;
                target = std::move(alias);
                return target;
            } },
        { "taken from a std::vector",
            [](const Strings& from) { return Strings(Reference(from.begin(), from.end())); } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Strings made = each.make(original);
        EXPECT_EQ(made, original);
        if (!made.empty()) {
            // Changing the result leaves the original alone: no element is shared.
            made.front() = "changed";
            EXPECT_EQ(original.front(), text(1));
        }
    }
}

// An element whose copy fails on demand, and that cannot be moved without the risk of it.
struct Fragile {
    static inline int copiesLeft = 1000;
    std::string value;

    explicit Fragile(std::string text) : value(std::move(text)) { }
    Fragile(const Fragile& other) : value(other.value)
    {
        if (--copiesLeft < 0) {
            throw std::runtime_error("copy refused");
        }
    }
    Fragile& operator=(const Fragile&) = default;
    bool operator==(const Fragile&) const = default;
};

TEST(CompactVector, GrowthThatFailsKeepsTheElements)
{
    CompactVector<Fragile> values;
    for (int i = 0; i < 4; ++i) {
        values.emplace_back(text(i));
    }
    values.shrink_to_fit();
    const std::vector<Fragile> before(values.begin(), values.end());
    // The new element is made, then the second of the old ones refuses to be copied across.
    Fragile::copiesLeft = 1;
    EXPECT_THROW(values.emplace_back(text(9)), std::runtime_error);
    Fragile::copiesLeft = 1000;
    ASSERT_EQ(values.size(), before.size());
    EXPECT_TRUE(std::equal(values.begin(), values.end(), before.begin(), before.end()));
}

TEST(CompactVector, ReadsPastTheEndAreRefused)
{
    const Strings values { text(1) };
    EXPECT_EQ(values.at(0), text(1));
    EXPECT_THROW((void)values.at(1), std::out_of_range);
    EXPECT_THROW((void)Strings().at(0), std::out_of_range);
}

} // namespace
} // namespace quillarbor::base
