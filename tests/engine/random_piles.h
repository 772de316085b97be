#pragma once
// Piles entered in English units and run again in SI units: the pair of runs
// for the tests that compare the two systems, over the random piles of
// random_pile_generator.h.
#include <gtest/gtest.h>

#include <vector>

#include "random_pile_generator.h"
#include "report_tables.h"

namespace korva::test {

struct PairOfRuns {
    RunResult english;
    RunResult si;
};

inline PairOfRuns RunInBothSystems(const PileProject& english, const std::vector<CptPoint>& cpt = {})
{
    RunFolder folder;
    PairOfRuns runs{RunProject(folder, english, CptFile(1, cpt)), RunProject(folder, InSi(english), CptFile(2, cpt))};
    EXPECT_EQ(runs.english.status, 0) << runs.english.report;
    EXPECT_EQ(runs.si.status, 0) << runs.si.report;
    return runs;
}

} // namespace korva::test
