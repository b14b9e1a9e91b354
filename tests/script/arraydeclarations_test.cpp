/*
 * Runs ParseDIMs over small scripts, with fresh tables for each, and compares the number or string
 * array names recorded, in order of declaration.
 */
#include "script/compiler/arraydeclarations.h"
#include "script/tables/compiledtables.h"

#include <gtest/gtest.h>

namespace {

std::vector<QByteArray> declared(const char* script, bool strings = false)
{
    CompiledTables tables;
    ArrayDeclarations::ParseDIMs(tables, script);
    return strings ? tables.StrArrNames() : tables.NumArrNames();
}

using Names = std::vector<QByteArray>;

} // namespace

TEST(ArrayDeclarationsTest, DimLinesDeclareTheirFirstName)
{
    // Both \r and \n end a line, and DIM matches in any letter case while the name keeps its own
    // spelling.
    EXPECT_EQ(declared("DIM SCORE(10)\rdim other (3)\n  Dim TOTAL  "), (Names{"SCORE", "other", "TOTAL"}));
    EXPECT_EQ(declared("DIM A(5), B(5)"), Names{"A"});
    EXPECT_EQ(declared("DIM X(1) ' comment"), Names{"X"});
    EXPECT_EQ(declared("DIM X(1)\rDIM x(2)"), Names{"X"});
}

TEST(ArrayDeclarationsTest, StringArraysEndInDollar)
{
    // NAMES$ repeats Names$ in another case, so the first spelling stays and no second entry
    // appears.
    EXPECT_EQ(declared("dim Names$(5)\rDIM NAMES$(2)", true), Names{"Names$"});
    EXPECT_TRUE(declared("dim Names$(5)").empty());
}

TEST(ArrayDeclarationsTest, OtherLinesDeclareNothing)
{
    EXPECT_TRUE(declared("DIM\tA(5)\rDIMX(5)\r'DIM A(1)\rLET DIM = 1\rDIM (4)\rDIM").empty());
}

TEST(ArrayDeclarationsTest, CommentBlocksNestAndHideDeclarations)
{
    // The inner BEGIN counts despite its trailing text: one level is still open after the first
    // END, so A stays hidden.
    EXPECT_EQ(declared("BEGIN COMMENTS\rBEGIN COMMENTS now\rEND COMMENTS\rDIM A(1)\rEND COMMENTS\rDIM B(1)"),
              Names{"B"});
    // An unmatched END hides A too, and the next BEGIN cancels it, so B is declared.
    EXPECT_EQ(declared("END COMMENTS\rDIM A(1)\rBEGIN COMMENTS\rDIM B(1)"), Names{"B"});
}
