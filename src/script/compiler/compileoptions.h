#pragma once

// How a whole-project compile runs, chosen by its caller.
struct CompileOptions {
    // Collect every error and list them at the end instead of stopping at
    // the first.
    bool MultipleErrors = false;
    // Keep each statement's line number (for a run inside the editor).
    bool keepLineNumbers = false;
};
