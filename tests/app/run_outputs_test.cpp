// What a run's outputs tell about it: the message with which the engine
// stopped the run, at the end of its report; and whether the plot data file
// beside a project reopened holds the project's results, told by the run
// record. Projects are saved, run through the run sequence, changed (or
// not), saved and checked as an opening checks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>

#include "engine_run.h"
#include "file_text.h"
#include "project_fixture.h"
#include "result_plots.h"
#include "run_outputs.h"
#include "run_record.h"
#include "run_sequence.h"
#include "temp_folder.h"
#include "test_support.h"

namespace korva::test {
namespace {

using Strings = std::vector<std::string>;
using Edit = std::function<void(TProgramData&, ProjectHost&)>;

// ---------------------------------------------------------------------------
// The stop message

TEST(ReportStopLines, TheBlockAfterTheLastEmptyLineOfTheReport)
{
    const std::string body = "     =====\n\n  KORVA\n\n" + std::string(40, '-') + "\n";
    const std::string longLine(3000, 'x');
    struct Case {
        const char* name;
        std::string text;
        Strings lines;
    };
    const Case cases[] = {
        {"a stop of the engine", body + "\n\n          COMPUTATION DOES NOT PROCEED BECAUSE X\n          FILE   : /a/b\n",
         {"COMPUTATION DOES NOT PROCEED BECAUSE X", "FILE   : /a/b"}},
        {"the segment stop, indented by one", body + "\n\n YOUR NUMBERS OF SEGMENT  900 IS LARGER THAN\n DEFAULT\n",
         {"YOUR NUMBERS OF SEGMENT  900 IS LARGER THAN", "DEFAULT"}},
        {"lines of blanks count as empty, CR LF ends", body + "   \r\n          STOP\r\n   \r\n\r\n", {"STOP"}},
        {"a longer block is no stop message", body + "\n" + JoinLines(Strings(9, "  row")), {}},
        {"no empty line at all", "a\nb\n", {}},
        {"an empty report", "", {}},
        {"a line cut", body + "\n" + longLine + "\n", {std::string(1024, 'x') + "..."}},
        {"a block longer than what is read", body + "\n" + std::string(20000, 'y') + "\nSTOP\n", {}},
        {"the empty line ends a longer first line read",
         body + std::string(20000, 'y') + "\n\nSTOP\n", {"STOP"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("pile.kv7o", c.text);
        EXPECT_EQ(app::ReportStopLines(folder.Path("pile.kv7o")), c.lines);
    }
    EXPECT_EQ(app::ReportStopLines(folder.Path("missing.kv7o")), Strings{});
    // A FIFO is not waited on.
    ASSERT_EQ(mkfifo(folder.Path("fifo.kv7o").c_str(), 0600), 0);
    EXPECT_EQ(app::ReportStopLines(folder.Path("fifo.kv7o")), Strings{});
}

// A run of the project as saved into a run folder, by the engine.
RunResult SaveAndRun(const RunFolder& folder, TProgramData& p)
{
    folder.WriteHandOff("pile");
    p.FileName = folder.Path("pile.kv7d");
    p.SaveToFile();
    return RunEngine(folder, "pile");
}

// The engine's own stops, each as its report ends.
TEST(ReportStopLines, TheEnginesStops)
{
    struct Case {
        const char* name;
        Edit edit;
        Strings lines;
    };
    const Case cases[] = {
        {"no wall", [](TProgramData& p, ProjectHost&) { p.InnerDiameter = 24; },
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE INSIDE DIAMETER OF THE PIPE",
          "(     24.00 IN.) IS NOT LESS THAN ITS OUTSIDE DIAMETER (     24.00 IN.)."}},
        {"soil too shallow", [](TProgramData& p, ProjectHost&) { p.PileLength = 200; },
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   80.00 FT.",
          "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER     199.00 FT."}},
        {"too many segments", [](TProgramData& p, ProjectHost&) { p.IncrementLength = 0.1L; },
         {"YOUR NUMBERS OF SEGMENT  800 IS LARGER THAN",
          "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF",
          "SEGMENT OR CONSULT VARNEK, INC. FOR CHANGING THE DEFAULT VALUE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder folder;
        ProjectHost h;
        TProgramData p(h.host);
        MakeEnglishThreeLayers(p, h);
        c.edit(p, h);
        const RunResult run = SaveAndRun(folder, p);
        ASSERT_EQ(run.status, 1) << run.report;
        EXPECT_EQ(app::ReportStopLines(folder.Path("pile.kv7o")), c.lines);
        std::string message = kPlotFileError;
        for (const std::string& line : c.lines)
            message += "\r" + line;
        EXPECT_EQ(app::StoppedRunMessage(folder.Path("pile.kv7o")), message);
    }
    // A run to its end leaves no stop message.
    RunFolder folder;
    ProjectHost h;
    TProgramData p(h.host);
    MakeEnglishThreeLayers(p, h);
    ASSERT_EQ(SaveAndRun(folder, p).status, 0);
    EXPECT_EQ(app::ReportStopLines(folder.Path("pile.kv7o")), Strings{});
    EXPECT_EQ(app::StoppedRunMessage(folder.Path("pile.kv7o")), kPlotFileError);
}

// ---------------------------------------------------------------------------
// The plots at opening, from the run record

// A run of a project file through the run sequence, as the program and
// korva-run run it; the engine's status.
int RunRecorded(const std::string& project)
{
    int status = -1;
    const app::TEngineRunResult run = app::RunEngine(app::HandOffFilesOf(project), {}, [&](app::TEngineEntry entry) {
        return status = entry(app::kEngineCallValue);
    });
    EXPECT_TRUE(run.Called()) << run.Problem;
    EXPECT_EQ(run.RecordProblem, "");
    return status;
}

// A copy of a project file (and its CPT point file) as pile.kv7d in a folder
// of its own, run through the run sequence as the program and korva-run run
// it, and changed as the program changes it: opened, edited and saved.
class RecordedProject {
public:
    explicit RecordedProject(const std::string& source, const std::string& name = "pile.kv7d")
        : project_(folder_.Path(name))
    {
        std::filesystem::copy_file(source, project_);
        const std::string cpt = ChangeFileExt(source, ".cpt");
        if (std::filesystem::exists(cpt))
            std::filesystem::copy_file(cpt, ChangeFileExt(project_, ".cpt"));
    }
    const std::string& Project() const { return project_; }
    const TempFolder& Folder() const { return folder_; }

    void SaveEdited(const Edit& edit) const
    {
        ProjectHost h;
        auto p = TProgramData::CreateFromFile(h.host, project_, pfvCurrent);
        ASSERT_EQ(h.messages, Strings{});
        edit(*p, h);
        p->SaveToFile();
    }
    int Run() const { return RunRecorded(project_); }
    app::TPlotsVerdict Verdict() const { return app::PlotsAtOpen(project_); }

private:
    TempFolder folder_;
    std::string project_;
};

TGridTable& Layer(ProjectHost& h, int layer)
{
    return h.tables.D.Cell(layer_col::Properties, layer).GetAsTable();
}

const std::string kBenchmark = DataPath("../../examples/benchmark-pile.kv7d");

std::string NotShown(const std::string& reason)
{
    return "The plots of the last run are not shown: " + reason + ". Run the analysis to see the project's plots.";
}

void ScaleConeResistance(TProgramData&, ProjectHost& h)
{
    for (int i = 0; i < h.cpt.PointCount(); ++i)
        h.cpt.SetPoint(i, h.cpt.Point(i).X * 1.3L, h.cpt.Point(i).Y);
}

// The FHWA adhesion graph of the benchmark's first clay layer (none given).
void ChooseAdhesionGraph(TProgramData&, ProjectHost& h)
{
    TGridTable& clay = Layer(h, 1);
    ASSERT_EQ(clay.Cell(clay_col::AdhesionMethod, 0).GetAsInteger(), 0);
    for (int row = 0; row < 2; ++row)
        clay.Cell(clay_col::AdhesionMethod, row).SetAsInteger(2);
}

void Unchanged(TProgramData&, ProjectHost&) {}

void TooShallow(TProgramData& p, ProjectHost&)
{
    p.PileLength = 200; // the soil profile ends at 100 m
}

// The project is run, then changed (or not): the plots are shown only when
// the files beside it are those of the run. Where the change is to the
// input, a run of the changed project gives other plots.
TEST(PlotsAtOpen, OnlyFromTheInputTheyShow)
{
    using V = app::TPlotsAtOpen;
    const std::string stop = "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE  100.00 M. "
                             "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER     200.00 M.";
    using Change = std::function<void(const RecordedProject&)>;
    const auto edit = [](Edit e) { return [e](const RecordedProject& r) { r.SaveEdited(e); }; };
    const auto write = [](const char* name, std::string text) {
        return [name, text](const RecordedProject& r) { r.Folder().Write(name, text); };
    };
    const auto remove = [](const char* name) {
        return [name](const RecordedProject& r) { std::filesystem::remove(r.Folder().Path(name)); };
    };
    struct Case {
        const char* name;
        Edit before; // of the project run
        Change after;
        V verdict;
        std::string note;
        bool resultsMove = false;
    };
    const Case cases[] = {
        {"as run", nullptr, nullptr, V::Shown, ""},
        {"saved again without a change", nullptr, edit(Unchanged), V::Shown, ""},
        {"the CPT profile's cone resistance x 1.3", nullptr, edit(ScaleConeResistance), V::CptPointsChanged,
         NotShown("the CPT point file \"pile.cpt\" differs from the one that run read"), true},
        {"a clay layer's FHWA adhesion graph", nullptr, edit(ChooseAdhesionGraph), V::ProjectChanged,
         NotShown("the project file \"pile.kv7d\" differs from the one that run read"), true},
        {"the title", nullptr, edit([](TProgramData& p, ProjectHost&) { p.ProjectTitle = "Pier 7"; }),
         V::ProjectChanged, NotShown("the project file \"pile.kv7d\" differs from the one that run read")},
        {"the report edited", nullptr,
         [](const RecordedProject& r) { r.Folder().Write("pile.kv7o", r.Folder().Read("pile.kv7o") + "checked\n"); },
         V::Shown, ""},
        {"the plot data file changed", nullptr, write("pile.kv7p", "1 2 3\n"), V::PlotDataChanged,
         NotShown("the plot data file \"pile.kv7p\" is not the one that run wrote")},
        {"the plot data file removed", nullptr, remove("pile.kv7p"), V::NoPlots, ""},
        {"no record (copied without it, or run before records were kept)", nullptr, remove("pile.kv7sum"),
         V::NoRecord,
         NotShown("no record of the run that wrote them (\"pile.kv7sum\") tells what input they are from")},
        {"no record and no plots", nullptr,
         [](const RecordedProject& r) {
             std::filesystem::remove(r.Folder().Path("pile.kv7sum"));
             std::filesystem::remove(r.Folder().Path("pile.kv7p"));
         },
         V::NoPlots, ""},
        {"a damaged record", nullptr, write("pile.kv7sum", "KORVA run record 1\r\nstatus 0\r\n"),
         V::RecordUnreadable, NotShown("the record of the run that wrote them, \"pile.kv7sum\", cannot be read")},
        {"a stopped run", TooShallow, nullptr, V::RunStopped,
         "The last run stopped, so there are no plots: " + stop},
        {"a stopped run whose report was edited", TooShallow,
         [](const RecordedProject& r) { r.Folder().Write("pile.kv7o", r.Folder().Read("pile.kv7o") + "x\n"); },
         V::RunStopped, "The last run stopped, so there are no plots."},
        {"a stopped run, mended since", TooShallow,
         edit([](TProgramData& p, ProjectHost&) { p.PileLength = 90; }), V::ProjectChanged,
         NotShown("the project file \"pile.kv7d\" differs from the one that run read")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedProject recorded(kBenchmark);
        // Saved first, as the program's run saves it.
        recorded.SaveEdited(c.before ? c.before : Unchanged);
        const int status = recorded.Run();
        EXPECT_EQ(status, c.before ? 1 : 0);
        const std::string plot = recorded.Folder().Read("pile.kv7p");
        if (c.after)
            c.after(recorded);
        const app::TPlotsVerdict verdict = recorded.Verdict();
        EXPECT_EQ(verdict.Verdict, c.verdict);
        EXPECT_EQ(verdict.Note, c.note);
        if (c.resultsMove) {
            EXPECT_EQ(recorded.Run(), 0);
            EXPECT_NE(recorded.Folder().Read("pile.kv7p"), plot);
            EXPECT_EQ(recorded.Verdict().Verdict, V::Shown);
        }
    }
}

// Any byte of the project file or of its CPT point file changed after the
// run hides the plots; put back, they show again.
TEST(PlotsAtOpen, AnyChangedByteOfTheInputHidesThePlots)
{
    ProjectHost h;
    TProgramData p(h.host);
    MakeEnglishThreeLayers(p, h);
    TempFolder folder;
    p.FileName = folder.Path("pile.kv7d");
    p.SaveToFile();
    const RecordedProject recorded(p.FileName);
    ASSERT_EQ(recorded.Run(), 0);
    ASSERT_EQ(recorded.Verdict().Verdict, app::TPlotsAtOpen::Shown);
    const std::string files[] = {"pile.kv7d", "pile.cpt"};
    const std::string texts[] = {recorded.Folder().Read(files[0]), recorded.Folder().Read(files[1])};
    std::mt19937 random(20150705);
    for (int i = 0; i < 300; ++i) {
        const std::size_t file = std::uniform_int_distribution<std::size_t>(0, 1)(random);
        std::string text = texts[file];
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        text[at] = static_cast<char>(text[at] + std::uniform_int_distribution<int>(1, 255)(random));
        recorded.Folder().Write(files[file], text);
        const app::TPlotsVerdict verdict = recorded.Verdict();
        EXPECT_EQ(verdict.Verdict, file == 0 ? app::TPlotsAtOpen::ProjectChanged : app::TPlotsAtOpen::CptPointsChanged)
            << files[file] << " byte " << at;
        EXPECT_FALSE(verdict.Note.empty());
        recorded.Folder().Write(files[file], texts[file]);
    }
    EXPECT_EQ(recorded.Verdict().Verdict, app::TPlotsAtOpen::Shown);
}

// A project of the older layout is another file than its copy in the
// current layout that ran: the plots are not shown with it.
TEST(PlotsAtOpen, AnOlderLayoutCopyIsNotTheProjectThatRan)
{
    const RecordedProject recorded(DataPath("app/previous.kv6d"), "pile.kv6d");
    ProjectHost h;
    auto p = TProgramData::CreateFromFile(h.host, recorded.Project(), pfvPrevious);
    ASSERT_EQ(h.messages, Strings{});
    p->FileName = recorded.Folder().Path("pile.kv7d");
    p->SaveToFile();
    ASSERT_EQ(RunRecorded(p->FileName), 0);
    EXPECT_EQ(app::PlotsAtOpen(p->FileName).Verdict, app::TPlotsAtOpen::Shown);
    const app::TPlotsVerdict older = app::PlotsAtOpen(recorded.Project());
    EXPECT_EQ(older.Verdict, app::TPlotsAtOpen::ProjectChanged);
    EXPECT_EQ(older.Note, NotShown("the project file \"pile.kv6d\" differs from the one that run read"));
}

// A plain save of a project opened writes the very bytes it read when the
// program wrote them: opened again and saved, every example and fixture
// gives the files of its first save, so File, Save keeps the plots.
TEST(PlotsAtOpen, TheWriterReproducesTheFilesItWrote)
{
    std::vector<std::string> projects;
    for (const char* folder : {"../../examples", "app", "engine"})
        for (const auto& entry : std::filesystem::directory_iterator(DataPath(folder)))
            if (entry.path().extension() == ".kv7d")
                projects.push_back(entry.path().string());
    ASSERT_GE(projects.size(), 10u);
    for (const std::string& source : projects) {
        SCOPED_TRACE(source);
        const RecordedProject copy(source, "first.kv7d");
        const auto saveAs = [&](const std::string& from, const std::string& to) {
            ProjectHost h;
            auto p = TProgramData::CreateFromFile(h.host, copy.Folder().Path(from), pfvCurrent);
            p->FileName = copy.Folder().Path(to);
            p->SaveToFile();
        };
        saveAs("first.kv7d", "second.kv7d");
        saveAs("second.kv7d", "third.kv7d");
        EXPECT_EQ(copy.Folder().Read("third.kv7d"), copy.Folder().Read("second.kv7d"));
        EXPECT_EQ(copy.Folder().Read("third.cpt"), copy.Folder().Read("second.cpt"));
    }
}

} // namespace
} // namespace korva::test
