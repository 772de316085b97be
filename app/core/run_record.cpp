/*
 * Writes, reads and checks run records. ReadPieces hands a bounded regular file in pieces to a
 * callback: FileDigest feeds them to SHA-256, ReadRunRecord to a string that ParseRunRecord checks
 * line by line against the layout RunRecordText writes. TRunRecorder removes the old record and
 * takes the input digests when made; Finish, after the engine returns, digests everything again
 * and writes the record through ReplaceFile.
 */
#include "run_record.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_file.h"
#include "exceptions.h"
#include "file_text.h"
#include "sha256.h"

namespace korva::app {

namespace {

enum class TFileRead { Read, Missing, Unreadable };

// Hands a regular file of at most `limit` bytes to `piece` in the order of
// its bytes; a longer one is unreadable.
TFileRead ReadPieces(const std::string& path, std::size_t limit, const std::function<void(std::string_view)>& piece)
{
    // O_NONBLOCK: a FIFO in place of the file must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // Only ENOENT counts as missing; a refused permission or any other open error is unreadable.
    if (fd < 0)
        return errno == ENOENT ? TFileRead::Missing : TFileRead::Unreadable;
    struct stat info {};
    // A file already over the limit, or with a negative size, is refused before any byte is read.
    const bool file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                      static_cast<std::uintmax_t>(info.st_size) <= limit;
    TFileRead result = file ? TFileRead::Read : TFileRead::Unreadable;
    std::array<char, 64 * 1024> buffer;
    // The file may grow while it is read.
    for (std::size_t size = 0; result == TFileRead::Read;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        size += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
        // Bytes are counted as they arrive, so a file that grows past the limit during the read
        // turns unreadable even after pieces were handed over; callers drop what they gathered on
        // Unreadable.
        if (got < 0 || size > limit)
            result = TFileRead::Unreadable;
        // A read of 0 is the end of the file and leaves the result Read.
        if (got <= 0 || result != TFileRead::Read)
            break;
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    close(fd);
    return result;
}

bool IsDigest(std::string_view text)
{
    // "none" stands for an absent file and is accepted beside a hexadecimal digest.
    return text == kNoFile || components::IsHexDigest(text);
}

// The next line of text (LF ends it, a CR before the LF is dropped); false
// when the text has no line ending left.
bool NextLine(std::string_view& text, std::string_view& line)
{
    const std::size_t end = text.find('\n');
    // A last line without LF is not returned, so a record whose final line lacks its ending is
    // refused.
    if (end == std::string_view::npos)
        return false;
    line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    text.remove_prefix(end + 1);
    return true;
}

} // namespace

std::string RunRecordPathOf(const std::string& project)
{
    return ChangeFileExt(project, kRunRecordExtension);
}

std::optional<std::string> FileDigest(const std::string& path)
{
    components::TSha256 sha;
    // On Unreadable the partly fed hash is dropped and nothing is returned.
    switch (ReadPieces(path, kMaxDigestedBytes, [&](std::string_view bytes) { sha.Update(bytes); })) {
    case TFileRead::Read:
        return components::HexDigest(sha.Final());
    case TFileRead::Missing:
        return kNoFile;
    case TFileRead::Unreadable:
        break;
    }
    return std::nullopt;
}

std::string RunRecordText(const TRunRecord& record)
{
    // Lines are written in the order ParseRunRecord reads them.
    std::string text = std::string(kRunRecordFirstLine) + kLineEnd;
    text += "status " + components::FormatInteger(record.Status) + kLineEnd;
    text += "project " + record.Project + kLineEnd;
    text += "cpt " + record.CptPoints + kLineEnd;
    text += "report " + record.Report + kLineEnd;
    text += "plot " + record.PlotData + kLineEnd;
    return text;
}

std::optional<TRunRecord> ParseRunRecord(std::string_view text)
{
    std::string_view line;
    // The version line must match exactly, so a record of another version is refused.
    if (!NextLine(text, line) || line != kRunRecordFirstLine || !NextLine(text, line))
        return std::nullopt;
    TRunRecord record;
    // Only the exact texts "status 0" and "status 1" are taken; "status 2" or extra blanks refuse
    // the record.
    if (line == "status 0")
        record.Status = 0;
    else if (line == "status 1")
        record.Status = 1;
    else
        return std::nullopt;
    const std::pair<std::string_view, std::string*> files[] = {{"project ", &record.Project},
                                                               {"cpt ", &record.CptPoints},
                                                               {"report ", &record.Report},
                                                               {"plot ", &record.PlotData}};
    for (const auto& [key, digest] : files) {
        // Each key must open its line in this order, with the rest a digest; "plot none" keeps
        // "none" as the plot data's digest.
        if (!NextLine(text, line) || !line.starts_with(key) || !IsDigest(line.substr(key.size())))
            return std::nullopt;
        *digest = line.substr(key.size());
    }
    // Anything after the last line, even one more empty line, makes the text no record.
    if (!text.empty())
        return std::nullopt;
    return record;
}

TRunRecordRead ReadRunRecord(const std::string& path)
{
    std::string text;
    // A file longer than kMaxRunRecordBytes comes back Unreadable.
    switch (ReadPieces(path, kMaxRunRecordBytes, [&](std::string_view bytes) { text.append(bytes); })) {
    case TFileRead::Missing:
        return {TRunRecordState::Missing, {}};
    case TFileRead::Unreadable:
        return {TRunRecordState::Unreadable, {}};
    case TFileRead::Read:
        break;
    }
    const std::optional<TRunRecord> record = ParseRunRecord(text);
    // A readable file that is not a record is reported as Unreadable, just like one that cannot be
    // read.
    if (!record)
        return {TRunRecordState::Unreadable, {}};
    return {TRunRecordState::Read, *record};
}

TRunRecorder::TRunRecorder(const THandOffFiles& files) : files_(files), path_(RunRecordPathOf(files.Project))
{
    // Gone before the engine writes anything. A record that cannot be
    // removed (not a file of ours) is never taken for one either.
    components::RemoveOutputFile(path_);
    // An input that cannot be read gives no digest here, and Finish then writes no record.
    project_ = FileDigest(files_.Project);
    cptPoints_ = FileDigest(files_.CptPoints);
}

std::string TRunRecorder::Finish(int status, TReportState report)
{
    // Checks run in this order and the first failing one returns its reason; since the constructor
    // removed the old record, no record stands after any failure.
    if (report != TReportState::Written)
        return "the report was not written by this run";
    // The record's layout holds only statuses 0 and 1.
    if (status != 0 && status != 1)
        return "the engine's status " + components::FormatInteger(status) + " is neither 0 nor 1";
    if (!project_ || !cptPoints_)
        return "the project file or its CPT point file cannot be read for its digest";
    // Digesting again catches an input changed while the engine ran.
    if (FileDigest(files_.Project) != project_ || FileDigest(files_.CptPoints) != cptPoints_)
        return "the project file or its CPT point file changed during the run";
    const std::optional<std::string> reportDigest = FileDigest(files_.Report);
    const std::optional<std::string> plotDigest = FileDigest(files_.PlotData);
    // A missing output digests to "none" and is recorded; only an unreadable one stops the record.
    if (!reportDigest || !plotDigest)
        return "the report or the plot data file cannot be read for its digest";
    try {
        components::ReplaceFile(path_, RunRecordText({status, *project_, *cptPoints_, *reportDigest, *plotDigest}));
    } catch (const components::EInOutError& e) {
        // A failed write returns that write's message as the reason.
        return e.Message();
    }
    return {};
}

} // namespace korva::app
