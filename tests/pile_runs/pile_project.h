#pragma once
// Projects for engine runs, described by their values instead of by file
// lines: a pile, the methods and a list of soil layers, each written as its
// top and bottom soil point. Text() gives the project file.
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "fixed_format.h"

namespace korva::test {

struct SoilLayer {
    double top = 0.0;
    double bottom = 0.0;
    int type = 1; // 1 sand, 2 clay, 3 silt
    double k = 0.8;
    double unit_weight = 120.0; // at the top and the bottom of the layer
    double unit_weight_bottom = -1.0; // < 0: as at the top
    double phi = 32.0;
    double nq = 20.0;
    double max_side_friction = 0.0; // 0: no limit
    double max_end_bearing = 0.0;
    double su = 0.0;
    double remolded_or_blows = 0.0;
    double yield_stress_ratio = 0.0;
    double plasticity_index = 0.0;
    double cone_resistance = 0.0;
    double user_skin = 0.0;
    double user_end = 0.0;
    double side_factor = 1.0;
    double end_factor = 1.0;
    double adhesion_method = 0.0; // FHWA adhesion graph 1-3; 0: by the layering
};

struct PileProject {
    std::string title = "Test pile";
    int units = 1;
    int print_every = 1;
    int closed_ended = 1;
    double perimeter = 0.0;
    double tip_area = 0.0;
    double outer_diameter = 24.0;
    double inner_diameter = 0.0;
    double elastic_modulus = 29000000.0;
    double total_length = 60.0;
    double stickup = 5.0;
    double end_section_length = 0.0;
    double end_section_inner_diameter = 0.0;
    double zero_friction_length = 0.0;
    double increment = 1.0;
    int pile_type = 1;
    double taper_angle = 0.0;
    int load_transfer_method = 4;
    int offshore = 1;
    int reduced_tz = 1;
    std::vector<int> methods = {0, 0, 0, 1, 0, 0, 0, 0, 0}; // project order FHWA .. UWA
    double profile_bottom = 70.0;
    double section_area = 0.0;
    std::vector<SoilLayer> layers = {SoilLayer{0.0, 70.0}};
    std::vector<double> tz_depths;
    int load_direction = 0;
    double tension_reduction = 1.0;
    int drained_clay = 0;
    int plug_condition = 0;
    int critical_depth_mode = 0;
    double critical_depth = 0.0;
    // The values of each layer's bottom point when they differ from its top
    // point's (empty: as at the top); one per layer, depths taken from layers.
    std::vector<SoilLayer> layer_bottoms{};
    // Record R15: the area mode and the table of distance from the pile
    // head and cross-section area (ft or m, in2 or m2).
    int section_area_mode = 0;
    std::vector<std::pair<double, double>> section_rows{};

    // The project file.
    std::string Text() const;
};

// A sand layer (K 0.9, Nq 25, 20 blows) and a clay layer (remolded strength
// half of Su, yield stress ratio 1.5, plasticity index 25) for projects
// built in tests.
SoilLayer SandLayer(double top, double bottom, double unit_weight, double phi);

SoilLayer ClayLayer(double top, double bottom, double unit_weight, double su);

inline constexpr double FeetToMetres = 0.3048;
inline constexpr double KsfToKpa = 47.880259;
inline constexpr double PcfToKnPerM3 = 0.15708746;
inline constexpr double KnPerKip = 4.4482216;

inline constexpr double SquareMetresPerSquareInch = 0.00064516;

// The same English project in SI, converted value by value (no rounding):
// lengths, diameters and the perimeter, the tip and section areas, modulus,
// unit weights and stresses.
PileProject InSi(PileProject p);

} // namespace korva::test
