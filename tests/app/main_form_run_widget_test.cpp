// The analysis run from the main window with the real engine library: save,
// checks, names.dat in a private folder, the call, the results, and every
// way the run ends early.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QStatusBar>

#include "engine_run.h"
#include "main_form_fixture.h"
#include "result_plots.h"
#include "run_outputs.h"
#include "run_sequence.h"
#include "scoped_file_size_limit.h"

namespace korva::test {
namespace {

using Strings = std::vector<std::string>;

const std::string kCompleted = "Computations are completed. Please, check output file for results or error messages.";

struct RunFixture : MainFormFixture {
    RunFixture()
    {
        project = folder.Path("pile.kv7d");
        SaveSampleProject(project);
        form->OpenFileName(project, app::pfvCurrent);
    }
    bool NamesDatAnywhere() const
    {
        for (const std::string& place : {folder.Folder(), app::ProgramFolder(), app::CurrentFolder()})
            if (std::filesystem::exists(place + "/names.dat"))
                return true;
        return false;
    }
    std::string project;
};

TEST(MainFormRun, RunsTheEngineTwiceWithTheSameResults)
{
    RunFixture f;
    TMainForm& form = *f.form;
    std::vector<std::string> plotFiles;
    form.Results.ReadPlotFile = [&](const std::string& file, bool showErrors) {
        EXPECT_TRUE(showErrors);
        plotFiles.push_back(file);
        return true;
    };
    int waveFiles = 0;
    form.Results.WriteWaveEquationFile = [&] { ++waveFiles; };
    form.Results.ShowPlot = [](int) {};
    const std::string here = app::CurrentFolder();

    std::string reports[2];
    std::string plots[2];
    for (int run = 0; run < 2; ++run) {
        Recorded().Messages.Shown.clear();
        form.Actions().Run->trigger();
        EXPECT_EQ(f.Messages(), Strings{kCompleted});
        EXPECT_EQ(form.LastRunStatus(), 0);
        reports[run] = f.folder.Read("pile.kv7o");
        plots[run] = f.folder.Read("pile.kv7p");
        EXPECT_FALSE(f.NamesDatAnywhere());
        EXPECT_EQ(app::CurrentFolder(), here);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_NE(reports[0].find("* COMPUTATION RESULT *"), std::string::npos);
    EXPECT_EQ(Comparable(reports[0], f.folder.Folder()), Comparable(reports[1], f.folder.Folder()));
    EXPECT_FALSE(plots[0].empty());
    EXPECT_EQ(plots[0], plots[1]);
    EXPECT_EQ(plotFiles, (Strings{f.folder.Path("pile.kv7p"), f.folder.Path("pile.kv7p")}));
    EXPECT_EQ(waveFiles, 2);
    EXPECT_TRUE(form.PlotLoaded());
    for (QAction* button : form.Actions().PlotButtons)
        EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(form.IsModified());
}

TEST(MainFormRun, TheGraphicsMenuFollowsTheResults)
{
    RunFixture f;
    TMainForm& form = *f.form;
    std::vector<bool> shownErrors;
    form.Results.ReadPlotFile = [&](const std::string&, bool showErrors) {
        shownErrors.push_back(showErrors);
        return true;
    };
    form.Results.ShowPlot = [](int) {};
    const auto enabled = [&] {
        form.GraphicsMenuClick();
        std::vector<bool> states;
        for (const QAction* plot : form.Actions().Plots)
            states.push_back(plot->isEnabled());
        return states;
    };
    EXPECT_EQ(enabled(), std::vector<bool>(10, false));
    form.CompRunClick();
    std::vector<bool> expected(10, true);
    expected[app::rpExtraTzCurves - 1] = false; // no extra depths
    EXPECT_EQ(enabled(), expected);
    form.Project().LoadDirection = 1;
    expected[app::rpTipResistance - 1] = false;
    expected[app::rpQwCurve - 1] = false;
    EXPECT_EQ(enabled(), expected);

    // Opening a project whose plot data file exists reads it, errors not shown.
    form.OpenFileName(f.project, app::pfvCurrent);
    EXPECT_EQ(shownErrors, (std::vector<bool>{true, false}));
    EXPECT_TRUE(form.PlotLoaded());
    std::filesystem::remove(f.folder.Path("pile.kv7p"));
    EXPECT_EQ(enabled(), std::vector<bool>(10, false));
}

TEST(MainFormRun, TheEngineLibraryMissingOrWithoutItsEntry)
{
    for (const std::string& library : {std::string("/nonexistent/KORVA2015_DLL.so"), std::string(KORVA_TEST_LIBRARY)}) {
        Recorded().Messages.Shown.clear();
        RunFixture f;
        TMainForm& form = *f.form;
        f.folder.Write("pile.kv7p", "earlier results");
        f.folder.Write("pile.gwi", "earlier wave-equation data");
        form.SetEngineLibraryPath(library);
        const std::string here = app::CurrentFolder();
        form.CompRunClick();
        EXPECT_EQ(f.Messages(), Strings{"Attempt to initialize DLL failed"}) << library;
        EXPECT_FALSE(f.folder.Exists("pile.kv7o")) << library;
        EXPECT_EQ(f.folder.Read("pile.kv7p"), "earlier results") << library;
        EXPECT_EQ(f.folder.Read("pile.gwi"), "earlier wave-equation data") << library; // no run, nothing stale
        EXPECT_FALSE(f.NamesDatAnywhere());
        EXPECT_EQ(app::CurrentFolder(), here);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(form.LastRunStatus(), std::nullopt);
    }
}

TEST(MainFormRun, WithoutNamesDatTheEngineIsNotCalled)
{
    // The engine would ask for the file names on a console and the program
    // would hang: a hand-off that cannot be written ends the run.
    RunFixture f;
    TMainForm& form = *f.form;
    setenv("TMPDIR", f.folder.Path("missing").c_str(), 1);
    form.CompRunClick();
    unsetenv("TMPDIR");
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].rfind("An error occured while writing file names\n", 0), 0u) << f.Messages()[0];
    EXPECT_FALSE(f.folder.Exists("pile.kv7o"));
    EXPECT_EQ(form.LastRunStatus(), std::nullopt);
}

TEST(MainFormRun, ASecondRunCannotStartWhileOneIsInProgress)
{
    RunFixture f;
    TMainForm& form = *f.form;
    form.Results.ReadPlotFile = [&](const std::string&, bool) {
        form.CompRunClick();
        return false;
    };
    form.CompRunClick();
    EXPECT_EQ(f.Messages(), (Strings{kCompleted, "Attempt to reinitialize DLL"}));
}

TEST(MainFormRun, ANewProjectAsksForANameAndCancelEndsTheRunSilently)
{
    MainFormFixture f;
    CancelFileChooser();
    f.form->CompRunClick();
    EXPECT_EQ(Recorded().Files.Calls.size(), 1u);
    EXPECT_TRUE(f.Messages().empty());
    EXPECT_EQ(f.form->LastRunStatus(), std::nullopt);
}

TEST(MainFormRun, FailedChecksShowTheirWarningsAndNothingRuns)
{
    RunFixture f;
    TMainForm& form = *f.form;
    form.Project().ElasticModulus = 0;
    form.CompRunClick();
    ASSERT_EQ(Recorded().Messages.Shown.size(), 1u);
    EXPECT_EQ(Recorded().Messages.Shown[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(f.Messages()[0], "Modulus of Elasticity should be greater than zero.\n"
                               "Please check input data (Pile Material Window)");
    EXPECT_FALSE(f.folder.Exists("pile.kv7o"));
    // The save came first.
    EXPECT_NE(f.folder.Read("pile.kv7d").find("0 60 5"), std::string::npos);
}

TEST(MainFormRun, AFailedSaveEndsTheRun)
{
    RunFixture f;
    TMainForm& form = *f.form;
    form.Project().FileName = f.folder.Path("gone/pile.kv7d");
    form.CompRunClick();
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].rfind("An error occured during saving\n", 0), 0u) << f.Messages()[0];
    EXPECT_FALSE(f.folder.Exists("gone"));
    EXPECT_EQ(form.LastRunStatus(), std::nullopt);
}

TEST(MainFormRun, APathThatNamesDatCannotCarryIsNotHandedOver)
{
    RunFixture f;
    TMainForm& form = *f.form;
    std::filesystem::create_directory(f.folder.Path("pier\n7"));
    form.Project().FileName = f.folder.Path("pier\n7/pile.kv7d");
    form.CompRunClick();
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_NE(f.Messages()[0].find("holds a line break or ends in a blank"), std::string::npos) << f.Messages()[0];
    EXPECT_TRUE(f.folder.Exists("pier\n7/pile.kv7d")); // saved, not run
    EXPECT_FALSE(f.folder.Exists("pier\n7/pile.kv7o"));
}

// Nor gives the earlier run's wave-equation file as its own. The plots are
// cleared, not read from the stopped run's empty plot data file.
TEST(MainFormRun, AStoppedRunNeverShowsTheEarlierResults)
{
    RunFixture f;
    TMainForm& form = *f.form;
    f.folder.Write("pile.kv7p", "earlier results");
    f.folder.Write("pile.gwi", "earlier wave-equation data");
    form.Session().ResultPlots().pltSkin.SetLineCount(2); // an earlier run's curves
    form.Project().ResultPointCount = 20;
    form.Project().PileLength = 200; // deeper than the soil profile: the engine stops
    bool read = false;
    form.Results.ReadPlotFile = [&](const std::string&, bool) {
        read = true;
        return false;
    };
    form.Results.WriteWaveEquationFile = [] { FAIL() << "no wave-equation file after a stopped run"; };
    form.CompRunClick();
    ASSERT_EQ(f.Messages().size(), 2u);
    EXPECT_EQ(f.Messages()[0], kCompleted);
    EXPECT_EQ(f.Messages()[1].rfind(std::string(app::kPlotFileError) + "\nCOMPUTATION DOES NOT PROCEED", 0), 0u)
        << f.Messages()[1];
    EXPECT_EQ(form.LastRunStatus(), 1);
    EXPECT_NE(f.folder.Read("pile.kv7p"), "earlier results");
    EXPECT_FALSE(form.PlotLoaded());
    EXPECT_FALSE(read);
    EXPECT_EQ(form.Session().ResultPlots().pltSkin.LineCount(), 0);
    EXPECT_EQ(form.Project().ResultPointCount, 0);
    EXPECT_FALSE(f.folder.Exists("pile.gwi"));
}

// A pile that passes the input windows and that the engine stops: the error
// after the completion message says why, in the report's own words.
TEST(MainFormRun, AStoppedRunSaysWhyInTheReportsWords)
{
    RunFixture f;
    TMainForm& form = *f.form;
    f.folder.Write("pile.kv7p", "earlier results");
    form.Project().InnerDiameter = 24; // no wall
    form.CompRunClick();
    EXPECT_EQ(form.LastRunStatus(), 1);
    ASSERT_EQ(Recorded().Messages.Shown.size(), 2u);
    EXPECT_EQ(Recorded().Messages.Shown[1].Kind, TMessageKind::Information);
    EXPECT_EQ(f.Messages(), (Strings{kCompleted, std::string(app::kPlotFileError) +
                                                     "\nCOMPUTATION DOES NOT PROCEED BECAUSE THE INSIDE DIAMETER OF "
                                                     "THE PIPE\n(     24.00 IN.) IS NOT LESS THAN ITS OUTSIDE "
                                                     "DIAMETER (     24.00 IN.)."}));
    EXPECT_FALSE(form.PlotLoaded());
    for (QAction* button : form.Actions().PlotButtons)
        EXPECT_FALSE(button->isEnabled());

    // A run to its end says nothing more.
    Recorded().Messages.Shown.clear();
    form.Project().InnerDiameter = 23;
    form.CompRunClick();
    EXPECT_EQ(f.Messages(), Strings{kCompleted});
    EXPECT_TRUE(form.PlotLoaded());
}

// The plot data file names no methods: opened with a project whose methods
// changed after its run, it would show one method's curves under another's
// name. The plots of a project opened are those of its input or none, and
// the status bar, not a message box at every opening, says why.
TEST(MainFormRun, PlotsOfAnotherInputAreNotShownAtOpening)
{
    RunFixture f;
    TMainForm& form = *f.form;
    const auto names = [&] {
        Strings lines;
        const components::TGraphPlot& plot = form.Session().ResultPlots().pltSkin;
        for (int i = 0; i < plot.LineCount(); ++i)
            lines.push_back(plot.Line(i)->GetName());
        return lines;
    };
    const auto enabled = [&] {
        form.GraphicsMenuClick();
        int count = 0;
        for (const QAction* plot : form.Actions().Plots)
            count += plot->isEnabled() ? 1 : 0;
        for (const QAction* button : form.Actions().PlotButtons)
            count += button->isEnabled() ? 1 : 0;
        return count;
    };
    const auto reopen = [&] {
        form.FileNewClick();
        Recorded().Messages.Shown.clear();
        form.OpenFileName(f.project, app::pfvCurrent);
    };
    form.Project().MethodSelected[app::pmUsace] = 1;
    form.CompRunClick();
    ASSERT_TRUE(form.PlotLoaded());
    EXPECT_EQ(names(), (Strings{"FHWA", "USACE", "API"}));

    // Opened as it was run, and saved again without a change.
    for (int save = 0; save < 2; ++save) {
        reopen();
        EXPECT_TRUE(form.PlotLoaded());
        EXPECT_EQ(form.PlotsNote(), "");
        EXPECT_EQ(names(), (Strings{"FHWA", "USACE", "API"}));
        EXPECT_EQ(enabled(), 9 + 4); // not the extra t-z curves
        form.SetModified(true);
        ASSERT_TRUE(form.FileSaveClick());
    }

    // USACE off and the user-specified method on: as many curves.
    form.Project().MethodSelected[app::pmUsace] = 0;
    form.Project().MethodSelected[app::pmUserSpecified] = 1;
    form.SetModified(true);
    ASSERT_TRUE(form.FileSaveClick());
    reopen();
    EXPECT_FALSE(form.PlotLoaded());
    EXPECT_EQ(f.Messages(), Strings{});
    EXPECT_EQ(form.PlotsNote(),
              app::PlotsNotShownMessage("the project file \"pile.kv7d\" differs from the one that run read"));
    EXPECT_TRUE(form.statusBar()->isVisible());
    EXPECT_EQ(enabled(), 0);
    EXPECT_EQ(form.Session().ResultPlots().pltSkin.LineCount(), 0); // nothing of the earlier reading

    // A new project has no note; a run shows the project's plots again.
    form.FileNewClick();
    EXPECT_EQ(form.PlotsNote(), "");
    EXPECT_FALSE(form.statusBar()->isVisible());
    form.OpenFileName(f.project, app::pfvCurrent);
    form.CompRunClick();
    EXPECT_TRUE(form.PlotLoaded());
    EXPECT_EQ(form.PlotsNote(), "");
    EXPECT_EQ(names(), (Strings{"User Spec.", "FHWA", "API"}));

    // A plot data file that is not the run's, or that cannot be read, is said too.
    const std::string plot = f.folder.Read("pile.kv7p");
    f.folder.Write("pile.kv7p", "1 2 3");
    reopen();
    EXPECT_FALSE(form.PlotLoaded());
    EXPECT_EQ(f.Messages(), Strings{});
    EXPECT_EQ(form.PlotsNote(),
              app::PlotsNotShownMessage("the plot data file \"pile.kv7p\" is not the one that run wrote"));
    f.folder.Write("pile.kv7p", plot);
    form.Results.ReadPlotFile = [](const std::string&, bool) { return false; };
    reopen();
    EXPECT_FALSE(form.PlotLoaded());
    EXPECT_EQ(f.Messages(), Strings{});
    EXPECT_EQ(form.PlotsNote(), app::PlotsNotShownMessage("the plot data file \"pile.kv7p\" cannot be read"));
}

// The inputs that the report does not echo (the CPT profile, a clay
// layer's FHWA adhesion graph) hide the plots as well when changed after
// the run, by the program or another; a plain save keeps them, a project
// without its run record or whose run stopped shows none, each with its
// note.
TEST(MainFormRun, PlotsAtOpeningAreThoseOfTheInputTheyShow)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    for (const char* extension : {".kv7d", ".cpt"})
        std::filesystem::copy_file(DataPath(std::string("../../examples/benchmark-pile") + extension),
                                   f.folder.Path(std::string("pile") + extension));
    const std::string project = f.folder.Path("pile.kv7d");
    const auto reopen = [&] {
        form.FileNewClick();
        Recorded().Messages.Shown.clear();
        form.OpenFileName(project, app::pfvCurrent);
        return form.PlotLoaded();
    };
    const auto runAgain = [&] {
        reopen();
        form.CompRunClick();
        ASSERT_EQ(form.LastRunStatus(), 0);
        ASSERT_TRUE(form.PlotLoaded());
        EXPECT_EQ(form.PlotsNote(), "");
    };
    // Saved by another program (or an editor) after the run.
    const auto changeOutside = [&](void (*edit)(app::TProgramData&, ProjectHost&)) {
        ProjectHost h;
        auto p = app::TProgramData::CreateFromFile(h.host, project, app::pfvCurrent);
        edit(*p, h);
        p->SaveToFile();
    };
    const std::string changed = "the project file \"pile.kv7d\" differs from the one that run read";

    runAgain();
    EXPECT_TRUE(reopen());
    EXPECT_EQ(form.PlotsNote(), "");
    form.SetModified(true);
    ASSERT_TRUE(form.FileSaveClick()); // File, Save without a change
    EXPECT_TRUE(reopen());
    EXPECT_EQ(form.Session().ResultPlots().pltSkin.LineCount(), 9);

    changeOutside([](app::TProgramData&, ProjectHost& h) {
        for (int i = 0; i < h.cpt.PointCount(); ++i)
            h.cpt.SetPoint(i, h.cpt.Point(i).X * 1.3L, h.cpt.Point(i).Y);
    });
    EXPECT_FALSE(reopen());
    EXPECT_EQ(f.Messages(), Strings{});
    EXPECT_EQ(form.PlotsNote(),
              app::PlotsNotShownMessage("the CPT point file \"pile.cpt\" differs from the one that run read"));
    EXPECT_EQ(form.Session().ResultPlots().pltSkin.LineCount(), 0);

    runAgain();
    changeOutside([](app::TProgramData&, ProjectHost& h) {
        h.tables.D.Cell(layer_col::Properties, 1).GetAsTable().Cell(clay_col::AdhesionMethod, 0).SetAsInteger(3);
    });
    EXPECT_FALSE(reopen());
    EXPECT_EQ(form.PlotsNote(), app::PlotsNotShownMessage(changed));

    // Changed in the program and saved.
    runAgain();
    form.Project().MethodSelected[app::pmFhwa] = 0;
    form.SetModified(true);
    ASSERT_TRUE(form.FileSaveClick());
    EXPECT_FALSE(reopen());
    EXPECT_EQ(form.PlotsNote(), app::PlotsNotShownMessage(changed));

    runAgain();
    std::filesystem::remove(f.folder.Path("pile.kv7sum"));
    EXPECT_FALSE(reopen());
    EXPECT_EQ(form.PlotsNote(), app::PlotsNotShownMessage("no record of the run that wrote them (\"pile.kv7sum\") "
                                                          "tells what input they are from"));

    form.Project().PileLength = 200;
    form.CompRunClick();
    ASSERT_EQ(form.LastRunStatus(), 1);
    EXPECT_FALSE(reopen());
    EXPECT_EQ(f.Messages(), Strings{});
    EXPECT_EQ(form.PlotsNote(), "The last run stopped, so there are no plots: COMPUTATION DOES NOT PROCEED BECAUSE "
                                "THE DEEPEST SOIL PROFILE  100.00 M. IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO "
                                "TIMES THE PILE DIAMETER     200.00 M.");
    EXPECT_TRUE(form.statusBar()->isVisible());

    // A record that cannot be kept is said after the run, whose plots are
    // then shown, and not at the next opening.
    std::filesystem::remove(f.folder.Path("pile.kv7sum"));
    std::filesystem::create_directory(f.folder.Path("pile.kv7sum"));
    form.Project().PileLength = 100;
    form.CompRunClick();
    EXPECT_EQ(f.Messages(), Strings{kCompleted});
    EXPECT_TRUE(form.PlotLoaded());
    EXPECT_EQ(form.PlotsNote().rfind("No record of this run was kept (Cannot write file \"" +
                                         f.folder.Path("pile.kv7sum") + "\".",
                                     0),
              0u)
        << form.PlotsNote();
    EXPECT_FALSE(reopen());
    EXPECT_EQ(form.PlotsNote(), app::PlotsNotShownMessage("the record of the run that wrote them, \"pile.kv7sum\", "
                                                          "cannot be read"));
}

// A report that cannot be written (a full disk, a file-size limit) leaves
// an earlier run's report in its place, or none: the run says so instead of
// sending the user to that file for this run's results.
TEST(MainFormRun, AReportThatCannotBeWrittenIsNotGivenAsThisRunsReport)
{
    RunFixture f;
    TMainForm& form = *f.form;
    form.Results.ReadPlotFile = [](const std::string&, bool) { return true; };
    form.Results.WriteWaveEquationFile = [] {};
    form.CompRunClick();
    ASSERT_EQ(f.Messages(), Strings{kCompleted});
    const std::string earlier = f.folder.Read("pile.kv7o");
    f.folder.Write("pile.gwi", "earlier wave-equation data");
    // The project and its CPT points are saved within the limit.
    const std::uintmax_t limit = earlier.size() / 2;
    ASSERT_LT(std::filesystem::file_size(f.project), limit);
    ASSERT_LT(std::filesystem::file_size(f.folder.Path("pile.cpt")), limit);

    const std::string cannot = "The report file \"" + f.folder.Path("pile.kv7o") + "\" could not be written. ";
    for (const bool earlierReport : {true, false}) {
        SCOPED_TRACE(earlierReport);
        if (!earlierReport)
            std::filesystem::remove(f.folder.Path("pile.kv7o"));
        Recorded().Messages.Shown.clear();
        {
            const ScopedFileSizeLimit limited(limit);
            form.CompRunClick();
        }
        ASSERT_EQ(Recorded().Messages.Shown.size(), 1u) << f.Messages()[0];
        EXPECT_EQ(Recorded().Messages.Shown[0].Kind, TMessageKind::Information);
        EXPECT_EQ(f.Messages()[0], cannot + (earlierReport
                                                 ? "The report in that file is from an earlier run, not from this one."
                                                 : "This run has no report."));
        EXPECT_EQ(form.LastRunStatus(), 1);
        EXPECT_EQ(f.folder.Read("pile.kv7o"), earlierReport ? earlier : "");
        EXPECT_EQ(f.folder.Exists("pile.kv7o"), earlierReport);
        EXPECT_FALSE(f.folder.Exists("pile.kv7p"));
        EXPECT_FALSE(f.folder.Exists("pile.gwi"));
        EXPECT_FALSE(form.PlotLoaded());
    }

    // Written again, it is this run's.
    Recorded().Messages.Shown.clear();
    form.CompRunClick();
    EXPECT_EQ(f.Messages(), Strings{kCompleted});
}

// An output the user may not write (a write-protected report or plot data
// file) keeps the run from running: both outputs and the wave-equation file
// made from them stay as they were, the run names the output refused and
// says that the report is an earlier run's, and no plots are shown from the
// earlier plot data file, which is not this run's.
TEST(MainFormRun, AWriteProtectedOutputKeepsTheRunFromRunning)
{
    for (const char* protectedOutput : {"pile.kv7o", "pile.kv7p"}) {
        SCOPED_TRACE(protectedOutput);
        Recorded().Messages.Shown.clear();
        RunFixture f;
        TMainForm& form = *f.form;
        int reads = 0;
        form.Results.ReadPlotFile = [&](const std::string&, bool) { return ++reads > 0; };
        form.Results.WriteWaveEquationFile = [] {};
        f.folder.Write("pile.kv7o", "report of an earlier run\n");
        f.folder.Write("pile.kv7p", "plot data of an earlier run\n");
        f.folder.Write("pile.gwi", "wave-equation data of an earlier run\n");
        std::filesystem::permissions(f.folder.Path(protectedOutput), std::filesystem::perms(0444));
        form.CompRunClick();
        const std::string earlier = "is from an earlier run, not from this one.";
        EXPECT_EQ(f.Messages(),
                  Strings{std::string(protectedOutput) == "pile.kv7o"
                              ? "The report file \"" + f.folder.Path("pile.kv7o") +
                                    "\" could not be written. The report in that file " + earlier
                              : "The plot data file \"" + f.folder.Path("pile.kv7p") +
                                    "\" could not be written (Permission denied), so the analysis did not run. "
                                    "The report in \"" + f.folder.Path("pile.kv7o") + "\" " + earlier});
        EXPECT_EQ(form.LastRunStatus(), 1);
        EXPECT_EQ(f.folder.Read("pile.kv7o"), "report of an earlier run\n");
        EXPECT_EQ(f.folder.Read("pile.kv7p"), "plot data of an earlier run\n");
        EXPECT_EQ(f.folder.Read("pile.gwi"), "wave-equation data of an earlier run\n");
        EXPECT_EQ(std::filesystem::status(f.folder.Path(protectedOutput)).permissions(),
                  std::filesystem::perms(0444));
        EXPECT_FALSE(form.PlotLoaded());
        EXPECT_EQ(reads, 0);
    }
}

} // namespace
} // namespace korva::test
