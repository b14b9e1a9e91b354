#include "framework/dialogbackend.h"
#include "framework/platform.h"
#include "framework/runtime.h"
#include "framework/scripteddialogs.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// Every test starts with no recorded dialogs and the real machine values.
class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ScriptedDialogs::instance().reset();
        Platform::overrides() = {};
    }
};
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    Runtime runtime(argc, argv);
    DialogBackend::install(&ScriptedDialogs::instance());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}
