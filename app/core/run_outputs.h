#pragma once
// What the engine's outputs beside a project tell about the run that wrote
// them: the message with which the engine stopped a run, at the end of its
// report (read only in part, within fixed bounds); and whether the plot data
// file holds the results of the project as it is now, from the run record.
#include <cstddef>
#include <string>
#include <vector>

namespace korva::app {

// The most of the report's end read for a stop message: the longest message
// names a file (a path) and why it cannot be used.
inline constexpr std::size_t kReportTailBytes = 16 * 1024;
// A stop message has a few lines; a longer block at the end of the report is
// none (the report of a run that went to its end).
inline constexpr std::size_t kMaxStopLines = 8;
// The most of a line of a stop message shown.
inline constexpr std::size_t kMaxStopLineLength = 1024;

// The lines the engine wrote into the report when it stopped a run: the
// block of lines after the last empty line at the end of the report, each
// without the blanks around it. Empty when the report cannot be read or does
// not end in such a block of at most kMaxStopLines lines; at most the last
// kReportTailBytes of the file are read, and each line is cut to
// kMaxStopLineLength characters.
std::vector<std::string> ReportStopLines(const std::string& report);

// The message of a run that the engine stopped (status 1): the plot data
// file's error ("An error occured in running the main program."), followed
// by the report's stop lines, each on a line of its own.
std::string StoppedRunMessage(const std::string& report);

// What the main window says when it does not show the plots of a plot data
// file at opening, for a reason.
std::string PlotsNotShownMessage(const std::string& reason);

enum class TPlotsAtOpen {
    Shown,            // the files beside the project are those of the recorded run
    NoPlots,          // no plot data file: nothing to show or say
    NoRecord,         // copied without its record, or run before runs were recorded
    RecordUnreadable, // damaged, another version, or not a file
    ProjectChanged,
    CptPointsChanged,
    RunStopped,       // the engine stopped the recorded run: it has no plots
    PlotDataChanged,  // another run's, copied in, or changed
};

struct TPlotsVerdict {
    TPlotsAtOpen Verdict;
    std::string Note; // why not shown, for the user; empty for Shown and NoPlots
};

// Whether the plot data file beside the project file holds the results of
// the project as it stands: the project file and its CPT point file give
// the digests of the run record beside them (run_record.h), the run went to
// its end, and the plot data file is the one it wrote. The report's digest
// only tells whether its stop message is that of the recorded run; a report
// edited since does not hide the plots.
TPlotsVerdict PlotsAtOpen(const std::string& project);

// What a run says when it could not keep its record (TRunRecorder::Finish).
std::string RunNotRecordedMessage(const std::string& problem);

} // namespace korva::app
