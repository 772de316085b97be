/*
 * Draws random test piles from a seeded Random and writes CPT point files. MakeRandomPile picks a
 * pile shape, lengths, one to five layers from RandomLayer, options and sometimes a CPT profile.
 * MakeLayeredPile and MakeZeroFrictionPile start from it and then take further draws from the same
 * generator, so the order of calls on r fixes every pile. CoarseIncrement and CutToIncrement
 * choose and fit an increment that can be halved.
 */
#include "random_pile_generator.h"

#include <algorithm>
#include <cmath>

#include "fixed_format.h"
#include "run_state.h"

namespace korva::test {

std::string CptFile(int units, const std::vector<CptPoint>& points)
{
    // The header line gives the unit system and the number of points.
    std::string text = " " + std::to_string(units) + " " + std::to_string(points.size()) + "\n";
    for (const CptPoint& p : points) {
        // Units 1 writes the English values as they are. Otherwise feet become metres and ksf
        // become kPa. Example: 10 ft and 200 ksf give 3.048 m and about 9576 kPa.
        const double depth = units == 1 ? p.depth : p.depth * FeetToMetres;
        const double qc = units == 1 ? p.cone_resistance : p.cone_resistance * KsfToKpa;
        // Each point is one record of two E18.11 fields, each after two blanks.
        text += korva::engine::FormatRecord("(2X,E18.11,2X,E18.11)", {depth, qc});
    }
    return text;
}

SoilLayer RandomLayer(Random& r, double top, double bottom, bool below_water, int type)
{
    SoilLayer l;
    l.top = top;
    l.bottom = bottom;
    // The draws come in a fixed order: type, weight, K, Nq, phi and blows first. The number of
    // later draws depends on the type and on each chance, so changing the order changes every
    // later layer.
    l.type = type != 0 ? type : r.Integer(1, 3);
    // Below the water table the unit weight is drawn from 52 to 68 pcf.
    l.unit_weight = below_water ? r.Uniform(52.0, 68.0) : r.Uniform(105.0, 125.0);
    l.k = r.Uniform(0.7, 1.2);
    l.nq = r.Uniform(12.0, 40.0);
    l.phi = r.Uniform(28.0, 38.0);
    l.remolded_or_blows = r.Integer(5, 40); // a blow count for sand and silt
    if (l.type == 2) {
        l.phi = 0.0;
        l.nq = 0.0;
        l.su = r.Uniform(300.0, 3000.0);
        // The remolded strength of clay is drawn as 30 to 80 % of Su.
        l.remolded_or_blows = l.su * r.Uniform(0.3, 0.8);
        l.yield_stress_ratio = r.Uniform(1.0, 4.0);
        l.plasticity_index = r.Uniform(12.0, 50.0);
    } else if (l.type == 3) {
        l.phi = r.Uniform(26.0, 32.0);
        l.su = r.Uniform(300.0, 1200.0);
    } else if (r.Chance(0.3)) {
        l.phi = 0.0; // the chart angle of the blow count
    }
    if (l.type != 2 && r.Chance(0.4))
        l.cone_resistance = r.Uniform(100000.0, 400000.0); // lb/ft^2
    // A single draw chooses the side friction limit: below 0.2 it is the API limit, from 0.2 to
    // 0.35 a drawn value, otherwise none.
    const double limit = r.Uniform(0.0, 1.0);
    if (limit < 0.2)
        l.max_side_friction = 9999.0;
    else if (limit < 0.35)
        l.max_side_friction = r.Uniform(1200.0, 3000.0);
    if (r.Chance(0.2))
        l.max_end_bearing = r.Uniform(40000.0, 200000.0);
    if (r.Chance(0.2))
        l.side_factor = r.Uniform(0.7, 1.0);
    if (r.Chance(0.2))
        l.end_factor = r.Uniform(0.7, 1.0);
    if (l.type == 2 && r.Chance(0.2))
        l.adhesion_method = r.Integer(1, 3);
    return l;
}

RandomPile MakeRandomPile(Random& r, int index)
{
    PileProject p;
    p.title = "Random pile " + std::to_string(index);
    p.increment = r.Chance(0.5) ? 1.0 : 0.5;
    p.print_every = r.Integer(1, 3);
    // Half of the piles have no stick-up.
    p.stickup = r.Chance(0.5) ? 0.0 : r.Grid(2.0, 8.0, 0.5);
    const double embedded = r.Grid(25.0, 75.0, 1.0);
    p.total_length = p.stickup + embedded;
    p.closed_ended = 1;
    p.inner_diameter = 0.0;
    switch (r.Integer(0, 5)) {
    case 0: // open steel pipe
        p.outer_diameter = r.Grid(14.0, 36.0, 2.0);
        // Example: an outer diameter of 24 in with a wall of 0.5 in gives an inner diameter of 23
        // in.
        p.inner_diameter = p.outer_diameter - 2.0 * r.Grid(0.375, 1.0, 0.125);
        p.closed_ended = 0;
        p.plug_condition = r.Integer(0, 2);
        break;
    case 1: // closed steel pipe
        p.outer_diameter = r.Grid(12.0, 30.0, 2.0);
        p.inner_diameter = p.outer_diameter - 1.0;
        break;
    case 2: { // square precast concrete
        const double width = r.Grid(12.0, 24.0, 2.0);
        p.pile_type = 3;
        p.elastic_modulus = 4000000.0;
        p.perimeter = 4.0 * width;
        p.tip_area = width * width;
        p.section_area = width * width;
        p.outer_diameter = 0.0;
        break;
    }
    case 3: // timber
        p.pile_type = 2;
        p.elastic_modulus = 1600000.0;
        p.outer_diameter = r.Grid(10.0, 14.0, 1.0);
        break;
    case 4: // steel H-pile, the box area at the tip
        p.pile_type = 6;
        p.perimeter = 56.0;
        p.tip_area = 196.0;
        p.section_area = 21.4;
        p.outer_diameter = 0.0;
        break;
    default: // uniform taper
        p.pile_type = 5;
        p.outer_diameter = r.Grid(16.0, 20.0, 1.0);
        p.taper_angle = r.Grid(0.1, 0.3, 0.05);
        break;
    }
    // Shapes without a diameter use perimeter / π. Example: an H-pile gives 56 / 3.1416 ≈ 17.8 in.
    const double diameter = p.outer_diameter > 0.0 ? p.outer_diameter : p.perimeter / 3.1416;

    // Layers down to two diameters and more below the tip; the water table
    // at the top of one of them (or none).
    const int count = r.Integer(1, 5);
    // The diameter is in inches, so diameter/6 ft equals two diameters. Example: a 24 in pile
    // embedded 50 ft gets a bottom between 59 and 75 ft.
    const double bottom = r.Grid(embedded + diameter / 6.0 + 5.0, embedded + 25.0, 1.0);
    // Layers from index dry_layers onward are below water; a value equal to count keeps all of
    // them dry.
    const int dry_layers = r.Integer(0, count);
    p.layers.clear();
    std::vector<double> depths = {0.0};
    for (int i = 1; i < count; ++i)
        depths.push_back(r.Grid(2.0, bottom - 2.0, 0.5));
    depths.push_back(bottom);
    std::sort(depths.begin(), depths.end());
    for (int i = 0; i < count; ++i)
        if (depths[i + 1] > depths[i])
            p.layers.push_back(RandomLayer(r, depths[i], depths[i + 1], i >= dry_layers));
    if (r.Chance(0.3)) {
        p.layers[0].user_skin = r.Grid(200.0, 1500.0, 10.0);
        p.layers[0].user_end = r.Grid(10000.0, 60000.0, 100.0);
    }
    p.profile_bottom = bottom;

    p.methods = {1, 1, 1, r.Chance(0.5) ? 1 : 0, 1, 1, 1, 1, 1};
    p.load_transfer_method = r.Integer(1, 9);
    // Draws of 4 and 5 become 1, so 1 comes up with three times the odds of any other value.
    if (p.load_transfer_method == 5 || p.load_transfer_method == 4)
        p.load_transfer_method = 1;
    p.reduced_tz = r.Integer(0, 1);
    p.load_direction = r.Integer(0, 1);
    p.tension_reduction = p.load_direction == 1 ? r.Grid(0.5, 1.0, 0.05) : 1.0;
    p.drained_clay = r.Integer(0, 1);
    p.critical_depth_mode = r.Integer(0, 2);
    p.critical_depth = p.critical_depth_mode == 2 ? r.Grid(10.0, 40.0, 0.5) : 0.0;

    RandomPile pile{p, {}};
    if (r.Chance(0.4)) {
        const double step = 0.5;
        // The 1e-9 tolerance keeps a point at bottom itself.
        for (double z = step; z <= bottom + 1e-9; z += step)
            pile.cpt.push_back({z, r.Grid(80.0, 400.0, 1.0)});
    }
    return pile;
}

RandomPile MakeLayeredPile(Random& r, int index)
{
    // All of MakeRandomPile's draws are taken first; the embedded length, increment and layering
    // are then drawn again.
    RandomPile pile = MakeRandomPile(r, index);
    PileProject& p = pile.project;
    pile.cpt.clear();
    const double diameter = p.outer_diameter > 0.0 ? p.outer_diameter : p.perimeter / 3.1416;
    const double embedded = r.Grid(40.0, 300.0, 1.0);
    const double bottom = r.Grid(embedded + diameter / 6.0 + 3.0, embedded + 20.0, 0.1);
    // At most 480 segments.
    const double least = std::ceil(bottom / 480.0 * 2.0) / 2.0;
    p.increment = std::max(least, r.Chance(0.5) ? 1.0 : (r.Chance(0.5) ? 2.0 : 0.5));
    p.total_length = p.stickup + embedded;
    p.profile_bottom = bottom;
    p.zero_friction_length = r.Chance(0.3) ? r.Grid(1.0, embedded / 3.0, 0.5) : 0.0;
    // A taper that leaves at least half the diameter at the tip.
    if (p.pile_type == 5)
        p.taper_angle = std::min(p.taper_angle, std::atan(p.outer_diameter / 4.0 / (12.0 * embedded)) * 57.29578);

    const int count = r.Integer(1, 40);
    std::vector<double> depths = {0.0, bottom};
    for (int i = 1; i < count; ++i) {
        const double depth = r.Grid(0.3, bottom - 0.3, 0.1);
        depths.push_back(depth);
        if (r.Chance(0.3)) // a layer thinner than an increment below it
            depths.push_back(std::min(depth + r.Grid(0.1, 1.5 * p.increment, 0.1), bottom - 0.1));
    }
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end(), [](double a, double b) { return b - a < 0.05; }),
                 depths.end());
    // At most 41 boundaries, so at most 40 layers; the deepest boundaries are the ones dropped.
    if (depths.size() > 41)
        depths.resize(41);
    depths.back() = bottom;
    // The upper bound equals the number of layers, in which case every layer is dry.
    const int dry = r.Integer(0, static_cast<int>(depths.size()) - 1);
    p.layers.clear();
    p.layer_bottoms.clear();
    for (std::size_t i = 0; i + 1 < depths.size(); ++i) {
        const bool below_water = static_cast<int>(i) >= dry;
        SoilLayer top = RandomLayer(r, depths[i], depths[i + 1], below_water);
        // The bottom point: another draw of the same soil, or its top values
        // again, with a limit that may start as none (0) at the top.
        SoilLayer low = r.Chance(0.7) ? RandomLayer(r, top.top, top.bottom, below_water, top.type) : top;
        if (r.Chance(0.3)) {
            top.user_skin = r.Grid(0.0, 1500.0, 10.0);
            low.user_skin = r.Grid(0.0, 1500.0, 10.0);
            top.user_end = r.Grid(0.0, 200000.0, 100.0);
            low.user_end = r.Grid(0.0, 200000.0, 100.0);
        }
        if (r.Chance(0.15)) {
            top.max_side_friction = 0.0;
            low.max_side_friction = r.Uniform(1000.0, 3000.0);
        }
        p.layers.push_back(top);
        // One bottom point is pushed per layer, as Text() needs.
        p.layer_bottoms.push_back(low);
    }
    return pile;
}

RandomPile MakeZeroFrictionPile(Random& r, int index)
{
    RandomPile pile = MakeRandomPile(r, index);
    PileProject& p = pile.project;
    const bool all_clay = r.Chance(0.5);
    // The dry split is drawn again for the redrawn soils.
    const int dry_layers = r.Integer(0, static_cast<int>(p.layers.size()));
    bool clay = false;
    for (std::size_t i = 0; i < p.layers.size(); ++i) {
        SoilLayer& l = p.layers[i];
        // Every layer becomes clay when all_clay is set. Otherwise types are random, except that
        // the last layer is forced to clay if no earlier layer was clay, so there is always at
        // least one clay layer.
        const int type = all_clay || (!clay && i + 1 == p.layers.size()) ? 2 : 0;
        l = RandomLayer(r, l.top, l.bottom, static_cast<int>(i) >= dry_layers, type);
        clay = clay || l.type == 2;
    }
    const double embedded = p.total_length - p.stickup;
    p.zero_friction_length = r.Grid(1.0, embedded / 2.0, 0.5);
    return pile;
}

double CoarseIncrement(const PileProject& p, int levels, int least_rows)
{
    constexpr double step = 0.5;
    const double finest = p.profile_bottom / engine::MaxSegments;
    // dz is finest × 2^(levels-1), rounded up to 0.5 ft and never below it, so dz / 2^(levels-1)
    // is at least finest. Example: finest 0.2 ft with 3 levels gives 0.8, rounded up to 1.0.
    const double dz = std::max(step, std::ceil(finest * (1 << (levels - 1)) / step) * step);
    const double embedded = p.total_length - p.stickup;
    // The 1e-9 keeps an exact quotient such as 60/1.0 from falling just short of 60 rows.
    return std::floor(embedded / dz + 1e-9) >= least_rows ? dz : 0.0;
}

PileProject CutToIncrement(PileProject p, double dz)
{
    const double embedded = p.total_length - p.stickup;
    // Example: a stick-up of 5 ft, a total of 62.3 ft and dz of 2 give an embedded length of 57.3
    // ft, cut to 56 ft, so the total becomes 61 ft.
    p.total_length = p.stickup + std::floor(embedded / dz + 1e-9) * dz;
    return p;
}

} // namespace korva::test
