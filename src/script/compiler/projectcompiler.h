#pragma once

#include "script/compiler/compileerrorlist.h"
#include "script/compiler/compileerrorrows.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileoutcome.h"

class CompileProgress;
class CompiledTables;
class Project;

// The whole-project compile: empties the compiled tables, declares every
// array, checks the method headers, then compiles every script of the
// project in a fixed order (global scripts, methods, game menu items, then
// card by card its events, buttons and click areas), which fixes the index
// of every table entry. It drives the progress it is given, collects the
// errors and checks the tables against what the game data file can store;
// it shows nothing itself.
class ProjectCompiler
{
public:
    // The game data file counts these tables in 16 bits.
    static constexpr size_t MaxTableEntries = 65535;

    // Compiles the project into the caller's tables. The compile is modal;
    // while one runs, another is refused as busy. The progress is closed
    // however the compile ends.
    CompileOutcome CompileScripts(Project& project, CompiledTables& tables, const CompileOptions& options,
                                  CompileProgress& progress);
    // True while a compile runs.
    static bool Compiling();

    // The errors collected by the last compile (with MultipleErrors on).
    const CompileErrorList& Errors() const { return m_errors; }
    // The rows that the Compile Errors window shows.
    CompileErrorRows& Rows() { return m_rows; }

    // Cards per progress step: 2 below 100 cards, 10 below 1000, else 100.
    static int CardStep(int cards);
    // The progress bar's range: the card steps, rounded up, and 7 stages.
    static int ProgressMaximum(int cards);

private:
    CompileErrorList m_errors;
    CompileErrorRows m_rows;
};
