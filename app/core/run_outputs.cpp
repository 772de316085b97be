/*
 * Turns what a run left beside a project into what the main window says about its plots.
 * ReportStopLines reads only the report's tail through ReadTail, splits it with Lines and keeps
 * the final non-blank block; StoppedRunMessage and StoppedRunNote build their messages from those
 * lines. PlotsAtOpen reads the run record and compares its digests, in a fixed order, with
 * FileDigest of the files beside the project; the first mismatch picks the verdict and its note.
 */
#include "run_outputs.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "result_plots.h"
#include "run_record.h"

namespace korva::app {

namespace {

// The last `bytes` (at most) of a regular file; `cut` tells whether the
// file holds more before them. False when the file is none or cannot be
// read.
bool ReadTail(const std::string& path, std::size_t bytes, std::string& text, bool& cut)
{
    // O_NONBLOCK: a FIFO in place of the file must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // A missing file or a refused open returns false and leaves text and cut untouched.
    if (fd < 0)
        return false;
    struct stat info {};
    // A FIFO or a device, opened without blocking, is turned down here before any read.
    bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (read) {
        const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        // A 20000-byte file read for 16384 bytes starts at 3616 with cut true; a 100-byte file
        // starts at 0 with cut false.
        const std::size_t start = size > bytes ? size - bytes : 0;
        cut = start > 0;
        text.assign(std::min(bytes, size - start), '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            // pread reads at absolute offsets, so the loop never depends on the descriptor's
            // position.
            const ssize_t n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(start + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                read = false;
            // A read error ends the loop with false; a read of 0 (the file shrank) ends it keeping
            // what was read.
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // Text holds only the bytes actually read, which may be fewer than the size fstat gave.
        text.resize(got);
    }
    close(fd);
    return read;
}

// LF is not a blank here: Lines has already split on it.
bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The lines of a text (LF ends a line; a CR before it is dropped).
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    // Empty text gives no lines, and a text ending in LF gives no empty line after it.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// At most `length` bytes of a line, not ending inside a UTF-8 character.
std::string Shortened(std::string_view line, std::size_t length)
{
    if (line.size() <= length)
        return std::string(line);
    std::size_t end = length;
    // When the byte at the cut is a UTF-8 continuation byte (10xxxxxx), the cut steps back to the
    // character's lead byte; the "..." is appended after the kept bytes.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return std::string(line.substr(0, end)) + "...";
}

// The name of a file without its folder, in quotes.
std::string Quoted(const std::string& path)
{
    // With no '/' in the path, rfind gives npos and npos + 1 wraps to 0, so the whole path is
    // quoted.
    return "\"" + path.substr(path.rfind('/') + 1) + "\"";
}

// Why the plots are not shown when the engine stopped the recorded run:
// in the report's own words while the report is that run's.
std::string StoppedRunNote(const std::string& report, const std::string& recordedReport)
{
    std::string note = "The last run stopped, so there are no plots";
    std::string lines;
    // An unreadable report digests to nothing and never equals the recorded digest; stop lines
    // "Error" and "No file" give "...no plots: Error No file".
    if (FileDigest(report) == recordedReport)
        for (const std::string& line : ReportStopLines(report))
            lines += (lines.empty() ? ": " : " ") + line;
    return note + (lines.empty() ? "." : lines);
}

} // namespace

std::vector<std::string> ReportStopLines(const std::string& report)
{
    std::string text;
    bool cut = false;
    if (!ReadTail(report, kReportTailBytes, text, cut))
        return {};
    std::vector<std::string> lines = Lines(text);
    // Blank lines at the very end are dropped first, so the block found is the last one with text.
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    // The first line read may be the end of a longer one.
    const std::size_t first = cut ? 1 : 0;
    std::size_t start = lines.size();
    while (start > first && !Trim(lines[start - 1]).empty())
        --start;
    // Lines "a", "", "x", "y" with cut false give start 2 and return "x", "y"; a tail with no
    // blank line before its last block, or a block over kMaxStopLines, returns nothing.
    if (start <= first || start == lines.size() || lines.size() - start > kMaxStopLines)
        return {};
    std::vector<std::string> stop;
    for (std::size_t i = start; i < lines.size(); ++i)
        stop.push_back(Shortened(Trim(lines[i]), kMaxStopLineLength));
    return stop;
}

std::string StoppedRunMessage(const std::string& report)
{
    // Each stop line follows the error after a CR.
    std::string message = kPlotFileError;
    for (const std::string& line : ReportStopLines(report))
        message += "\r" + line;
    return message;
}

std::string PlotsNotShownMessage(const std::string& reason)
{
    return "The plots of the last run are not shown: " + reason + ". Run the analysis to see the project's plots.";
}

TPlotsVerdict PlotsAtOpen(const std::string& project)
{
    const THandOffFiles files = HandOffFilesOf(project);
    const std::string recordPath = RunRecordPathOf(project);
    const TRunRecordRead read = ReadRunRecord(recordPath);
    switch (read.State) {
    case TRunRecordState::Missing:
        // Without a record, only an absent plot data file passes in silence; an unreadable one
        // digests to nothing, not kNoFile, and still gets a note.
        if (FileDigest(files.PlotData) == kNoFile)
            return {TPlotsAtOpen::NoPlots, {}};
        return {TPlotsAtOpen::NoRecord,
                PlotsNotShownMessage("no record of the run that wrote them (" + Quoted(recordPath) +
                                     ") tells what input they are from")};
    case TRunRecordState::Unreadable:
        return {TPlotsAtOpen::RecordUnreadable,
                PlotsNotShownMessage("the record of the run that wrote them, " + Quoted(recordPath) +
                                     ", cannot be read")};
    case TRunRecordState::Read:
        break;
    }
    const TRunRecord& record = read.Record;
    // An unreadable project file gives no digest and so counts as changed.
    if (FileDigest(files.Project) != record.Project)
        return {TPlotsAtOpen::ProjectChanged,
                PlotsNotShownMessage("the project file " + Quoted(files.Project) +
                                     " differs from the one that run read")};
    if (FileDigest(files.CptPoints) != record.CptPoints)
        return {TPlotsAtOpen::CptPointsChanged,
                PlotsNotShownMessage("the CPT point file " + Quoted(files.CptPoints) +
                                     " differs from the one that run read")};
    // Status is checked before the plot data file, so a stopped run gives RunStopped whatever plot
    // data file stands beside it.
    if (record.Status != 0)
        return {TPlotsAtOpen::RunStopped, StoppedRunNote(files.Report, record.Report)};
    const std::optional<std::string> plotData = FileDigest(files.PlotData);
    // A completed run's record with no plot data file now beside the project says nothing,
    // whatever digest the record holds.
    if (plotData == kNoFile)
        return {TPlotsAtOpen::NoPlots, {}};
    // An unreadable plot data file also differs from the record here.
    if (plotData != record.PlotData)
        return {TPlotsAtOpen::PlotDataChanged,
                PlotsNotShownMessage("the plot data file " + Quoted(files.PlotData) +
                                     " is not the one that run wrote")};
    return {TPlotsAtOpen::Shown, {}};
}

std::string RunNotRecordedMessage(const std::string& problem)
{
    return "No record of this run was kept (" + problem +
           "): its plots will not be shown when the project is opened again.";
}

} // namespace korva::app
