/*
 * Builds the project file text from a PileProject and provides test soil layers and an
 * English-to-SI copy of a project. Text() appends records in a fixed order: the title lines, pile
 * and option records, two lines for each soil point (top, then bottom, of every layer), the t-z
 * depths, then the load, plug, section and critical depth records. Every number is written through
 * the fixed-format writer unless that would change its value. InSi scales each dimensional field
 * by its factor and sets units to 2, so the result describes the same pile.
 */
#include "pile_project.h"

#include <charconv>

#include "fixed_format.h"

namespace korva::test {

// Each record is one call of line, which adds the newline.
std::string PileProject::Text() const
{
    std::string t;
    const auto line = [&](const std::string& text) { t += text + "\n"; };
    // Six decimals, or all the digits a value needs to be read back the
    // same (a value converted to SI).
    const auto real = [](double v) {
        // The record holds one right-aligned F20.6 field and a line end; the end is dropped and
        // the leading blanks are cut off.
        std::string s = engine::FormatRecord("(F20.6)", {v});
        s.pop_back(); // line end
        s = s.substr(s.find_first_not_of(' '));
        double read = 0.0;
        // The text is read back. Example: 24.0 gives "24.000000", which reads back exactly. One
        // third gives "0.333333", which does not, so the shortest exact form is used instead.
        std::from_chars(s.data(), s.data() + s.size(), read);
        if (read == v)
            return s;
        char digits[32];
        // Without a format, to_chars writes the shortest text that reads back as v; 32 characters
        // hold any double.
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    const auto join = [&](std::initializer_list<double> values) {
        std::string s;
        for (double v : values)
            s += real(v) + " ";
        return s;
    };
    const auto integers = [](std::initializer_list<int> values) {
        std::string s;
        for (int v : values)
            s += std::to_string(v) + " ";
        return s;
    };
    line(title);
    line("Tester");
    line("T-1");
    // The count is twice the layer count because each layer is written as a top and a bottom soil
    // point.
    line(integers({units, print_every, static_cast<int>(layers.size()) * 2, closed_ended}));
    line(join({perimeter, tip_area, outer_diameter, inner_diameter, elastic_modulus, total_length, stickup}));
    line(join({end_section_length, end_section_inner_diameter}));
    line(join({zero_friction_length, increment}) + integers({pile_type}) + join({taper_angle}) +
         integers({load_transfer_method, offshore, reduced_tz}));
    std::string flags;
    for (int m : methods)
        flags += std::to_string(m) + " ";
    line(flags);
    line(join({profile_bottom, section_area}));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (const bool at_top : {true, false}) {
            // With layer_bottoms empty, the bottom point repeats the layer's own values. Otherwise
            // layer_bottoms is indexed unchecked, so it needs one entry per layer. The depth
            // always comes from layers[i].
            const SoilLayer& l = at_top || layer_bottoms.empty() ? layers[i] : layer_bottoms[i];
            // Example: unit_weight 120 and unit_weight_bottom -1 write 120 at both points; a
            // bottom value of 110 writes 110 only at the bottom point.
            const double weight = at_top || l.unit_weight_bottom < 0.0 ? l.unit_weight : l.unit_weight_bottom;
            line(join({at_top ? layers[i].top : layers[i].bottom}) + integers({layers[i].type}) +
                 join({l.k, weight, l.phi, l.nq}));
            line(join({l.max_side_friction, l.max_end_bearing, l.su, l.remolded_or_blows, l.yield_stress_ratio,
                       l.plasticity_index, l.cone_resistance, l.user_skin, l.user_end, l.side_factor,
                       l.end_factor, l.adhesion_method}));
        }
    }
    // A flag of 0 means no t-z depths. A flag of 1 is followed by their count and one depth per
    // line.
    if (tz_depths.empty()) {
        line("0");
    } else {
        line("1");
        line(std::to_string(tz_depths.size()));
        for (double d : tz_depths)
            line(real(d));
    }
    line(integers({load_direction}) + real(tension_reduction));
    line(integers({drained_clay, plug_condition}));
    // The row count and the area mode, then one distance and area line per row.
    line(std::to_string(section_rows.size()) + " " + std::to_string(section_area_mode));
    for (const auto& [distance, area] : section_rows)
        line(join({distance, area}));
    line(integers({critical_depth_mode}) + real(critical_depth));
    return t;
}

SoilLayer SandLayer(double top, double bottom, double unit_weight, double phi)
{
    // Positional initialisation follows SoilLayer's member order: type 1, K 0.9, a bottom unit
    // weight of -1 (as at the top), then phi and Nq 25.
    SoilLayer sand{top, bottom, 1, 0.9, unit_weight, -1.0, phi, 25.0};
    sand.remolded_or_blows = 20.0;
    return sand;
}

SoilLayer ClayLayer(double top, double bottom, double unit_weight, double su)
{
    SoilLayer clay{top, bottom, 2, 0.0, unit_weight};
    // phi and Nq default to 32 and 20, so a clay layer sets them to zero.
    clay.phi = 0.0;
    clay.nq = 0.0;
    clay.su = su;
    // For clay this field holds the remolded strength: half of Su.
    clay.remolded_or_blows = 0.5 * su;
    clay.yield_stress_ratio = 1.5;
    clay.plasticity_index = 25.0;
    return clay;
}

PileProject InSi(PileProject p)
{
    p.units = 2;
    // A factor of 25.4 turns inches into millimetres.
    p.outer_diameter *= 25.4;
    p.inner_diameter *= 25.4;
    p.end_section_inner_diameter *= 25.4;
    p.perimeter *= 25.4;
    p.tip_area *= SquareMetresPerSquareInch;
    p.section_area *= SquareMetresPerSquareInch;
    // Multiplying by 6.894757 turns psi into kPa.
    p.elastic_modulus *= 6.894757;
    // Pointers let one loop scale every length field.
    for (double* length : {&p.total_length, &p.stickup, &p.increment, &p.profile_bottom, &p.zero_friction_length,
                           &p.end_section_length, &p.critical_depth})
        *length *= FeetToMetres;
    for (double& depth : p.tz_depths)
        depth *= FeetToMetres;
    for (auto& [distance, area] : p.section_rows) {
        distance *= FeetToMetres;
        area *= SquareMetresPerSquareInch;
    }
    // Pointers into both layer lists, so that tops and bottoms are converted by the same loop.
    std::vector<SoilLayer*> all;
    for (std::vector<SoilLayer>* list : {&p.layers, &p.layer_bottoms})
        for (SoilLayer& l : *list)
            all.push_back(&l);
    for (SoilLayer* layer : all) {
        SoilLayer& l = *layer;
        l.top *= FeetToMetres;
        l.bottom *= FeetToMetres;
        l.unit_weight *= PcfToKnPerM3;
        // A negative value means "as at the top" and stays unscaled, so that meaning survives.
        if (l.unit_weight_bottom > 0.0)
            l.unit_weight_bottom *= PcfToKnPerM3;
        // English stresses are in lb/ft2 in the project file. A maximum side
        // friction of 9999 asks for the API sand limits in either system.
        for (double* stress :
             {&l.max_side_friction, &l.max_end_bearing, &l.su, &l.user_skin, &l.user_end, &l.cone_resistance})
            if (!(stress == &l.max_side_friction && *stress == 9999.0))
                *stress *= KsfToKpa / 1000.0;
        // Example: a remolded strength of 500 lb/ft2 becomes 500 × 0.04788 ≈ 23.94 kPa.
        if (l.type == 2) // the remolded strength; sand and silt hold a blow count there
            l.remolded_or_blows *= KsfToKpa / 1000.0;
    }
    return p;
}

} // namespace korva::test
