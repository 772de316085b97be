// The checks before a run: the taper that closes the pile above its tip,
// the modulus, the remolded strength of clay for ICP/MTD, FUGRO and UWA,
// the end-bearing factor and the cone resistance that layers would take
// from a CPT profile without points; their messages and their order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "project_fixture.h"
#include "test_support.h"
#include "validate_input.h"

namespace korva::test {
namespace {

const std::string kTaper0573 =
    "Taper angle is large since it generates a negative diameter at tip of pile.\r"
    "Taper angle should be smaller than 0.573 degrees.\rPlease check input data (Pile Material Window)";
const std::string kModulus =
    "Modulus of Elasticity should be greater than zero.\rPlease check input data (Pile Material Window)";

std::string EndBearing(int layer)
{
    return "Reduction/Resistance Factor on End Bearing for layer " + std::to_string(layer) +
           " should be greater than zero.\rPlease check input data (Soils Window)";
}

std::string SectionArea(int point)
{
    return "Cross Section Area along Depth for point " + std::to_string(point) +
           " should be greater than zero.\rPlease check input data (Pile Material Window)";
}

std::string Remolded(int layer, const std::string& method)
{
    return "Remolded Shear Strength for layer " + std::to_string(layer) + " should be greater than zero \r" + method +
           "\rPlease check input data (Soils/Clay Window)";
}

const LayerData kSandLayer{app::kSand, 20, 0, 0, 1, 1, {115, 30, 0, 0.8, 20}, {115, 30, 0, 0.8, 20}};
// Clay without remolded strength in both rows.
const LayerData kClayNoRemolded{app::kClay, 40, 0, 0, 1, 1, {110, 1000, 0}, {110, 1200, 0}};

// A valid English project: FHWA and API, a uniform-taper pile, OD 12 in,
// 50 ft long, no taper, E 29e6, sand over two clay layers with remolded
// strength, and a sand layer at the bottom.
struct Project {
    Project()
    {
        p.MethodSelected = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
        p.PileType = 5;
        p.OuterDiameter = 12;
        p.PileLength = 50;
        p.ElasticModulus = 29000000;
        LayerData clay = kClayNoRemolded;
        clay.top[clay_col::RemoldedShearStrength] = 500;
        SetLayers(h.tables, {kSandLayer, clay, clay, kSandLayer});
    }
    std::vector<std::string> Warnings()
    {
        std::vector<std::string> shown;
        const bool valid = ValidateInput(p, h.tables, [&](const std::string& text) { shown.push_back(text); });
        EXPECT_EQ(valid, shown.empty());
        return shown;
    }
    ProjectHost h;
    TProgramData p{h.host};
};

using Warnings = std::vector<std::string>;

TEST(ValidateInput, ACompleteProjectPasses)
{
    Project project;
    EXPECT_EQ(project.Warnings(), Warnings{});
}

TEST(ValidateInput, TaperThatClosesThePileAboveItsTip)
{
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active());
    Project project;
    project.p.TaperAngle = 1; // tip 12 - 2 x 600 x tan(0.01745) < 0
    EXPECT_EQ(project.Warnings(), Warnings{kTaper0573});

    for (int type : {2, 4, 7}) {
        project.p.PileType = type;
        EXPECT_EQ(project.Warnings().size(), 1u) << "pile type " << type;
    }
    // Only for FHWA, only for tapered types, only for a positive angle.
    project.p.MethodSelected[pmFhwa] = 0;
    EXPECT_EQ(project.Warnings(), Warnings{});
    project.p.MethodSelected[pmFhwa] = 1;
    for (int type : {1, 3, 6}) {
        project.p.PileType = type;
        EXPECT_EQ(project.Warnings(), Warnings{}) << "pile type " << type;
    }
    project.p.PileType = 5;
    project.p.TaperAngle = 0.5; // tip 12 - 1200 tan(0.008725) = 1.53
    EXPECT_EQ(project.Warnings(), Warnings{});
}

TEST(ValidateInput, TaperInSiUsesMillimetres)
{
    Project project;
    project.p.Units = 2;
    project.p.OuterDiameter = 300; // mm
    project.p.PileLength = 15;     // m: L = 15000 mm
    project.p.TaperAngle = 1;
    // Largest angle: atan(150 / 15000) / 0.01745 = 0.573
    EXPECT_EQ(project.Warnings(), Warnings{kTaper0573});
}

TEST(ValidateInput, TaperAndModulusAreBothShownInOrder)
{
    Project project;
    project.p.TaperAngle = 1;
    project.p.ElasticModulus = 0;
    EXPECT_EQ(project.Warnings(), (Warnings{kTaper0573, kModulus}));
    project.p.TaperAngle = 0;
    project.p.ElasticModulus = -5;
    EXPECT_EQ(project.Warnings(), Warnings{kModulus});
}

// The engine stops on a point of the area table without area (the table
// left at "0 0" is the common case): refused before the run, when the table
// gives the area.
TEST(ValidateInput, AnAreaTablePointWithoutAreaWhenTheTableGivesTheArea)
{
    struct Case {
        const char* what;
        int mode; // SectionAreaMode
        std::vector<std::pair<Extended, Extended>> rows; // distance from the head, area
        Extended modulus;
        Warnings expected;
    };
    const Case cases[] = {
        {"table left at 0 0", 2, {{0, 0}, {0, 0}}, 29000000, {SectionArea(1)}},
        {"no area at the tip", 2, {{0, 36.9L}, {50, 0}}, 29000000, {SectionArea(2)}},
        {"the first point without area only", 2, {{0, 36.9L}, {20, -5}, {50, 0}}, 29000000, {SectionArea(2)}},
        {"an area at every point", 2, {{0, 36.9L}, {20, 0.001L}, {50, 30}}, 29000000, {}},
        {"after the modulus", 2, {{0, 0}, {50, 36.9L}}, 0, {kModulus, SectionArea(1)}},
        {"a constant area leaves the table unused", 1, {{0, 0}, {0, 0}}, 29000000, {}},
        {"an area from the section leaves the table unused", 0, {{0, 0}, {0, 0}}, 29000000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project project;
        project.p.SectionAreaMode = c.mode;
        project.p.ElasticModulus = c.modulus;
        TGridTable& sections = project.h.tables.Sectionaldata;
        sections.SetRowCount(static_cast<int>(c.rows.size()));
        for (int row = 0; row < sections.RowCount(); ++row) {
            sections.Cell(section_col::DistanceFromHead, row).SetAsFloat(c.rows[static_cast<std::size_t>(row)].first);
            sections.Cell(section_col::CrossSectionArea, row).SetAsFloat(c.rows[static_cast<std::size_t>(row)].second);
        }
        EXPECT_EQ(project.Warnings(), c.expected);
    }
}

TEST(ValidateInput, LayersStopAtTheFirstFailure)
{
    struct Case {
        const char* what;
        std::vector<int> methods; // selected besides API
        std::vector<LayerData> layers;
        Warnings expected;
    };
    LayerData noEndBearing = kSandLayer;
    noEndBearing.endBearingFactor = 0;
    LayerData negativeEndBearing = kSandLayer;
    negativeEndBearing.endBearingFactor = -1;
    LayerData remoldedInOneRow = kClayNoRemolded;
    remoldedInOneRow.base[clay_col::RemoldedShearStrength] = 1;
    const Case cases[] = {
        {"two clay layers without remolded strength, ICP/MTD and UWA", {pmIcpMtd, pmUwa},
         {kSandLayer, kClayNoRemolded, kClayNoRemolded}, {Remolded(2, "while using ICP/MTD Method.")}},
        {"FUGRO", {pmFugro, pmUwa}, {kClayNoRemolded}, {Remolded(1, "while using Fugro Method.")}},
        {"UWA", {pmUwa}, {kClayNoRemolded}, {Remolded(1, "while using UWA Method.")}},
        {"no method that needs the remolded strength", {pmNgi}, {kClayNoRemolded}, {}},
        {"remolded strength in one row", {pmIcpMtd}, {remoldedInOneRow}, {}},
        {"end-bearing factor 0 in layer 3", {}, {kSandLayer, kSandLayer, noEndBearing, noEndBearing},
         {EndBearing(3)}},
        {"negative end-bearing factor", {}, {negativeEndBearing}, {EndBearing(1)}},
        {"clay passes, its end-bearing factor does not", {pmNgi},
         {[] {
             LayerData d = kClayNoRemolded;
             d.endBearingFactor = 0;
             return d;
         }()},
         {EndBearing(1)}},
        {"the remolded strength stops before the end-bearing factor of a later layer", {pmIcpMtd},
         {kClayNoRemolded, noEndBearing}, {Remolded(1, "while using ICP/MTD Method.")}},
    };
    for (const Case& c : cases) {
        Project project;
        for (int method : c.methods)
            project.p.MethodSelected[method] = 1;
        SetLayers(project.h.tables, c.layers);
        project.h.cpt.Add(50, 0); // the cone resistance of the layers that give none
        EXPECT_EQ(project.Warnings(), c.expected) << c.what;
    }
}

} // namespace
} // namespace korva::test

namespace korva::test {
namespace {

std::string ProfileConeResistance(const std::string& layers, const std::string& method)
{
    return "Cone Resistance for " + layers + " is taken from the CPT data, whose file was missing at opening, \r" +
           method +
           "\rPlease check input data (CPT Data Window, or Qc in the Soils Window)";
}

// Layers without a cone resistance of their own whose cone resistance a
// method of the run takes from the CPT profile: without CPT points, when the
// CPT point file was missing at opening, the run is refused, naming them. A
// project that never had CPT points runs: the rules then take 2.8 pa N. The
// project: a pile with a closed end (no inner diameter), FHWA and API.
TEST(ValidateInput, ConeResistanceFromACptProfileWithoutPoints)
{
    struct Case {
        const char* what;
        std::vector<int> methods; // selected besides FHWA and API
        std::vector<LayerData> layers;
        void (*pile)(TProgramData&);
        int cptPoints;
        Warnings expected;
        bool cptPointFileMissing = true;
    };
    LayerData sandWithQc = kSandLayer;
    sandWithQc.top.resize(6, 60000);
    sandWithQc.base.resize(6, 70000);
    LayerData sandQcAtBase = sandWithQc;
    sandQcAtBase.top[sand_col::ConeResistance] = 0;
    LayerData sandQcBelowLeast = sandWithQc; // the engine's least cone resistance of a layer's own: 1E-5
    sandQcBelowLeast.top[sand_col::ConeResistance] = sandQcBelowLeast.base[sand_col::ConeResistance] = 0.000009L;
    LayerData sandQcAtLeast = sandWithQc;
    sandQcAtLeast.top[sand_col::ConeResistance] = sandQcAtLeast.base[sand_col::ConeResistance] = 0.00001L;
    LayerData clay = kClayNoRemolded;
    clay.top[clay_col::RemoldedShearStrength] = clay.base[clay_col::RemoldedShearStrength] = 500;
    const LayerData silt{app::kSilt, 60, 0, 0, 1, 1, {110, 28, 15, 0.8L, 800}, {110, 29, 18, 0.8L, 900}};
    const auto closed = [](TProgramData&) {};
    const auto openEnd = [](TProgramData& p) { p.InnerDiameter = 11; };
    const auto closedEnd = [](TProgramData& p) {
        p.InnerDiameter = 11;
        p.ClosedEnded = 1;
    };
    const auto endSectionClosed = [](TProgramData& p) { // an open pipe with a plate at its end section
        p.InnerDiameter = 11;
        p.EndSectionLength = 2;
        p.EndSectionInnerDiameter = 0;
    };
    const auto noncircular = [](TProgramData& p) {
        p.InnerDiameter = 11;
        p.CircularSection = 0;
        p.Perimeter = 40;
    };
    const auto transferByUwa = [](TProgramData& p) { p.LoadTransferMethod = pmUwa; };
    const Case cases[] = {
        {"sand without Qc, NGI", {pmNgi}, {kSandLayer}, closed, 0,
         {ProfileConeResistance("layer 1", "while using NGI Method.")}},
        {"the same with CPT points", {pmNgi}, {kSandLayer}, closed, 2, {}},
        {"the same, never with CPT points", {pmNgi}, {kSandLayer}, closed, 0, {}, false},
        {"no method that takes Qc", {}, {kSandLayer, clay, silt}, openEnd, 0, {}},
        {"sand with Qc", {pmNgi, pmUwa}, {sandWithQc}, openEnd, 0, {}},
        {"Qc at one point of the layer", {pmNgi}, {sandQcAtBase}, closed, 0, {}},
        {"Qc below the least of a layer's own", {pmFugro}, {sandQcBelowLeast}, closed, 0,
         {ProfileConeResistance("layer 1", "while using Fugro Method.")}},
        {"Qc at the least of a layer's own", {pmFugro}, {sandQcAtLeast}, closed, 0, {}},
        {"clay and silt, NGI, closed end", {pmNgi}, {clay, silt}, closed, 0, {}},
        {"clay and silt, NGI, open end", {pmNgi}, {clay, silt}, openEnd, 0,
         {ProfileConeResistance("layers 1 and 2", "while using NGI Method.")}},
        {"clay, NGI, an end closed by its code", {pmNgi}, {clay}, closedEnd, 0, {}},
        {"clay, NGI, a closed end section", {pmNgi}, {clay}, endSectionClosed, 0, {}},
        {"clay, NGI, a noncircular section", {pmNgi}, {clay}, noncircular, 0, {}},
        {"clay and silt, ICP/MTD", {pmIcpMtd}, {sandWithQc, clay, silt}, closed, 0,
         {ProfileConeResistance("layers 2 and 3", "while using ICP/MTD Method.")}},
        {"user-specified, open end", {pmUserSpecified}, {sandWithQc, clay}, openEnd, 0,
         {ProfileConeResistance("layer 2", "while using User-Specified Method.")}},
        {"the load transfer by UWA", {}, {kSandLayer, sandWithQc, kSandLayer, silt}, transferByUwa, 0,
         {ProfileConeResistance("layers 1, 3 and 4", "while using UWA Method.")}},
        {"the first method of the run is named", {pmUwa, pmNgi}, {clay, kSandLayer}, closed, 0,
         {ProfileConeResistance("layers 1 and 2", "while using NGI Method.")}},
    };
    for (const Case& c : cases) {
        Project project;
        for (int method : c.methods)
            project.p.MethodSelected[method] = 1;
        SetLayers(project.h.tables, c.layers);
        c.pile(project.p);
        project.p.CptPointFileMissing = c.cptPointFileMissing;
        for (int point = 0; point < c.cptPoints; ++point)
            project.h.cpt.Add(50 + point, 10 * point);
        EXPECT_EQ(project.Warnings(), c.expected) << c.what;
    }
}

} // namespace
} // namespace korva::test
