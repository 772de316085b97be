#pragma once
// The soil layers whose cone resistance a run takes from the CPT profile: a
// layer without a cone resistance of its own (silt never has one), read by
// a method of the run (a selected one, or the load-transfer one) whose rules
// take it, by the engine's own rule. With no
// CPT points the engine puts 2.8 pa N in its place, which is no measured
// cone resistance: the input check refuses such a run, and opening a
// project whose CPT point file is missing says so.
#include <string>
#include <vector>

namespace korva::app {

class TProgramData;
class TProjectTables;

struct TProfileConeResistance {
    std::vector<int> Layers; // 1-based numbers of the layers, in order
    int Method = 0;          // the first such method (TPileMethod) in the engine's order; 0 for none
    bool Empty() const { return Layers.empty(); }
};

TProfileConeResistance ProfileConeResistance(const TProgramData& project, const TProjectTables& tables);

// "1", "1 and 3", "1, 2 and 5".
std::string LayerList(const std::vector<int>& layers);

// "while using NGI Method." and the like, for the method of the messages.
std::string WhileUsingMethod(int pileMethod);

} // namespace korva::app
