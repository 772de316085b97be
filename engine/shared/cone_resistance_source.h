#pragma once
// Where the engine takes the cone resistance qc of a segment from: the
// rules the engine runs by, and the program's input check asks of a project
// before a run (a layer without a qc of its own takes the CPT profile's).
// Plain values only, so that both sides include it.
namespace korva::engine {

// The engine's method index (the order of its capacity steps and tables).
enum EngineMethod : int {
    emFhwa = 1,
    emUsace = 2,
    emRevisedLambda = 3,
    emApi = 4,
    emNgi = 5,
    emIcpMtd = 6,
    emFugro = 7,
    emUwa = 8,
    emUserSpecified = 9,
};
// The project's method number (MethodSelected, LoadTransferMethod).
enum PileMethod : int {
    pmFhwa = 1,
    pmUsace = 2,
    pmRevisedLambda = 3,
    pmApi = 4,
    pmUserSpecified = 5,
    pmNgi = 6,
    pmIcpMtd = 7,
    pmFugro = 8,
    pmUwa = 9,
};
// The engine's index of each project method number: 1-4 unchanged, 5 <-> 9,
// 6-9 <-> 5-8; anything else gives 0.
inline constexpr int EngineMethodOfPileMethod[10] = {0, emFhwa, emUsace, emRevisedLambda, emApi,
                                                     emUserSpecified, emNgi, emIcpMtd, emFugro, emUwa};
constexpr int EngineMethodOf(int pile_method)
{
    return pile_method >= 1 && pile_method <= 9 ? EngineMethodOfPileMethod[pile_method] : 0;
}
constexpr int PileMethodOf(int engine_method)
{
    if (engine_method >= 1 && engine_method <= 4)
        return engine_method;
    if (engine_method == emUserSpecified)
        return pmUserSpecified;
    if (engine_method >= 5 && engine_method <= 8)
        return engine_method + 1;
    return 0;
}
static_assert([] {
    for (int pile_method = 1; pile_method <= 9; ++pile_method)
        if (PileMethodOf(EngineMethodOf(pile_method)) != pile_method)
            return false;
    return true;
}());

// A segment whose soil gives less cone resistance than this (in the project
// file's unit, lb/ft^2 or kPa) has none of its own: it takes the CPT
// profile's at its top, or with no CPT points 2.8 pa N. The engine
// interpolates a segment's soil between the points of its layer, so a layer
// whose two points give none has none in any of its segments.
constexpr bool TakesProfileConeResistance(double cone_resistance)
{
    return cone_resistance < 1.0e-5f;
}

// The rules that take a segment's cone resistance, by engine method: the
// side friction and the end bearing of the cone-based methods in sand,
constexpr bool SandRulesTakeConeResistance(int engine_method)
{
    return engine_method >= emNgi && engine_method <= emUwa;
}
// the end bearing of ICP/MTD, FUGRO and UWA in clay and silt,
constexpr bool ClayRulesTakeConeResistance(int engine_method)
{
    return engine_method == emIcpMtd || engine_method == emFugro || engine_method == emUwa;
}
// and, in every soil, the bearing on the annulus of an open pile end of the
// methods after API (the cone-based ones and the user-specified one).
constexpr bool AnnulusTakesConeResistance(int engine_method)
{
    return engine_method > emApi;
}

// The pile's section and end as the engine takes them from the project file:
// a perimeter above this makes a noncircular section, which has no inner
// diameter;
constexpr bool IsNoncircularSection(double perimeter)
{
    return perimeter > 1.0e-10f;
}
// an end-section length below this means no end section, the pile's own
// inner diameter going down to the tip;
constexpr bool HasEndSection(double end_section_length)
{
    return !(end_section_length < 1.0e-5f);
}
// the end is open, bearing on an annulus, from this inner diameter at the
// tip on (none when the pile is closed-ended).
constexpr bool HasOpenEnd(double end_inner_diameter)
{
    return end_inner_diameter > 1.0e-4f;
}

} // namespace korva::engine
