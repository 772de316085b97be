#include "profile_cone_resistance.h"

#include "cone_resistance_source.h"
#include "number_format.h"
#include "program_data.h"
#include "project_tables.h"

namespace korva::app {

namespace {

namespace rule = korva::engine;

// The pile end as the engine takes it from the project file: the perimeter
// is written as 0 for a circular section, a noncircular one has no inner
// diameter, and without an end section the pile's own goes down to the tip.
bool OpenEnd(const TProgramData& p)
{
    if (p.ClosedEnded == 1)
        return false;
    const double perimeter = p.CircularSection == 1 ? 0.0 : static_cast<double>(p.Perimeter);
    const double inner = rule::IsNoncircularSection(perimeter) ? 0.0 : static_cast<double>(p.InnerDiameter);
    const double end = rule::HasEndSection(static_cast<double>(p.EndSectionLength))
                           ? static_cast<double>(p.EndSectionInnerDiameter)
                           : inner;
    return rule::HasOpenEnd(end);
}

// Neither point of the layer gives a cone resistance of its own, as the
// engine reads the file's value (the double nearest to the cell's).
bool LacksOwnConeResistance(const TGridTable& d, int layer)
{
    const int type = d.Cell(layer_col::SoilType, layer).GetAsInteger();
    if (type == kSilt)
        return true; // silt has no cone resistance of its own: the file holds 0
    const int column = type == kSand ? sand_col::ConeResistance : clay_col::ConeResistance;
    const TGridTable& sub = d.Cell(layer_col::Properties, layer).GetAsTable();
    for (int row = 0; row < sub.RowCount() && row < 2; ++row)
        if (!rule::TakesProfileConeResistance(static_cast<double>(sub.Cell(column, row).GetAsFloat())))
            return false;
    return true;
}

// The engine computes every method; a selected one is reported, and the
// load-transfer one gives the t-z curves and the load settlement whether
// selected or not.
bool Used(const TProgramData& p, int pileMethod)
{
    return p.MethodSelected[pileMethod] == 1 || p.LoadTransferMethod == pileMethod;
}

bool MethodTakesIt(int pileMethod, bool sand, bool openEnd)
{
    const int m = rule::EngineMethodOf(pileMethod);
    return (openEnd && rule::AnnulusTakesConeResistance(m)) ||
           (sand ? rule::SandRulesTakeConeResistance(m) : rule::ClayRulesTakeConeResistance(m));
}

} // namespace

TProfileConeResistance ProfileConeResistance(const TProgramData& project, const TProjectTables& tables)
{
    TProfileConeResistance result;
    const bool openEnd = OpenEnd(project);
    const TGridTable& d = tables.D;
    for (int layer = 0; layer < d.RowCount(); ++layer) {
        if (!LacksOwnConeResistance(d, layer))
            continue;
        const bool sand = d.Cell(layer_col::SoilType, layer).GetAsInteger() == kSand;
        // In the engine's order: the cone-based methods before the
        // user-specified one.
        int first = 0;
        for (int m = rule::emFhwa; m <= rule::emUserSpecified && first == 0; ++m)
            if (const int method = rule::PileMethodOf(m); Used(project, method) && MethodTakesIt(method, sand, openEnd))
                first = m;
        if (first == 0)
            continue;
        result.Layers.push_back(layer + 1);
        if (result.Method == 0 || first < rule::EngineMethodOf(result.Method))
            result.Method = rule::PileMethodOf(first);
    }
    return result;
}

std::string LayerList(const std::vector<int>& layers)
{
    std::string text;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (i > 0)
            text += i + 1 == layers.size() ? " and " : ", ";
        text += components::FormatInteger(layers[i]);
    }
    return text;
}

std::string WhileUsingMethod(int pileMethod)
{
    switch (pileMethod) {
    case pmUserSpecified:
        return "while using User-Specified Method.";
    case pmNgi:
        return "while using NGI Method.";
    case pmIcpMtd:
        return "while using ICP/MTD Method.";
    case pmFugro:
        return "while using Fugro Method.";
    case pmUwa:
        return "while using UWA Method.";
    default:
        return {};
    }
}

} // namespace korva::app
