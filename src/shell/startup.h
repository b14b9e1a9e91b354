#pragma once

#include <memory>

class App;

// The road from the entry point to the event loop: the file-type table, the
// application object with the editor's menu bar, and the application's menu
// handlers, in that order.
class Startup {
public:
    static std::unique_ptr<App> run();

    static void InitFileTypes();
    static std::unique_ptr<App> NewAppInstance();
    static void ApplicationAddMenuHandlers(App& app);
};
