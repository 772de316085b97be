// Revised Lambda below a zero-friction length follows the increment: the
// skin friction at the tip of random clay and mixed piles under a
// zero-friction length, run at dz, dz/2, dz/4 and dz/8, moves from dz/4 to
// dz/8 no more than from dz/2 to dz/4, give or take 1 % of its value. The
// length is put on a row of every increment (within a segment it starts the
// strength at the segment's top, a move of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "project_run.h"
#include "random_pile_generator.h"

namespace {

using namespace korva::test;
namespace engine = korva::engine;

TEST(RevisedLambdaConvergence, BelowAZeroFrictionLengthTheMovesShrink)
{
    Random r(1111);
    constexpr int kPiles = 80;
    constexpr int kLevels = 4;
    int ran = 0;
    for (int index = 0; index < kPiles; ++index) {
        const RandomPile pile = MakeZeroFrictionPile(r, index);
        const double dz = CoarseIncrement(pile.project, kLevels, 20);
        if (dz == 0.0)
            continue;
        PileProject project = CutToIncrement(pile.project, dz);
        project.zero_friction_length = std::max(1.0, std::round(project.zero_friction_length / dz)) * dz;
        SCOPED_TRACE(project.title + ", dz " + std::to_string(dz) + "\n" + project.Text());
        std::array<double, kLevels> skin{};
        for (int level = 0; level < kLevels; ++level) {
            PileProject q = project;
            q.increment = dz / (1 << level);
            RunFolder folder;
            const RunResult run = RunProject(folder, q, CptFile(1, pile.cpt));
            ASSERT_EQ(run.status, 0) << run.report;
            const engine::RunState& s = *run.state;
            skin[level] = s.MethodRows[engine::emRevisedLambda].SkinFriction[s.PenetrationRowCount - 1];
        }
        ++ran;
        EXPECT_LE(std::fabs(skin[3] - skin[2]), std::fabs(skin[2] - skin[1]) + 0.01 * std::fabs(skin[3]))
            << "skin friction at dz to dz/8: " << skin[0] << ", " << skin[1] << ", " << skin[2] << ", " << skin[3];
    }
    EXPECT_GT(ran, kPiles * 3 / 4);
}

} // namespace
