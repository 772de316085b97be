// The load-settlement curve carries the load-transfer method's friction: at
// the largest tip movement the shaft part of the head load (top load less
// tip load) is what each element's t-z curve gives at the element's own
// movement, summed over the elements; past the peak of every curve that
// comes to the method's skin friction at the tip, less at most the clay
// curves' residual drop (the USACE sand hyperbola reaches only part of its
// peak). Random layered piles of 40 to 300 ft, each load-transfer method in
// both directions, with and without stick-up and zero-friction lengths, all
// side and end factors 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "constants.h"
#include "load_transfer_curves.h"
#include "random_piles.h"

namespace {

using namespace korva::test;
namespace engine = korva::engine;

// What the elements' curves give at the last walk's movements (kips / kN):
// the sum of t at each element's mid movement times its shaft area.
double CurvesAtTheirMovements(const engine::RunState& s)
{
    const int count = s.EmbeddedElementCount;
    if (count == 0)
        return 0.0;
    const double length = engine::TransferLength(s, s.PileLength) / count;
    const double area = engine::LoadTransferDiameter(s) * engine::PiTo4Places * length;
    double sum = 0.0;
    for (int e = 0; e < count; ++e)
        sum += engine::CurveLoadTransferAt(s.ElementCurves[e], s.ElementMovements[e]) * area;
    return s.Units == 1 ? sum / 1000.0 : sum;
}

// The least share of the skin friction the shaft must carry at a tip
// movement: 0.85, which allows the clay curves' residual. The USACE sand
// curve is a hyperbola towards t_max that reaches only part of it at the
// largest movement: there, 0.85 of the least part any element's sand curve
// reaches (the elements above the tip move more).
double LeastShare(const engine::RunState& s, double tip_movement)
{
    double share = 1.0;
    if (s.LoadTransferMethod == engine::pmUsace)
        for (int e = 0; e < s.SegmentCount; ++e) {
            const engine::TzCurve& curve = s.ElementCurves[e];
            if (curve.TzSoilCode == 1 && curve.TzMaxTransfer > 0.0)
                share = std::min(share, engine::CurveLoadTransferAt(curve, tip_movement) / curve.TzMaxTransfer);
        }
    return 0.85 * share;
}

TEST(LoadSettlementProperty, TheShaftAtTheLargestMovementIsTheMethodsSkinFriction)
{
    Random r(41117118);
    constexpr int kPiles = 144; // each method in each direction eight times
    int with_zero_friction = 0;
    int with_stickup = 0;
    for (int index = 0; index < kPiles; ++index) {
        RandomPile pile = MakeLayeredPile(r, index);
        PileProject& p = pile.project;
        p.load_transfer_method = 1 + index % 9;
        p.load_direction = index / 9 % 2;
        p.tension_reduction = p.load_direction == 1 ? r.Grid(0.5, 1.0, 0.05) : 1.0;
        for (std::vector<SoilLayer>* layers : {&p.layers, &p.layer_bottoms})
            for (SoilLayer& layer : *layers) {
                layer.side_factor = 1.0;
                layer.end_factor = 1.0;
                if (p.load_transfer_method == 5 && layer.user_skin == 0.0)
                    layer.user_skin = r.Grid(200.0, 1500.0, 10.0);
            }
        with_zero_friction += p.zero_friction_length > 0.0 ? 1 : 0;
        with_stickup += p.stickup > 0.0 ? 1 : 0;
        SCOPED_TRACE(p.title + ", load-transfer method " + std::to_string(p.load_transfer_method) + "\n" + p.Text());

        RunFolder folder;
        const RunResult run = RunProject(folder, p);
        ASSERT_EQ(run.status, 0) << run.report;
        const engine::RunState& s = *run.state;
        const double skin = s.TransferSkinRows[s.PenetrationRowCount - 1]; // kips
        const engine::LoadSettlementPoint& last = s.LoadSettlement[engine::AssumedTipMovementCount - 1];
        const double shaft = (last.TopLoad - last.TipLoad) / 1000.0;
        if (skin < 1.0) {
            EXPECT_NEAR(shaft, skin, 0.01);
            continue;
        }
        // Each element's curve at its movement, within the walk's tolerance.
        const double curves = CurvesAtTheirMovements(s);
        EXPECT_NEAR(shaft, curves, 1.0e-4 * curves);
        EXPECT_LE(shaft, 1.01 * skin);
        EXPECT_GE(shaft, LeastShare(s, last.TipMovement) * skin);
    }
    EXPECT_GT(with_zero_friction, 20);
    EXPECT_GT(with_stickup, 40);
}

} // namespace
