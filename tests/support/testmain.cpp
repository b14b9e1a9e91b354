#include "framework/dialogs/dialogbackend.h"
#include "framework/core/platform.h"
#include "framework/core/runtime.h"
#include "support/scripteddialogs.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
// The software GL driver is unloaded when the X display closes, before the
// leak checker runs, which then cannot name it and so cannot apply its
// suppression. Loaded here once and never unloaded, it stays nameable.
void keepGlDriverLoaded()
{
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}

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
    keepGlDriverLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process keeps its preferences and caches in a home of its own,
    // so tests running side by side never share a file.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    Runtime runtime(argc, argv);
    DialogBackend::install(&ScriptedDialogs::instance());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}
