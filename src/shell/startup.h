#pragma once

#include <memory>

class App;

// The road from the entry point to the event loop: the subsystems' services
// bound to each other, the file-type table, the application object with the
// editor's menu bar and the script windows it binds, and the application's
// menu handlers, in that order.
class Startup {
public:
    static std::unique_ptr<App> run();

    // Sound import, old-script conversion and the compile's progress window,
    // each registered with the lower layer that calls it.
    static void BindPlugins();
    static void InitFileTypes();
    static std::unique_ptr<App> NewAppInstance();
    static void ApplicationAddMenuHandlers(App& app);
};
