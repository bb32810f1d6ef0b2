/*
 * Turns a message into Braille patterns and back, with the argument parser of each direction
 * beside the function that runs it. A parser fills a command struct, and the run function then
 * prints its result before any note, so a note can tell of a text already sent.
 */
#include "cli/braille.h"

#include "cli/exitcodes.h"
#include "cli/grammar.h"
#include "cli/parsers.h"
#include "engine/coding/pictures.h"
#include "engine/report/picturereport.h"

#include <string>

namespace talvirance::cli {

ParseResult parseBraille(std::span<const std::string_view> args) {
    BrailleCommand c;
    Grammar grammar = readingFiles("braille", c.files);
    // The grammar holds the address of this field, so `c` must stay in place until parseOptions
    // has filled it.
    grammar.switches = {{"--rapport", &c.rapport}};
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    return c;
}

ParseResult parseDebraille(std::span<const std::string_view> args) {
    DebrailleCommand c;
    if (auto stop = parseOptions(readingFiles("debraille", c.files), args))
        return *stop;
    return c;
}

int runBraille(Console& console, const CodeTables& tables, const BrailleCommand& command,
               std::string_view message) {
    const std::string text = pictureText(tables, PictureCode::Braille, message);
    console.print(brailleText(pictureSigns(PictureCode::Braille, text)));
    // Losses are sought in `message`, since `text` has already been through the conversion.
    if (command.rapport && !console.outputFailed())
        console.note(lossReportText(reportPictureLosses(tables, PictureCode::Braille, message)));
    return kSucceeded;
}

int runDebraille(Console& console, std::string_view patterns) {
    const BrailleReading reading = readBraille(patterns);
    console.print(reading.text);
    if (reading.unknownCells > 0 && !console.outputFailed())
        console.note(
            std::to_string(reading.unknownCells) +
            (reading.unknownCells == 1
                 ? " cellule braille qui ne se lit pas, gardée telle quelle dans le texte\n"
                 : " cellules braille qui ne se lisent pas, gardées telles quelles dans "
                   "le texte\n"));
    // Unread cells do not change the status.
    return kSucceeded;
}

} // namespace talvirance::cli
