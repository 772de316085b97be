/*
 * Supplies a run's default clock (the machine's local time) and console (the standard streams),
 * and marks whether input comes from a terminal.
 */
#include "run_state.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace korva::engine {

AnalysisTime SystemClockNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts years since 1900 and tm_mon runs 0-11, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec};
}

Console ProcessConsole()
{
    Console console;
    console.input_is_terminal = isatty(STDIN_FILENO) == 1;
    return console;
}

void Console::Write(std::string_view text) const
{
    // A null stream drops the text, so a console can be silenced.
    if (out) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fflush(out);
    }
}

void Console::Error(std::string_view text) const
{
    if (err) {
        std::fwrite(text.data(), 1, text.size(), err);
        std::fputc('\n', err);
        std::fflush(err);
    }
}

} // namespace korva::engine
