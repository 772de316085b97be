// The widget layer's foundation: the application object, the recording
// doubles in force for every test, the settings store, and what the real
// print dialog is handed.
#include <clocale>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QTimer>
#include <gtest/gtest.h>

#include "gui_test.h"
#include "korva_application.h"
#include "qt_services.h"

namespace korva::test {
namespace {

using widgets::TMessageKind;

TEST(Application, NamesTheProgramAndKeepsNumbersInTheCLocale)
{
    EXPECT_EQ(QApplication::organizationName(), "Varnek");
    EXPECT_EQ(QApplication::applicationName(), "KORVA");
    EXPECT_EQ(widgets::TKorvaApplication::Title(), "Korva 2015");
    // Qt would append a display name to every window caption.
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST(Application, AnExceptionInAnEventHandlerIsShownAndTheLoopGoesOn)
{
    QObject target;
    QTimer::singleShot(0, &target, [] { throw std::runtime_error("Entry could not be evaluated: x"); });
    ProcessEvents();
    ASSERT_EQ(Recorded().Messages.Shown.size(), 1u);
    EXPECT_EQ(Recorded().Messages.Shown[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Recorded().Messages.Shown[0].Text, "Entry could not be evaluated: x");
}

TEST(Messages, CarriageReturnsBecomeLineBreaks)
{
    EXPECT_EQ(widgets::DisplayText("one\rtwo\r\nthree\r"), "one\ntwo\nthree\n");
    widgets::Ui().Messages->Warning("Top\rBottom");
    EXPECT_EQ(Recorded().Messages.Texts(), std::vector<std::string>{"Top\nBottom"});
}

TEST(Messages, QuestionsTakeTheScriptedAnswersThenTheDefaults)
{
    Recorded().Messages.Answers = {widgets::TMessageAnswer::No};
    EXPECT_FALSE(widgets::Ui().Messages->YesNo("Delete?"));
    EXPECT_TRUE(widgets::Ui().Messages->YesNo("Delete?"));
    EXPECT_EQ(widgets::Ui().Messages->YesNoCancel("Save?"), widgets::TMessageAnswer::Cancel);
}

// Services are looked up only after something put them in force: the
// program its Qt services at start-up, tests and the probe the recording
// doubles. A lookup before that is a fault of the program, which stops with
// a message naming what is missing instead of answering for a user.
TEST(UiServicesDeathTest, TheLookupWithoutInstalledServicesStopsWithAMessage)
{
    // The child is a fresh run of this binary, not a fork of a process that
    // has the application's threads; it gets no per-test doubles of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        const widgets::TScopedUiServices none(widgets::TUiServices{});
        EXPECT_DEATH(widgets::Ui(), "no Messages service is installed");
    }
    widgets::TRecordingServices doubles;
    widgets::TUiServices withoutRunner = doubles.Services();
    withoutRunner.Dialogs = nullptr;
    const widgets::TScopedUiServices partial(withoutRunner);
    EXPECT_DEATH(widgets::Ui(), "no Dialogs service is installed");
}

// Each test has its own configuration folder: what one test stores, the next
// never sees.
TEST(Settings, StoreReadsBackWhatItWrote)
{
    widgets::TQtSettings settings;
    EXPECT_FALSE(settings.Read("Word Processor"));
    EXPECT_TRUE(settings.Write("Word Processor", "/usr/bin/xdg-open"));
    EXPECT_EQ(settings.Read("Word Processor"), "/usr/bin/xdg-open");
}

TEST(Settings, EachTestStartsWithAnEmptyStore)
{
    widgets::TQtSettings settings;
    EXPECT_FALSE(settings.Read("Word Processor"));
    EXPECT_TRUE(settings.Write("File1", "a.kv7d"));
}

// The print dialog, shown (not run) on the printer it is handed: its print
// to a file starts in the project's folder, named after the job, and the
// printer offered first is the one offered without a folder (no printer
// here: the PDF file either way). Without a folder the dialog proposed the
// home folder whatever the project's.
TEST(PrintDialog, APrintToAFileStartsInTheGivenFolder)
{
    struct Case {
        const char* folder;
        const char* job;
        const char* proposed;
    };
    const Case cases[] = {
        {"/work/piles/pier 7", "Total Capacity vs Depth", "/work/piles/pier 7/Total Capacity vs Depth.pdf"},
        {"/srv/jobs", "Soil-Pile Profile", "/srv/jobs/Soil-Pile Profile.pdf"},
        {"/srv/jobs", "Load/Settlement", "/srv/jobs/Load-Settlement.pdf"},
        {"/srv/jobs", "", "/srv/jobs/print.pdf"},
    };
    const QPrinter::OutputFormat unchosen = QPrinter(QPrinter::HighResolution).outputFormat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const std::unique_ptr<QPrinter> printer = widgets::PrinterForDialog(c.job, c.folder);
        EXPECT_EQ(printer->docName().toStdString(), c.job);
        EXPECT_EQ(printer->outputFormat(), unchosen);
        QPrintDialog dialog(printer.get());
        dialog.show();
        ProcessEvents();
        const auto* file = dialog.findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->text().toStdString(), c.proposed);
        dialog.hide();
    }
    // No folder (a plot window without a project): the dialog's own choice.
    EXPECT_TRUE(widgets::PrinterForDialog("Plot", "")->outputFileName().isEmpty());
}

// The help page and the manuals are files; the update page and the About
// box's lines are addresses, the e-mail line one without "//" (it was taken
// for a file named "mailto:..." in the current folder, which nothing opens).
TEST(Desktop, AddressesAndFilesAreHandedAsSuch)
{
    struct Case {
        const char* given;
        const char* url;
    };
    const Case cases[] = {
        {"mailto:support@varnek.com", "mailto:support@varnek.com"},
        {"https://www.varnek.com", "https://www.varnek.com"},
        {"https://www.varnek.com/checkupdates/check/check.php?KORVAO;2015.7.5;7/5/15",
         "https://www.varnek.com/checkupdates/check/check.php?KORVAO;2015.7.5;7/5/15"},
        {"/opt/korva/KORVA_2015.html", "file:///opt/korva/KORVA_2015.html"},
        {"/opt/korva/KORVA 2015 Users Manual.pdf", "file:///opt/korva/KORVA 2015 Users Manual.pdf"},
        {"/srv/jobs/pier:7/pile.xlsx", "file:///srv/jobs/pier:7/pile.xlsx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widgets::DesktopUrl(c.given).toString().toStdString(), c.url) << c.given;
}

} // namespace
} // namespace korva::test
