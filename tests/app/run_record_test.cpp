// The run record beside a project: its text, written and read back, and
// what is no record; the digest of a file as the record keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "run_record.h"
#include "temp_folder.h"
#include "test_support.h"

namespace korva::test {
namespace {

using namespace korva::app;

TEST(RunRecord, TextReadBackAndWhatIsNoRecord)
{
    const TRunRecord record{1, std::string(64, 'a'), kNoFile, std::string(64, '0'),
                            "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"};
    const std::string text = RunRecordText(record);
    EXPECT_EQ(text, "KORVA run record 1\r\nstatus 1\r\nproject " + std::string(64, 'a') +
                        "\r\ncpt none\r\nreport " + std::string(64, '0') +
                        "\r\nplot 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\r\n");
    EXPECT_EQ(ParseRunRecord(text), record);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"lines ended by LF alone", replaced("\r\n", "\n"), true},
        {"another version", replaced("record 1", "record 2"), false},
        {"a status other than 0 or 1", replaced("status 1", "status 2"), false},
        {"a digest too short", replaced(std::string(64, 'a'), std::string(63, 'a')), false},
        {"a digest in upper case", replaced(std::string(64, 'a'), std::string(64, 'A')), false},
        {"a file left out", replaced("cpt none\r\n", ""), false},
        {"the files in another order", replaced("cpt none", "plot none"), false},
        {"a line more", text + "\r\n", false},
        {"the last line without its end", text.substr(0, text.size() - 2), false},
        {"empty", "", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseRunRecord(c.text).has_value(), c.read);
        folder.Write("pile.kv7sum", c.text);
        EXPECT_EQ(ReadRunRecord(folder.Path("pile.kv7sum")).State,
                  c.read ? TRunRecordState::Read : TRunRecordState::Unreadable);
    }
    EXPECT_EQ(ReadRunRecord(DataPath("app/run-record.kv7sum")).State, TRunRecordState::Read);
    EXPECT_EQ(ReadRunRecord(folder.Path("missing.kv7sum")).State, TRunRecordState::Missing);
    // A record is short: a long file is none, and is not read whole.
    folder.Write("long.kv7sum", text + std::string(10 * 1024 * 1024, '\n'));
    EXPECT_EQ(ReadRunRecord(folder.Path("long.kv7sum")).State, TRunRecordState::Unreadable);
    // Nor is a folder or a FIFO (which is not waited on).
    std::filesystem::create_directory(folder.Path("folder.kv7sum"));
    EXPECT_EQ(ReadRunRecord(folder.Path("folder.kv7sum")).State, TRunRecordState::Unreadable);
    ASSERT_EQ(mkfifo(folder.Path("fifo.kv7sum").c_str(), 0600), 0);
    EXPECT_EQ(ReadRunRecord(folder.Path("fifo.kv7sum")).State, TRunRecordState::Unreadable);
    EXPECT_EQ(FileDigest(folder.Path("fifo.kv7sum")), std::nullopt);
    EXPECT_EQ(FileDigest(folder.Path("missing.kv7sum")), kNoFile);
    folder.Write("abc", "abc");
    EXPECT_EQ(FileDigest(folder.Path("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Nor is a file longer than any the program writes digested whole.
    std::filesystem::resize_file(folder.Path("abc"), kMaxDigestedBytes + 1);
    EXPECT_EQ(FileDigest(folder.Path("abc")), std::nullopt);
}

} // namespace
} // namespace korva::test
