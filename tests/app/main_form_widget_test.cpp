// The main window's menus and tool bar, the document life cycle (new, open,
// save, save as, the save query), recent files and settings, dropped files,
// the command line, the Help menu and the About box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include "document_rules.h"
#include "main_form_fixture.h"
#include "run_sequence.h"
#include "main_window/about_box.h"

namespace korva::test {
namespace {

// Builds the expected-list form of a menu or tool bar: each separator becomes "-", and every other
// action keeps its full text, including the "&" mnemonic markers, so expected lists must spell
// those out too.
std::vector<std::string> Texts(const QList<QAction*>& actions)
{
    std::vector<std::string> texts;
    for (const QAction* action : actions)
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

using Strings = std::vector<std::string>;

// Checks the main window as built: the title of a new project, the size, the order of every menu
// and tool bar entry, the file shortcuts, and that every result action starts disabled.
TEST(MainForm, MenusAndToolBarInTheirOrder)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    // With no project opened yet, the title names the default file that a new project carries.
    EXPECT_EQ(form.windowTitle(), "KORVA 2015.7.5 - Offshore - NewKORVA.kv7d");
    EXPECT_EQ(form.size(), QSize(867, 712));
    EXPECT_FALSE(QApplication::windowIcon().isNull()); // the child windows show it
    EXPECT_EQ(Texts(form.menuBar()->actions()),
              (Strings{"&File", "Da&ta", "Options", "&Computation", "&Graphics", "&Window", "&Help"}));
    QList<QAction*> file = form.Menus().File->actions();
    // The File menu has 17 entries: four commands, a separator, ten recent-file slots, a separator
    // and Exit. Erasing positions 5 through 14 removes only the ten slots, so the two separators
    // stay next to each other and 7 entries are left to compare.
    file.erase(file.begin() + 5, file.begin() + 15); // the recent files
    EXPECT_EQ(Texts(file), (Strings{"&New", "&Open...", "&Save", "Save &As...", "-", "-", "E&xit"}));
    EXPECT_EQ(Texts(form.Menus().Data->actions()),
              (Strings{"&Title", "Computational &Method", "&Pile Material", "&Circular-Section Pile",
                       "&Noncircular-Section Pile", "Soi&l Layers", "CPT Data File (optional for cone-based method)"}));
    // The trailing space in the second entry is part of its text and must match exactly.
    EXPECT_EQ(Texts(form.Menus().Options->actions()),
              (Strings{"&Units", "Print t-z Curves at Additional Depths ", "Control &Options"}));
    EXPECT_EQ(Texts(form.Menus().Units->actions()), (Strings{"&English Units (kips, ft, in)", "&S.I. Units (kN, m, mm)"}));
    EXPECT_EQ(Texts(form.Menus().Computation->actions()),
              (Strings{"&Run Analysis", "Edit &Input Text", "Edit &Processor-Run Notes", "Edit &Output Text",
                       "&View Soil Layer Coordinates", "Edit GRLWeap Data File"}));
    EXPECT_EQ(Texts(form.Menus().Graphics->actions()),
              (Strings{"Unit Skin Friction vs Depth", "Accumulated &Skin Friction vs Depth", "&Tip Resistance vs Depth",
                       "Total &Capacity vs Depth", "-", "Load &Distribution", "Combined &Plot",
                       "&Axial Load vs Settlement", "Internally-Generated t-z Curves",
                       "Extra t-z curves at User Specified Depths", "Internally-Generated Q-w Curve", "-",
                       "Export Plots to Excel"}));
    EXPECT_EQ(Texts(form.Menus().Window->actions()), (Strings{"&Cascade", "&Arrange Icons", "-"}));
    EXPECT_EQ(Texts(form.Menus().Help->actions()),
              (Strings{"&Contents", "User's Manual", "Technical Manual", "&About...", "Check for Updates"}));

    const TMainForm::TActions& a = form.Actions();
    EXPECT_EQ(a.FileNew->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(a.FileOpen->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(a.FileSave->shortcut(), QKeySequence("Ctrl+S"));

    // findChild returns the first tool bar found; the ASSERT stops the test there, so the loop
    // below never dereferences a null pointer.
    QToolBar* tools = form.findChild<QToolBar*>();
    ASSERT_NE(tools, nullptr);
    Strings hints;
    // Separators are written as "|" here rather than "-", and buttons are compared by tool tip
    // because that is what the user sees.
    for (const QAction* action : tools->actions())
        hints.push_back(action->isSeparator() ? "|" : action->toolTip().toStdString());
    EXPECT_EQ(hints, (Strings{"New File", "Open File", "Save File", "|", "Title", "Computational Method", "Pile Material",
                              "Circular Section", "Non-Circular", "Soil layer Data", "|", "Run Data File",
                              "View Output", "View Soil Profile", "|", "Total Capacity", "Combined Plot",
                              "t-z Curves", "Load vs. Settlement"}));
    // The result buttons and the plots wait for the results.
    for (QAction* button : a.PlotButtons)
        EXPECT_FALSE(button->isEnabled()) << button->toolTip().toStdString();
    // The result plots in the Graphics menu start disabled along with the result buttons.
    for (QAction* plot : a.Plots)
        EXPECT_FALSE(plot->isEnabled()) << plot->text().toStdString();
}

// The Units and Computation menus set their check marks and enabled states only when they are
// opened, from the project and from the files next to it.
TEST(MainForm, OpeningMenusUpdatesTheirEntries)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    const std::string project = f.folder.Path("pile.kv7d");
    SaveSampleProject(project);
    form.OpenFileName(project, app::pfvCurrent);

    // Setting the units on the project alone leaves the check marks as they were; UnitsMenuClick
    // copies them from the project, and units 2 is the S.I. choice, as the units test below also
    // shows.
    form.Project().SetUnits(2);
    form.UnitsMenuClick();
    EXPECT_TRUE(form.Actions().SiUnits->isChecked());
    EXPECT_FALSE(form.Actions().EnglishUnits->isChecked());

    // Each report entry is enabled only when its file exists beside the project: pile.kv7o for the
    // output text and pile.kv7r for the run notes. Neither exists yet.
    form.ComputationMenuClick();
    EXPECT_TRUE(form.Actions().EditInputText->isEnabled());
    EXPECT_FALSE(form.Actions().EditOutputText->isEnabled()); // no report yet
    EXPECT_FALSE(form.Actions().EditRunNotes->isEnabled());
    EXPECT_TRUE(form.Actions().ViewOutputButton->isEnabled());
    f.folder.Write("pile.kv7o", "report");
    f.folder.Write("pile.kv7r", "notes");
    // The menu is opened a second time after writing both files, because the enabled states are
    // worked out on each opening, not as the files appear.
    form.ComputationMenuClick();
    EXPECT_TRUE(form.Actions().EditOutputText->isEnabled());
    EXPECT_TRUE(form.Actions().EditRunNotes->isEnabled());
    // This entry stays disabled even when both files exist.
    EXPECT_FALSE(form.Actions().EditWaveEquationFile->isEnabled());

    // The word processor gets the file; a failure is reported.
    form.SetWordProcessorPath("/usr/bin/editor");
    // The recorded launch is the program path followed by the report's full path, as a single
    // argument list.
    form.Actions().EditOutputText->trigger();
    ASSERT_EQ(Recorded().Desktop.StartedPrograms.size(), 1u);
    EXPECT_EQ(Recorded().Desktop.StartedPrograms[0], (Strings{"/usr/bin/editor", f.folder.Path("pile.kv7o")}));
    // From here on the recorded desktop reports failure, so the next launch gives one message. It
    // is the only message because the first launch succeeded.
    Recorded().Desktop.Succeed = false;
    form.Actions().EditInputText->trigger();
    EXPECT_EQ(f.Messages(), Strings{"An error occurred in running the Word Processor"});
}

// Opening a project shows or hides the table columns of its load-transfer method. The
// user-specified columns must be hidden again once a project with another method is opened.
TEST(MainForm, OpeningAProjectShowsTheColumnsOfItsMethods)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    // One of the two columns is in the sand table nested in the Properties cell of layer 0; the
    // other is in the clay table.
    const auto userColumnsShown = [&] {
        const TGridTable& layer = form.Tables().D.Cell(layer_col::Properties, 0).GetAsTable();
        return layer.GetColumn(sand_col::UserUnitSkinFriction).Visible &&
               form.Tables().tblDataClay.GetColumn(clay_col::UserUnitEndBearing).Visible;
    };
    SaveSampleProject(f.folder.Path("user.kv7d"), [](TProgramData& p) { p.LoadTransferMethod = pmUserSpecified; });
    SaveSampleProject(f.folder.Path("api.kv7d"));
    form.OpenFileName(f.folder.Path("user.kv7d"), app::pfvCurrent);
    // After OpenFileName the columns are set by an explicit call, while FileOpenClick below sets
    // them itself; the second check depends on that.
    form.VisibleOffshoreColumns();
    EXPECT_TRUE(userColumnsShown());
    EXPECT_TRUE(form.Tables().tblDataClay.GetColumn(clay_col::PlasticityIndex).Visible);
    // ChooseFile queues the dialog's answer before the click that asks for it.
    ChooseFile(f.folder.Path("api.kv7d"));
    form.FileOpenClick();
    EXPECT_FALSE(userColumnsShown());
}

// Switching to S.I. units converts the stored values and marks the project modified.
TEST(MainForm, UnitsMenuSwitchesTheProjectAndMarksItModified)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    form.Project().OuterDiameter = 24;
    form.Actions().SiUnits->trigger();
    EXPECT_EQ(form.Project().Units, 2);
    // A 24 in diameter becomes 24 × 25.4 = 609.6 mm. The conversion is floating point, so it is
    // compared within 1e-6.
    EXPECT_NEAR(static_cast<double>(form.Project().OuterDiameter), 609.6, 1e-6);
    EXPECT_TRUE(form.IsModified());
}

// New on a modified project asks whether to save. The answer, and for an unnamed or older-layout
// project the Save As dialog, decide whether New goes on and what gets written.
TEST(MainForm, NewAndTheSaveQuery)
{
    struct Case {
        const char* what;
        const char* fileName;               // the project's file (in the folder), "" for a new project
        TMessageAnswer answer;              // to "Do you want to save any changes?"
        bool saveAsConfirmed;               // the save dialog's answer, when it is asked
        bool newMade;                       // New went on
        const char* written;                // the file saved, or ""
    };
    // A .kv6d project is treated like an unnamed one: Yes goes through Save As and writes a .kv7d
    // file, so cancelling that dialog also cancels New.
    const Case cases[] = {
        {"cancel", "pile.kv7d", TMessageAnswer::Cancel, false, false, ""},
        {"no", "pile.kv7d", TMessageAnswer::No, false, true, ""},
        {"yes, named project", "pile.kv7d", TMessageAnswer::Yes, false, true, "pile.kv7d"},
        {"yes, new project, save as cancelled", "", TMessageAnswer::Yes, false, false, ""},
        {"yes, new project, save as confirmed", "", TMessageAnswer::Yes, true, true, "chosen.kv7d"},
        {"yes, .kv6d project, save as cancelled", "old.kv6d", TMessageAnswer::Yes, false, false, ""},
        {"yes, .kv6d project, save as confirmed", "old.kv6d", TMessageAnswer::Yes, true, true, "chosen.kv7d"},
    };
    for (const Case& c : cases) {
        // Each case starts with empty recordings and a fresh fixture, so queued answers, dialog
        // calls and messages from the case before cannot leak into it.
        Recorded() = {};
        MainFormFixture f;
        TMainForm& form = *f.form;
        if (*c.fileName) {
            if (std::string(c.fileName) == "old.kv6d")
                std::filesystem::copy_file(DataPath("app/previous.kv6d"), f.folder.Path(c.fileName));
            else
                SaveSampleProject(f.folder.Path(c.fileName));
            // The layout is taken from the file's extension; value() takes for granted that the
            // extension is a known one.
            form.OpenFileName(f.folder.Path(c.fileName), app::LayoutOfProjectName(c.fileName).value());
        }
        form.Project().ProjectTitle = "Edited";
        form.SetModified(true);
        // Deleting the opened file means that any file found at that path afterwards was written
        // by the save this case makes.
        if (*c.fileName)
            std::filesystem::remove(f.folder.Path(c.fileName));
        // The messages must be empty here so that the check after New counts only the save query.
        // The streamed [0] is read only when the check fails.
        ASSERT_TRUE(f.Messages().empty()) << c.what << ": " << f.Messages()[0];
        Recorded().Messages.Answers = {c.answer};
        // The dialog's answer is queued in every case, but only the cases that reach Save As use
        // it.
        if (c.saveAsConfirmed)
            ChooseFile(f.folder.Path("chosen.kv7d"));
        else
            CancelFileChooser();
        form.FileNewClick();
        EXPECT_EQ(f.Messages(), Strings{"Do you want to save any changes?"}) << c.what;
        // New resets the title to "New Pile"; where New was stopped, the edited title is still
        // there.
        EXPECT_EQ(form.Project().ProjectTitle, c.newMade ? "New Pile" : "Edited") << c.what;
        EXPECT_EQ(form.IsModified(), !c.newMade) << c.what;
        if (*c.written) {
            EXPECT_NE(f.folder.Read(c.written).find("Edited"), std::string::npos) << c.what;
        }
        // chosen.kv7d may exist only in the cases whose Save As was confirmed.
        EXPECT_EQ(f.folder.Exists("chosen.kv7d"), std::string(c.written) == "chosen.kv7d") << c.what;
        if (c.newMade) {
            EXPECT_EQ(form.windowTitle(), "KORVA 2015.7.5 - Offshore - NewKORVA.kv7d") << c.what;
        }
    }
}

TEST(MainForm, NoQueryForAnUnmodifiedProjectAndAFailedSaveCancels)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    // The title is changed without setting the modified flag, so New asks nothing: the flag alone
    // decides whether the query is shown.
    form.Project().ProjectTitle = "Unsaved";
    form.FileNewClick();
    EXPECT_TRUE(f.Messages().empty());
    EXPECT_EQ(form.Project().ProjectTitle, "New Pile");

    // A save that fails is no "go on": the edits stay.
    SaveSampleProject(f.folder.Path("pile.kv7d"));
    form.OpenFileName(f.folder.Path("pile.kv7d"), app::pfvCurrent);
    // Pointing the project into a folder that does not exist makes the save fail. New must then
    // stop as if Cancel had been answered.
    form.Project().FileName = f.folder.Path("missing/pile.kv7d");
    form.Project().ProjectTitle = "Edited";
    form.SetModified(true);
    Recorded().Messages.Answers = {TMessageAnswer::Yes};
    form.FileNewClick();
    // Two messages are expected: the query first, then the save failure, which names the path it
    // tried.
    ASSERT_EQ(f.Messages().size(), 2u);
    EXPECT_NE(f.Messages()[1].find("missing/pile.kv7d"), std::string::npos) << f.Messages()[1];
    EXPECT_EQ(form.Project().ProjectTitle, "Edited");
    EXPECT_TRUE(form.IsModified());
}

TEST(MainForm, OpenReadsTheLayoutOfTheChosenFilter)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    SaveSampleProject(f.folder.Path("pile.kv7d"));
    ChooseFile(f.folder.Path("pile.kv7d"), 1);
    form.FileOpenClick();
    ASSERT_EQ(Recorded().Files.Calls.size(), 1u);
    const widgets::TFileDialogOptions& options = Recorded().Files.Calls[0].Options;
    EXPECT_FALSE(Recorded().Files.Calls[0].Save);
    EXPECT_EQ(options.Title, "Open");
    EXPECT_EQ(options.Filters,
              (Strings{"KORVA 2015(*.kv7d)", "KORVA 2014(*.kv6d)", "KORVA Plus 5(*.kvd)", "All Files(*.*)"}));
    EXPECT_TRUE(options.FileMustExist);
    EXPECT_EQ(options.DefaultExtension, "kv7d");
    EXPECT_EQ(form.Project().ProjectTitle, "Open-ended pipe pile in sand and clay");
    // The title shows the file name with its first letter capitalised, although the file on disk
    // is named pile.kv7d.
    EXPECT_EQ(form.windowTitle(), "KORVA 2015.7.5 - Offshore - Pile.kv7d");
    // Opening a file also makes its folder the current directory.
    EXPECT_EQ(QDir::currentPath().toStdString(), f.folder.Folder());
    EXPECT_FALSE(form.IsModified());
    // The streamed [0] is read only when the check fails, that is, only when a message exists.
    EXPECT_TRUE(f.Messages().empty()) << f.Messages()[0];

    // The all-files filter reads the layout the extension names.
    SaveSampleProject(f.folder.Path("other.kv7d"), [](TProgramData& p) { p.ProjectTitle = "Other"; });
    // With the all-files filter chosen, the .kv7d extension, not the filter, selects the layout.
    ChooseFile(f.folder.Path("other.kv7d"), 4);
    form.FileOpenClick();
    EXPECT_EQ(form.Project().ProjectTitle, "Other");
    EXPECT_TRUE(f.Messages().empty());
    // Cancelled: the project stays.
    CancelFileChooser();
    form.FileOpenClick();
    EXPECT_EQ(form.Project().ProjectTitle, "Other");
}

// Saving a project read in the older layout never overwrites it. Save goes through Save As, which
// suggests the same name with the current extension.
TEST(MainForm, SaveOfAnOlderProjectGoesThroughSaveAs)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    std::filesystem::copy_file(DataPath("app/previous.kv6d"), f.folder.Path("pile.kv6d"));
    form.OpenFileName(f.folder.Path("pile.kv6d"), app::pfvPrevious);
    CancelFileChooser();
    EXPECT_FALSE(form.FileSaveClick());
    ASSERT_EQ(Recorded().Files.Calls.size(), 1u);
    const widgets::TFileDialogOptions& options = Recorded().Files.Calls[0].Options;
    EXPECT_TRUE(Recorded().Files.Calls[0].Save);
    EXPECT_EQ(options.Title, "Save Pile.kv6d As");
    EXPECT_EQ(options.FileName, f.folder.Path("pile.kv7d"));
    // Save As offers only the current layout, unlike the four filters of Open.
    EXPECT_EQ(options.Filters, (Strings{"KORVA 2015(*.kv7d)", "All files (*.*)"}));
    EXPECT_EQ(options.DefaultExtension, "kv7d");
    EXPECT_TRUE(options.OverwritePrompt);
    EXPECT_FALSE(f.folder.Exists("pile.kv7d"));

    ChooseFile(f.folder.Path("pile.kv7d"));
    EXPECT_TRUE(form.FileSaveClick());
    EXPECT_TRUE(f.folder.Exists("pile.kv7d"));
    EXPECT_EQ(form.Project().FileName, f.folder.Path("pile.kv7d"));
    EXPECT_EQ(form.windowTitle(), "KORVA 2015.7.5 - Offshore - Pile.kv7d");
    // Now a current project: Save writes in place without asking.
    EXPECT_TRUE(form.FileSaveClick());
    EXPECT_EQ(Recorded().Files.Calls.size(), 2u);
}

TEST(MainForm, ExitAsksAndStaysOpenOnCancel)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    form.SetModified(true);
    Recorded().Messages.Answers = {TMessageAnswer::Cancel};
    // close() returns false when the close event is refused, here by the Cancel answer to the save
    // query.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    Recorded().Messages.Answers = {TMessageAnswer::No};
    // No discards the edits and lets the window close; the query was shown once per close attempt.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(f.Messages(), (Strings{"Do you want to save any changes?", "Do you want to save any changes?"}));
    // Closing writes the settings.
    EXPECT_EQ(Recorded().Settings.Values.count("Word Processor"), 1u);
}

// The recent-file list holds at most ten entries, newest first, and is written to the settings as
// File1 to File10 whenever it changes.
TEST(MainForm, RecentFiles)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    for (int n = 1; n <= 11; ++n)
        SaveSampleProject(f.folder.Path("pile" + std::to_string(n) + ".kv7d"));
    for (int n = 1; n <= 10; ++n)
        form.OpenFileName(f.folder.Path("pile" + std::to_string(n) + ".kv7d"), app::pfvCurrent);
    EXPECT_EQ(form.RecentFiles().Count(), 10);
    // File1 is the last file opened and File10 the first.
    EXPECT_EQ(Recorded().Settings.Values["File1"], f.folder.Path("pile10.kv7d"));
    EXPECT_EQ(Recorded().Settings.Values["File10"], f.folder.Path("pile1.kv7d"));

    // Already on top: neither the list nor the settings change.
    const int writes = Recorded().Settings.Writes;
    // Reopening the file already in first place must not write the settings again, which the
    // unchanged write count shows.
    form.OpenFileName(f.folder.Path("pile10.kv7d"), app::pfvCurrent);
    EXPECT_EQ(Recorded().Settings.Writes, writes);

    // The File menu shows them without the current folder, numbered.
    form.FileMenuClick();
    const TMainForm::TActions& a = form.Actions();
    // Each menu text is its position followed by the name without the folder, since the folder is
    // the current directory.
    EXPECT_EQ(a.RecentFiles[0]->text(), "1 pile10.kv7d");
    // The list runs pile10 down to pile1, so position 5 (index 4) is pile6.
    EXPECT_EQ(a.RecentFiles[4]->text(), "5 pile6.kv7d");
    EXPECT_TRUE(a.RecentFiles[9]->isVisible());
    EXPECT_TRUE(a.RecentSeparator->isVisible());

    // Place 5 moves to the top.
    a.RecentFiles[4]->trigger();
    // Choosing a recent entry opens that file.
    EXPECT_EQ(form.Project().FileName, f.folder.Path("pile6.kv7d"));
    // pile6 moves to the top and the four entries above it move down one place; pile5 and the
    // entries below it keep their places.
    EXPECT_EQ(form.RecentFiles()[0], f.folder.Path("pile6.kv7d"));
    EXPECT_EQ(form.RecentFiles()[1], f.folder.Path("pile10.kv7d"));
    EXPECT_EQ(form.RecentFiles()[5], f.folder.Path("pile5.kv7d"));

    // The eleventh pushes the oldest out.
    form.OpenFileName(f.folder.Path("pile11.kv7d"), app::pfvCurrent);
    // The list was pile6, pile10, pile9, pile8, pile7, pile5 … pile1. Adding pile11 at the top
    // pushes pile1 out, which leaves pile2 last.
    EXPECT_EQ(form.RecentFiles()[0], f.folder.Path("pile11.kv7d"));
    EXPECT_EQ(form.RecentFiles()[9], f.folder.Path("pile2.kv7d"));
    EXPECT_TRUE(f.Messages().empty());
}

TEST(MainForm, SettingsAreReadAtStartAndAnEmptyListHidesTheSeparator)
{
    // The settings are filled before the fixture is made, because the form reads them while it is
    // being built.
    Recorded().Settings.Values = {{"Word Processor", "/usr/bin/kate"}, {"File1", "/jobs/a.kv7d"}, {"File2", "/jobs/b.kv6d"}};
    MainFormFixture f;
    EXPECT_EQ(f.form->WordProcessorPath(), "/usr/bin/kate");
    EXPECT_EQ(f.form->RecentFiles().Count(), 2);

    Recorded().Settings.Values.clear();
    MainFormFixture empty;
    // When the setting is absent, the word processor falls back to xdg-open.
    EXPECT_EQ(empty.form->WordProcessorPath(), "xdg-open");
    empty.form->FileMenuClick();
    EXPECT_FALSE(empty.form->Actions().RecentSeparator->isVisible());
    EXPECT_FALSE(empty.form->Actions().RecentFiles[0]->isVisible());
    // Writing the settings with an empty list stores File1 as an empty string.
    empty.form->UpdateRegistry();
    EXPECT_EQ(Recorded().Settings.Values["Word Processor"], "xdg-open");
    EXPECT_EQ(Recorded().Settings.Values["File1"], "");
}

// A command-line argument opens a project as the form is shown. An argument without an extension
// gets .kv7d added, and a missing file or a folder leaves a new project without any message.
TEST(MainForm, CommandLine)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("jobs.old"));
    SaveSampleProject(folder.Path("jobs.old/pier1.kv7d"));
    std::filesystem::copy_file(DataPath("app/previous.kv6d"), folder.Path("old.kv6d"));
    struct Case {
        std::string argument;
        std::string opened; // "" : a new project
    };
    // The dot in "jobs.old" belongs to the folder name, so the first argument is still taken as
    // having no extension and is completed to pier1.kv7d.
    const Case cases[] = {
        {folder.Path("jobs.old/pier1"), folder.Path("jobs.old/pier1.kv7d")},
        {folder.Path("old.kv6d"), folder.Path("old.kv6d")},
        {folder.Path("missing"), ""},
        {folder.Path("jobs.old"), ""},
    };
    for (const Case& c : cases) {
        // Opening changes the current directory, so it is saved here and restored after each case.
        const QString here = QDir::currentPath();
        TMainForm form;
        form.FormShow(c.argument);
        EXPECT_EQ(form.Project().FileName, c.opened.empty() ? app::kNewProjectFileName : c.opened) << c.argument;
        EXPECT_EQ(form.windowTitle().toStdString(),
                  "KORVA 2015.7.5 - Offshore - " + app::DisplayFileName(form.Project().FileName));
        EXPECT_TRUE(Recorded().Messages.Shown.empty()) << c.argument;
        QDir::setCurrent(here);
    }
}

TEST(MainForm, DroppedFiles)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    SaveSampleProject(f.folder.Path("dropped.kv7d"));
    f.folder.Write("notes.txt", "x");
    // Sends a drag-enter and then a drop for the given files, as a real drag does. The enter must
    // be accepted for the drop to count, and the event queue is then run so that any queued open
    // completes before the checks.
    const auto drop = [&](const std::vector<std::string>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : files)
            urls << QUrl::fromLocalFile(QString::fromStdString(file));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
        ProcessEvents();
    };
    drop({f.folder.Path("notes.txt")}); // another extension opens nothing
    EXPECT_EQ(form.Project().FileName, app::kNewProjectFileName);
    EXPECT_EQ(QDir::currentPath().toStdString(), f.folder.Folder());

    // Only the file with a project extension is opened; the text file dropped with it is ignored.
    drop({f.folder.Path("dropped.kv7d"), f.folder.Path("notes.txt")});
    EXPECT_EQ(form.Project().FileName, f.folder.Path("dropped.kv7d"));
    EXPECT_EQ(form.RecentFiles()[0], f.folder.Path("dropped.kv7d"));

    // The save query first: "Cancel" keeps the project.
    SaveSampleProject(f.folder.Path("other.kv7d"));
    form.SetModified(true);
    Recorded().Messages.Answers = {TMessageAnswer::Cancel};
    // A drop on a modified project asks the save query first, and Cancel keeps the open project.
    drop({f.folder.Path("other.kv7d")});
    EXPECT_EQ(form.Project().FileName, f.folder.Path("dropped.kv7d"));
    EXPECT_EQ(f.Messages(), Strings{"Do you want to save any changes?"});
}

TEST(MainForm, HelpMenu)
{
    MainFormFixture f;
    TMainForm& form = *f.form;
    // The update check opens a single web address that carries the program's query string.
    form.Actions().CheckForUpdates->trigger();
    ASSERT_EQ(Recorded().Desktop.OpenedDocuments.size(), 1u);
    EXPECT_NE(Recorded().Desktop.OpenedDocuments[0].find("/checkupdates/check/check.php?KORVAO;2015.7.5;"),
              std::string::npos);

    // The contents page and the manuals beside the program; a missing one
    // is reported.
    form.Actions().HelpContents->trigger();
    ASSERT_EQ(Recorded().Desktop.OpenedDocuments.size(), 2u);
    // The contents page is opened from the program's own folder.
    EXPECT_EQ(Recorded().Desktop.OpenedDocuments[1], app::ProgramFolder() + "/KORVA_2015.html");
    const std::string manual = app::ProgramFolder() + "/" + app::kTechnicalManualFile;
    // The manual must be absent for this test to mean anything, so the test stops if it exists.
    ASSERT_FALSE(std::filesystem::exists(manual));
    form.Actions().TechnicalManual->trigger();
    EXPECT_EQ(f.Messages(), Strings{"Cannot find the file \"" + manual + "\"."});
    EXPECT_EQ(Recorded().Desktop.OpenedDocuments.size(), 2u);
}

// A page or link the desktop cannot open (no browser, no mail program, no
// viewer for the help page) is said, naming what was tried; nothing visible
// happened before. Driven as the user does: the Help menu, the About box's
// two lines clicked with the mouse.
TEST(MainForm, PagesAndLinksNoApplicationOpensAreSaid)
{
    // Clicking a line of the About box opens its address. Each case checks that a failed open
    // tries exactly one address and shows one message quoting it.
    MainFormFixture f;
    TMainForm& form = *f.form;
    app_widgets::TAboutBox& about = form.AboutBox();
    // The click goes to the first label whose text contains the part, 3 pixels in from the left at
    // half its height. If no label matches, the case fails without stopping the test.
    const auto clickLine = [&about](const char* part) {
        for (QLabel* label : about.findChildren<QLabel*>())
            if (label->text().contains(part)) {
                QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, label->height() / 2));
                return;
            }
        ADD_FAILURE() << "no line with " << part;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The cases run in order: the web-line case has no trigger of its own and relies on the About
    // box the previous case left open.
    const Case cases[] = {
        {"Help, Contents", [&] { form.Actions().HelpContents->trigger(); }},
        {"Help, Check for Updates", [&] { form.Actions().CheckForUpdates->trigger(); }},
        {"About, the e-mail line",
         [&] {
             form.Actions().About->trigger();
             ProcessEvents();
             clickLine("support@");
         }},
        {"About, the web line", [&] { clickLine("www."); }},
    };
    Recorded().Desktop.Succeed = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recordings are cleared in each case, so the single expected address and message
        // belong to that case alone.
        Recorded().Messages.Shown.clear();
        Recorded().Desktop.OpenedDocuments.clear();
        c.act();
        ASSERT_EQ(Recorded().Desktop.OpenedDocuments.size(), 1u);
        const std::string& tried = Recorded().Desktop.OpenedDocuments[0];
        EXPECT_EQ(f.Messages(), Strings{"No application could be started to open \"" + tried + "\"."});
    }
    // After the loop the recording holds only the last case, the web line.
    EXPECT_EQ(Recorded().Desktop.OpenedDocuments[0], "https://www.varnek.com");

    // Opened: nothing to say.
    Recorded().Desktop.Succeed = true;
    Recorded().Messages.Shown.clear();
    clickLine("support@");
    form.Actions().HelpContents->trigger();
    // The loop left one entry and the two successful opens add two more, making 3; neither gives a
    // message.
    EXPECT_EQ(Recorded().Desktop.OpenedDocuments.size(), 3u);
    EXPECT_TRUE(f.Messages().empty());
    // The About box has stayed open since the e-mail case and is closed here.
    about.accept();
}

// The About box opens as a modal dialog showing the version, and its two clickable lines hand an
// address to the desktop.
TEST(MainForm, AboutBox)
{
    MainFormFixture f;
    f.form->Actions().About->trigger();
    app_widgets::TAboutBox& about = f.form->AboutBox();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.windowTitle(), "About KORVA");
    EXPECT_EQ(about.VersionText(), "Version 2015.7.5 - Offshore");
    about.Label4Click();
    about.Label6Click();
    ASSERT_EQ(Recorded().Desktop.OpenedDocuments.size(), 2u);
    // rfind with a start position of 0 succeeds only at position 0, so this checks that the first
    // address starts with "mailto:".
    EXPECT_EQ(Recorded().Desktop.OpenedDocuments[0].rfind("mailto:", 0), 0u);
    about.accept();
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace korva::test
