#pragma once
// Saving a file so that a failure never leaves it half written.
#include <initializer_list>
#include <string>
#include <string_view>
#include <time.h>

namespace korva::components {

// The new contents of a file, written whole beside it (a hidden temporary
// file ".NAME.XXXXXX" in the same folder, flushed to disk) and put in its
// place by Commit, which renames it over the old file. The old file keeps
// its permissions, and a symbolic link keeps pointing at the file it names.
// Only a regular file is replaced: a file the user may not write (EACCES,
// also for root when the file has no write permission at all), a folder,
// and anything else that is not a file, such as a FIFO or a device (also
// through a symbolic link), stay as they are; a FIFO is never opened.
// Several files saved together are all written before any is committed,
// so that a failure of one leaves every old file as it was, and are then
// put in place together (CommitTogether).
//
// Every failure raises EInOutError, "Cannot write file "<path>". <reason>",
// with the old file as it was and no temporary file left; a replacement
// that is not committed removes its temporary file.
//
// A save that is killed leaves its temporary file behind. The temporary
// is locked (flock) from the moment it is made until it is put in place or
// removed, and a save that commits removes the temporaries of its target
// that earlier saves left: those that no save holds locked and that were
// last written before this save began. A save under way in another process
// holds its lock, so its temporary stays; a lock is gone with the process
// that held it, however it ended.
class TFileReplacement {
public:
    TFileReplacement(const std::string& path, std::string_view contents);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    void Commit();

    // Puts the replacements in place in their order, one rename right after
    // the other, and only then flushes their folders, so that a process
    // killed while a pair of files (a project and its CPT points) is put in
    // place has the shortest time to leave one new and one old. A failure
    // raises for the first replacement that failed; those before it are in
    // place, those after it are not.
    static void CommitTogether(std::initializer_list<TFileReplacement*> replacements);

private:
    std::string path_;   // as given, for the message
    std::string target_; // the file replaced (a link's target)
    std::string folder_;
    std::string temporary_; // empty once committed or removed
    int fd_ = -1;           // the temporary, open (and locked) while it lives
    timespec started_{};    // when this save began
};

// Replaces one file: a TFileReplacement committed at once.
void ReplaceFile(const std::string& path, std::string_view contents);

// Removes an output that an earlier run left at path (a file a run writes
// anew, which must not pass for the new run's): a regular file, or a
// symbolic link to one or to nothing. Whatever else stands there (a FIFO,
// a device, a folder, or a link to one of them) is not a file of the
// program's and is left as it is. Nothing when there is nothing.
void RemoveOutputFile(const std::string& path);

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG and
// is reported as any failed write, instead of ending the process with
// SIGXFSZ half way through a save or a run. Called at the start of every
// program that saves files.
void IgnoreFileSizeSignal();

} // namespace korva::components
