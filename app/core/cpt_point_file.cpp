#include "cpt_point_file.h"

#include "file_text.h"
#include "int_utils.h"
#include "program_data.h"
#include "word_reader.h"

namespace korva::app {

using components::FormatInteger;

namespace {

// A depth or cone resistance as the engine will read it: the double nearest
// to the value, with the digits that give that double back (at least three).
std::string CptValue(Extended value, const std::string& what)
{
    const double number = static_cast<double>(value);
    RequireFinite(number, what);
    return components::FormatExponentKeeping(number, 3, 2);
}

const char* const kFirstLine = "The first line of a CPT point file must hold two integers: the unit system and the "
                               "number of points.";
const char* const kPointLine = "A line of CPT points must hold one point: its depth and its cone resistance.";

// An integer as the engine takes one: digits after an optional sign (7.0
// or 7E0 would stop the engine's read).
int ReadPlainInteger(components::TWordReader& reader)
{
    const std::string word = reader.NextWord();
    Extended value = 0;
    if (word.find_first_not_of("+-0123456789") != std::string::npos || !components::TryParseNumber(word, value) ||
        !components::IsWholeNumber(value))
        reader.InputError("An integer was expected but not found.");
    return static_cast<int>(value);
}

} // namespace

std::string CptPointFileText(int units, const TCptPoints& points)
{
    components::ScopedDecimalSeparator dot('.');
    const int count = points.PointCount();
    std::string text = " " + FormatInteger(units) + " " + FormatInteger(count) + kLineEnd;
    for (int i = 0; i < count; ++i) {
        const TCptPoint& point = points.Point(i);
        const std::string depth = CptValue(point.Y, "The depth of CPT point " + FormatInteger(i + 1));
        text += "  " + depth + "  " +
                CptValue(point.X, "The cone resistance of CPT point " + FormatInteger(i + 1)) + kLineEnd;
    }
    return text;
}

void ReadCptPointFile(const std::string& path, TCptPoints& points)
{
    points.Clear();
    components::TWordReader reader(path);
    if (!reader.SeekWord())
        reader.NextWord(); // an empty file: "This file either invalid or incomplete."
    // The engine reads the file one line at a time: the unit system and the
    // count on the first line, then one point per line. A file of another
    // shape (a word split in two, a point broken over two lines, a count
    // that lost a digit) is not the profile it was meant to be: it is
    // refused at the line where it departs, before a save could write a
    // changed profile over it.
    const int countLine = reader.CurrentLine();
    if (reader.WordCount() != 2)
        components::TWordReader::InputErrorAt(countLine, 0, kFirstLine);
    ReadPlainInteger(reader); // the unit system: the points are in the project's units
    const int count = ReadPlainInteger(reader);
    const int countItem = reader.CurrentWord();
    // A count the file cannot hold gives way to the points that follow it:
    // they are the profile, and a save under a name the user chooses writes
    // them with their count.
    const bool countFits = count >= 0 && count <= kMaxCptPoints;
    const int wanted = countFits ? count : kMaxCptPoints;
    while (points.PointCount() < wanted && reader.SeekWord()) {
        if (reader.WordCount() != 2)
            components::TWordReader::InputErrorAt(reader.CurrentLine(), 0, kPointLine);
        const double depth = reader.ReadDouble();
        const double coneResistance = reader.ReadDouble();
        points.Add(coneResistance, depth);
    }
    const std::string held = FormatInteger(points.PointCount());
    const std::string read = points.PointCount() == 1 ? " point was read." : " points were read.";
    if (!countFits)
        components::TWordReader::InputErrorAt(countLine, countItem,
                                              "The number of CPT points (" + FormatInteger(count) +
                                                  ") must be between 0 and " + FormatInteger(kMaxCptPoints) +
                                                  "; " + held + read);
    if (points.PointCount() < count)
        components::TWordReader::InputErrorAt(countLine, countItem,
                                              "The number of CPT points (" + FormatInteger(count) +
                                                  ") is more than the file holds (" + held + ").");
    // Points beyond the count: the count or a line break was damaged, and
    // a save would drop them.
    if (reader.SeekWord())
        components::TWordReader::InputErrorAt(reader.CurrentLine(), 0,
                                              "The file holds more CPT points than its first line says (" +
                                                  FormatInteger(count) + ").");
}

} // namespace korva::app
