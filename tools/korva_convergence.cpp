// korva-convergence: how each method's capacity at the pile tip follows the
// increment of pile length (make convergence).
//
//   korva-convergence [--piles N] [--seed S] [--list] [--pile INDEX [--save FOLDER]]
//
// Runs the random piles of the property tests (tests/pile_runs/
// random_pile_generator.h, seed 777 unless --seed says otherwise: N piles,
// default 200, of each generator, "uniform layers" MakeRandomPile, "graded
// layers" MakeLayeredPile and "zero friction" MakeZeroFrictionPile) at the
// increments dz, dz/2, dz/4 and dz/8. dz is the least multiple of 0.5 ft
// that keeps dz/8 within the 500 segments; the embedded length is cut to a
// multiple of dz, so that the tip is a row at every increment; a pile of
// fewer than 20 rows at dz is left out. Each pile runs in three classes of
// its soil profile:
//   as generated    the layers as drawn: boundaries anywhere, thin layers;
//   fine grid       every boundary (and the zero-friction length) moved to
//                   the nearest multiple of dz/8 (a layer left without
//                   thickness dropped): at dz/8 no boundary lies within a
//                   segment, but layers thinner than dz remain for the
//                   coarser increments to snap;
//   coarse grid     every boundary and the zero-friction length on a
//                   multiple of dz: every increment sees the same layers,
//                   each boundary on a row.
// For every method and class it prints, for the ultimate capacity and the
// tip value (the factored end bearing, the self weight in uplift) at the
// tip row: the piles that move by more than 1 % from dz/2 to dz/4 and from
// dz/4 to dz/8 and the worst move, and the observed order of convergence:
// the median ratio of successive moves (dz/4 to dz/8 against dz/2 to dz/4;
// 0.5 for a rule of first order, 0.25 for second order) over the piles whose
// move from dz/2 to dz/4 exceeds 0.1 %, and how many of those do not shrink
// to at most 0.6 of it. --list names each pile and method that moves over
// 1 %, or slowly, with its four values and its two last moves; --pile runs
// one pile only (numbered from 0, as --list names them) and prints its
// values, --save writes its projects (GENERATOR-CLASS-LEVEL.kv7d and .cpt,
// level 0 to 3 for dz to dz/8) into FOLDER.
//
// Exit code 0, 2 when the options are wrong.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixed_format.h"
#include "project_run.h"
#include "random_pile_generator.h"
#include "run_state.h"
#include "tool_messages.h"

using namespace korva::test;
namespace engine = korva::engine;

namespace {

constexpr const char* UsageLine = "korva-convergence [--piles N] [--seed S] [--list] [--pile INDEX [--save FOLDER]]";

constexpr int Levels = 4;          // dz, dz/2, dz/4, dz/8
constexpr int LeastRows = 20;      // rows of the pile at dz
constexpr double Moved = 0.01;     // a move counted as over 1 %
constexpr double SignificantMove = 0.001; // a move whose next one enters the ratios
constexpr double Shrinks = 0.6;    // a move that shrinks to at most this ratio converges
constexpr double LeastValue = 1.0; // kips: moves of smaller values relative to this

enum Quantity { Ultimate, Tip, Quantities };
constexpr const char* QuantityName[Quantities] = {"ultimate", "tip"};

enum Class { AsGenerated, FineGrid, CoarseGrid, Classes };
constexpr const char* ClassName[Classes] = {"as generated", "fine grid", "coarse grid"};
constexpr const char* ClassFile[Classes] = {"generated", "fine", "coarse"};

enum Generator { Uniform, Graded, ZeroFriction, Generators };
constexpr std::string_view GeneratorName[Generators] = {"uniform layers", "graded layers", "zero friction"};
constexpr const char* GeneratorFile[Generators] = {"uniform", "graded", "zero-friction"};

RandomPile MakePile(Generator g, Random& r, int index)
{
    switch (g) {
    case Uniform: return MakeRandomPile(r, index);
    case Graded: return MakeLayeredPile(r, index);
    default: return MakeZeroFrictionPile(r, index);
    }
}

// Engine method index 1-9 in the order of the report's tables.
constexpr int MethodOrder[] = {engine::emFhwa, engine::emUsace, engine::emRevisedLambda, engine::emApi,
                               engine::emUserSpecified, engine::emNgi, engine::emIcpMtd, engine::emFugro,
                               engine::emUwa};
std::string_view MethodName(int m)
{
    switch (m) {
    case engine::emFhwa: return "FHWA";
    case engine::emUsace: return "USACE";
    case engine::emRevisedLambda: return "Revised Lambda";
    case engine::emApi: return "API RP-2A";
    case engine::emUserSpecified: return "user-specified";
    case engine::emNgi: return "NGI";
    case engine::emIcpMtd: return "ICP/MTD";
    case engine::emFugro: return "FUGRO";
    default: return "UWA";
    }
}

std::string Format(const std::string& layout, std::initializer_list<engine::FormatValue> values = {})
{
    return engine::FormatRecord(layout, values);
}

void Print(const std::string& line) { std::fputs(line.c_str(), stdout); }

// The layers with every boundary on a multiple of step (the last bottom, the
// profile's, stays); a layer left without thickness is dropped and the one
// below starts where the one above ends. A zero-friction length moves to the
// grid too.
void BoundariesOnGrid(PileProject& p, double step)
{
    p.zero_friction_length = std::round(p.zero_friction_length / step) * step;
    std::vector<SoilLayer> tops, bottoms;
    for (std::size_t i = 0; i < p.layers.size(); ++i) {
        SoilLayer top = p.layers[i];
        const bool last = i + 1 == p.layers.size();
        top.top = tops.empty() ? 0.0 : tops.back().bottom;
        top.bottom = last ? p.profile_bottom : std::round(top.bottom / step) * step;
        if (top.bottom - top.top < step / 2.0)
            continue;
        SoilLayer bottom = p.layer_bottoms.empty() ? top : p.layer_bottoms[i];
        bottom.top = top.top;
        bottom.bottom = top.bottom;
        tops.push_back(top);
        bottoms.push_back(bottom);
    }
    if (tops.empty())
        return; // one layer thinner than the grid: left as it is
    tops.back().bottom = p.profile_bottom;
    bottoms.back().bottom = p.profile_bottom;
    p.layers = tops;
    if (!p.layer_bottoms.empty())
        p.layer_bottoms = bottoms;
}

// The values of one method at the tip row of each increment.
using Values = std::array<double, Levels>;

struct PileRuns {
    bool ran = false;
    double dz = 0.0;
    std::array<std::array<Values, Quantities>, 10> methods{}; // by engine method index
    std::array<bool, 10> has{};
};

PileProject ProjectOfClass(PileProject p, Class c, double dz)
{
    p = CutToIncrement(p, dz);
    p.methods = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    p.print_every = 1;
    if (c == FineGrid)
        BoundariesOnGrid(p, dz / (1 << (Levels - 1)));
    else if (c == CoarseGrid)
        BoundariesOnGrid(p, dz);
    return p;
}

PileRuns RunPile(const RandomPile& pile, Generator g, Class c, const std::string& save_folder)
{
    PileRuns runs;
    runs.dz = CoarseIncrement(pile.project, Levels, LeastRows);
    if (runs.dz == 0.0)
        return runs;
    const PileProject project = ProjectOfClass(pile.project, c, runs.dz);
    const std::string cpt = CptFile(1, pile.cpt);
    for (int level = 0; level < Levels; ++level) {
        PileProject q = project;
        q.increment = runs.dz / (1 << level);
        if (!save_folder.empty()) {
            const std::string base = save_folder + "/" + GeneratorFile[g] + "-" + ClassFile[c] + "-" +
                                     std::to_string(level);
            WriteText(base + ".kv7d", q.Text());
            WriteText(base + ".cpt", cpt);
        }
        RunFolder folder;
        const RunResult run = RunProject(folder, q, cpt);
        if (run.status != 0)
            return runs;
        const engine::RunState& s = *run.state;
        const int tip = s.PenetrationRowCount - 1;
        for (int m = 1; m <= 9; ++m) {
            runs.methods[m][Ultimate][level] = s.MethodRows[m].UltimateCapacity[tip];
            runs.methods[m][Tip][level] = s.MethodRows[m].FactoredEndBearing[tip];
        }
        // The user-specified method runs only where some layer has user values.
        runs.has = {};
        for (int m = 1; m <= 9; ++m)
            runs.has[m] = m != engine::emUserSpecified || run.report.find("* GENERAL METHOD *") != std::string::npos;
    }
    runs.ran = true;
    return runs;
}

double Relative(double from, double to) { return std::fabs(to - from) / std::max(std::fabs(to), LeastValue); }

// The ratio of the move from level+1 to level+2 to the move before it,
// where that one is significant.
std::optional<double> MoveRatio(const Values& v, int level)
{
    if (!(Relative(v[level], v[level + 1]) > SignificantMove))
        return std::nullopt;
    return std::fabs(v[level + 2] - v[level + 1]) / std::fabs(v[level + 1] - v[level]);
}

// The last move does not shrink to Shrinks of the one before.
bool Slow(const Values& v)
{
    const std::optional<double> ratio = MoveRatio(v, Levels - 3);
    return ratio && *ratio > Shrinks;
}

// The median in six columns, a dash for none.
std::string Median(std::vector<double> values)
{
    if (values.empty())
        return "     -";
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    std::string text = Format("(F6.2)", {n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2])});
    text.pop_back(); // the line end
    return text;
}

struct Tally {
    int piles = 0;
    std::array<int, 2> over{};      // over 1 % from dz/2 to dz/4, from dz/4 to dz/8
    std::array<double, 2> worst{};
    std::array<std::vector<double>, 2> ratios; // (dz/2 to dz/4) / (dz to dz/2), (dz/4 to dz/8) / (dz/2 to dz/4)
    int slow = 0;

    void Add(const Values& v)
    {
        ++piles;
        for (int step = 0; step < 2; ++step) {
            const double move = Relative(v[step + 1], v[step + 2]);
            over[step] += move > Moved;
            worst[step] = std::max(worst[step], move);
            if (const std::optional<double> ratio = MoveRatio(v, step))
                ratios[step].push_back(*ratio);
        }
        slow += Slow(v);
    }
};

void PrintValues(Generator g, int index, Class c, int m, Quantity q, const Values& v, double dz)
{
    Print(Format("(2X,A1,1X,'pile ',I4,2X,A12,2X,A14,2X,A8,'  dz',F6.2,':',4F12.3,2F10.2,' %')",
                 {GeneratorName[g].substr(0, 1), index, ClassName[c], MethodName(m), QuantityName[q], dz, v[0], v[1],
                  v[2], v[3], 100.0 * Relative(v[1], v[2]), 100.0 * Relative(v[2], v[3])}));
}

void PrintTable(Generator g, Class c, const std::array<std::array<Tally, Quantities>, 10>& tallies, int piles,
                int drawn)
{
    Print(Format("(/,A,', ',A,': ',I4,' piles of ',I4,' (the others too short for 20 rows, or stopped)')",
                 {GeneratorName[g], ClassName[c], piles, drawn}));
    Print(Format("(2X,A14,2X,A8,2X,A5,2X,A24,2X,A24,2X,A20)",
                 {"method", "value", "piles", "over 1% dz/2-dz/4, worst", "over 1% dz/4-dz/8, worst",
                  "ratios (median) slow"}));
    for (const int m : MethodOrder) {
        for (int q = 0; q < Quantities; ++q) {
            const Tally& t = tallies[m][q];
            if (t.piles == 0)
                continue;
            Print(Format("(2X,A14,2X,A8,2X,I5,2(2X,I4,' (',F5.1,'%) ',F7.1,'%'),2X,2A6,1X,I4,'/',I4)",
                         {q == 0 ? MethodName(m) : "", QuantityName[q], t.piles, t.over[0], 100.0 * t.over[0] / t.piles,
                          100.0 * t.worst[0], t.over[1], 100.0 * t.over[1] / t.piles, 100.0 * t.worst[1],
                          Median(t.ratios[0]), Median(t.ratios[1]), t.slow, static_cast<int>(t.ratios[1].size())}));
        }
    }
}

std::optional<long long> WholeNumber(std::string_view text, long long low, long long high)
{
    long long value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    int piles = 200;
    unsigned long long seed = 777;
    bool list = false;
    int only = -1;
    std::string save;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto next = [&](long long low, long long high) -> std::optional<long long> {
            if (++i >= argc)
                return std::nullopt;
            return WholeNumber(argv[i], low, high);
        };
        if (arg == "--list") {
            list = true;
        } else if (arg == "--piles" || arg == "--seed" || arg == "--pile") {
            // Piles are numbered from 0, as --list names them.
            const std::optional<long long> value =
                next(arg == "--piles" ? 1 : 0, arg == "--seed" ? 1LL << 62 : 100000);
            if (!value)
                return korva::tools::Usage(UsageLine);
            if (arg == "--piles")
                piles = static_cast<int>(*value);
            else if (arg == "--seed")
                seed = static_cast<unsigned long long>(*value);
            else
                only = static_cast<int>(*value);
        } else if (arg == "--save" && i + 1 < argc) {
            save = argv[++i];
        } else {
            return korva::tools::Usage(UsageLine);
        }
    }
    if (!save.empty() && only < 0)
        return korva::tools::Usage(UsageLine);
    if (!save.empty()) {
        std::error_code error;
        std::filesystem::create_directories(save, error);
        if (error)
            return korva::tools::Fail("korva-convergence", "cannot make the folder " + save + ": " + error.message());
    }
    if (only >= 0)
        piles = only + 1;

    Print(Format("('Increment convergence: ',I4,' random piles per generator, seed ',I12,', increments dz, dz/2, "
                 "dz/4, dz/8')",
                 {piles, static_cast<long long>(seed)}));
    Print(Format("('The capacity at the tip row. Over 1 %: the piles that move by more than 1 % between two "
                 "increments.')"));
    Print(Format("('Ratios: the medians of (dz/2 to dz/4) / (dz to dz/2) and of (dz/4 to dz/8) / (dz/2 to dz/4) "
                 "over the piles')"));
    Print(Format("('whose earlier move exceeds 0.1 % (0.5: first order, 0.25: second order). Slow: the piles "
                 "whose last move')"));
    Print(Format("('does not shrink to 0.6 of the one before, of those whose move from dz/2 to dz/4 exceeds "
                 "0.1 %.')"));
    for (int g = 0; g < Generators; ++g) {
        std::array<std::array<std::array<Tally, Quantities>, 10>, Classes> tallies{};
        std::array<int, Classes> counted{};
        Random r(seed);
        for (int index = 0; index < piles; ++index) {
            const RandomPile pile = MakePile(static_cast<Generator>(g), r, index);
            if (only >= 0 && index != only)
                continue;
            for (int c = 0; c < Classes; ++c) {
                const PileRuns runs = RunPile(pile, static_cast<Generator>(g), static_cast<Class>(c), only >= 0 ? save : std::string());
                if (!runs.ran)
                    continue;
                ++counted[c];
                for (int m = 1; m <= 9; ++m) {
                    if (!runs.has[m])
                        continue;
                    for (int q = 0; q < Quantities; ++q) {
                        const Values& v = runs.methods[m][q];
                        tallies[c][m][q].Add(v);
                        const bool moved = Relative(v[1], v[2]) > Moved || Relative(v[2], v[3]) > Moved;
                        if (only >= 0 || (list && (moved || Slow(v))))
                            PrintValues(static_cast<Generator>(g), index, static_cast<Class>(c), m, static_cast<Quantity>(q), v, runs.dz);
                    }
                }
            }
        }
        if (only < 0)
            for (int c = 0; c < Classes; ++c)
                PrintTable(static_cast<Generator>(g), static_cast<Class>(c), tallies[c], counted[c], piles);
    }
    return 0;
}
