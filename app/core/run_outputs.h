#pragma once
// What the engine's outputs beside a project tell about the run that wrote
// them: the message with which the engine stopped a run, at the end of its
// report; and whether the plot data file can hold the results of the project
// as it is now, from the input the report echoes and the plot data file's
// header. Both files are read only in part, within fixed bounds.
#include <cstddef>
#include <string>
#include <vector>

#include "program_data.h"

namespace korva::app {

// The most of the report's end read for a stop message: the longest message
// names a file (a path) and why it cannot be used.
inline constexpr std::size_t kReportTailBytes = 16 * 1024;
// A stop message has a few lines; a longer block at the end of the report is
// none (the report of a run that went to its end).
inline constexpr std::size_t kMaxStopLines = 8;
// The most of a line of a stop message shown.
inline constexpr std::size_t kMaxStopLineLength = 1024;
// The most of the report's end read for its t-z curves at extra depths: the
// most depths a project lists, with their points.
inline constexpr std::size_t kReportTzBytes = 128 * 1024;
// The most of the report's start read for its input echo: the echo of the
// most soil points and sections a project holds is far shorter.
inline constexpr std::size_t kReportEchoBytes = 256 * 1024;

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

// Why the plot data file beside the project (plotFile, written with
// report by one run) cannot hold the results of the project as it is, or
// empty when it can. The run's inputs are read from the input echo of the
// report and from the plot data file's header and compared with what the
// project would give the engine now: the unit system, the computation
// methods and their options, the loading, the pile, the soil layers, the
// rows printed per curve and the extra t-z depths asked for. Numbers are compared as far as the report prints
// them. A report that cannot be read, or holds no whole input echo, leaves
// nothing to compare with and the plot data file is not taken either.
std::string PlotFileMismatch(const TProgramData& data, const std::string& report, const std::string& plotFile);

// What the main window says when it does not show the plots of a plot data
// file at opening, for the reason PlotFileMismatch gave.
std::string PlotsNotShownMessage(const std::string& reason);

} // namespace korva::app
