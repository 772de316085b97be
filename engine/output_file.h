#pragma once
// The report and the plot data file of a run: written whole beside the file
// they replace, and put in its place only when the run commits them, by the
// rules of the program's own saves (file_policy.h).
#include <string>
#include <string_view>
#include <time.h>

#include "file_policy.h"
#include "fixed_format.h"

namespace korva::engine {

// An output file of the run (report or plot data), written from its start
// with LF line ends into a new file beside the file it replaces, which takes
// its place only when the run commits it. Until then an old file of that
// name stays as it was, and a run that fails leaves no part-written file:
// the new file is dropped when it is discarded or the object goes. The new
// file has no name until it is committed, so a process ended by a signal or
// a crash before that leaves nothing; where the file system cannot make
// such a file it has a marked hidden name (file_policy::kTemporaryMark).
// A path that is a symbolic link has the file it names replaced, and goes on
// naming it. Records are formatted straight into the text not yet written,
// which goes to the file in large writes.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // How the new file is made: without a name where the file system can,
    // or always under a hidden name (as on a file system that cannot).
    enum class NewFile { Unnamed, Named };

    // Starts the file for path (an earlier one of this object is
    // discarded). False (Error() tells why) when the file path names may not
    // be replaced (file_policy::Refusal: a folder, a FIFO, a device, a file
    // the user may not write; all left as they are) or the new file cannot
    // be made.
    bool Open(const std::string& path, NewFile kind = NewFile::Unnamed);
    bool IsOpen() const { return fd_ >= 0; }
    void Write(std::string_view text);
    // One record of FormatRecord written; returns its text (valid until the
    // next write to this file), e.g. for the same line on another file.
    std::string_view WriteRecord(std::string_view descriptors, std::initializer_list<FormatValue> values);
    // Puts what was written in place of the file. False when a write, the
    // close or the rename failed (Error() tells why); the new file is gone
    // then and the old one is as it was. Once in place, the temporaries of
    // the same file that killed runs left are removed
    // (file_policy::RemoveStaleTemporaries, from the time of Open).
    bool Commit();
    // Drops what was written; path is not touched.
    void Discard();
    // Drops what was written and goes on with the file open and empty: a
    // run that stops after some of its records leaves what a stop before
    // them leaves.
    void Clear();
    // errno of the first failure, or file_policy::kNotRegularFile.
    int Error() const { return error_; }

private:
    // Makes room for the next text: what is pending goes to the file once
    // it is large; a file that is not open keeps nothing.
    void MakeRoom();
    // Writes what is pending to the file.
    void Flush();

    int fd_ = -1;
    LayoutCache layouts_;
    TextBuffer pending_; // formatted, not yet written
    file_policy::ReplacedFile file_;
    std::string temporary_; // the hidden name of the new file, once it has one
    timespec opened_{};
    int error_ = 0;
};

// Removes the output of an earlier run at path (through a link, the file
// the link names), when it may be replaced (file_policy::RemoveReplaceable).
void RemoveOutput(const std::string& path);

} // namespace korva::engine
