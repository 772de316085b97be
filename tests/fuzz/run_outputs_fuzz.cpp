// libFuzzer target of what the program reads from a run's outputs (make
// fuzz): the input is a run record, a form feed, a report, a form feed and
// a plot data file (parts missing are empty), beside an empty project file
// without CPT point file. The record is read within its bound; one read is
// written again to the same record; the report's stop message keeps within
// its bounds; and the verdict on the plots at opening comes with a note
// whenever they are not shown and there are some.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "run_outputs.h"
#include "run_record.h"

using namespace korva::app;

namespace {

std::string Part(const std::string& text, int index)
{
    std::size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        begin = text.find('\f', begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    const std::size_t end = text.find('\f', begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string folder = korva::fuzz::Folder();
    const std::string project = folder + "/p.kv7d";
    const std::string record = Part(text, 0);
    korva::fuzz::WriteFile(project, "");
    korva::fuzz::WriteFile(RunRecordPathOf(project), record);
    korva::fuzz::WriteFile(folder + "/p.kv7o", Part(text, 1));
    korva::fuzz::WriteFile(folder + "/p.kv7p", Part(text, 2));
    std::remove((folder + "/p.cpt").c_str());

    const TRunRecordRead read = ReadRunRecord(RunRecordPathOf(project));
    const bool parsed = ParseRunRecord(record).has_value();
    if (read.State == TRunRecordState::Missing || (read.State == TRunRecordState::Read) != parsed)
        std::abort();
    if (read.State == TRunRecordState::Read &&
        (record.size() > kMaxRunRecordBytes || ParseRunRecord(RunRecordText(read.Record)) != read.Record))
        std::abort();

    const std::vector<std::string> stop = ReportStopLines(folder + "/p.kv7o");
    if (stop.size() > kMaxStopLines)
        std::abort();
    for (const std::string& line : stop)
        if (line.empty() || line.size() > kMaxStopLineLength + 3 || line.find('\n') != std::string::npos)
            std::abort();
    StoppedRunMessage(folder + "/p.kv7o");

    const TPlotsVerdict verdict = PlotsAtOpen(project);
    const bool silent = verdict.Verdict == TPlotsAtOpen::Shown || verdict.Verdict == TPlotsAtOpen::NoPlots;
    if (verdict.Note.empty() != silent)
        std::abort();
    return 0;
}
