// libFuzzer target of what the program reads from a run's outputs (make
// fuzz): the input is a project file, a form feed, a report, a form feed and
// a plot data file (parts missing are empty). The project is opened, the
// report's stop message taken and the plot data file matched with the
// project through the report's input echo. Nothing may come out but a
// reason; the stop message keeps within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "program_data.h"
#include "project_tables.h"
#include "run_outputs.h"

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
    const std::string report = folder + "/p.kv7o";
    const std::string plot = folder + "/p.kv7p";
    korva::fuzz::WriteFile(project, Part(text, 0));
    korva::fuzz::WriteFile(report, Part(text, 1));
    korva::fuzz::WriteFile(plot, Part(text, 2));
    std::remove((folder + "/p.cpt").c_str());

    const std::vector<std::string> stop = ReportStopLines(report);
    if (stop.size() > kMaxStopLines)
        std::abort();
    for (const std::string& line : stop)
        if (line.empty() || line.size() > kMaxStopLineLength + 3 || line.find('\n') != std::string::npos)
            std::abort();
    StoppedRunMessage(report);

    korva::components::TGridRegistry registry;
    TProjectTables tables{registry};
    TCptPoints cpt;
    TProjectHost host;
    host.Tables = &tables;
    host.MotionInput = &cpt;
    const auto data_ = TProgramData::CreateFromFile(host, project, pfvCurrent);
    PlotFileMismatch(*data_, report, plot);
    return 0;
}
