// The analysis run of the main window: save, check, hand the project to the
// engine library and bring the results back.
#include <exception>

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "atomic_file.h"
#include "file_text.h"
#include "number_format.h"
#include "main_window/main_form.h"
#include "result_plots.h"
#include "run_outputs.h"
#include "run_sequence.h"
#include "ui_services.h"
#include "validate_input.h"
#include "wait_cursor.h"

namespace korva::app_widgets {

namespace {

// Clears a flag on every path out of a scope.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

void Inform(const std::string& text)
{
    widgets::Ui().Messages->Information(text);
}

} // namespace

bool TMainForm::ValidateInput()
{
    return app::ValidateInput(Project(), Tables(),
                              [](const std::string& text) { widgets::Ui().Messages->Warning(text); });
}

bool TMainForm::PlotFileExists() const
{
    return QFileInfo::exists(QString::fromStdString(app::ChangeFileExt(session_->Project().FileName, ".kv7p")));
}

bool TMainForm::ReadPlotFile(bool showErrors)
{
    if (!Results.ReadPlotFile)
        return false;
    try {
        return Results.ReadPlotFile(app::ChangeFileExt(Project().FileName, ".kv7p"), showErrors);
    } catch (const std::exception& e) {
        Inform(e.what());
        return false;
    }
}

std::string TMainForm::PlotsNote() const
{
    return plotsNote_->text().toStdString();
}

void TMainForm::SetPlotsNote(const std::string& text)
{
    plotsNote_->setText(QString::fromStdString(text));
    plotsNote_->setToolTip(plotsNote_->text()); // the whole of a note cut by the window's width
    statusBar()->setVisible(!text.empty());
}

void TMainForm::ReadPlotsAtOpen()
{
    plotLoaded_ = false;
    SetPlotsNote({});
    // The plot data file names neither the methods nor the input of its
    // curves: they are shown as the project's results only when the run
    // record vouches that they were computed from the project as it stands.
    const std::string& project = Project().FileName;
    const app::TPlotsVerdict verdict = app::PlotsAtOpen(project);
    if (verdict.Verdict != app::TPlotsAtOpen::Shown) {
        app::ClearResults(session_->ResultPlots(), Project()); // nothing of an earlier file either
        SetPlotsNote(verdict.Note);
        return;
    }
    plotLoaded_ = ReadPlotFile(false);
    if (!plotLoaded_) {
        const std::string plotFile = app::ChangeFileExt(project, ".kv7p");
        SetPlotsNote(app::PlotsNotShownMessage("the plot data file \"" +
                                               plotFile.substr(plotFile.rfind('/') + 1) + "\" cannot be read"));
    }
}

void TMainForm::CompRunClick()
{
    if (running_) {
        Inform("Attempt to reinitialize DLL");
        return;
    }
    const TFlagScope running(running_);
    // Every number written for the engine has "." as its decimal separator.
    const components::ScopedDecimalSeparator dot('.');
    if (!DeactivateActiveChild())
        return;
    // The engine reads the project from its file: a run never goes on with a
    // file that was not saved.
    if (!SaveFile(true) || Project().FileName == app::kNewProjectFileName || !ValidateInput())
        return;

    const app::THandOffFiles files = app::HandOffFilesOf(Project().FileName);
    app::TEngineRunOptions options;
    options.LibraryPath = engineLibraryPath_;
    int status = -1;
    const app::TEngineRunResult run = app::RunEngine(files, options, [&](app::TEngineEntry entry) {
        // The plots shown are an earlier run's from here on. Their files are
        // the engine's to replace: a run that does not run leaves them both.
        plotLoaded_ = false;
        const widgets::TWaitCursor wait;
        status = entry(app::kEngineCallValue);
        return status;
    });
    switch (run.Failure) {
    case app::TEngineRunFailure::None:
        break;
    case app::TEngineRunFailure::PathRefused:
        Inform("The project cannot be handed over to the analysis: its path \"" + Project().FileName +
               "\" holds a line break or ends in a blank. Please save it under another name.");
        return;
    case app::TEngineRunFailure::LibraryNotLoaded:
    case app::TEngineRunFailure::NoEntryPoint:
        Inform("Attempt to initialize DLL failed");
        return;
    default: // without names.dat the engine would ask for the files on a console
        Inform("An error occured while writing file names\r" + run.Problem);
        return;
    }
    lastRunStatus_ = status;
    SetPlotsNote({});
    // The wave-equation file goes with the results it was made from: it
    // stays only beside the earlier run's report and plot data file that a
    // run that did not run left.
    if (run.Report == app::TReportState::Written || !PlotFileExists())
        Project().RemoveWaveEquationFile();
    // A report that could not be written leaves an earlier run's in its
    // place, which must not pass for this run's.
    if (run.Report == app::TReportState::Written)
        Inform("Computations are completed. Please, check output file for results or error messages.");
    else
        Inform(app::ReportNotWrittenMessage(files, run.Report));
    if (status == 1 && run.Report == app::TReportState::Written) {
        // A stopped run has no results, and the report says why: its
        // message goes with the error, which alone would not say it. The
        // plots keep nothing of an earlier file.
        app::ClearResults(session_->ResultPlots(), Project());
        plotLoaded_ = false;
        Inform(app::StoppedRunMessage(files.Report));
    } else if (status == 0) {
        // A run that did not run (an output it may not write) leaves the
        // earlier plot data file, which is not this run's.
        plotLoaded_ = PlotFileExists() && ReadPlotFile(true);
    }
    // The plots are this run's; without its record the next opening will
    // not show them, and says so now.
    if (run.Report == app::TReportState::Written && !run.RecordProblem.empty())
        SetPlotsNote(app::RunNotRecordedMessage(run.RecordProblem));
    if (plotLoaded_ && Results.WriteWaveEquationFile) {
        try {
            Results.WriteWaveEquationFile();
        } catch (const std::exception& e) {
            Inform(e.what());
        }
    }
    CheckSpeedButtons();
    CloseChildWindows();
}

} // namespace korva::app_widgets
