#include "base/Uuid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace quillarbor::base {
namespace {

TEST(Uuid, RandomIsVersion4AndPrintsInBothCases)
{
    std::unordered_set<Uuid> seen;
    for (int i = 0; i < 1000; ++i) {
        Uuid uuid = Uuid::random();
        EXPECT_TRUE(seen.insert(uuid).second);
        std::string upper = uuid.upperString();
        ASSERT_EQ(upper.size(), 36u);
        EXPECT_EQ(upper[14], '4');
        EXPECT_NE(std::string("89AB").find(upper[19]), std::string::npos);
        EXPECT_EQ(upper.find_first_of("abcdef"), std::string::npos);
        EXPECT_EQ(uuid.lowerString().find_first_of("ABCDEF"), std::string::npos);
    }
}

TEST(Uuid, ParsesEitherCaseAndRejectsMalformedText)
{
    auto upper = Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    auto lower = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(*upper, *lower);
    EXPECT_EQ(lower->upperString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

    for (const char* text : { "", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
             "E621E1F8_C36C-495A-93FC-0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Uuid::parse(text));
    }
}

} // namespace
} // namespace quillarbor::base
