#pragma once
// A whole-engine run of a project described by its values (pile_project.h)
// in a private run folder (engine_run.h); no test framework, so that a tool
// can run projects too.
#include <string>

#include "engine_run.h"
#include "pile_project.h"

namespace korva::test {

// A run of a project described by its values, with a CPT point file
// (none by default).
RunResult RunProject(const RunFolder& folder, const PileProject& project, const std::string& cpt = " 1 0\n");

} // namespace korva::test
