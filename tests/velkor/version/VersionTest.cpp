#include "VelkorVersion.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

TEST(Version, FamilyVersionAndBuildRevision)
{
    EXPECT_STREQ(VELKOR_VERSION, "2.4.0");
    // A commit name from git, or "unknown" outside a clone: one word that
    // can stand in a URL, a file name or a version text.
    EXPECT_TRUE(std::regex_match(std::string(VELKOR_REVISION), std::regex("[A-Za-z0-9._+-]+")))
        << VELKOR_REVISION;
    EXPECT_EQ(VELKOR_PROTOCOL_VERSION, 9);
}
