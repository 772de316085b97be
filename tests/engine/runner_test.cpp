// korva-run, the headless runner: names.dat in a private folder, the engine
// through dlopen, paths made absolute, outputs beside the project by default.
// korva-bench, the benchmark runner on the same footing (its timings are
// printed, never tested); korva-convergence, the increment measurement (its
// figures are printed, never bounded).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "engine_run.h"
#include "project_fixture.h"

namespace {

using namespace korva::test;

// exit_code stays -1 when popen fails or when the child does not exit normally, for example when a
// signal ends it.
struct Outcome {
    int exit_code = -1;
    std::string output;
};

// Runs tool with arguments in a shell; before is a shell command run first.
Outcome RunRunner(const std::string& arguments, const std::string& tool = "korva-run", const std::string& before = {})
{
    Outcome outcome;
    // The before command is chained with && so the tool runs only if it succeeds, and 2>&1 merges
    // stderr into the captured output. For example, tool "korva-bench" with "a --runs 2" runs
    // KORVA_BIN_DIR/korva-bench a --runs 2 2>&1.
    const std::string command =
        (before.empty() ? "" : before + " && ") + std::string(KORVA_BIN_DIR "/") + tool + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    std::size_t got;
    // The loop reads in 4096-byte blocks until fread returns 0, at the end of the output or on an
    // error.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.output.append(buffer, got);
    const int status = pclose(pipe);
    // WIFEXITED and WEXITSTATUS decode the wait status that pclose returns, which is not a plain
    // exit code.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The project is named by a relative path, yet the status line must show the absolute report path
// beside the project.
TEST(KorvaRun, RunsAProjectGivenByARelativePath)
{
    RunFolder folder;
    folder.Write("pile.kv7d", JoinLines(BaseProject()));
    folder.Write("pile.cpt", " 1 0\n");
    const Outcome run = RunRunner("pile.kv7d");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("status: 0\nreport: " + folder.Path("pile.kv7o") + "\n"), std::string::npos)
        << run.output;
    EXPECT_NE(folder.Read("pile.kv7o").find("* COMPUTATION RESULT *"), std::string::npos);
    EXPECT_TRUE(folder.Exists("pile.kv7p"));
    // The runner's names.dat must not appear beside the project.
    EXPECT_FALSE(folder.Exists("names.dat")); // written in a folder of its own
}

// The 50 ft profile falls short of the 59 ft the base pile needs, so the engine stops with status
// 1. The named report gets the stop message and the named plot is left empty.
TEST(KorvaRun, NamedOutputsAndAStoppedRun)
{
    RunFolder folder;
    std::vector<std::string> project = EditedProject({{R9, "50 0"}});
    folder.Write("pile.kv7d", JoinLines(project));
    folder.Write("points.cpt", " 1 0\n");
    const Outcome run = RunRunner(folder.Path("pile.kv7d") + " --report out.txt --plot plot.txt --cpt points.cpt");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("status: 1\nreport: " + folder.Path("out.txt") + "\n"), std::string::npos)
        << run.output;
    EXPECT_NE(folder.Read("out.txt").find("DEEPEST SOIL PROFILE   50.00 FT."), std::string::npos);
    EXPECT_EQ(folder.Read("plot.txt"), "");
}

TEST(KorvaRun, UsageErrors)
{
    // The arguments cover no project, an option without its value, two projects and an unknown
    // option. Each must print the usage line and exit with 2.
    for (const char* arguments : {"", "--report", "a.kv7d b.kv7d", "--bogus a.kv7d"}) {
        const Outcome run = RunRunner(arguments);
        EXPECT_EQ(run.exit_code, 2) << arguments;
        EXPECT_NE(run.output.find("usage: korva-run"), std::string::npos) << arguments;
    }
}

TEST(KorvaRun, RefusesPathsThatNamesDatCannotCarry)
{
    // The engine drops the blanks at the end of each line of names.dat: the
    // run would take another file than the one named.
    RunFolder folder;
    folder.Write("pile.kv7d", JoinLines(BaseProject()));
    // A real file whose name ends in a blank exists beside pile.kv7d. The runner must therefore
    // refuse such names outright, not fail later because the file is missing.
    folder.Write("pile.kv7d ", JoinLines(BaseProject()));
    folder.Write("pile.cpt", " 1 0\n");
    for (const char* arguments : {"'pile.kv7d '", "pile.kv7d --report 'out.kv7o '", "pile.kv7d --plot 'out.kv7p\t'",
                                  "pile.kv7d --cpt 'pile.cpt '"}) {
        const Outcome run = RunRunner(arguments);
        EXPECT_EQ(run.exit_code, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("korva-run: the file name"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("ends in a blank"), std::string::npos) << run.output;
        // A refused name must stop the run before anything is written.
        EXPECT_FALSE(folder.Exists("pile.kv7o")) << arguments;
        EXPECT_FALSE(folder.Exists("out.kv7o")) << arguments;
    }
    // printf inside the command substitution puts a real line feed into the report name.
    const Outcome broken = RunRunner("pile.kv7d --report \"$(printf 'out\\nx.kv7o')\"");
    EXPECT_EQ(broken.exit_code, 2) << broken.output;
    EXPECT_NE(broken.output.find("a file name holds a line break"), std::string::npos) << broken.output;
}

TEST(KorvaRun, AnUnreadableCurrentFolderIsAnError)
{
    RunFolder folder;
    folder.Write("pile.kv7d", JoinLines(BaseProject()));
    folder.Write("pile.cpt", " 1 0\n");
    const std::string gone = folder.Path("gone");
    std::filesystem::create_directory(gone);
    // The shell stands in a folder that no longer exists.
    const Outcome run = RunRunner(folder.Path("pile.kv7d"), "korva-run", "cd " + gone + " && rmdir " + gone);
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find("korva-run: cannot read the current folder"), std::string::npos) << run.output;
    EXPECT_FALSE(folder.Exists("pile.kv7o"));
}

TEST(KorvaBench, TimesRunsWithoutWritingBesideTheProject)
{
    RunFolder folder;
    folder.Write("pile.kv7d", JoinLines(BaseProject()));
    folder.Write("pile.cpt", " 1 0\n");
    // There are three timed runs. Only the presence of the summary lines is checked, never the
    // values.
    const Outcome run = RunRunner("pile.kv7d --runs 3", "korva-bench");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    for (const char* line : {"run 3: ", "runs: 3\n", "median: ", "fastest: ", "slowest: ", "interquartile range: "})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // The engine's console text must not reach the output, and the runs must leave no report or
    // plot beside the project.
    EXPECT_EQ(run.output.find("COMPUTATION IS PROCEEDING"), std::string::npos) << "the engine's console is quiet";
    EXPECT_FALSE(folder.Exists("pile.kv7o"));
    EXPECT_FALSE(folder.Exists("pile.kv7p"));
}

TEST(KorvaBench, AStoppedRunAndUsageErrors)
{
    RunFolder folder;
    folder.Write("pile.kv7d", JoinLines(EditedProject({{R9, "50 0"}})));
    folder.Write("pile.cpt", " 1 0\n");
    // As in the korva-run test, the 50 ft profile makes the engine stop; the bench must then exit
    // with 1 and report the engine's status.
    const Outcome stopped = RunRunner("pile.kv7d --runs 2", "korva-bench");
    EXPECT_EQ(stopped.exit_code, 1) << stopped.output;
    EXPECT_NE(stopped.output.find("the engine stopped (status 1)"), std::string::npos) << stopped.output;
    // The usage cases are a missing project, --runs without a value, zero runs, a runs value that
    // is not a number, and two projects.
    for (const char* arguments : {"", "--runs 2", "a.kv7d --runs", "a.kv7d --runs 0", "a.kv7d --runs x", "a b"}) {
        const Outcome run = RunRunner(arguments, "korva-bench");
        EXPECT_EQ(run.exit_code, 2) << arguments;
        EXPECT_NE(run.output.find("usage: korva-bench"), std::string::npos) << arguments;
    }
}

// The measurement runs every class of each generator and prints a table
// for each; one pile's projects are saved at the four increments to be
// looked at again.
TEST(KorvaConvergence, PrintsEveryClassAndSavesOnePilesProjects)
{
    RunFolder folder;
    // Each of the three generators and the three kinds must print a line counting 2 piles of 2
    // under --piles 2, and each of the eight methods must appear in the tables.
    const Outcome run = RunRunner("--piles 2", "korva-convergence");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    for (const char* generator : {"uniform layers", "graded layers", "zero friction"})
        for (const char* kind : {"as generated", "fine grid", "coarse grid"})
            EXPECT_NE(run.output.find(std::string(generator) + ", " + kind + ":    2 piles of    2"), std::string::npos)
                << generator << ", " << kind << "\n" << run.output;
    for (const char* method : {"FHWA", "USACE", "Revised Lambda", "API RP-2A", "NGI", "ICP/MTD", "FUGRO", "UWA"})
        EXPECT_NE(run.output.find("  " + std::string(method) + " "), std::string::npos) << method;

    const Outcome one = RunRunner("--pile 1 --save " + folder.Path("piles"), "korva-convergence");
    EXPECT_EQ(one.exit_code, 0) << one.output;
    EXPECT_NE(one.output.find("u pile    1  coarse grid   UWA             tip"), std::string::npos) << one.output;
    // Saving one pile writes 3 generators x 3 kinds x 4 levels = 36 pairs of data and cone files
    // under the named folder.
    for (const char* generator : {"uniform", "graded", "zero-friction"})
        for (const char* kind : {"generated", "fine", "coarse"})
            for (int level = 0; level < 4; ++level) {
                const std::string base = std::string("piles/") + generator + "-" + kind + "-" + std::to_string(level);
                EXPECT_TRUE(folder.Exists(base + ".kv7d")) << base;
                EXPECT_TRUE(folder.Exists(base + ".cpt")) << base;
            }
}

// --list numbers the piles from 0, and --pile takes those numbers.
TEST(KorvaConvergence, RunsPileZero)
{
    const Outcome run = RunRunner("--pile 0", "korva-convergence");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // The one-letter prefixes u, g and z start the table rows of the three generators, as the
    // saved-pile line "u pile    1" above shows.
    for (const char* generator : {"u", "g", "z"})
        EXPECT_NE(run.output.find(std::string("  ") + generator + " pile    0  as generated  FHWA"), std::string::npos)
            << generator << "\n" << run.output;
}

TEST(KorvaConvergence, UsageErrors)
{
    // The cases are zero piles, a piles value that is not a number, a negative seed, --pile
    // without a value or with a negative one, a save folder given as /tmp, a stray argument, and
    // --list with a value.
    for (const char* arguments :
         {"--piles 0", "--piles x", "--seed -1", "--pile", "--pile -1", "--save /tmp", "extra", "--list 3"}) {
        const Outcome run = RunRunner(arguments, "korva-convergence");
        EXPECT_EQ(run.exit_code, 2) << arguments;
        EXPECT_NE(run.output.find("usage: korva-convergence"), std::string::npos) << arguments;
    }
}

} // namespace
