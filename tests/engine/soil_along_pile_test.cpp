// The soil values of each segment come from the layer at the segment's top
// and stay within that layer's values, also where the layer ends in the
// upper half of the segment; so no method meets a value the soil profile
// does not have (a negative end bearing, a limit far below zero).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "random_piles.h"

namespace {

using namespace korva::test;
namespace engine = korva::engine;
using engine::RunState;

// The sand pile of the cases below: OD 24 in, closed, no stick-up.
PileProject SandPile(double embedded, double increment, std::vector<SoilLayer> layers)
{
    PileProject p;
    p.stickup = 0.0;
    p.total_length = embedded;
    p.increment = increment;
    p.layers = std::move(layers);
    p.profile_bottom = p.layers.back().bottom;
    return p;
}

TEST(SoilAlongThePile, ALayerEndingInTheUpperHalfOfASegmentKeepsItsBottomValue)
{
    // User end bearing 200,000 falling to 10,000 psf from 10.5 to 14.5 ft;
    // the segment from 14 to 16 ft has its mid-depth at 15 ft, below the
    // layer. Its end bearing is the layer's bottom value over the tip area.
    std::vector<SoilLayer> layers = {{0.0, 10.5}, {10.5, 14.5}, {14.5, 40.0}};
    for (SoilLayer& l : layers)
        l.user_end = 50000.0;
    layers[1].user_end = 200000.0;
    PileProject p = SandPile(30.0, 2.0, layers);
    p.layer_bottoms = layers;
    p.layer_bottoms[1].user_end = 10000.0;
    p.methods = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    RunFolder folder;
    const RunResult run = RunProject(folder, p);
    ASSERT_EQ(run.status, 0) << run.report;
    const double tip_area = 3.14159 / 4.0 * 4.0; // ft^2 of a 24 in pile, as the method takes it
    const std::vector<double> row = Numbers(Row(TableRows(run.report, "* GENERAL METHOD *"), 16.0));
    ASSERT_EQ(row.size(), 4u);
    EXPECT_NEAR(row[2], tip_area * 10.0, 0.05) << "kips: 10 ksf, the layer's bottom value";
    EXPECT_DOUBLE_EQ(run.state->SegmentSoil[7][engine::Soil::UserUnitEndBearing], 10.0);
}

TEST(SoilAlongThePile, ALimitFromNoneAtTheTopToAValueAtTheBottomStaysALimit)
{
    // The maximum side friction is 0 (none) at the top point and 2,000 psf at
    // the bottom point of a layer ending at 29.3 ft; the segment from 29 to
    // 30 ft takes 2 ksf, never the no-limit value carried on past the layer.
    std::vector<SoilLayer> layers = {{0.0, 29.3}, {29.3, 60.0}};
    PileProject p = SandPile(40.0, 1.0, layers);
    p.layer_bottoms = layers;
    p.layer_bottoms[0].max_side_friction = 2000.0;
    p.methods = {1, 1, 1, 0, 0, 0, 0, 0, 0};
    RunFolder folder;
    const RunResult run = RunProject(folder, p);
    ASSERT_EQ(run.status, 0) << run.report;
    ExpectOnlyFiniteNumbers(run);
    EXPECT_DOUBLE_EQ(run.state->SegmentSoil[29][engine::Soil::MaxSideFriction], 2.0);
    for (const char* title : {"*  FED. HWY. METHOD  *", "* ARMY CORPS METHOD  *", "*  LAMBDA 2 METHOD   *"}) {
        SCOPED_TRACE(title);
        const std::vector<std::string> rows = TableRows(run.report, title);
        ASSERT_EQ(rows.size(), 41u);
        double skin_before = 0.0;
        for (const std::string& line : rows) {
            const std::vector<double> row = Numbers(line);
            ASSERT_EQ(row.size(), 4u) << line;
            EXPECT_GE(row[1], skin_before) << line;
            EXPECT_GT(row[3], 0.0) << line;
            skin_before = row[1];
        }
    }
}

// A row at a layer boundary holds the upper layer's friction (the bottom
// value of the segment above it), so it takes the upper layer's limit: sand
// limited to 500 psf over clay without a limit, the boundary at 20 ft on a
// row. The sand's friction passes the limit from 11 ft down; no method may
// print more at 20 ft, nor count more over the sand.
TEST(SoilAlongThePile, ARowAtALayerBoundaryTakesTheLimitOfTheLayerItsFrictionIsFrom)
{
    SoilLayer sand = SandLayer(0.0, 20.0, 120.0, 30.0);
    sand.max_side_friction = 500.0;
    PileProject p = SandPile(40.0, 2.0, {sand, ClayLayer(20.0, 60.0, 120.0, 3000.0)});
    p.methods = {1, 1, 1, 1, 0, 0, 0, 0, 0};
    RunFolder folder;
    const RunResult run = RunProject(folder, p);
    ASSERT_EQ(run.status, 0) << run.report;
    const double perimeter = 3.14159 * 2.0;
    for (const int method : {engine::emFhwa, engine::emUsace, engine::emRevisedLambda, engine::emApi}) {
        SCOPED_TRACE(method);
        const engine::MethodResultRows& rows = run.state->MethodRows[method];
        EXPECT_LE(rows.UnitSideFriction[10], 0.5 + 1e-9) << "ksf at the boundary row";
        EXPECT_LE(rows.SkinFriction[10], 0.5 * perimeter * 20.0) << "kips over the sand";
        EXPECT_GT(rows.SkinFriction[20] - rows.SkinFriction[10], 20.0) << "kips over the clay";
    }
}

// The two soil points of the layer that holds a depth (after the thin-layer
// snap): the last point at or above it and the next one.
struct LayerPoints {
    const engine::SoilPoint* upper = nullptr;
    const engine::SoilPoint* lower = nullptr;
};

LayerPoints LayerAt(const RunState& s, double depth)
{
    for (int i = 0; i + 1 < s.SoilPointCount; ++i) {
        const double top = s.SoilColumns[i][engine::Soil::Depth];
        const double bottom = s.SoilColumns[i + 1][engine::Soil::Depth];
        if (top - depth <= 1e-6 && bottom - depth > 1e-6)
            return {&s.SoilColumns[i], &s.SoilColumns[i + 1]};
    }
    return {};
}

// The fields that no step writes back into the segments after they are
// built (a silt segment's Su comes from its cone resistance later).
struct Field {
    int column;
    const char* name;
};
constexpr Field Fields[] = {
    {engine::Soil::EarthPressureCoefficient, "K"},
    {engine::Soil::EffectiveUnitWeight, "unit weight"},
    {engine::Soil::BearingCapacityFactor, "Nq"},
    {engine::Soil::MaxEndBearing, "maximum end bearing"},
    {engine::Soil::RemoldedStrengthOrBlowCount, "remolded strength"},
    {engine::Soil::YieldStressRatio, "yield stress ratio or blow count"},
    {engine::Soil::PlasticityIndex, "plasticity index"},
    {engine::Soil::ConeResistance, "cone resistance"},
    {engine::Soil::UserUnitSkinFriction, "user unit skin friction"},
    {engine::Soil::UserUnitEndBearing, "user unit end bearing"},
    {engine::Soil::SideFrictionFactor, "side friction factor"},
    {engine::Soil::EndBearingFactor, "end bearing factor"},
};

TEST(SoilAlongThePile, SegmentValuesLieWithinTheirLayerAndSkinFrictionNeverFalls)
{
    Random r(20261212);
    constexpr int kPiles = 300;
    int layer_ends_in_upper_half = 0;
    for (int index = 0; index < kPiles; ++index) {
        RandomPile pile = MakeLayeredPile(r, index);
        PileProject& p = pile.project;
        p.methods = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        SCOPED_TRACE(p.title + "\n" + p.Text());
        RunFolder folder;
        const RunResult run = RunProject(folder, p);
        ASSERT_EQ(run.status, 0) << run.report;
        ExpectOnlyFiniteNumbers(run);
        const RunState& s = *run.state;

        for (int j = 0; j < s.SegmentCount; ++j) {
            const double top = s.SegmentTop[j];
            const LayerPoints layer = LayerAt(s, top);
            ASSERT_NE(layer.upper, nullptr) << "segment " << j;
            if ((*layer.lower)[engine::Soil::Depth] < top + s.IncrementLength / 2.0 - 1e-6)
                ++layer_ends_in_upper_half;
            for (const Field& f : Fields) {
                double low = std::min((*layer.upper)[f.column], (*layer.lower)[f.column]);
                double high = std::max((*layer.upper)[f.column], (*layer.lower)[f.column]);
                if (f.column == engine::Soil::UserUnitSkinFriction || f.column == engine::Soil::UserUnitEndBearing) {
                    const double factor = (p.load_direction == 1 ? p.tension_reduction : 1.0) / 1000.0;
                    low *= factor;
                    high *= factor;
                }
                const double value = s.SegmentSoil[j][f.column];
                const double slack = 1e-9 * std::max(1.0, std::fabs(high));
                EXPECT_TRUE(value >= low - slack && value <= high + slack)
                    << f.name << " of segment " << j << " at " << top << " ft: " << value << " outside " << low
                    << " .. " << high;
            }
        }

        if (p.load_direction != 0)
            continue;
        for (const int method : {engine::emFhwa, engine::emUsace, engine::emApi, engine::emUserSpecified}) {
            const engine::MethodResultRows& rows = s.MethodRows[method];
            for (int k = 1; k < s.PenetrationRowCount; ++k)
                EXPECT_GE(rows.SkinFriction[k], rows.SkinFriction[k - 1] - 1e-9)
                    << "method " << method << ", row " << k;
        }
        for (int method = engine::emFhwa; method <= engine::emUserSpecified; ++method)
            for (int k = 0; k < s.PenetrationRowCount; ++k)
                EXPECT_GE(s.MethodRows[method].FactoredEndBearing[k], 0.0) << "method " << method << ", row " << k;
    }
    EXPECT_GT(layer_ends_in_upper_half, 100) << "segments whose layer ends in their upper half";
}

} // namespace
