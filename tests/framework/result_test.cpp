/*
 * Checks each way of reading a Result's value, first on a success and then on a failure.
 */
#include "framework/core/result.h"

#include <QString>
#include <gtest/gtest.h>
#include <utility>

TEST(ResultTest, AnOkResultGivesItsValueEveryWay)
{
    Result<QString> result(QStringLiteral("card"));
    const Result<QString>& constant = result;
    EXPECT_EQ(result.value(), "card");
    EXPECT_EQ(constant.value(), "card");
    EXPECT_EQ(*result, "card");
    EXPECT_EQ(*constant, "card");
    EXPECT_EQ(result->size(), 4);
    EXPECT_EQ(constant->size(), 4);
    // Moving comes last, as it may leave the string in the result empty.
    EXPECT_EQ(std::move(result).value(), "card");
}

// Reading the value of a failure is the caller's fault, caught in debug builds.
TEST(ResultDeathTest, TheValueOfAFailureAsserts)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "assertions are off in this build";
#else
    // This style starts the test program anew for each death check instead of continuing in a
    // forked copy, which matters once threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Result<QString> failed = Result<QString>::failure(QStringLiteral("The file is damaged."));
    const Result<QString>& constant = failed;
    // The statement runs in a child process, so the failed result here stays as it was, even after
    // the std::move below.
    EXPECT_DEATH((void)failed.value(), "the value of a failed result");
    EXPECT_DEATH((void)constant.value(), "the value of a failed result");
    EXPECT_DEATH((void)std::move(failed).value(), "the value of a failed result");
    EXPECT_DEATH((void)*failed, "the value of a failed result");
    EXPECT_DEATH((void)*constant, "the value of a failed result");
    EXPECT_DEATH((void)failed->size(), "the value of a failed result");
    EXPECT_DEATH((void)constant->size(), "the value of a failed result");
    // valueOr is the way to read that allows a failure, giving the fallback without asserting.
    EXPECT_EQ(failed.valueOr(QStringLiteral("none")), "none");
#endif
}
