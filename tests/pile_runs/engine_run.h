#pragma once
// Runs of the whole engine for tests: a private folder with names.dat, the
// project and CPT files, and the run's outputs read back.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ikorva.h"
#include "run_driver.h"
#include "run_state.h"

namespace korva::test {

std::string ReadText(const std::string& path);

void WriteText(const std::string& path, const std::string& text);

std::string JoinLines(const std::vector<std::string>& lines);

// A temporary folder that is the current folder while the object lives.
class RunFolder {
public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    const std::string& Folder() const { return folder_; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    std::string Read(const std::string& name) const { return ReadText(Path(name)); }
    void Write(const std::string& name, const std::string& text) const { WriteText(Path(name), text); }

    // names.dat as the program writes it, naming files of this folder.
    void WriteHandOff(const std::string& base = "pile") const;

private:
    std::string folder_;
    std::string previous_;
};

struct RunResult {
    int status = -1;
    std::string report;
    std::string plot;
    bool plot_exists = false;
    std::string console;
    std::string errors;
    std::unique_ptr<engine::RunState> state; // as the run left it
};

std::string ReadAll(std::FILE* file);

engine::AnalysisTime FixedTime();

// Runs RunPileAnalysis (through the entry's exception guard) in folder,
// which must hold names.dat for files named base.*.
RunResult RunEngine(const RunFolder& folder, const std::string& base = "pile",
                    const std::function<void(engine::RunState&)>& configure = {});

// The report with the run folder shown as "/run/" and the date line
// blanked, so that it can be compared across runs.
std::string Comparable(std::string report, const std::string& folder);

} // namespace korva::test
