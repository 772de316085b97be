#pragma once
// Saving a file so that a failure never leaves it half written.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <time.h>

#include "file_policy.h"

namespace korva::components {

// The new contents of a file, written whole beside it (a hidden temporary
// file ".NAME.korva-tmp-XXXXXX" in the same folder, flushed to disk) and put
// in its place by Commit, which renames it over the old file. The rules of
// what is replaced are those of file_policy.h, which the engine's outputs
// follow too: the old file keeps its permissions (a new one gets those of the
// file-creation mask and the folder's default ACL), and a symbolic link
// keeps pointing at the file it names, which is the one replaced. Only a
// regular file is replaced: a file the user may not write (EACCES, also for
// root when the file has no write permission at all), a folder, and
// anything else that is not a file, such as a FIFO or a device (also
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
// removed, and a save that commits removes the temporaries of its file
// that earlier saves left: files carrying the mark, that no save holds
// locked and that were last written before this save began. A save under
// way in another process holds its lock, so its temporary stays; a lock is
// gone with the process that held it, however it ended.
class TFileReplacement {
public:
    TFileReplacement(const std::string& path, std::string_view contents);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    void Commit();

    // Puts the replacements in place in their order; two or more as one pair
    // (a project and its CPT point file). Every file is looked at before the first is
    // replaced, so that one that may no longer be replaced leaves them all
    // as they were. Saves of a pair do not interleave: each holds a lock on
    // the pair's folders (file_policy::FolderLock) while it puts them in
    // place. A save killed between two renames leaves a record
    // (file_policy::PairEntry) with the temporaries still to be put in
    // place, which the next save, or CompleteInterruptedSave at the next
    // opening, completes. A failure raises for the first replacement that
    // failed: none is in place when it was refused or the first rename
    // failed; after a later rename failed, those before it are in place and
    // the record stays for the others.
    static void CommitTogether(std::initializer_list<TFileReplacement*> replacements);

private:
    // Removes the temporary (when it is not to be kept) and closes it.
    void Drop(bool keepTemporary = false);

    std::string path_;                // as given, for the message
    file_policy::ReplacedFile file_;  // the file replaced (a link's target)
    std::string temporary_;           // empty once committed or removed
    int fd_ = -1;                     // the temporary, open (and locked) while it lives
    timespec started_{};              // when this save began
    std::uint64_t size_ = 0;          // of the contents, for a pair record
    std::string digest_;              // SHA-256 of the contents, for a pair record
};

// Completes a save of a pair whose first file is path (a project file) that
// was killed between putting its files in place: the files it names whose
// temporaries are whole are put in place, under the pair's lock. Empty when
// there was nothing to complete or it was completed; otherwise a message
// for the user, naming the first file and the one that may not belong with
// it (the record then stays until the next save of the pair).
std::string CompleteInterruptedSave(const std::string& path);

// Replaces one file: a TFileReplacement committed at once.
void ReplaceFile(const std::string& path, std::string_view contents);

// Removes an output that an earlier run left at path (a file a run writes
// anew, which must not pass for the new run's): the regular file that path
// names, through a link the file the link names (the link stays). What may
// not be replaced (a FIFO, a device, a folder, a write-protected file) is
// left as it is. Nothing when there is nothing.
void RemoveOutputFile(const std::string& path);

// A write beyond the file-size limit (ulimit -f) then fails with EFBIG and
// is reported as any failed write, instead of ending the process with
// SIGXFSZ half way through a save or a run. Called at the start of every
// program that saves files.
void IgnoreFileSizeSignal();

} // namespace korva::components
