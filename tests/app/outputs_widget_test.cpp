// The program's outputs as the user makes them: Save As, the plot bitmap,
// the workbook, the printed PDF (of a plot and of the elevation view) and
// the wave-equation file. A path that names no regular file (a FIFO, a
// device, or a link to one) is refused with "Cannot write file ..." and
// left as it is, and a PDF that cannot be written whole is reported as any
// failed write is and keeps the old file.
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QPushButton>
#include <gtest/gtest.h>

#include "exceptions.h"
#include "file_text.h"
#include "main_form_fixture.h"
#include "not_a_file.h"
#include "plot_dialogs.h"
#include "plot_window_fixture.h"
#include "plot_workbook.h"
#include "project_session.h"
#include "scoped_file_size_limit.h"
#include "views/elevation_view.h"

namespace korva::test {
namespace {

// What a writer told the user.
struct Outcome {
    bool Done = false;
    std::string Message; // the last one shown, or what was raised
};

std::string LastMessage(std::size_t before)
{
    const std::vector<std::string> shown = Recorded().Messages.Texts();
    return shown.size() > before ? shown.back() : std::string();
}

Outcome SaveAs(const std::string& target)
{
    MainFormFixture f;
    const std::size_t before = Recorded().Messages.Texts().size();
    ChooseFile(target);
    const bool saved = f.form->FileSaveAsClick();
    return {saved, LastMessage(before)};
}

Outcome SaveBitmap(const std::string& target)
{
    PlotWindow window(2, 1, 400, 300);
    const std::size_t before = Recorded().Messages.Texts().size();
    ChooseFile(target);
    Recorded().Dialogs.Scripts.push_back(
        [](QDialog& dialog) { static_cast<widgets::TdlgFormat&>(dialog).OkButton()->click(); });
    const bool saved = window.Form().SaveToDiskClick().Saved;
    return {saved, LastMessage(before)};
}

Outcome WriteWorkbook(const std::string& target)
{
    app::TWorkbookPlot plot;
    plot.Caption = "Load Distribution";
    plot.Lines.push_back({"Curve #1", {{0, 0}, {1, 1}}});
    try {
        app::WritePlotWorkbook(target, {plot});
        return {true, {}};
    } catch (const components::EInOutError& e) {
        return {false, e.what()};
    }
}

Outcome PrintPlot(const std::string& target)
{
    PlotWindow window(2, 1, 400, 300);
    const std::size_t before = Recorded().Messages.Texts().size();
    Recorded().Printers.PdfPath = target;
    const bool printed = window.Form().PrintClick().Printed;
    return {printed, LastMessage(before)};
}

Outcome PrintProfile(const std::string& target)
{
    app::TProjectSession session;
    ProjectHost fill;
    MakeEnglishThreeLayers(session.Project(), fill);
    app_widgets::TDlgSideView view(session);
    view.show();
    ProcessEvents();
    view.Reload();
    const std::size_t before = Recorded().Messages.Texts().size();
    Recorded().Printers.PdfPath = target;
    const bool printed = view.Print().Printed;
    return {printed, LastMessage(before)};
}

// The wave-equation file of a project whose name it shares.
Outcome WriteWaveFile(const std::string& target)
{
    ProjectHost h;
    TProgramData p(h.host);
    MakeEnglishThreeLayers(p, h);
    p.ResultPointCount = 3;
    for (int k = 0; k < 3; ++k) {
        p.ResultDepths[k] = 5.0L * (k + 1);
        p.ResultUnitSkinFriction[k] = 0.1L * (k + 1);
        p.ResultTipResistance[k] = 2.5L * (k + 1);
    }
    p.FileName = app::ChangeFileExt(target, ".kv7d");
    try {
        return {p.WriteWaveEquationFile(), {}};
    } catch (const components::EInOutError& e) {
        return {false, e.what()};
    }
}

struct Writer {
    const char* name;
    const char* extension;
    std::function<Outcome(const std::string&)> write;
};

const Writer kWriters[] = {
    {"Save As", ".kv7d", SaveAs},
    {"bitmap", ".bmp", SaveBitmap},
    {"workbook", ".xlsx", WriteWorkbook},
    {"plot printed to a PDF", ".pdf", PrintPlot},
    {"elevation view printed to a PDF", ".pdf", PrintProfile},
    {"wave-equation file", ".gwi", WriteWaveFile},
};

// As root a bitmap or workbook saved to /dev/full replaced the system's
// /dev/full; printing to a FIFO waited for a reader.
TEST(Outputs, APathThatIsNotARegularFileIsRefusedAndLeftAsItIs)
{
    for (const Writer& writer : kWriters) {
        for (const NotAFile kind : NotAFileKinds()) {
            SCOPED_TRACE(std::string(writer.name) + " at " + NameOf(kind));
            TempFolder folder;
            NotAFilePath target(kind, folder.Path(std::string("out") + writer.extension));
            ASSERT_TRUE(target.Made());
            const std::string listing = folder.Listing();
            const Outcome outcome = writer.write(target.Path());
            EXPECT_FALSE(outcome.Done);
            EXPECT_EQ(outcome.Message, "Cannot write file \"" + target.Path() + "\". Not a regular file");
            EXPECT_TRUE(target.Unchanged());
            EXPECT_EQ(folder.Listing(), listing);
        }
    }

    // Nor does a run remove such a wave-equation file as the file of an
    // earlier run.
    for (const NotAFile kind : NotAFileKinds()) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder folder;
        NotAFilePath target(kind, folder.Path("out.gwi"));
        ASSERT_TRUE(target.Made());
        ProjectHost h;
        TProgramData p(h.host);
        p.FileName = folder.Path("out.kv7d");
        EXPECT_FALSE(p.WriteWaveEquationFile()); // no result points
        EXPECT_TRUE(target.Unchanged());
    }
}

// A PDF is written as the other outputs are: under a file-size limit (as on
// a full disk) the print says why it failed, and the old file stays whole.
TEST(Outputs, APdfThatCannotBeWrittenWholeIsReportedAndTheOldOneKept)
{
    for (const Writer& writer : kWriters) {
        if (std::string(writer.extension) != ".pdf")
            continue;
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        folder.Write("out.pdf", "an earlier print");
        Outcome outcome;
        {
            ScopedFileSizeLimit limit(4096);
            outcome = writer.write(folder.Path("out.pdf"));
        }
        EXPECT_FALSE(outcome.Done);
        EXPECT_EQ(outcome.Message, "Cannot write file \"" + folder.Path("out.pdf") + "\". " + std::strerror(EFBIG));
        EXPECT_EQ(folder.Read("out.pdf"), "an earlier print");
        EXPECT_EQ(folder.Listing(), "out.pdf ");

        // Without the limit the same print replaces it.
        outcome = writer.write(folder.Path("out.pdf"));
        EXPECT_TRUE(outcome.Done) << outcome.Message;
        EXPECT_EQ(folder.Read("out.pdf").rfind("%PDF-", 0), 0u);
        EXPECT_EQ(folder.Listing(), "out.pdf ");
    }
}

} // namespace
} // namespace korva::test
