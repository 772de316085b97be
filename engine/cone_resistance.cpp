/*
 * Works out the cone resistance a segment's capacity rules take. There are three sources: the
 * layer's own value, the CPT profile interpolated at the segment top, or, with neither, an
 * estimate from the yield stress ratio. Each interpolation result is stored in CarriedValues, and
 * a lookup without profile points returns that stored value.
 */
#include "cone_resistance.h"

#include <algorithm>
#include <span>

#include "constants.h"
#include "design_charts.h"

namespace korva::engine {

double InterpolateConeResistance(Uses<const AnalysisInput, CarriedValues> run, double depth)
{
    const AnalysisInput& input = run;
    CarriedValues& carried = run;
    // A negative count reads as zero and one above MaxCptPoints is cut to it, so the spans below
    // never run past the profile arrays.
    const std::size_t count = static_cast<std::size_t>(std::clamp(input.CptPointCount, 0, MaxCptPoints));
    if (count == 0)
        return carried.LastConeResistance;
    const CptPoints& points = input.CptProfile;
    const ChartTable profile{std::span(points.depth).first(count), std::span(points.cone_resistance).first(count)};
    // The profile's ascending flag picks the lookup routine. Either way the result is kept for
    // later calls.
    carried.LastConeResistance = points.ascending ? LookupAscendingTable(profile, depth) : LookupTable(profile, depth);
    return carried.LastConeResistance;
}

double LayerConeResistance(Uses<const AnalysisInput, const PileSegments> run, int segment)
{
    const AnalysisInput& input = run;
    const PileSegments& segments = run;
    const double qc = segments.SegmentSoil[segment][Soil::ConeResistance];
    // English layer values are divided by PoundsPerKip; SI values pass unchanged.
    return input.Units == 1 ? qc / PoundsPerKip : qc;
}

double SegmentConeResistance(Uses<const AnalysisInput, const PileSegments, CarriedValues> run, int segment, double pa)
{
    const AnalysisInput& input = run;
    const PileSegments& segments = run;
    const SoilPoint& soil = segments.SegmentSoil[segment];
    if (!TakesProfileConeResistance(soil[Soil::ConeResistance]))
        return LayerConeResistance(run, segment);
    if (input.CptPointCount > 0)
        return InterpolateConeResistance(run, segments.SegmentTop[segment]);
    // No profile: pa × yield stress ratio × 2.8, e.g. pa 100 and ratio 2 give 560.
    return pa * soil[Soil::YieldStressRatio] * 2.8f;
}

} // namespace korva::engine
