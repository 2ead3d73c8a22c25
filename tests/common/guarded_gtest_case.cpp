// A GoogleTest case that cannot run here, for the test of its guard.
#include "SkipOrFailInCi.h"

#include <gtest/gtest.h>

TEST(Guarded, CannotRunHere)
{
    ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs what this machine lacks");
    ADD_FAILURE() << "ran on past its guard";
}
