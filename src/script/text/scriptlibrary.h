#pragma once

// Start-up wiring of the script library into the layers below it.
class ScriptLibrary
{
public:
    // Makes the project reader convert old script syntax with
    // OldSyntaxConverter. Called once at start-up.
    static void registerWithModel();
};
