/*
 * Writes names.dat, pile.kv7d and pile.cpt into the folder, then runs the engine there.
 */
#include "project_run.h"

namespace korva::test {

RunResult RunProject(const RunFolder& folder, const PileProject& project, const std::string& cpt)
{
    folder.WriteHandOff();
    folder.Write("pile.kv7d", project.Text());
    folder.Write("pile.cpt", cpt);
    return RunEngine(folder);
}

} // namespace korva::test
