#pragma once
// Random layered piles from a fixed seed (every pile type, both load
// directions, stick-up, CPT profiles) and the CPT profile of a pile written
// for either unit system: the piles of the property tests and of the
// increment convergence measurement (tools/korva_convergence.cpp). No test
// framework here, so that a tool can use it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pile_project.h"

namespace korva::test {

// A CPT profile stated in English units, written as the CPT point file of
// either unit system.
struct CptPoint {
    double depth;         // ft
    double cone_resistance; // ksf, as an English CPT point file holds it
};

std::string CptFile(int units, const std::vector<CptPoint>& points);

// A generator of its own, so that the piles are the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double Uniform(double low, double high) { return low + (high - low) * Next(); }
    // low .. high, both included.
    int Integer(int low, int high) { return std::min(high, low + static_cast<int>(Next() * (high - low + 1))); }
    bool Chance(double probability) { return Next() < probability; }
    // A value on a grid of step (depths and lengths as a project gives them).
    double Grid(double low, double high, double step) { return step * std::round(Uniform(low, high) / step); }

private:
    double Next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) * 0x1.0p-53;
    }
    std::uint64_t state_;
};

// Soil values drawn from continuous ranges, so that no rule meets an exact
// tie (a strength ratio of exactly 0.25, a stress of exactly 3.5 ksf at a
// segment bottom) that rounding in the conversion could tip either way.
// A given type other than 0 is kept.
SoilLayer RandomLayer(Random& r, double top, double bottom, bool below_water, int type = 0);

struct RandomPile {
    PileProject project;
    std::vector<CptPoint> cpt;
};

RandomPile MakeRandomPile(Random& r, int index);

// Piles of 40 to 300 ft in 1 to 40 layers, many thinner than an increment,
// with values that change from the top of each layer to its bottom, a
// zero-friction length now and then, and layer bottoms anywhere within the
// segments: the piles for the tests of soil values along the pile and of
// the load-settlement curve against the capacity. The pile itself (type,
// diameter, stick-up, methods, options) is MakeRandomPile's.
RandomPile MakeLayeredPile(Random& r, int index);

// Piles of MakeRandomPile in clay, or in clay among sand and silt, under a
// zero-friction length of 1 ft to half the embedded length: the piles for
// the increment convergence of the side friction below such a length.
RandomPile MakeZeroFrictionPile(Random& r, int index);

// Halved increments dz, dz/2, ..., dz / 2^(levels-1) of a pile: dz is the
// least multiple of 0.5 ft with which the finest increment keeps within the
// segment limit; 0 when the embedded length holds fewer than least_rows
// increments dz.
double CoarseIncrement(const PileProject& p, int levels, int least_rows);

// The pile with its embedded length cut to a multiple of dz, so that the
// tip is a row at every increment dz / 2^n.
PileProject CutToIncrement(PileProject p, double dz);

} // namespace korva::test
