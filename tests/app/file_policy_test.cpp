// One set of rules for replacing a user's file (file_policy.h), kept alike
// by the program's saves (ReplaceFile) and the engine's report and plot data
// file (OutputFile, both ways of making its new file): which file a path
// names, which may be replaced, and that nothing else is left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>

#include "atomic_file.h"
#include "exceptions.h"
#include "file_policy.h"
#include "not_a_file.h"
#include "output_file.h"
#include "temp_folder.h"

namespace korva::test {
namespace {

namespace fs = std::filesystem;
using file_policy::kNotRegularFile;
using file_policy::ReasonText;

// A writer puts "new" at path: empty when written, else the reason given.
using Writer = std::function<std::string(const std::string& path)>;

// Returns the reason from whichever step fails first, Open or Commit, so a refusal at opening and
// one at committing read the same to the test.
std::string EngineWriter(const std::string& path, engine::OutputFile::NewFile kind)
{
    engine::OutputFile file;
    if (!file.Open(path, kind))
        return ReasonText(file.Error());
    file.Write("new");
    return file.Commit() ? std::string() : ReasonText(file.Error());
}

std::string ProgramWriter(const std::string& path)
{
    try {
        // Any failure arrives as an EInOutError, not as a return value.
        components::ReplaceFile(path, "new");
        return {};
    } catch (const components::EInOutError& e) {
        const std::string prefix = "Cannot write file \"" + path + "\". ";
        // A message that starts with "Cannot write file \"<path>\". " is cut down to its reason so
        // it can be compared with the engine's ReasonText; any other message keeps an "unexpected:
        // " mark so the comparison fails.
        return e.Message().rfind(prefix, 0) == 0 ? e.Message().substr(prefix.size()) : "unexpected: " + e.Message();
    }
}

// Every entry below folder, with "/" between levels, sorted.
std::string Tree(const TempFolder& folder)
{
    std::set<std::string> names;
    // By default the iterator does not descend through a link to a folder, so "out" pointing at
    // "sub" is listed once and nothing is listed below it.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Folder()))
        names.insert(entry.path().lexically_relative(folder.Folder()).string());
    std::string tree;
    for (const std::string& name : names)
        tree += name + " ";
    return tree;
}

TEST(FilePolicy, BothWritersReplaceTheSameFilesAndRefuseTheSameOnes)
{
    struct Case {
        const char* what;
        // Relative paths such as "sub/real" are taken inside the case's TempFolder.
        std::function<void(TempFolder&)> make; // what stands at "out" (and in "sub/")
        int refusal;                           // 0: written
        const char* written;                   // the file that then holds "new"
        std::string tree;                      // everything afterwards
    };
    // The file is written as "old" first and only then given its mode, so 0444 leaves a readable
    // file that cannot be written.
    const auto file = [](TempFolder& f, const std::string& name, mode_t mode) {
        f.Write(name, "old");
        ::chmod(f.Path(name).c_str(), mode);
    };
    // A relative target such as "sub/real" resolves from the folder holding "out", not from the
    // current folder.
    const auto link = [](TempFolder& f, const std::string& to) { fs::create_symlink(to, f.Path("out")); };
    const Case cases[] = {
        {"nothing", [](TempFolder&) {}, 0, "out", "out "},
        {"a file", [&](TempFolder& f) { file(f, "out", 0640); }, 0, "out", "out "},
        {"a write-protected file", [&](TempFolder& f) { file(f, "out", 0444); }, EACCES, nullptr, "out "},
        {"a link to a file in another folder",
         [&](TempFolder& f) {
             fs::create_directory(f.Path("sub"));
             file(f, "sub/real", 0640);
             link(f, "sub/real");
         },
         0, "sub/real", "out sub sub/real "},
        {"a link to a write-protected file",
         [&](TempFolder& f) {
             file(f, "real", 0444);
             link(f, f.Path("real"));
         },
         EACCES, nullptr, "out real "},
        {"a link to nothing yet",
         [&](TempFolder& f) {
             fs::create_directory(f.Path("sub"));
             // This link dangles, so a writer must create "sub/new" through it and keep "out" as
             // the link.
             link(f, "sub/new");
         },
         0, "sub/new", "out sub sub/new "},
        {"a folder", [](TempFolder& f) { fs::create_directory(f.Path("out")); }, EISDIR, nullptr, "out "},
        {"a link to a folder",
         [&](TempFolder& f) {
             fs::create_directory(f.Path("sub"));
             link(f, "sub");
         },
         EISDIR, nullptr, "out sub "},
        {"a link into a missing folder", [&](TempFolder& f) { link(f, "missing/out"); }, ENOENT, nullptr, "out "},
    };
    const std::pair<const char*, Writer> writers[] = {
        {"the program's save", ProgramWriter},
        {"the engine, without a name",
         [](const std::string& p) { return EngineWriter(p, engine::OutputFile::NewFile::Unnamed); }},
        {"the engine, under a hidden name",
         [](const std::string& p) { return EngineWriter(p, engine::OutputFile::NewFile::Named); }},
    };
    for (const auto& [writerName, write] : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writerName) + ", " + c.what);
            TempFolder folder;
            c.make(folder);
            struct stat before {};
            // stat follows links, so for a link these describe its target; for a dangling or
            // missing "out", existed is false and no mode is compared later.
            const bool existed = ::stat(folder.Path("out").c_str(), &before) == 0;
            const bool wasLink = fs::is_symlink(folder.Path("out"));
            // A refusal is expected as ReasonText of the errno value, for example
            // ReasonText(EISDIR) for a folder.
            EXPECT_EQ(write(folder.Path("out")), c.refusal ? ReasonText(c.refusal) : std::string());
            // An equal tree shows that no temporary or leftover file stayed beside the written
            // one.
            EXPECT_EQ(Tree(folder), c.tree);
            // A link must stay a link, and a plain path must not turn into one.
            EXPECT_EQ(fs::is_symlink(folder.Path("out")), wasLink);
            if (c.written) {
                EXPECT_EQ(folder.Read(c.written), "new");
                struct stat after {};
                ASSERT_EQ(::stat(folder.Path(c.written).c_str(), &after), 0);
                if (existed) {
                    // The masked bits include the set-id and sticky bits, so the replacement must
                    // keep the exact mode of the file it replaced.
                    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
                }
            } else if (existed && S_ISREG(before.st_mode)) {
                // A refused write must leave an existing regular file with its old content.
                EXPECT_EQ(folder.Read("out"), "old");
            }
        }
        // Not a regular file: a FIFO, a device, a link to either.
        for (const NotAFile kind : NotAFileKinds()) {
            SCOPED_TRACE(std::string(writerName) + ", " + NameOf(kind));
            TempFolder folder;
            NotAFilePath target(kind, folder.Path("out"));
            // An ASSERT here ends the whole test, including the writers not yet tried.
            ASSERT_TRUE(target.Made());
            const std::string before = Tree(folder);
            EXPECT_EQ(write(target.Path()), ReasonText(kNotRegularFile));
            // The special file or link must be left as it was, not opened for writing, moved or
            // replaced.
            EXPECT_TRUE(target.Unchanged());
            EXPECT_EQ(Tree(folder), before);
        }
    }
}

} // namespace
} // namespace korva::test
