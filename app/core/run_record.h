#pragma once
// The record of a run, kept beside the project in NAME.kv7sum: the SHA-256
// of the project file and of the CPT point file exactly as the engine read
// them, the engine's status, and the SHA-256 of the report and of the plot
// data file the run wrote. The plot data file names neither methods nor
// input: only the bytes it was computed from tell that its plots are the
// project's, so the program shows them at opening only when the files
// beside the project still give the digests of the record (run_outputs.h).
//
// The record is text of our own: a first line with its version, then one
// line for each of the status and the four files, a file as its digest in
// lower-case hexadecimal or "none" when there was no such file:
//
//   KORVA run record 1
//   status 0
//   project 3f0c...
//   cpt 9a1e...
//   report 77b2...
//   plot 05d4...
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "run_sequence.h"

namespace korva::app {

inline constexpr const char* kRunRecordExtension = ".kv7sum";
inline constexpr const char* kRunRecordFirstLine = "KORVA run record 1";
// A file that was not there, in place of its digest.
inline constexpr const char* kNoFile = "none";
// A record is far shorter; a longer file is none.
inline constexpr std::size_t kMaxRunRecordBytes = 1024;
// The longest file digested: far more than the largest project, CPT point
// file, report or plot data file, and read in well under a second.
inline constexpr std::size_t kMaxDigestedBytes = 64 * 1024 * 1024;

struct TRunRecord {
    int Status = 0; // the engine's: 0 ran to its end, 1 stopped
    std::string Project;
    std::string CptPoints;
    std::string Report;
    std::string PlotData;
    bool operator==(const TRunRecord&) const = default;
};

// The record beside a project file.
std::string RunRecordPathOf(const std::string& project);

// A file as the record keeps it: the SHA-256 of its bytes in hexadecimal,
// kNoFile when there is none, nothing when it cannot be read (no
// permission, a read error, or not a regular file: a FIFO is never waited
// on) or holds more than kMaxDigestedBytes. The file is read in pieces.
std::optional<std::string> FileDigest(const std::string& path);

std::string RunRecordText(const TRunRecord& record);
// The record a text holds, exactly as RunRecordText writes it (a line may
// end in LF alone); nothing for any other text.
std::optional<TRunRecord> ParseRunRecord(std::string_view text);

enum class TRunRecordState {
    Missing,    // no record at the path
    Unreadable, // cannot be read, or not a record (another version, damaged, too long)
    Read,
};

struct TRunRecordRead {
    TRunRecordState State = TRunRecordState::Missing;
    TRunRecord Record;
};

// A file longer than kMaxRunRecordBytes is not read.
TRunRecordRead ReadRunRecord(const std::string& path);

// The record of one run of the engine, kept by the run sequence: made just
// before the call, it removes the record of the run before (so that no old
// record stands beside outputs that a run ended half way may leave) and
// takes the digests of the project and CPT point files; Finish, after the
// call, checks that they still give them and writes the new record, put in
// place whole.
class TRunRecorder {
public:
    explicit TRunRecorder(const THandOffFiles& files);

    // Why no record was written, or empty when it was: the report was not
    // written by this run, an input could not be read or changed during
    // the run, an output cannot be read, or the record cannot be written.
    std::string Finish(int status, TReportState report);

private:
    THandOffFiles files_;
    std::string path_;
    std::optional<std::string> project_;
    std::optional<std::string> cptPoints_;
};

} // namespace korva::app
