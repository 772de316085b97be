// What a run's outputs tell about it: the message with which the engine
// stopped the run, at the end of its report; and whether the plot data file
// beside a project reopened can hold the project's results, told from the
// report's input echo and the plot data file's header. Projects are saved,
// run by the engine, changed (or not), saved and opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>

#include "engine_run.h"
#include "project_fixture.h"
#include "result_plots.h"
#include "run_outputs.h"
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
// The plot data file against the project

struct Sample {
    const char* name;
    void (*make)(TProgramData&, ProjectHost&);
    Edit edit; // before the run
};

void None(TProgramData&, ProjectHost&) {}

TGridTable& Layer(ProjectHost& h, int layer)
{
    return h.tables.D.Cell(layer_col::Properties, layer).GetAsTable();
}

// The projects that must keep their plots: the two samples in both unit
// systems and the choices that change the echo's lines.
const Sample kSamples[] = {
    {"english", MakeEnglishThreeLayers, None},
    {"english in SI", MakeEnglishThreeLayers, [](TProgramData& p, ProjectHost&) { p.SetUnits(2); }},
    {"si", MakeSiAllSoils, None},
    {"si in English", MakeSiAllSoils, [](TProgramData& p, ProjectHost&) { p.SetUnits(1); }},
    {"uplift with API", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.LoadDirection = 1;
         p.TensionReduction = 0.8L;
         p.MethodSelected[pmApi] = 1;
     }},
    {"H-pile", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.PileType = ptHPile;
         p.CircularSection = 0;
         p.Perimeter = 58.4L;
         p.TipArea = 15.5L;
     }},
    {"square precast, tip area by section", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.PileType = ptPrecastConcrete;
         p.CircularSection = 0;
         p.Perimeter = 72;
         p.TipArea = 324;
         p.ElasticModulus = 4000000;
     }},
    {"closed precast cylinder", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.PileType = ptPrecastConcrete;
         p.ClosedEnded = 1;
         p.InnerDiameter = 16;
     }},
    {"timber taper with API", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.PileType = ptTimber;
         p.OuterDiameter = 14;
         p.InnerDiameter = 0;
         p.TaperAngle = 0.25L;
         p.MethodSelected = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
     }},
    {"every method, options", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.MethodSelected = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
         p.PrintEvery = 3;
         p.CriticalDepthMode = 1;
         p.DrainedClay = 1;
         p.ReducedTzFactors = 1;
         p.LoadTransferMethod = pmFhwa;
         p.PlugCondition = 2;
     }},
    {"user critical depth", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.MethodSelected[pmUsace] = 1;
         p.CriticalDepthMode = 2;
         p.CriticalDepth = 15.555L;
     }},
    {"constant area, end section", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.SectionAreaMode = 1;
         p.SectionArea = 36.91L;
         p.EndSectionLength = 5;
         p.EndSectionInnerDiameter = 22;
     }},
    {"no stickup, no end section", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) {
         p.StickupLength = 0;
         p.EndSectionLength = 0;
     }},
    {"end section as long as the embedded pile", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost&) { p.EndSectionLength = 55; }},
    {"extra t-z depths, limits", MakeEnglishThreeLayers,
     [](TProgramData& p, ProjectHost& h) {
         p.ExtraTZDepths = 1;
         h.tables.TblTZDepth.SetRowCount(2);
         h.tables.TblTZDepth.Cell(0, 0).SetAsFloat(10);
         h.tables.TblTZDepth.Cell(0, 1).SetAsFloat(500);
         h.tables.D.Cell(layer_col::MaxSideFriction, 0).SetAsFloat(0.001L);
     }},
};

// The reason PlotFileMismatch gives for the sample run, changed by `after`
// (nothing when null), saved and opened again; also for the project saved
// once more and opened again when it fits.
std::string ReasonAfter(const Sample& sample, const Edit& after)
{
    RunFolder folder;
    ProjectHost h;
    TProgramData p(h.host);
    sample.make(p, h);
    sample.edit(p, h);
    const RunResult run = SaveAndRun(folder, p);
    EXPECT_EQ(run.status, 0) << run.report;
    if (after) {
        after(p, h);
        p.SaveToFile();
    }
    const std::string report = folder.Path("pile.kv7o");
    const std::string plot = folder.Path("pile.kv7p");
    ProjectHost opened;
    auto q = TProgramData::CreateFromFile(opened.host, p.FileName, pfvCurrent);
    EXPECT_EQ(opened.messages, Strings{});
    const std::string reason = app::PlotFileMismatch(*q, report, plot);
    if (reason.empty()) {
        // Saved again without a change, it still fits, and the plots read.
        q->SaveToFile();
        ProjectHost again;
        auto r = TProgramData::CreateFromFile(again.host, p.FileName, pfvCurrent);
        EXPECT_EQ(app::PlotFileMismatch(*r, report, plot), "");
        TResultPlots plots;
        EXPECT_NO_THROW(ReadPlotDataFile(plots, *r, plot));
    }
    return reason;
}

TEST(PlotFileMismatch, AProjectAsItWasRunFits)
{
    const ScopedCommaLocale comma;
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(ReasonAfter(sample, nullptr), "");
    }
}

// Every change that the report or the plot data file shows is found, named
// by what changed; a change of the title changes no result.
TEST(PlotFileMismatch, AProjectChangedAfterItsRunDoesNotFit)
{
    const std::string methods = "the project's computation methods differ from that run's";
    const std::string units = "the project's unit system differs from that run's";
    const std::string loading = "the project's type of loading differs from that run's";
    const std::string pile = "the project's pile differs from that run's";
    const std::string soil = "the project's soil layers differ from that run's";
    const std::string rows = "the project's printed rows (print interval, pile length or increment) differ from that "
                             "run's";
    const Sample& english = kSamples[0];
    const Sample& everyMethod = kSamples[9];
    const Sample& uplift = kSamples[4];
    const Sample& hPile = kSamples[5];
    const Sample& si = kSamples[2];
    const Sample& userCriticalDepth = kSamples[10];
    const Sample& extraDepths = kSamples[14];
    const std::string extra = "the project's extra t-z depths differ from that run's";
    struct Case {
        const char* name;
        const Sample& sample;
        Edit after;
        std::string reason;
    };
    const Case cases[] = {
        {"the title", english, [](TProgramData& p, ProjectHost&) { p.ProjectTitle = "PILE TYPE :"; }, ""},
        // The same number of curves under other names.
        {"FHWA for USACE", english,
         [](TProgramData& p, ProjectHost&) {
             p.MethodSelected[pmFhwa] = 0;
             p.MethodSelected[pmUsace] = 1;
         },
         methods},
        {"the user method for USACE", userCriticalDepth,
         [](TProgramData& p, ProjectHost&) {
             p.MethodSelected[pmUsace] = 0;
             p.MethodSelected[pmUserSpecified] = 1;
         },
         methods},
        {"a method more", english, [](TProgramData& p, ProjectHost&) { p.MethodSelected[pmRevisedLambda] = 1; },
         methods},
        {"the load-transfer method", english,
         [](TProgramData& p, ProjectHost&) { p.LoadTransferMethod = pmFhwa; }, methods},
        {"reduced t-z factors", english, [](TProgramData& p, ProjectHost&) { p.ReducedTzFactors = 1; }, methods},
        {"critical depth", everyMethod, [](TProgramData& p, ProjectHost&) { p.CriticalDepthMode = 0; }, methods},
        {"drained clay", everyMethod, [](TProgramData& p, ProjectHost&) { p.DrainedClay = 0; }, methods},
        {"units", english, [](TProgramData& p, ProjectHost&) { p.SetUnits(2); }, units},
        {"uplift", english, [](TProgramData& p, ProjectHost&) { p.LoadDirection = 1; }, loading},
        {"tension factor", uplift, [](TProgramData& p, ProjectHost&) { p.TensionReduction = 0.7L; }, loading},
        {"pile type", english, [](TProgramData& p, ProjectHost&) { p.PileType = ptPrecastConcrete; }, pile},
        {"closed end", english, [](TProgramData& p, ProjectHost&) { p.ClosedEnded = 1; }, pile},
        {"outside diameter", english, [](TProgramData& p, ProjectHost&) { p.OuterDiameter = 24.01L; }, pile},
        {"inside diameter", english, [](TProgramData& p, ProjectHost&) { p.InnerDiameter = 22; }, pile},
        {"pile length", english, [](TProgramData& p, ProjectHost&) { p.PileLength = 61; }, pile},
        {"stickup", english, [](TProgramData& p, ProjectHost&) { p.StickupLength = 4; }, pile},
        {"zero friction", english, [](TProgramData& p, ProjectHost&) { p.ZeroFrictionLength = 2; }, pile},
        {"increment", english, [](TProgramData& p, ProjectHost&) { p.IncrementLength = 1; }, pile},
        {"modulus", english, [](TProgramData& p, ProjectHost&) { p.ElasticModulus = 30000000; }, pile},
        {"section area", english,
         [](TProgramData& p, ProjectHost&) {
             p.SectionAreaMode = 1;
             p.SectionArea = 30;
         },
         pile},
        {"section table", si,
         [](TProgramData&, ProjectHost& h) {
             h.tables.Sectionaldata.Cell(section_col::CrossSectionArea, 2).SetAsFloat(0.04L);
         },
         pile},
        {"end section", english, [](TProgramData& p, ProjectHost&) { p.EndSectionLength = 3; }, pile},
        {"plug", english, [](TProgramData& p, ProjectHost&) { p.PlugCondition = 1; }, pile},
        {"perimeter", hPile, [](TProgramData& p, ProjectHost&) { p.Perimeter = 60; }, pile},
        {"tip area", hPile, [](TProgramData& p, ProjectHost&) { p.TipArea = 16; }, pile},
        {"layer bottom", english,
         [](TProgramData&, ProjectHost& h) { h.tables.D.Cell(layer_col::LayerBottom, 0).SetAsFloat(22); }, soil},
        {"friction angle", english,
         [](TProgramData&, ProjectHost& h) { Layer(h, 0).Cell(sand_col::FrictionAngle, 1).SetAsFloat(33); }, soil},
        {"undrained strength", english,
         [](TProgramData&, ProjectHost& h) {
             Layer(h, 1).Cell(clay_col::UndrainedShearStrength, 0).SetAsFloat(1100);
         },
         soil},
        {"blow count", english,
         [](TProgramData&, ProjectHost& h) { Layer(h, 2).Cell(sand_col::BlowCounts, 0).SetAsInteger(31); }, soil},
        // Kept while the user-specified unit load transfer uses them.
        {"user unit value", si,
         [](TProgramData&, ProjectHost& h) { Layer(h, 0).Cell(sand_col::UserUnitSkinFriction, 0).SetAsFloat(13); },
         soil},
        {"user unit value unused", english,
         [](TProgramData&, ProjectHost& h) {
             Layer(h, 0).Cell(sand_col::UserUnitSkinFriction, 0).SetAsFloat(260);
         },
         ""},
        {"plasticity index", english,
         [](TProgramData&, ProjectHost& h) { Layer(h, 1).Cell(clay_col::PlasticityIndex, 1).SetAsFloat(30); },
         soil},
        {"cone resistance", english,
         [](TProgramData&, ProjectHost& h) { Layer(h, 0).Cell(sand_col::ConeResistance, 0).SetAsFloat(70000); },
         soil},
        {"a limit set", english,
         [](TProgramData&, ProjectHost& h) { h.tables.D.Cell(layer_col::MaxSideFriction, 0).SetAsFloat(500); },
         soil},
        {"a limit removed", english,
         [](TProgramData&, ProjectHost& h) { h.tables.D.Cell(layer_col::MaxSideFriction, 1).SetAsFloat(0); }, soil},
        {"a factor", english,
         [](TProgramData&, ProjectHost& h) {
             h.tables.D.Cell(layer_col::EndBearingFactor, 2).SetAsFloat(0.7L);
         },
         soil},
        {"a layer more", english,
         [](TProgramData&, ProjectHost& h) {
             h.tables.D.SetRowCount(4);
             SetLayer(h.tables, 3, {kClay, 95, 0, 0, 1, 1, {60, 2000, 900, 20, 1, 0, 0, 0, 2},
                                    {60, 2200, 900, 20, 1, 0, 0, 0, 2}});
         },
         soil},
        {"print interval", english, [](TProgramData& p, ProjectHost&) { p.PrintEvery = 3; }, rows},
        {"extra t-z depths asked for", english,
         [](TProgramData& p, ProjectHost& h) {
             p.ExtraTZDepths = 1;
             h.tables.TblTZDepth.SetRowCount(1);
             h.tables.TblTZDepth.Cell(0, 0).SetAsFloat(10);
         },
         extra},
        {"an extra t-z depth", extraDepths,
         [](TProgramData&, ProjectHost& h) { h.tables.TblTZDepth.Cell(0, 0).SetAsFloat(12); }, extra},
        {"an extra t-z depth more", extraDepths,
         [](TProgramData&, ProjectHost& h) {
             h.tables.TblTZDepth.SetRowCount(3);
             h.tables.TblTZDepth.Cell(0, 2).SetAsFloat(20);
         },
         extra},
        // Not shown, and the curves at the depths of the run are named so.
        {"extra t-z depths no longer asked for", extraDepths,
         [](TProgramData& p, ProjectHost&) { p.ExtraTZDepths = 0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReasonAfter(c.sample, c.after), c.reason);
    }
}

// Without the report's echo nothing tells what the plot data file was
// computed from.
TEST(PlotFileMismatch, WithoutTheReportsEchoNothingFits)
{
    RunFolder folder;
    ProjectHost h;
    TProgramData p(h.host);
    MakeEnglishThreeLayers(p, h);
    ASSERT_EQ(SaveAndRun(folder, p).status, 0);
    const std::string report = folder.Read("pile.kv7o");
    const std::string echoEnd = "* COMPUTATION RESULT *";
    struct Case {
        const char* name;
        std::string text; // of the report; none: removed
        const char* reason;
    };
    const Case cases[] = {
        {"removed", "", "the report of that run, \"pile.kv7o\", cannot be read to match them with the project"},
        {"cut in its echo", report.substr(0, report.find("SOIL INFORMATIONS")),
         "the report of that run, \"pile.kv7o\", holds no input to match them with the project"},
        {"without its titles", report.substr(0, report.find("DESIGNER")) + report.substr(report.find("METHOD FOR")),
         "the report of that run, \"pile.kv7o\", holds no input to match them with the project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.Path("pile.kv7o"));
        if (!c.text.empty())
            folder.Write("pile.kv7o", c.text);
        EXPECT_EQ(app::PlotFileMismatch(p, folder.Path("pile.kv7o"), folder.Path("pile.kv7p")), c.reason);
    }
    ASSERT_NE(report.find(echoEnd), std::string::npos);
    folder.Write("pile.kv7o", report);
    EXPECT_EQ(app::PlotFileMismatch(p, folder.Path("pile.kv7o"), folder.Path("pile.kv7p")), "");
}

// A project of the older layout opened beside the results of its run as a
// project of the current layout.
TEST(PlotFileMismatch, AnOlderProjectFitsTheRunOfItsCurrentCopy)
{
    RunFolder folder;
    std::filesystem::copy_file(DataPath("app/previous.kv6d"), folder.Path("pile.kv6d"));
    ProjectHost h;
    auto p = TProgramData::CreateFromFile(h.host, folder.Path("pile.kv6d"), pfvPrevious);
    ASSERT_EQ(h.messages, Strings{});
    const RunResult run = SaveAndRun(folder, *p);
    ASSERT_EQ(run.status, 0) << run.report;
    ProjectHost opened;
    auto q = TProgramData::CreateFromFile(opened.host, folder.Path("pile.kv6d"), pfvPrevious);
    EXPECT_EQ(app::PlotFileMismatch(*q, folder.Path("pile.kv7o"), folder.Path("pile.kv7p")), "");
}

// Projects of random choices, run and opened again, always fit.
TEST(PlotFileMismatch, RandomProjectsAsRunFit)
{
    std::mt19937 random(20150705);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int ran = 0;
    for (int i = 0; i < 40; ++i) {
        const Sample& base = kSamples[static_cast<std::size_t>(pick(0, 3))];
        const int methods = pick(1, 511);
        const int transfer = pick(1, 9);
        const int pileType = pick(1, 7);
        const int every = pick(0, 4);
        const int mode = pick(0, 2);
        const bool tension = pick(0, 1) == 1;
        const int units = pick(1, 2);
        const Extended length = 30 + pick(0, 40) * 0.37L;
        const Extended increment = Extended(pick(1, 8)) / 4;
        const Extended stickup = Extended(pick(0, 6)) / 2;
        const Sample sample{base.name, base.make, [&](TProgramData& p, ProjectHost& h) {
                                base.edit(p, h);
                                p.SetUnits(units);
                                for (int m = pmFhwa; m <= pmUwa; ++m)
                                    p.MethodSelected[static_cast<std::size_t>(m)] = (methods >> (m - 1)) & 1;
                                p.LoadTransferMethod = transfer;
                                p.PileType = pileType;
                                p.CircularSection = pileType == ptHPile ? 0 : 1;
                                p.Perimeter = pileType == ptHPile ? 50 : 0;
                                p.TipArea = pileType == ptHPile ? 14 : 0;
                                p.TaperAngle = pileType == ptTimber ? 0.1L : 0;
                                p.PrintEvery = every;
                                p.CriticalDepthMode = mode;
                                p.CriticalDepth = 3.3L;
                                p.LoadDirection = tension ? 1 : 0;
                                p.PileLength = units == 1 ? length : length / 4;
                                p.IncrementLength = units == 1 ? increment : increment / 4;
                                p.StickupLength = units == 1 ? stickup : stickup / 4;
                            }};
        SCOPED_TRACE(i);
        RunFolder folder;
        ProjectHost h;
        TProgramData p(h.host);
        sample.make(p, h);
        sample.edit(p, h);
        if (SaveAndRun(folder, p).status != 0)
            continue; // stopped: no plots to match
        ++ran;
        ProjectHost opened;
        auto q = TProgramData::CreateFromFile(opened.host, p.FileName, pfvCurrent);
        EXPECT_EQ(app::PlotFileMismatch(*q, folder.Path("pile.kv7o"), folder.Path("pile.kv7p")), "");
    }
    EXPECT_GT(ran, 20);
}

} // namespace
} // namespace korva::test
