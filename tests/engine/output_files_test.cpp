// The report and the plot data file take the place of the old ones only when
// the run ends; a run that cannot write them completely leaves no cut file
// and no plot data of an earlier run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include "engine_run.h"
#include "file_policy.h"
#include "fixed_format.h"
#include "not_a_file.h"
#include "project_fixture.h"
#include "run_state.h"
#include "stopped_child.h"

namespace {

using namespace korva::test;

std::set<std::string> FilesIn(const RunFolder& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
        names.insert(entry.path().filename().string());
    return names;
}

const std::set<std::string> RunFiles{"names.dat", "pile.kv7d", "pile.cpt", "pile.kv7o", "pile.kv7p"};

// While it lives, no file of the process may grow beyond bytes: a write past
// that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        saved_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*saved_signal_)(int) = nullptr;
};

TEST(OutputFiles, ARunReplacesTheOldFilesAndLeavesNothingElse)
{
    RunFolder folder;
    WriteProject(folder, BaseProject());
    folder.Write("pile.kv7o", "old report\n");
    chmod(folder.Path("pile.kv7o").c_str(), 0640);
    // The plot data path is a symbolic link (relative, into another folder):
    // the file it names is replaced, in its own folder, and the link stays.
    std::filesystem::create_directory(folder.Path("results"));
    folder.Write("results/pile.kv7p", "plot data of an earlier run\n");
    std::filesystem::create_symlink("results/pile.kv7p", folder.Path("pile.kv7p"));

    const RunResult run = RunEngine(folder);
    EXPECT_EQ(run.status, 0) << run.report;
    EXPECT_NE(run.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("pile.kv7p")));
    EXPECT_NE(run.plot.find("E+"), std::string::npos);
    EXPECT_EQ(folder.Read("results/pile.kv7p"), run.plot);
    struct stat report {};
    ASSERT_EQ(stat(folder.Path("pile.kv7o").c_str(), &report), 0);
    EXPECT_EQ(report.st_mode & 0777, 0640u); // the replaced file's permissions
    std::set<std::string> expected = RunFiles;
    expected.insert("results");
    EXPECT_EQ(FilesIn(folder), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("results")),
                            std::filesystem::directory_iterator()),
              1);
}

// Many times the text kept before a write: every record and line reaches
// its file whole and in order, also a line written to the plot data file as
// it was written to the report.
TEST(OutputFiles, ALargeFileIsWrittenWholeAndInOrder)
{
    RunFolder folder;
    korva::engine::OutputFile report;
    korva::engine::OutputFile plot;
    ASSERT_TRUE(report.Open(folder.Path("large.kv7o")));
    ASSERT_TRUE(plot.Open(folder.Path("large.kv7p")));
    constexpr std::string_view layout = "(3X,E10.3,3X,F9.2,I7,1X,A)";
    std::string expected_report;
    std::string expected_plot;
    for (int i = 0; i < 30000; ++i) {
        const double x = i * 0.37;
        const std::string label = std::string(static_cast<std::size_t>(i % 50), 'x');
        const std::string row = korva::engine::FormatRecord(layout, {x, -x, i, label});
        plot.Write(report.WriteRecord(layout, {x, -x, i, label}));
        expected_report += row;
        expected_plot += row;
        if (i % 100 == 0) {
            report.Write("a line of text\n");
            expected_report += "a line of text\n";
        }
    }
    ASSERT_TRUE(report.Commit());
    ASSERT_TRUE(plot.Commit());
    ASSERT_GT(expected_report.size(), 1000000u);
    EXPECT_EQ(folder.Read("large.kv7o"), expected_report);
    EXPECT_EQ(folder.Read("large.kv7p"), expected_plot);
}

// A new output has no name until it is put in place: a process that ends
// while it writes (a signal, a crash) leaves nothing beside the old files.
TEST(OutputFiles, AnOutputBeingWrittenLeavesNothingBesideItsPath)
{
    RunFolder folder;
    folder.Write("large.kv7o", "old report\n");
    const std::set<std::string> before = FilesIn(folder);
    {
        korva::engine::OutputFile report;
        korva::engine::OutputFile plot;
        ASSERT_TRUE(report.Open(folder.Path("large.kv7o")));
        ASSERT_TRUE(plot.Open(folder.Path("large.kv7p")));
        for (int i = 0; i < 20000; ++i) // well beyond what is kept before a write
            plot.Write(report.WriteRecord("(3X,E10.3,I7)", {i * 0.37, i}));
        EXPECT_EQ(FilesIn(folder), before);
    }
    EXPECT_EQ(FilesIn(folder), before);
    EXPECT_EQ(folder.Read("large.kv7o"), "old report\n");
}

// Both ways of making the new file, without a name and (where the file
// system cannot do that) under a hidden name beside the path, keep the
// rules of a replaced output.
TEST(OutputFiles, EitherWayTheOutputReplacesTheOldFileAlone)
{
    using korva::engine::OutputFile;
    for (const OutputFile::NewFile kind : {OutputFile::NewFile::Unnamed, OutputFile::NewFile::Named}) {
        SCOPED_TRACE(kind == OutputFile::NewFile::Unnamed ? "unnamed" : "named");
        RunFolder folder;
        folder.Write("old.kv7o", "old report\n");
        chmod(folder.Path("old.kv7o").c_str(), 0640);
        folder.Write("elsewhere.txt", "old plot data\n");
        std::filesystem::create_symlink(folder.Path("elsewhere.txt"), folder.Path("link.kv7p"));
        const mode_t mask = umask(027);
        const auto replace = [&](const std::string& name, const std::string& text) {
            OutputFile file;
            EXPECT_TRUE(file.Open(folder.Path(name), kind)) << name;
            file.Write(text);
            return file.Commit();
        };
        // Over a file its permissions stay; a link has the file it names
        // replaced and stays; a new file has the permissions the
        // file-creation mask gives.
        EXPECT_TRUE(replace("old.kv7o", "new report\n"));
        EXPECT_TRUE(replace("link.kv7p", "new plot data\n"));
        EXPECT_TRUE(replace("new.kv7o", "first report\n"));
        umask(mask);
        struct stat info {};
        ASSERT_EQ(stat(folder.Path("old.kv7o").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        ASSERT_EQ(stat(folder.Path("new.kv7o").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        EXPECT_EQ(folder.Read("old.kv7o"), "new report\n");
        EXPECT_EQ(folder.Read("new.kv7o"), "first report\n");
        EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.kv7p")));
        EXPECT_EQ(folder.Read("elsewhere.txt"), "new plot data\n");

        // Dropped or failing, the old file stays as it was and nothing else.
        const std::set<std::string> kept = FilesIn(folder);
        {
            OutputFile dropped;
            ASSERT_TRUE(dropped.Open(folder.Path("old.kv7o"), kind));
            dropped.Write("dropped\n");
            dropped.Discard();
        }
        {
            const FileSizeLimit limit(4);
            EXPECT_FALSE(replace("old.kv7o", "a report too large for the limit\n"));
            EXPECT_FALSE(replace("none.kv7o", "a report too large for the limit\n"));
        }
        EXPECT_EQ(FilesIn(folder), kept);
        EXPECT_EQ(folder.Read("old.kv7o"), "new report\n");
        OutputFile nowhere;
        EXPECT_FALSE(nowhere.Open(folder.Path("no-such-folder/pile.kv7o"), kind));
        EXPECT_EQ(nowhere.Error(), ENOENT);
    }
}

TEST(OutputFiles, AWriteThatFailsLeavesNoCutFileAndNoOldPlotData)
{
    // API RP-2A alone: the plot data (with its load distribution rows) is
    // larger than the report.
    const std::vector<std::string> project = EditedProject({{R8, "0 0 0 1 0 0 0 0 0 "}});
    std::size_t report_size = 0;
    std::size_t plot_size = 0;
    {
        RunFolder folder;
        WriteProject(folder, project);
        const RunResult run = RunEngine(folder);
        ASSERT_EQ(run.status, 0) << run.report;
        report_size = run.report.size();
        plot_size = run.plot.size();
        ASSERT_GT(plot_size, report_size + 1000);
    }

    // The plot data file fails: the report says so and names it.
    {
        RunFolder folder;
        WriteProject(folder, project);
        folder.Write("pile.kv7p", "plot data of an earlier run\n");
        RunResult run;
        {
            const FileSizeLimit limit((report_size + plot_size) / 2);
            run = RunEngine(folder);
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.report.find("          THE RUN FAILED BECAUSE A FILE CANNOT BE WRITTEN\n"
                                  "          FILE   : " + folder.Path("pile.kv7p") + "\n"
                                  "          REASON : the plot data file cannot be written: "),
                  std::string::npos)
            << run.report.substr(run.report.size() - 400);
        EXPECT_FALSE(folder.Exists("pile.kv7p"));
        std::set<std::string> expected = RunFiles;
        expected.erase("pile.kv7p");
        EXPECT_EQ(FilesIn(folder), expected);
    }

    // The report fails: the old report stays as it was, and no plot data.
    {
        RunFolder folder;
        WriteProject(folder, project);
        folder.Write("pile.kv7o", "report of an earlier run\n");
        folder.Write("pile.kv7p", "plot data of an earlier run\n");
        RunResult run;
        {
            const FileSizeLimit limit(report_size / 2);
            run = RunEngine(folder);
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("the report file " + folder.Path("pile.kv7o") + " cannot be written: "),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(folder.Read("pile.kv7o"), "report of an earlier run\n");
        EXPECT_FALSE(folder.Exists("pile.kv7p"));
        std::set<std::string> expected = RunFiles;
        expected.erase("pile.kv7p");
        EXPECT_EQ(FilesIn(folder), expected);
    }
}

// A report or plot data path that may not be written stops the run before
// it writes or removes anything: status 1, the reason on the error output,
// and the earlier report and plot data file as they were. So it is for a
// path in a missing folder, a folder, a file the user may not write (as the
// program's saves do not replace such a file; also for root, when it has no
// write bit), and anything that is not a regular file: a FIFO, a device, or
// a link to one (as root a plot data path of /dev/null would otherwise
// replace the system's /dev/null).
TEST(OutputFiles, ARunThatMayNotWriteAnOutputLeavesEveryEarlierOneAsItWas)
{
    enum class Kind { MissingFolder, Folder, WriteProtected, NotAFile };
    struct Case {
        Kind kind;
        NotAFile special = NotAFile::Fifo;
        int reason = korva::file_policy::kNotRegularFile;
    };
    std::vector<Case> cases = {{Kind::MissingFolder, {}, ENOENT}, {Kind::Folder, {}, EISDIR},
                               {Kind::WriteProtected, {}, EACCES}};
    for (const NotAFile special : NotAFileKinds())
        cases.push_back({Kind::NotAFile, special});
    for (const bool isReport : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(isReport ? "report: " : "plot data: ") + std::to_string(static_cast<int>(c.kind)) +
                         (c.kind == Kind::NotAFile ? std::string(" ") + NameOf(c.special) : std::string()));
            RunFolder folder;
            WriteProject(folder, BaseProject());
            const std::string earlierReport = "report of an earlier run\n";
            const std::string earlierPlot = "plot data of an earlier run\n";
            folder.Write("pile.kv7o", earlierReport);
            folder.Write("pile.kv7p", earlierPlot);
            std::set<std::string> expected = RunFiles;
            std::string path;
            std::unique_ptr<NotAFilePath> target;
            switch (c.kind) {
            case Kind::MissingFolder:
                path = folder.Path("no-such-folder/out");
                break;
            case Kind::Folder:
                path = folder.Path("out");
                std::filesystem::create_directory(path);
                expected.insert("out");
                break;
            case Kind::WriteProtected:
                path = folder.Path(isReport ? "pile.kv7o" : "pile.kv7p");
                chmod(path.c_str(), 0444);
                break;
            case Kind::NotAFile:
                target = std::make_unique<NotAFilePath>(c.special, folder.Path("out"));
                ASSERT_TRUE(target->Made());
                path = target->Path();
                for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
                    expected.insert(entry.path().filename().string());
                break;
            }
            const std::string report = isReport ? path : folder.Path("pile.kv7o");
            const std::string plot = isReport ? folder.Path("pile.kv7p") : path;
            folder.Write("names.dat", JoinLines({"2015.7.5", "", "", "0", folder.Path("pile.kv7d"), report, plot,
                                                 folder.Path("pile.cpt")}));
            const RunResult run = RunEngine(folder);
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.errors.find(std::string("KORVA: the ") + (isReport ? "report file " : "plot data file ") +
                                      path + " cannot be written: " + korva::file_policy::ReasonText(c.reason) +
                                      ". The analysis did not run."),
                      std::string::npos)
                << run.errors;
            EXPECT_EQ(folder.Read("pile.kv7o"), earlierReport);
            EXPECT_EQ(folder.Read("pile.kv7p"), earlierPlot);
            EXPECT_EQ(FilesIn(folder), expected);
            if (c.kind == Kind::WriteProtected) {
                struct stat info {};
                ASSERT_EQ(stat(path.c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0444u);
            }
            if (target) {
                EXPECT_TRUE(target->Unchanged());
            }
        }
    }
}

// A run killed while it puts its outputs in place (SIGKILL cannot be held)
// leaves a hidden file beside them, marked as a temporary: the new output
// named before it is put in place, or the old one before it is removed. The
// next run removes those that are its own and that no living run holds
// (here killed at each call that names, renames or removes a file), and
// leaves a user's hidden file that only looks alike.
TEST(OutputFiles, ARunRemovesTheHiddenFilesThatKilledRunsLeft)
{
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    int leftBehind = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at call " + std::to_string(killAt));
        RunFolder folder;
        WriteProject(folder, BaseProject());
        folder.WriteHandOff();
        folder.Write("pile.kv7o", "report of an earlier run\n");
        folder.Write("pile.kv7p", "plot data of an earlier run\n");
        folder.Write(".pile.kv7o.backup", "the user's own\n");
        ASSERT_EQ(utimensat(AT_FDCWD, folder.Path(".pile.kv7o.backup").c_str(), hourAgo, 0), 0);
        std::set<std::string> expected = RunFiles;
        expected.insert(".pile.kv7o.backup");

        StoppedChild killed({{__NR_linkat}, {__NR_rename}, {__NR_renameat}, {__NR_renameat2}, {__NR_unlink}, {__NR_unlinkat}},
                            [&] { RunEngine(folder); });
        ASSERT_TRUE(killed.Started());
        if (!killed.KillAtCall(killAt))
            break;
        if (FilesIn(folder) != expected)
            ++leftBehind;

        const RunResult next = RunEngine(folder);
        EXPECT_EQ(next.status, 0) << next.errors;
        EXPECT_EQ(FilesIn(folder), expected);
    }
    EXPECT_GT(leftBehind, 0);
}

// Two runs of one project at once: a run that cleans up never takes the
// other's new output, named and waiting to be put in place, for a killed
// run's (here the first is held just before it puts its first output in
// place while the second runs from start to end).
TEST(OutputFiles, ARunNeverRemovesTheOutputAnotherRunIsPuttingInPlace)
{
    RunFolder folder;
    WriteProject(folder, BaseProject());
    folder.WriteHandOff();
    folder.Write("pile.kv7o", "report of an earlier run\n");
    folder.Write("pile.kv7p", "plot data of an earlier run\n");
    StoppedChild first({{__NR_renameat2}}, [&] {
        if (RunEngine(folder).status != 0)
            throw std::runtime_error("the first run failed");
    });
    ASSERT_TRUE(first.Started());
    ASSERT_GE(first.NextCall(), 0);
    const RunResult second = RunEngine(folder);
    EXPECT_EQ(second.status, 0) << second.errors;
    first.GoOn();
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(FilesIn(folder), RunFiles);
    EXPECT_TRUE(folder.Read("pile.kv7o") == second.report) << "the report is this project's";
}

} // namespace
