#include "base/OptionalDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace quillarbor::base {
namespace {

using Date = OptionalDate::Date;
using namespace std::chrono_literals;

TEST(OptionalDate, ReadsBackWhatWasSet)
{
    struct Case {
        const char* name;
        std::optional<Date> set;
        std::optional<Date> read;
    };
    const Date now = std::chrono::system_clock::now();
    const std::vector<Case> cases {
        { "none", std::nullopt, std::nullopt },
        { "now", now, now },
        { "the clock's start", Date {}, Date {} },
        { "long before it", Date {} - 24h * 365 * 200, Date {} - 24h * 365 * 200 },
        { "the latest instant", Date::max(), Date::max() },
        // The earliest instant stands for none: it is kept a tick later, still set.
        { "the earliest instant", Date::min(), Date::min() + Date::duration(1) },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const OptionalDate date(each.set);
        EXPECT_EQ(date.has_value(), each.read.has_value());
        EXPECT_EQ(date.asOptional(), each.read);
        EXPECT_TRUE(date == each.read);
        EXPECT_EQ(date.value_or(Date {} + 1s), each.read.value_or(Date {} + 1s));
        if (each.read) {
            EXPECT_EQ(*date, *each.read);
            EXPECT_EQ(date.value(), *each.read);
            EXPECT_TRUE(date == *each.read);
            EXPECT_FALSE(date == std::nullopt);
        } else {
            EXPECT_THROW((void)date.value(), std::bad_optional_access);
            EXPECT_TRUE(date == std::nullopt);
            EXPECT_FALSE(date == Date {});
        }

        OptionalDate changed = date;
        changed.reset();
        EXPECT_FALSE(changed.has_value());
        changed = now;
        EXPECT_EQ(changed, OptionalDate(now));
        EXPECT_NE(changed, OptionalDate());
    }
}

} // namespace
} // namespace quillarbor::base
