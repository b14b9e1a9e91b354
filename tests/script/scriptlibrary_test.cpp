/*
 * Checks that once ScriptLibrary is registered, ScriptConversion rewrites the old command PLAY 1
 * as PLAYSOUND 1 and reports the change.
 */
#include "script/text/scriptlibrary.h"

#include "model/project/scriptconversion.h"

#include <gtest/gtest.h>

TEST(ScriptLibraryTest, ProjectReaderConvertsOldSyntaxOnceRegistered)
{
    ScriptLibrary::registerWithModel();
    bool converted = false;
    EXPECT_EQ(ScriptConversion::FixOldCommands("PLAY 1", converted), QByteArray("PLAYSOUND 1"));
    EXPECT_TRUE(converted);
    // The converter outlives this test, so it is removed to keep other tests unaffected.
    ScriptConversion::setConverter(nullptr);
}
