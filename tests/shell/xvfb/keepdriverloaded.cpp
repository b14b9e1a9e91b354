// Mesa unloads its driver when the X connection closes, so the leak checker
// could no longer name the driver's own allocations at exit; keeping it
// loaded lets the suppressions for system libraries match them.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
class KeepDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
            dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
};
const auto* const kept = ::testing::AddGlobalTestEnvironment(new KeepDriverLoaded);
}
