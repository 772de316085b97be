#pragma once
// The checks a project must pass before the analysis runs: inputs the engine
// cannot tolerate (a taper that closes the pile above its tip, no modulus of
// elasticity, a cross-section area table with a point of no area, a clay
// layer without remolded strength for the methods that need it, an
// end-bearing factor of zero, layers whose cone resistance a selected method
// would take from a CPT profile without points).
#include <functional>
#include <string>

namespace korva::app {

class TProgramData;
class TProjectTables;

// Runs the checks in order and hands each failure's message to `warn`;
// true when every check passed. The taper, the modulus, the area table and
// the layers' cone resistance are always checked; the area table and the
// layers each stop at their first failing point or layer.
bool ValidateInput(const TProgramData& project, const TProjectTables& tables,
                   const std::function<void(const std::string&)>& warn);

} // namespace korva::app
