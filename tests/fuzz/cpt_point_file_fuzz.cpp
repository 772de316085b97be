// libFuzzer target of the program's CPT point file reader (make fuzz), set
// against the engine's reader of the same text. The program raises nothing
// but an input error and keeps within the point limit. A file it reads
// without error, the engine reads to the very same points, or refuses
// outright: at one of its words (the engine takes neither control characters
// as blanks nor a number too small for a double) or, where a lone carriage
// return ends a line for the program, for want of lines. Never do the two
// take different points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "cpt_point_file.h"
#include "exceptions.h"
#include "fuzz_files.h"
#include "input_files.h"
#include "list_reader.h"
#include "run_state.h"

namespace {

// A carriage return not followed by a line feed: a line end to the program,
// a character within the line to the engine.
bool HasLoneCarriageReturn(const std::string& text)
{
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n')
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = korva::fuzz::Folder() + "/p.cpt";
    korva::fuzz::WriteFile(path, text);

    korva::app::TCptPoints program;
    try {
        korva::app::ReadCptPointFile(path, program);
    } catch (const korva::components::EInOutError&) {
        if (program.PointCount() > korva::app::kMaxCptPoints)
            std::abort();
        return 0;
    }
    if (program.PointCount() > korva::app::kMaxCptPoints)
        std::abort();

    using namespace korva::engine;
    auto state = std::make_unique<RunState>();
    ListReader reader(text);
    if (const auto problem = ReadCptPointFile(*state, reader)) {
        // A word the engine cannot read is quoted in its reason; a file cut
        // short or a missing value would not be.
        if (problem->reason.find('"') == std::string::npos && !HasLoneCarriageReturn(text))
            std::abort();
        return 0;
    }
    if (state->CptPointCount != program.PointCount())
        std::abort();
    for (int i = 0; i < program.PointCount(); ++i)
        if (static_cast<double>(program.Point(i).Y) != state->CptProfile.depth[i] ||
            static_cast<double>(program.Point(i).X) != state->CptProfile.cone_resistance[i])
            std::abort();
    return 0;
}
