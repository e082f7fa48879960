/*
 * Turns the argument list into one run of a command. A parse error or --help is handled before any
 * command runs. Otherwise the --offset text becomes the base offset, which is shared with the
 * chosen command through a CommandContext along with the files, streams and language, and the
 * command's run gives the exit code.
 */
#include "Program.h"

#include "CommandContext.h"
#include "CommandTable.h"
#include "Help.h"

#include "mapfile/texts/HexText.h"
#include "mapfile/format/MapGeometry.h"

namespace quarnet::cli {

int runProgram(std::span<const std::string> arguments, platform::Files& mapFiles, std::ostream& out, std::ostream& err,
               texts::Language language)
{
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (parsed.error) {
        err << "quarnet-terrain: " << texts::renderMessage(*parsed.error, language) << '\n';
        return exitTrouble;
    }
    const CommandLine& line = parsed.line;
    if (line.flag("--help")) {
        out << helpText(line.command, language);
        return exitSuccess;
    }

    // The start address follows the window's hexadecimal-text rules; only an
    // empty one, which the window ignores, is refused.
    const std::string* offsetText = line.value("--offset");
    // Without --offset the default start address text is parsed, so baseOffset is always set. The
    // context is built before the empty-offset check because fail is reached through the context.
    const std::int64_t baseOffset = texts::parseHexText(offsetText ? *offsetText : geometry::defaultStartAddress);
    const CommandContext context {line, baseOffset, mapFiles, out, err, language};
    if (offsetText && offsetText->empty())
        return context.fail(
            texts::message(texts::Text::offsetNeedsValue).withOther(std::string(geometry::defaultStartAddress)));
    return parsed.command->run(context);
}

} // namespace quarnet::cli
