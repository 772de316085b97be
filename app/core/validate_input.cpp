#include "validate_input.h"

#include <cmath>

#include "number_format.h"
#include "profile_cone_resistance.h"
#include "program_data.h"
#include "project_tables.h"

namespace korva::app {

namespace {

using components::Extended;

// The degree-to-radian factor of these checks (not pi/180).
constexpr Extended kDegree = 0.01745L;

constexpr const char* kPileMaterialWindow = "Please check input data (Pile Material Window)";

// Timber, step-taper, uniform-taper and tapered monotube piles.
bool IsTaperedType(int pileType)
{
    return pileType == 2 || pileType == 4 || pileType == 5 || pileType == 7;
}

// The taper message, or empty when the tip diameter stays positive.
std::string TaperProblem(const TProgramData& p)
{
    if (p.MethodSelected[pmFhwa] != 1 || !IsTaperedType(p.PileType) || !(p.TaperAngle > 0))
        return {};
    // Inches or millimetres, the unit of OuterDiameter.
    const Extended length = p.PileLength * (p.Units == 1 ? 12.0L : 1000.0L);
    const Extended tip = p.OuterDiameter - std::tan(p.TaperAngle * kDegree) * 2 * length;
    if (!(tip < 0))
        return {};
    const Extended largest = std::atan((p.OuterDiameter / 2) / length) / kDegree;
    return "Taper angle is large since it generates a negative diameter at tip of pile.\r"
           "Taper angle should be smaller than " +
           components::FormatFixed(largest, 3) + " degrees." + "\r" + kPileMaterialWindow;
}

// The first point of the area table whose area is not positive, when the
// table gives the area: the engine finds the pile's shortening from the
// stiffness E x area at every point and stops on one without area.
std::string SectionAreaProblem(const TProgramData& p, const TProjectTables& t)
{
    if (p.SectionAreaMode < 2)
        return {};
    const TGridTable& sections = t.Sectionaldata;
    for (int row = 0; row < sections.RowCount(); ++row)
        if (!(sections.Cell(section_col::CrossSectionArea, row).GetAsFloat() > 0))
            return "Cross Section Area along Depth for point " + components::FormatInteger(row + 1) +
                   " should be greater than zero.\r" + kPileMaterialWindow;
    return {};
}

// The first method among ICP/MTD, FUGRO and UWA that is selected.
const char* RemoldedStrengthMethod(const TProgramData& p)
{
    if (p.MethodSelected[pmIcpMtd] == 1)
        return "while using ICP/MTD Method.";
    if (p.MethodSelected[pmFugro] == 1)
        return "while using Fugro Method.";
    if (p.MethodSelected[pmUwa] == 1)
        return "while using UWA Method.";
    return nullptr;
}

// The message of the first layer that fails, or empty.
std::string LayerProblem(const TProgramData& p, const TProjectTables& t)
{
    const TGridTable& d = t.D;
    for (int row = 0; row < d.RowCount(); ++row) {
        const std::string n = components::FormatInteger(row + 1);
        if (d.Cell(layer_col::SoilType, row).GetAsInteger() == kClay) {
            const TGridTable& clay = d.Cell(layer_col::Properties, row).GetAsTable();
            const bool noRemolded = clay.RowCount() >= 2 &&
                                    clay.Cell(clay_col::RemoldedShearStrength, 0).GetAsFloat() == 0 &&
                                    clay.Cell(clay_col::RemoldedShearStrength, 1).GetAsFloat() == 0;
            if (const char* method = RemoldedStrengthMethod(p); noRemolded && method)
                return "Remolded Shear Strength for layer " + n + " should be greater than zero " + "\r" + method +
                       "\r" + "Please check input data (Soils/Clay Window)";
        }
        if (!(d.Cell(layer_col::EndBearingFactor, row).GetAsFloat() > 0))
            return "Reduction/Resistance Factor on End Bearing for layer " + n + " should be greater than zero." +
                   "\r" + "Please check input data (Soils Window)";
    }
    return {};
}

// Layers whose cone resistance a selected method takes from a CPT profile
// whose points were lost with their file: the engine would put 2.8 pa N in
// their place. A project that never had CPT points takes that on purpose.
std::string ProfileConeResistanceProblem(const TProgramData& p, const TProjectTables& t)
{
    if (p.CptPointCount() > 0 || !p.CptPointFileMissing)
        return {};
    const TProfileConeResistance use = ProfileConeResistance(p, t);
    if (use.Empty())
        return {};
    return std::string(use.Layers.size() == 1 ? "Cone Resistance for layer " : "Cone Resistance for layers ") +
           LayerList(use.Layers) + " is taken from the CPT data, whose file was missing at opening, " + "\r" +
           WhileUsingMethod(use.Method) + "\r" + "Please check input data (CPT Data Window, or Qc in the Soils Window)";
}

} // namespace

bool ValidateInput(const TProgramData& project, const TProjectTables& tables,
                   const std::function<void(const std::string&)>& warn)
{
    bool valid = true;
    const auto check = [&](const std::string& problem) {
        if (problem.empty())
            return;
        valid = false;
        warn(problem);
    };
    check(TaperProblem(project));
    check(project.ElasticModulus > 0
              ? std::string()
              : std::string("Modulus of Elasticity should be greater than zero.\r") + kPileMaterialWindow);
    check(SectionAreaProblem(project, tables));
    check(LayerProblem(project, tables));
    check(ProfileConeResistanceProblem(project, tables));
    return valid;
}

} // namespace korva::app
