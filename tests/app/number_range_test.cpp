// A number beyond the range of a double (the engine reads every number of
// its files as one) is refused where it enters the program, naming where it
// stands: the project file and the CPT point file at their line and item, an
// entry field and a table cell with the entry error, the CPT text reader
// with its error. Nothing of it reaches a file that the engine would stop on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cpt_point_file.h"
#include "cpt_text_file.h"
#include "engine_run.h"
#include "entry_field.h"
#include "exceptions.h"
#include "project_fixture.h"
#include "temp_folder.h"
#include "test_support.h"

namespace korva::test {
namespace {

const std::string kBeyond = "The number is beyond the range of a floating point number (about 1.8E308).";
const std::string kEntryBeyond = "Entry could not be evaluated:\rthe number is out of range";
const std::string kResultBeyond = "Entry could not be evaluated:\rthe result is out of range";

// The message with which the entry point refuses `text`, or "<taken>".
using EntryPoint = std::function<std::string(const std::string& text)>;

std::string ProjectFileWith(const std::string& text)
{
    // The outside diameter of the English sample (line 5, item 3).
    std::string project = ReadText(DataPath("app/english-three-layers.kv7d"));
    const std::string line5 = "0 0 24 23 29000000 60 5";
    project.replace(project.find(line5), line5.size(), "0 0 " + text + " 23 29000000 60 5");
    TempFolder folder;
    folder.Write("in.kv7d", project);
    ProjectHost h;
    auto p = TProgramData::CreateFromFile(h.host, folder.Path("in.kv7d"), pfvCurrent);
    return h.messages.empty() ? "<taken>" : h.messages.front();
}

std::string CptPointFileWith(const std::string& text)
{
    TempFolder folder;
    folder.Write("in.cpt", " 1 2\r\n  0.00E+00  5.00E+01\r\n  1.00E+01  " + text + "\r\n");
    TCptPoints points;
    try {
        ReadCptPointFile(folder.Path("in.cpt"), points);
    } catch (const components::EInOutError& e) {
        return e.Message();
    }
    return "<taken>";
}

std::string EntryFieldWith(const std::string& text)
{
    components::TEntryModel field;
    field.SetText(text);
    const components::TEntryValidation result = field.Validate();
    if (result.Valid)
        return "<taken>";
    EXPECT_EQ(result.Text, text); // left as typed, to be mended
    return result.Message;
}

std::string TableCellWith(const std::string& text)
{
    ProjectHost h;
    try {
        h.tables.D.Cell(layer_col::LayerBottom, 0).SetAsString(text);
    } catch (const components::Exception& e) {
        return e.Message();
    }
    return "<taken>";
}

std::string CptTextFileWith(const std::string& text)
{
    TempFolder folder;
    folder.Write("sounding.txt", "0 50\r\n10 " + text + "\r\n");
    const TCptReadResult result = ReadCptTextFile(folder.Path("sounding.txt"), TCptTextLayout{});
    return result.Ok ? "<taken>" : result.Message;
}

TEST(NumberRange, BeyondTheDoublesIsRefusedWhereItEnters)
{
    struct Case {
        const char* where;
        EntryPoint entry;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"project file", ProjectFileWith, "1E400", "Error on Line 5 Item 3\r" + kBeyond},
        {"project file", ProjectFileWith, "-1.8E308", "Error on Line 5 Item 3\r" + kBeyond},
        {"project file", ProjectFileWith, "1.7976931348623157E308", "<taken>"},
        {"CPT point file", CptPointFileWith, "1E+400", "Error on Line 3 Item 2\r" + kBeyond},
        {"entry field", EntryFieldWith, "1E400", kEntryBeyond},
        {"entry field", EntryFieldWith, "2*1e309", kEntryBeyond},
        {"entry field", EntryFieldWith, "1e200*1e200", kResultBeyond},
        {"entry field", EntryFieldWith, "1e308*10/100", kResultBeyond},
        {"entry field", EntryFieldWith, "1e308", "<taken>"},
        {"table cell", TableCellWith, "1E400", kEntryBeyond},
        {"table cell", TableCellWith, "1e300^2", kResultBeyond},
        {"CPT text file", CptTextFileWith, "1E400", kCptReadError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry(c.text), c.message) << c.where << ": " << c.text;
}

} // namespace
} // namespace korva::test
