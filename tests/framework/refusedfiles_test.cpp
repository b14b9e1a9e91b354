#include "framework/files/refusedfiles.h"

#include <gtest/gtest.h>

namespace {

ProblemReport gone(const QString& name)
{
    return {QStringLiteral("The file \u201C%1\u201D could not be read.").arg(name), QStringLiteral("It is gone.")};
}

}  // namespace

// One refused file is told in its own words; more are one report: how many
// of the list, each reason in its first file's words with the next few
// named, and the reasons past the first few counted.
TEST(RefusedFiles, ManyRefusalsAreOneReport)
{
    RefusedFiles one(QStringLiteral("read"));
    EXPECT_FALSE(one.report(3).found());
    one.add(QStringLiteral("a.rtf"), gone(QStringLiteral("a.rtf")));
    EXPECT_EQ(one.report(3).message, gone(QStringLiteral("a.rtf")).message);
    EXPECT_EQ(one.report(3).explanation, gone(QStringLiteral("a.rtf")).explanation);

    RefusedFiles many(QStringLiteral("read"));
    for (int i = 1; i <= 6; ++i)
        many.add(QStringLiteral("%1.rtf").arg(i), gone(QStringLiteral("%1.rtf").arg(i)));
    many.add(QStringLiteral("b.txt"), {QStringLiteral("\"b.txt\" is no RTF file."), {}});
    many.add(QStringLiteral("c.txt"), {QStringLiteral("\"c.txt\" is no RTF file."), {}});
    for (int i = 1; i <= 5; ++i)
        many.add(QStringLiteral("odd%1").arg(i), {QStringLiteral("Odd failure %1.").arg(i), {}});
    const ProblemReport report = many.report(20);
    EXPECT_EQ(report.message, QStringLiteral("13 of the 20 files could not be read."));
    EXPECT_EQ(report.explanation,
              QStringLiteral("The file \u201C1.rtf\u201D could not be read. It is gone. Likewise \u201C2.rtf\u201D, "
                             "\u201C3.rtf\u201D, \u201C4.rtf\u201D and 2 more.\n\n"
                             "\"b.txt\" is no RTF file. Likewise \u201Cc.txt\u201D.\n\n"
                             "Odd failure 1.\n\nOdd failure 2.\n\nOdd failure 3.\n\n"
                             "2 more for other reasons."));
    EXPECT_EQ(many.report(13).message, QStringLiteral("The 13 files could not be read."));
}
