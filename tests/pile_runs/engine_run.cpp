/*
 * Gives the pile tests a scratch folder and an in-process engine run. RunFolder makes a temporary
 * folder the current directory while it lives and removes it afterwards, so relative file names
 * land there. RunEngine runs the analysis with a fixed clock and console streams captured in
 * temporary files, then gathers the status, console text, report and plot from the folder.
 * Comparable removes the folder path and the date line so reports can be compared.
 */
#include "engine_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace korva::test {

RunFolder::RunFolder()
{
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-test.XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
}

RunFolder::~RunFolder()
{
    // The error_code overloads keep the destructor from throwing.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

void RunFolder::WriteHandOff(const std::string& base) const
{
    Write("names.dat", JoinLines({"2015.7.5", "", "", "0", Path(base + ".kv7d"), Path(base + ".kv7o"),
                                  Path(base + ".kv7p"), Path(base + ".cpt")}));
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string ReadAll(std::FILE* file)
{
    std::string text;
    // Rewinds first because the engine's writes leave the position at the end; the file is closed
    // afterwards, so each one can be read only once.
    std::rewind(file);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

engine::AnalysisTime FixedTime()
{
    return {2015, 7, 5, 14, 30, 0};
}

RunResult RunEngine(const RunFolder& folder, const std::string& base,
                    const std::function<void(engine::RunState&)>& configure)
{
    RunResult result;
    result.state = std::make_unique<engine::RunState>();
    engine::RunState& state = *result.state;
    state.clock = FixedTime;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    state.console = engine::Console{out, nullptr, err, false};
    if (configure)
        configure(state);
    result.status = engine::RunGuarded(state, engine::RunPileAnalysis);
    result.console = ReadAll(out);
    result.errors = ReadAll(err);
    result.report = folder.Read(base + ".kv7o");
    result.plot_exists = folder.Exists(base + ".kv7p");
    result.plot = folder.Read(base + ".kv7p");
    return result;
}

std::string Comparable(std::string report, const std::string& folder)
{
    // Every folder path becomes "/run/", e.g. "/tmp/korva-test.ab12cd/p.kv7o" reads "/run/p.kv7o".
    for (std::size_t at; (at = report.find(folder + "/")) != std::string::npos;)
        report.replace(at, folder.size() + 1, "/run/");
    const std::size_t date = report.find("Date:  ");
    if (date != std::string::npos) {
        // With no newline before the date, npos + 1 wraps to 0, so the first line is cleared too;
        // the line's newline stays.
        const std::size_t start = report.rfind('\n', date) + 1;
        const std::size_t end = report.find('\n', date);
        report.replace(start, end - start, "");
    }
    return report;
}

} // namespace korva::test
