#include "run_outputs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "file_text.h"
#include "number_format.h"
#include "project_tables.h"
#include "result_plots.h"

namespace korva::app {

using components::Extended;
using components::TGridTable;

namespace {

// Up to `bytes` of a regular file, from its start or (tail) ending at its
// end; `cut` tells whether the file holds more before (tail) or after what
// was read. False when the file is none or cannot be read.
bool ReadPart(const std::string& path, std::size_t bytes, bool tail, std::string& text, bool& cut)
{
    // O_NONBLOCK: a FIFO in place of the file must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (read) {
        const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        const std::size_t start = tail && size > bytes ? size - bytes : 0;
        cut = tail ? start > 0 : size > bytes;
        text.assign(std::min(bytes, size - start), '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(start + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                read = false;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    close(fd);
    return read;
}

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The lines of a text (LF ends a line; a CR before it is dropped).
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Every run of blanks made one blank, none around: the report's texts as
// they read, whatever the columns they stand in.
std::string Collapsed(std::string_view line)
{
    std::string out;
    for (const char c : Trim(line)) {
        if (Blank(c)) {
            if (out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    const std::string line = Collapsed(text);
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// At most `length` bytes of a line, not ending inside a UTF-8 character.
std::string Shortened(std::string_view line, std::size_t length)
{
    if (line.size() <= length)
        return std::string(line);
    std::size_t end = length;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return std::string(line.substr(0, end)) + "...";
}

// ---------------------------------------------------------------------------
// A number of the report against the value the project gives

// The engine's constants that the echo shows results of.
constexpr double kEnginePi = 3.1416f;
constexpr double kPoundsPerKip = 1000.0f;
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0f;

// True when the number as the report prints it (fixed or with an exponent)
// can be `value` rounded to the digits printed. A field of asterisks (a
// value too wide for it) tells nothing. The tolerance allows for the engine
// computing in doubles what the project holds in extended precision.
bool Fits(std::string_view printed, Extended value)
{
    printed = Trim(printed);
    if (!printed.empty() && printed.find_first_not_of('*') == std::string_view::npos)
        return true;
    double number = 0;
    if (!components::TryParseNumber(printed, number))
        return false;
    const std::size_t e = printed.find_first_of("Ee");
    const std::string_view mantissa = printed.substr(0, e);
    int exponent = 0;
    if (e != std::string_view::npos) {
        double power = 0;
        if (!components::TryParseNumber(printed.substr(e + 1), power))
            return false;
        exponent = static_cast<int>(power);
    }
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const Extended unit = std::pow(10.0L, exponent - decimals);
    const Extended tolerance = 0.5L * unit + 1.0e-6L * std::fabs(value) + 1.0e-12L;
    return std::fabs(value - static_cast<Extended>(number)) <= tolerance;
}

// One line of the echo as the project would have it written: a text, and
// after it numbers and a unit label. Optional lines may be missing (where
// the engine decides by an exact comparison that cannot be repeated here).
struct EchoLine {
    std::string Text;
    std::vector<Extended> Numbers;
    std::string Label;
    bool Optional = false;
};

bool Matches(const std::string& line, const EchoLine& expected)
{
    if (expected.Numbers.empty() && expected.Label.empty())
        return line == expected.Text;
    if (line.compare(0, expected.Text.size(), expected.Text) != 0)
        return false;
    const std::vector<std::string> words = Words(std::string_view(line).substr(expected.Text.size()));
    if (words.size() < expected.Numbers.size())
        return false;
    for (std::size_t i = 0; i < expected.Numbers.size(); ++i)
        if (!Fits(words[i], expected.Numbers[i]))
            return false;
    std::string label;
    for (std::size_t i = expected.Numbers.size(); i < words.size(); ++i)
        label += (label.empty() ? "" : " ") + words[i];
    return label == expected.Label;
}

// The lines of a part of the echo (collapsed, empty ones left out) against
// the lines the project gives, in order.
bool Matches(const std::vector<std::string>& lines, const std::vector<EchoLine>& expected)
{
    std::size_t at = 0;
    for (const EchoLine& line : expected) {
        if (at < lines.size() && Matches(lines[at], line))
            ++at;
        else if (!line.Optional)
            return false;
    }
    return at == lines.size();
}

// ---------------------------------------------------------------------------
// The project as the engine would read it

// The report's unit labels as its lines read (without trailing blanks).
struct Labels {
    std::string Length, SmallLength, Stress, UnitWeight, Area, Modulus;
};

Labels LabelsOf(int units)
{
    if (units == 1)
        return {"FT.", "IN.", "KSF", "LB/CF", "IN2", "PSI"};
    return {"M.", "MM.", "KPA", "KN/CM", "M2", "KPA"};
}

// A soil point as the project file gives it to the engine: the top or the
// bottom of a layer.
struct SoilPoint {
    int Type = 0;
    Extended Depth = 0, Ko = 0, UnitWeight = 0, FrictionAngle = 0, Nq = 0;
    Extended MaxSideFriction = 0, MaxEndBearing = 0, UndrainedStrength = 0;
    Extended RemoldedOrBlowCount = 0, YieldStressRatio = 0, PlasticityIndex = 0, ConeResistance = 0;
    Extended UserSkinFriction = 0, UserEndBearing = 0, SideFrictionFactor = 0, EndBearingFactor = 0;
};

// A cell's number: the integer columns (blow counts) hold whole numbers.
Extended NumberOf(const components::TData& cell)
{
    if (dynamic_cast<const components::TIntColumn*>(&cell.Column()))
        return cell.GetAsInteger();
    return cell.GetAsFloat();
}

std::vector<SoilPoint> SoilPoints(const TProjectTables& tables)
{
    const TGridTable& d = tables.D;
    std::vector<SoilPoint> points;
    for (int layer = 0; layer < d.RowCount(); ++layer) {
        TGridTable& sub = d.Cell(layer_col::Properties, layer).GetAsTable();
        for (int row = 0; row < 2; ++row) {
            auto S = [&](int col) { return col < sub.ColumnCount() ? NumberOf(sub.Cell(col, row)) : Extended(0); };
            SoilPoint p;
            p.Type = d.Cell(layer_col::SoilType, layer).GetAsInteger();
            if (row == 1)
                p.Depth = d.Cell(layer_col::LayerBottom, layer).GetAsFloat();
            else if (layer > 0)
                p.Depth = d.Cell(layer_col::LayerBottom, layer - 1).GetAsFloat();
            p.MaxSideFriction = d.Cell(layer_col::MaxSideFriction, layer).GetAsFloat();
            p.MaxEndBearing = d.Cell(layer_col::MaxEndBearing, layer).GetAsFloat();
            p.SideFrictionFactor = d.Cell(layer_col::SideFrictionFactor, layer).GetAsFloat();
            p.EndBearingFactor = d.Cell(layer_col::EndBearingFactor, layer).GetAsFloat();
            switch (p.Type) {
            case kSand:
                p.Ko = S(sand_col::Ko);
                p.UnitWeight = S(sand_col::EffectiveUnitWeight);
                p.FrictionAngle = S(sand_col::FrictionAngle);
                p.Nq = S(sand_col::Nq);
                p.RemoldedOrBlowCount = S(sand_col::BlowCounts);
                p.ConeResistance = S(sand_col::ConeResistance);
                p.UserSkinFriction = S(sand_col::UserUnitSkinFriction);
                p.UserEndBearing = S(sand_col::UserUnitEndBearing);
                break;
            case kClay:
                p.UnitWeight = S(clay_col::EffectiveUnitWeight);
                p.UndrainedStrength = S(clay_col::UndrainedShearStrength);
                p.RemoldedOrBlowCount = S(clay_col::RemoldedShearStrength);
                p.YieldStressRatio = S(clay_col::YieldStressRatio);
                p.PlasticityIndex = S(clay_col::PlasticityIndex);
                p.ConeResistance = S(clay_col::ConeResistance);
                p.UserSkinFriction = S(clay_col::UserUnitSkinFriction);
                p.UserEndBearing = S(clay_col::UserUnitEndBearing);
                break;
            case kSilt:
                p.Ko = S(silt_col::Ko);
                p.UnitWeight = S(silt_col::EffectiveUnitWeight);
                p.FrictionAngle = S(silt_col::FrictionAngle);
                p.UndrainedStrength = S(silt_col::UndrainedShearStrength);
                p.RemoldedOrBlowCount = S(silt_col::BlowCounts);
                break;
            default:
                break;
            }
            points.push_back(p);
        }
    }
    return points;
}

// The pile's values as a save writes them and the engine reads them.
struct PileInput {
    Extended Perimeter, TipArea, OuterDiameter, InnerDiameter, EndSectionLength, EndSectionInnerDiameter;
    Extended IncrementLength;
    bool NonCircular;
};

PileInput PileOf(const TProgramData& p)
{
    PileInput pile{};
    // A circular section is saved without perimeter and tip area.
    pile.Perimeter = p.CircularSection == 1 ? 0 : p.Perimeter;
    pile.TipArea = p.CircularSection == 1 ? 0 : p.TipArea;
    pile.OuterDiameter = p.OuterDiameter;
    pile.InnerDiameter = p.InnerDiameter;
    // A perimeter stands for the section: the diameter of its circle.
    if (pile.Perimeter > 1.0e-10f) {
        pile.InnerDiameter = 0;
        pile.OuterDiameter = pile.Perimeter / kEnginePi;
    }
    pile.EndSectionLength = p.EndSectionLength;
    pile.EndSectionInnerDiameter = p.EndSectionInnerDiameter;
    // No end section: one as long as the pile, with the pile's diameter.
    if (p.EndSectionLength < 1.0e-5f) {
        pile.EndSectionInnerDiameter = pile.InnerDiameter;
        pile.EndSectionLength = p.PileLength - 1.0e-7f;
    }
    pile.IncrementLength = p.IncrementLength == 0 ? 1.0L : p.IncrementLength;
    pile.NonCircular = p.PileType == ptHPile || (p.PileType == ptPrecastConcrete && pile.Perimeter > 0);
    return pile;
}

// ---------------------------------------------------------------------------
// The parts of the echo

const char* const kMethodLines[] = {
    "",
    "- FHWA (Federal Highway Administration)",
    "- USACE (U.S. Army Corps of Engineers)",
    "- Revised Lambda",
    "- API RP 2A (American Petroleum Institute)",
    "- Load-transfer Units specified by User",
    "- NGI (Norwegian Geotechnical Institute)",
    "- ICP/MTD (Imperial College of London)",
    "- FUGRO (Offshore Driven Piles in Sand)",
    "- UWA (University of Western Australia)",
};

EchoLine Text(std::string text)
{
    return {std::move(text), {}, {}};
}

std::vector<EchoLine> LoadTransferLines(const TProgramData& p)
{
    std::vector<EchoLine> lines;
    if (p.LoadTransferMethod >= 1 && p.LoadTransferMethod <= 9)
        lines.push_back(Text(kMethodLines[p.LoadTransferMethod]));
    lines.push_back(Text(std::string(p.ReducedTzFactors == 1 ? "Reduced" : "Unfactored") +
                         " Unit Side Friction and Unit Side Resistance are used."));
    return lines;
}

std::vector<EchoLine> MethodLines(const TProgramData& p, const Labels& u)
{
    std::vector<EchoLine> lines;
    for (int method = pmFhwa; method <= pmUwa; ++method) {
        if (p.MethodSelected[static_cast<std::size_t>(method)] != 1)
            continue;
        lines.push_back(Text(kMethodLines[method]));
        if (method == pmUsace && p.CriticalDepthMode >= 0 && p.CriticalDepthMode <= 2) {
            lines.push_back(Text("# Critical Depth Method for Sand:"));
            if (p.CriticalDepthMode == 0)
                lines.push_back(Text("10 to 20 Pile Diameter based on the Density"));
            else if (p.CriticalDepthMode == 1)
                lines.push_back(Text("At Effective Stress Reaching 3,500 psf (185 kPa)"));
            else
                lines.push_back({"At User-Specified Critical Depth =", {p.CriticalDepth}, u.Length});
        }
        if (method == pmIcpMtd)
            lines.push_back(Text(p.DrainedClay == 1 ? "# Use Drained Condition for Clay"
                                                    : "# Use Undrained Condition for Clay"));
    }
    return lines;
}

std::vector<EchoLine> LoadingLines(const TProgramData& p)
{
    if (p.LoadDirection != 1)
        return {Text("- COMPRESSION")};
    std::vector<EchoLine> lines{Text("- TENSION")};
    if (p.MethodSelected[pmApi] == 1)
        lines.push_back({"REDUCTION FACTOR FOR TENSION LOADING =", {p.TensionReduction}, ""});
    return lines;
}

// From the pile type to the plug condition.
std::vector<EchoLine> PileLines(const TProgramData& p, const TProjectTables* tables, const Labels& u)
{
    const PileInput pile = PileOf(p);
    std::vector<EchoLine> lines;
    const EchoLine endLine = Text(p.ClosedEnded == 1 ? "- Close-Ended Pile" : "- Open-Ended Pile");
    switch (p.PileType) {
    case ptSteelPipe:
        lines.push_back(Text("Steel pipe pile or non-tapered portion of monotube pile"));
        lines.push_back(endLine);
        break;
    case ptTimber:
        lines.push_back(Text("Timber pile"));
        break;
    case ptPrecastConcrete:
        if (pile.Perimeter > 0) {
            lines.push_back(Text("Precast concrete pile (Square/Rectangular/Orthogonal)"));
        } else {
            lines.push_back(Text("Precast concrete pile (Circular/Tubular)"));
            lines.push_back(endLine);
        }
        break;
    case ptRaymondStepTaper:
        lines.push_back(Text("Raymond step-taper pile"));
        break;
    case ptRaymondUniformTaper:
        lines.push_back(Text("Raymond Uniform taper pile"));
        break;
    case ptHPile:
        lines.push_back(Text("H-Pile/Steel Pile"));
        break;
    case ptTaperedMonotube:
        lines.push_back(Text("Tapered portion of Monotube pile"));
        break;
    default:
        break;
    }
    const bool tapered = p.PileType == ptTimber || p.PileType == ptRaymondStepTaper ||
                         p.PileType == ptRaymondUniformTaper || p.PileType == ptTaperedMonotube;
    if (p.MethodSelected[pmApi] == 1 && tapered && p.TaperAngle > 0)
        lines.push_back({"Angle of taper for a tapered pile (degrees) =", {p.TaperAngle}, ""});

    lines.push_back(Text("DATA FOR AXIAL STIFFNESS :"));
    lines.push_back({"- MODULUS OF ELASTICITY =", {p.ElasticModulus}, u.Modulus});
    const bool pipe = p.PileType == ptSteelPipe || p.PileType == ptPrecastConcrete;
    if (p.SectionAreaMode > 1) {
        lines.push_back(Text("- CROSS SECTION AREA ALONG DEPTH"));
        lines.push_back(Text("DEPTH," + u.Length + " AREA," + u.Area));
        // The project file holds the rows of a table of two or more.
        const TGridTable* sections = tables ? &tables->Sectionaldata : nullptr;
        const int rows = sections && sections->RowCount() > 1 ? sections->RowCount() : 0;
        for (int row = 0; row < rows; ++row)
            lines.push_back({"",
                             {sections->Cell(section_col::DistanceFromHead, row).GetAsFloat(),
                              sections->Cell(section_col::CrossSectionArea, row).GetAsFloat()},
                             ""});
    } else {
        Extended area = p.SectionArea;
        if (p.SectionAreaMode == 0) {
            // From the section as saved.
            const Extended od = p.OuterDiameter;
            const Extended id = p.InnerDiameter;
            if (pile.NonCircular)
                area = pile.TipArea;
            else if (pipe)
                area = kEnginePi * 0.25L * (od * od - id * id);
            else
                area = kEnginePi * 0.25L * (od * od);
            if (!pile.NonCircular && p.Units == 2)
                area = area / kSquareMillimetresPerSquareMetre;
        }
        lines.push_back({"- CROSS SECTION AREA =", {area}, u.Area});
    }

    const EchoLine total{"- TOTAL PILE LENGTH, TL =", {p.PileLength}, u.Length};
    const EchoLine stickup{"- PILE STICKUP LENGTH, PSL =", {p.StickupLength}, u.Length};
    const EchoLine zero{"- ZERO FRICTION LENGTH, ZFL =", {p.ZeroFrictionLength}, u.Length};
    const EchoLine increment[] = {Text("- INCREMENT OF PILE LENGTH"),
                                  {"USED IN COMPUTATION =", {pile.IncrementLength}, u.Length}};
    const EchoLine outside{"- OUTSIDE DIAMETER, OD =", {pile.OuterDiameter}, u.SmallLength};
    if (pile.NonCircular) {
        lines.insert(lines.end(), {Text("NONCIRCULAR PILE PROPERTIES :"), total, stickup, zero,
                                   {"- PERIMETER OF PILE =", {pile.Perimeter}, u.SmallLength},
                                   {"- TIP AREA OF PILE =", {pile.TipArea}, u.Area}, increment[0], increment[1]});
        return lines;
    }
    lines.push_back(Text("CIRCULAR PILE PROPERTIES :"));
    if (!pipe) {
        lines.insert(lines.end(), {outside, total, stickup, zero, increment[0], increment[1]});
        return lines;
    }
    lines.insert(lines.end(), {outside, {"- INTERNAL DIAMETER, ID =", {pile.InnerDiameter}, u.SmallLength}, total,
                               stickup, zero, increment[0], increment[1]});
    if (p.PileType == ptPrecastConcrete && p.ClosedEnded != 0)
        return lines;
    // Left out when the end section is as long as the embedded pile, an
    // exact comparison in the engine's doubles: near it either may stand.
    const Extended embedded = p.PileLength - p.StickupLength;
    const bool optional = std::fabs(pile.EndSectionLength - embedded) <= 1.0e-6L * std::max(1.0L, std::fabs(embedded));
    std::vector<EchoLine> endSection{Text("- LENGTH OF ENHANCED"),
                                     {"END SECTION =", {pile.EndSectionLength}, u.Length},
                                     Text("- INTERNAL DIAMETER OF"),
                                     {"ENHANCED END SECTION =", {pile.EndSectionInnerDiameter}, u.SmallLength}};
    for (EchoLine& line : endSection) {
        line.Optional = optional;
        lines.push_back(line);
    }
    static const char* const kPlugLines[] = {"Internal Pile Plug Calculated by Program", "Plugged for open-ended pile",
                                             "Unplugged for open-ended pile"};
    if (p.PlugCondition >= 0 && p.PlugCondition <= 2)
        lines.insert(lines.end(), {Text("PLUGGED/UNPLUGGED CONDITIONS :"), Text(kPlugLines[p.PlugCondition])});
    return lines;
}

// A number in columns [start, start + width) of a line of a table.
bool FieldFits(const std::string& line, std::size_t start, std::size_t width, Extended value)
{
    if (line.size() < start + width)
        return false;
    return Fits(std::string_view(line).substr(start, width), value);
}

// A limit of the strength table: "*" after it where the project sets none.
bool LimitFits(const std::string& line, std::size_t start, std::size_t width, Extended value)
{
    if (line.size() < start + width + 1)
        return false;
    const bool unlimited = line[start + width] == '*';
    // The engine takes a limit below 1E-10 for none; near it either may stand.
    if (value <= 0)
        return unlimited;
    if (value < 1.0e-9L)
        return true;
    return !unlimited && FieldFits(line, start, width, value);
}

// The soil tables of the echo.
class SoilTables {
public:
    SoilTables(const std::vector<std::string>& echo, std::size_t from) : echo_(echo), from_(from) {}

    bool Match(const TProgramData& p, const std::vector<SoilPoint>& points) const
    {
        const Extended k = p.Units == 1 ? kPoundsPerKip : 1.0L;
        return Rows("DEPTH TYPE PRESSURE WEIGHT DEGREES FACTOR", points,
                    [&](const std::string& line, const SoilPoint& s) {
                        static const char* const kNames[] = {"", "SAND", "CLAY", "SILT"};
                        return s.Type >= kSand && s.Type <= kSilt && line.size() >= 24 &&
                               line.compare(20, 4, kNames[s.Type]) == 0 && FieldFits(line, 10, 7, s.Depth) &&
                               FieldFits(line, 24, 10, s.Ko) && FieldFits(line, 34, 13, s.UnitWeight) &&
                               FieldFits(line, 47, 13, s.FrictionAngle) && FieldFits(line, 60, 10, s.Nq);
                    }) &&
               Rows("FRICTION BEARING STRENGTH STRENGTH COUNT FRICTION BEARING", points,
                    [&](const std::string& line, const SoilPoint& s) {
                        // Sand and silt give their blow count where clay gives
                        // its yield stress ratio.
                        const bool clay = s.Type == kClay;
                        return LimitFits(line, 10, 8, s.MaxSideFriction / k) &&
                               LimitFits(line, 19, 9, s.MaxEndBearing / k) &&
                               FieldFits(line, 29, 11, s.UndrainedStrength / k) &&
                               FieldFits(line, 40, 10, clay ? s.RemoldedOrBlowCount / k : 0) &&
                               FieldFits(line, 50, 7, clay ? s.YieldStressRatio : s.RemoldedOrBlowCount) &&
                               FieldFits(line, 57, 11, s.UserSkinFriction / k) &&
                               FieldFits(line, 68, 10, s.UserEndBearing / k);
                    }) &&
               Rows("DEPTH FRICTION BEARING", points,
                    [&](const std::string& line, const SoilPoint& s) {
                        return FieldFits(line, 10, 7, s.Depth) && FieldFits(line, 18, 8, s.SideFrictionFactor) &&
                               FieldFits(line, 30, 8, s.EndBearingFactor);
                    }) &&
               (p.OffshoreEdition <= 0 ||
                Rows("DEPTH PI RATIO CPT", points, [&](const std::string& line, const SoilPoint& s) {
                    return FieldFits(line, 10, 7, s.Depth) && FieldFits(line, 18, 6, s.PlasticityIndex) &&
                           FieldFits(line, 27, 6, s.Type == kClay ? s.YieldStressRatio : s.RemoldedOrBlowCount) &&
                           FieldFits(line, 36, 10, s.ConeResistance / k);
                }));
    }

private:
    // The rows of the table whose heading ends with `heading`: one per soil
    // point after the line of unit labels, then no more.
    template <class RowFits>
    bool Rows(const std::string& heading, const std::vector<SoilPoint>& points, RowFits fits) const
    {
        std::size_t at = from_;
        while (at < echo_.size() && Collapsed(echo_[at]) != heading)
            ++at;
        at += 2;
        if (at + points.size() > echo_.size())
            return false;
        for (const SoilPoint& point : points)
            if (!fits(echo_[at++], point))
                return false;
        return at == echo_.size() || Collapsed(echo_[at]).empty();
    }

    const std::vector<std::string>& echo_;
    std::size_t from_;
};

// The echo's lines from its heading to the results heading: none when the
// report holds no whole echo; false when it cannot be read.
bool EchoOf(const std::string& report, std::optional<std::vector<std::string>>& echo)
{
    std::string text;
    bool cut = false;
    if (!ReadPart(report, kReportEchoBytes, false, text, cut))
        return false;
    std::vector<std::string> lines = Lines(text);
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return Collapsed(line) == "* INPUT INFORMATION *"; });
    const auto last = std::find_if(first, lines.end(),
                                   [](const std::string& line) { return Collapsed(line) == "* COMPUTATION RESULT *"; });
    if (first != lines.end() && last != lines.end())
        echo.emplace(first + 1, last);
    return true;
}

// The parts of the echo, each the lines (collapsed, not empty) between its
// heading and the next part's. The titles come first, on lines of their own
// (a title may read as a heading), and the parts in their order after them.
struct EchoParts {
    std::vector<std::string> LoadTransfer, Methods, Loading, Pile;
    std::size_t Soil = 0; // the line "SOIL INFORMATIONS :"
};

std::optional<EchoParts> PartsOf(const std::vector<std::string>& echo)
{
    // The box's lower line, three empty lines, the title, an empty line, the
    // designer, an empty line and the job number.
    constexpr std::size_t kJobNumberLine = 8;
    if (echo.size() <= kJobNumberLine || Collapsed(echo[kJobNumberLine]).rfind("JOB NUMBER :", 0) != 0)
        return std::nullopt;
    std::size_t at = kJobNumberLine + 1;
    const auto next = [&](const std::string& heading) {
        while (at < echo.size() && Collapsed(echo[at]) != heading)
            ++at;
        return at < echo.size();
    };
    const auto part = [&](const std::string& end, std::vector<std::string>& lines) {
        for (++at; at < echo.size(); ++at) {
            std::string line = Collapsed(echo[at]);
            if (line == end)
                return true;
            if (!line.empty())
                lines.push_back(std::move(line));
        }
        return false;
    };
    EchoParts parts;
    if (!next("METHOD FOR UNIT LOAD TRANSFERS :") ||
        !part("COMPUTATION METHOD(S) FOR PILE CAPACITY :", parts.LoadTransfer) ||
        !part("TYPE OF LOADING :", parts.Methods) || !part("PILE TYPE :", parts.Loading) ||
        !part("SOIL INFORMATIONS :", parts.Pile))
        return std::nullopt;
    parts.Soil = at;
    return parts;
}

// The unit label of the modulus, the line after the stiffness heading.
std::string ModulusLabel(const std::vector<std::string>& pile)
{
    const auto heading = std::find(pile.begin(), pile.end(), "DATA FOR AXIAL STIFFNESS :");
    if (heading == pile.end() || heading + 1 == pile.end())
        return {};
    const std::vector<std::string> words = Words(*(heading + 1));
    return words.empty() ? std::string() : words.back();
}

// Whether the t-z curves at the extra depths that close the report are at
// the depths listed: one header line (number, point count, depth) for each
// depth, in order, after the section's heading.
bool ExtraDepthsFit(const std::string& report, const TGridTable& depths)
{
    std::string text;
    bool cut = false;
    if (!ReadPart(report, kReportTzBytes, true, text, cut))
        return false;
    const std::vector<std::string> lines = Lines(text);
    std::size_t at = lines.size();
    while (at > 0 && Collapsed(lines[at - 1]) != "* (t-z) CURVES FOR VERIFICATION *")
        --at;
    if (at == 0)
        return false;
    int listed = 0;
    for (; at < lines.size(); ++at) {
        const std::vector<std::string> words = Words(lines[at]);
        if (words.size() != 3 || words[1] != "10")
            continue;
        if (listed >= depths.RowCount() || words[0] != components::FormatInteger(listed + 1) ||
            !Fits(words[2], NumberOf(depths.Cell(0, listed))))
            return false;
        ++listed;
    }
    return listed == depths.RowCount();
}

// The four numbers of the plot data file's first line.
struct PlotHeader {
    int CurveCount, RowsPerCurve, Units, LoadTransferMethod;
};

std::optional<PlotHeader> PlotHeaderOf(const std::string& plotFile)
{
    std::string text;
    bool cut = false;
    if (!ReadPart(plotFile, 256, false, text, cut))
        return std::nullopt;
    const std::vector<std::string> lines = Lines(text);
    if (lines.empty() || (cut && lines.size() == 1))
        return std::nullopt;
    const std::vector<std::string> words = Words(lines[0]);
    if (words.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        double value = 0;
        if (!components::TryParseNumber(words[static_cast<std::size_t>(i)], value) || value != std::trunc(value) ||
            std::fabs(value) > 1.0e9)
            return std::nullopt;
        numbers[i] = static_cast<int>(value);
    }
    return PlotHeader{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The capacity curves of the plot data file for the project's methods.
int CurveCountOf(const TProgramData& p)
{
    int count = 0;
    for (int method = pmFhwa; method <= pmUwa; ++method)
        if (!MethodCurveName(method).empty() && p.MethodSelected[static_cast<std::size_t>(method)] == 1 &&
            (method <= pmUserSpecified || p.OffshoreEdition == 1))
            ++count;
    return count;
}

// Whether the project's rows per curve can be `rows`: the rows of the
// embedded pile at every increment, every PrintEvery-th of them and the
// last, as the engine counts them. Near a whole number of increments the
// count may go either way.
bool RowsPerCurveFit(const TProgramData& p, int rows)
{
    constexpr int kRowSlots = 501;
    const double embedded = static_cast<double>(p.PileLength) - static_cast<double>(p.StickupLength);
    const double increment = static_cast<double>(PileOf(p).IncrementLength);
    const double increments = embedded / increment + static_cast<double>(1.0e-6f);
    const int every = std::clamp(p.PrintEvery, 1, kRowSlots);
    for (const double near : {increments, increments * (1 + 1e-12), increments * (1 - 1e-12)}) {
        const double n = std::trunc(near);
        const int last = !(n > 0.0) ? 0 : n < kRowSlots - 1 ? static_cast<int>(n) : kRowSlots - 1;
        const int count = last + 1;
        const int printed = (count + every - 1) / every;
        if (rows == printed + ((printed - 1) * every < count - 1 ? 1 : 0))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> ReportStopLines(const std::string& report)
{
    std::string text;
    bool cut = false;
    if (!ReadPart(report, kReportTailBytes, true, text, cut))
        return {};
    std::vector<std::string> lines = Lines(text);
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    // The first line read may be the end of a longer one.
    const std::size_t first = cut ? 1 : 0;
    std::size_t start = lines.size();
    while (start > first && !Trim(lines[start - 1]).empty())
        --start;
    if (start <= first || start == lines.size() || lines.size() - start > kMaxStopLines)
        return {};
    std::vector<std::string> stop;
    for (std::size_t i = start; i < lines.size(); ++i)
        stop.push_back(Shortened(Trim(lines[i]), kMaxStopLineLength));
    return stop;
}

std::string StoppedRunMessage(const std::string& report)
{
    std::string message = kPlotFileError;
    for (const std::string& line : ReportStopLines(report))
        message += "\r" + line;
    return message;
}

std::string PlotFileMismatch(const TProgramData& p, const std::string& report, const std::string& plotFile)
{
    const components::ScopedDecimalSeparator dot('.');
    const std::string reportName = "\"" + report.substr(report.rfind('/') + 1) + "\"";
    std::optional<std::vector<std::string>> echo;
    if (!EchoOf(report, echo))
        return "the report of that run, " + reportName + ", cannot be read to match them with the project";
    const std::optional<EchoParts> parts = echo ? PartsOf(*echo) : std::nullopt;
    if (!parts)
        return "the report of that run, " + reportName + ", holds no input to match them with the project";
    const Labels u = LabelsOf(p.Units);
    const std::optional<PlotHeader> header = PlotHeaderOf(plotFile);

    if ((header && header->Units != p.Units) || ModulusLabel(parts->Pile) != u.Modulus)
        return "the project's unit system differs from that run's";
    if ((header && (header->LoadTransferMethod != p.LoadTransferMethod || header->CurveCount != CurveCountOf(p))) ||
        !Matches(parts->LoadTransfer, LoadTransferLines(p)) || !Matches(parts->Methods, MethodLines(p, u)))
        return "the project's computation methods differ from that run's";
    if (!Matches(parts->Loading, LoadingLines(p)))
        return "the project's type of loading differs from that run's";
    const TProjectTables* tables = p.Host().Tables;
    if (!Matches(parts->Pile, PileLines(p, tables, u)))
        return "the project's pile differs from that run's";
    if (tables && !SoilTables(*echo, parts->Soil).Match(p, SoilPoints(*tables)))
        return "the project's soil layers differ from that run's";
    // The run's t-z curves at extra depths are named by their depths: only
    // a project that asks for them and a run that made none, or others,
    // differ in a way the plots would hide.
    if (tables && p.ExtraTZDepths == 1 && tables->TblTZDepth.RowCount() > 0 &&
        !ExtraDepthsFit(report, tables->TblTZDepth))
        return "the project's extra t-z depths differ from that run's";
    if (header && !RowsPerCurveFit(p, header->RowsPerCurve))
        return "the project's printed rows (print interval, pile length or increment) differ from that run's";
    return {};
}

std::string PlotsNotShownMessage(const std::string& reason)
{
    return "The plots of the last run are not shown: " + reason + ". Run the analysis to see the project's plots.";
}

} // namespace korva::app
