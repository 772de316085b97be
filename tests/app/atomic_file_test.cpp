#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

#include "atomic_file.h"
#include "exceptions.h"
#include "file_policy.h"
#include "message_of.h"
#include "not_a_file.h"
#include "scoped_file_size_limit.h"
#include "stopped_child.h"
#include "temp_folder.h"

using korva::components::ReplaceFile;
using korva::components::RemoveOutputFile;
using korva::components::TFileReplacement;
using korva::components::EInOutError;
using korva::test::MessageOf;
using korva::test::NameOf;
using korva::test::NotAFile;
using korva::test::NotAFileKinds;
using korva::test::NotAFilePath;
using korva::test::ScopedFileSizeLimit;
using korva::test::StoppedChild;
using korva::test::TempFolder;

namespace {

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOne)
{
    TempFolder folder;
    ReplaceFile(folder.Path("pile.kv7d"), "first\r\n");
    EXPECT_EQ(folder.Read("pile.kv7d"), "first\r\n");
    ::chmod(folder.Path("pile.kv7d").c_str(), 0640);
    ReplaceFile(folder.Path("pile.kv7d"), "second");
    EXPECT_EQ(folder.Read("pile.kv7d"), "second");
    EXPECT_EQ(std::filesystem::status(folder.Path("pile.kv7d")).permissions(),
              std::filesystem::perms(0640));
    EXPECT_EQ(folder.Listing(), "pile.kv7d "); // no temporary file left
}

TEST(ReplaceFile, ASymbolicLinkKeepsNamingTheSavedFile)
{
    TempFolder folder;
    folder.Write("real.kv7d", "old");
    std::filesystem::create_symlink(folder.Path("real.kv7d"), folder.Path("link.kv7d"));
    ReplaceFile(folder.Path("link.kv7d"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.kv7d")));
    EXPECT_EQ(folder.Read("real.kv7d"), "new");
}

TEST(ReplaceFile, AFailedWriteKeepsTheOldFileAndReportsWhy)
{
    TempFolder folder;
    folder.Write("pile.kv7d", "old content");
    {
        ScopedFileSizeLimit limit(4);
        try {
            ReplaceFile(folder.Path("pile.kv7d"), "a longer new content");
            FAIL() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + folder.Path("pile.kv7d") + "\". File too large");
        }
    }
    EXPECT_EQ(folder.Read("pile.kv7d"), "old content");
    EXPECT_EQ(folder.Listing(), "pile.kv7d ");
}

// A file the user may not write stays as it is, although its folder would
// let a new file take its name; also for root, whom the permission bits do
// not stop. A symbolic link is judged by the file it names.
TEST(ReplaceFile, AWriteProtectedFileIsNotReplaced)
{
    TempFolder folder;
    folder.Write("pile.kv7d", "old");
    ::chmod(folder.Path("pile.kv7d").c_str(), 0444);
    std::filesystem::create_symlink(folder.Path("pile.kv7d"), folder.Path("link.kv7d"));
    for (const char* name : {"pile.kv7d", "link.kv7d"}) {
        SCOPED_TRACE(name);
        try {
            ReplaceFile(folder.Path(name), "new");
            FAIL() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + folder.Path(name) + "\". " + std::strerror(EACCES));
        }
        EXPECT_EQ(folder.Read("pile.kv7d"), "old");
        EXPECT_EQ(std::filesystem::status(folder.Path("pile.kv7d")).permissions(), std::filesystem::perms(0444));
        EXPECT_EQ(folder.Listing(), "link.kv7d pile.kv7d ");
    }
    // Any write permission lets it be replaced.
    ::chmod(folder.Path("pile.kv7d").c_str(), 0464);
    ReplaceFile(folder.Path("pile.kv7d"), "new");
    EXPECT_EQ(folder.Read("pile.kv7d"), "new");
}

TEST(ReplaceFile, AFolderInThePlaceOfTheFileIsAnError)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("pile.kv7d"));
    try {
        ReplaceFile(folder.Path("pile.kv7d"), "new");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + folder.Path("pile.kv7d") + "\". Is a directory");
    }
    EXPECT_EQ(folder.Listing(), "pile.kv7d ");
}

TEST(ReplaceFile, AMissingFolderIsAnError)
{
    TempFolder folder;
    EXPECT_THROW(ReplaceFile(folder.Path("no/such/pile.kv7d"), "x"), EInOutError);
}

// Only a regular file is replaced: a FIFO or a device (as root, a save would
// put a file in the place of /dev/null), directly or through a link, stays
// as it is, and the FIFO is not opened (which would wait for a reader).
TEST(ReplaceFile, WhatIsNotARegularFileStaysAsItIs)
{
    for (const NotAFile kind : NotAFileKinds()) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder folder;
        NotAFilePath target(kind, folder.Path("pile.kv7d"));
        ASSERT_TRUE(target.Made());
        const std::string before = folder.Listing();
        EXPECT_EQ(MessageOf<EInOutError>([&] { ReplaceFile(target.Path(), "new"); }),
                  "Cannot write file \"" + target.Path() + "\". Not a regular file");
        EXPECT_TRUE(target.Unchanged());
        EXPECT_EQ(folder.Listing(), before);
    }
}

// An output of an earlier run is removed when it is a file the run may
// replace: through a link, the file the link names (the link stays).
// Anything else at its path stays, and so does a write-protected file.
TEST(RemoveOutputFile, RemovesAFileThatMayBeReplacedAndNothingElse)
{
    TempFolder folder;
    folder.Write("old.kv7p", "old");
    folder.Write("real.txt", "real");
    folder.Write("protected.kv7p", "kept");
    ::chmod(folder.Path("protected.kv7p").c_str(), 0444);
    std::filesystem::create_symlink(folder.Path("real.txt"), folder.Path("link.kv7p"));
    std::filesystem::create_symlink(folder.Path("nowhere"), folder.Path("dangling.kv7p"));
    std::filesystem::create_directory(folder.Path("folder.kv7p"));
    for (const char* name : {"old.kv7p", "link.kv7p", "dangling.kv7p", "folder.kv7p", "none.kv7p", "protected.kv7p"})
        RemoveOutputFile(folder.Path(name));
    EXPECT_EQ(folder.Listing(), "dangling.kv7p folder.kv7p link.kv7p protected.kv7p ");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.kv7p")));
    EXPECT_EQ(folder.Read("protected.kv7p"), "kept");

    for (const NotAFile kind : NotAFileKinds()) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder special;
        NotAFilePath target(kind, special.Path("pile.kv7p"));
        ASSERT_TRUE(target.Made());
        RemoveOutputFile(target.Path());
        EXPECT_TRUE(target.Unchanged());
    }
}

// The hidden temporaries of pile.kv7d in the folder, sorted.
std::vector<std::string> TemporariesOf(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Folder())) {
        const std::string name = entry.path().filename().string();
        if (korva::file_policy::IsTemporaryOf(name, "pile.kv7d"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process, which then exits (100 when body raised).
template <class Body>
pid_t StartChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            body();
        } catch (...) {
            ::_exit(100);
        }
        ::_exit(0);
    }
    return child;
}

// The exit code of child, or 128 + the signal that ended it.
int EndOf(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A save that is killed leaves its hidden temporary file; the next save of
// the same file removes it. It leaves the temporary of a save under way in
// another process (which holds a lock on it and then commits as usual), one
// written after it began, and names that only look alike.
TEST(TFileReplacement, ASaveRemovesTheTemporariesThatKilledSavesLeft)
{
    TempFolder folder;
    const std::string path = folder.Path("pile.kv7d");
    folder.Write("pile.kv7d", "old");

    const pid_t killed = StartChild([&] {
        TFileReplacement save(path, "killed while saving");
        ::raise(SIGKILL);
    });
    ASSERT_EQ(EndOf(killed), 128 + SIGKILL);
    const std::vector<std::string> left = TemporariesOf(folder);
    ASSERT_EQ(left.size(), 1u);

    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t living = StartChild([&] {
        TFileReplacement save(path, "saved meanwhile");
        char c = 'r';
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1)
            ::_exit(101);
        save.Commit();
    });
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    std::vector<std::string> underWay = TemporariesOf(folder);
    underWay.erase(std::find(underWay.begin(), underWay.end(), left[0]));
    ASSERT_EQ(underWay.size(), 1u);

    const char* alike[] = {".pile.kv7d.korva-tmp-abc", ".pile.kv7d.korva-tmp-abcdefg", ".pile.kv7d.korva-tmp-ab-cde",
                           ".other.kv7d.korva-tmp-abcdef", "pile.kv7d.korva-tmp-abcdef", ".pile.kv7d.korva-tmp-Future"};
    for (const char* name : alike)
        folder.Write(name, "not a temporary of a killed save");
    const timespec ahead[2] = {{::time(nullptr) + 3600, 0}, {::time(nullptr) + 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path(".pile.kv7d.korva-tmp-Future").c_str(), ahead, 0), 0);

    ReplaceFile(path, "new");
    EXPECT_EQ(folder.Read("pile.kv7d"), "new");
    EXPECT_FALSE(folder.Exists(left[0]));
    EXPECT_TRUE(folder.Exists(underWay[0]));
    for (const char* name : alike)
        EXPECT_TRUE(folder.Exists(name)) << name;

    ASSERT_EQ(::write(go[1], "g", 1), 1);
    EXPECT_EQ(EndOf(living), 0);
    EXPECT_EQ(folder.Read("pile.kv7d"), "saved meanwhile");
    EXPECT_FALSE(folder.Exists(underWay[0]));
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

// A save removes only the temporaries it marked as its own: a user's hidden
// file beside the saved one stays, however old, also one that looks like an
// unmarked temporary (six letters after the file's name).
TEST(TFileReplacement, AUsersHiddenFilesBesideTheSavedFileStay)
{
    TempFolder folder;
    const char* own[] = {".sand-pile.kv7d.backup", ".sand-pile.cpt.Backup", ".sand-pile.kv7d.korva-tmp"};
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const char* name : own) {
        folder.Write(name, "the user's own");
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path(name).c_str(), hourAgo, 0), 0);
    }
    ReplaceFile(folder.Path("sand-pile.kv7d"), "project");
    ReplaceFile(folder.Path("sand-pile.cpt"), "points");
    EXPECT_EQ(folder.Listing(), ".sand-pile.cpt.Backup .sand-pile.kv7d.backup .sand-pile.kv7d.korva-tmp sand-pile.cpt "
                                "sand-pile.kv7d ");
}

// A pair is put in place only when every file of it may still be replaced:
// one write-protected after it was written leaves both as they were.
TEST(TFileReplacement, APairIsLookedAtWholeBeforeItsFirstFileIsReplaced)
{
    TempFolder folder;
    folder.Write("pile.kv7d", "old project");
    folder.Write("pile.cpt", "old points");
    TFileReplacement project(folder.Path("pile.kv7d"), "new project");
    TFileReplacement points(folder.Path("pile.cpt"), "new points");
    ::chmod(folder.Path("pile.cpt").c_str(), 0444);
    EXPECT_EQ(MessageOf<EInOutError>([&] { TFileReplacement::CommitTogether({&project, &points}); }),
              "Cannot write file \"" + folder.Path("pile.cpt") + "\". " + std::strerror(EACCES));
    EXPECT_EQ(folder.Read("pile.kv7d"), "old project");
    EXPECT_EQ(folder.Read("pile.cpt"), "old points");
    EXPECT_EQ(folder.Listing(), "pile.cpt pile.kv7d ");
}

// A save reads the file-creation mask without setting it, not even for a
// moment in which another thread's new file would get open permissions: a
// new file gets 0666 less the mask from the kernel.
TEST(TFileReplacement, ASaveNeverChangesTheFileCreationMask)
{
    TempFolder folder;
    const mode_t saved = ::umask(027);
    StoppedChild save({{__NR_umask}}, [&] { ReplaceFile(folder.Path("new.kv7d"), "new"); });
    ::umask(saved);
    ASSERT_TRUE(save.Started());
    const long call = save.NextCall();
    EXPECT_EQ(call, -1) << "the save set the file-creation mask";
    if (call >= 0)
        save.GoOn();
    EXPECT_EQ(save.Finish(), 0);
    EXPECT_EQ(std::filesystem::status(folder.Path("new.kv7d")).permissions(), std::filesystem::perms(0640));
}

// The folder's default ACL gives a new file its permissions, which the
// file-creation mask does not narrow then (setfacl -d -m u::rw,g::rw,o::-).
TEST(TFileReplacement, ANewFileHasThePermissionsOfTheFoldersDefaultAcl)
{
    TempFolder folder;
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    struct {
        std::uint32_t version = 2;
        Entry entries[4] = {{0x01, 6, ~0u}, {0x04, 6, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}}; // user, group, mask, other
    } acl;
    if (::setxattr(folder.Folder().c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "no ACLs on this file system: " << std::strerror(errno);
    const mode_t saved = ::umask(077);
    ReplaceFile(folder.Path("new.kv7d"), "new");
    ::umask(saved);
    EXPECT_EQ(std::filesystem::status(folder.Path("new.kv7d")).permissions(), std::filesystem::perms(0660));
}

} // namespace
