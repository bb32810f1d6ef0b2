#pragma once

// The command line of talvirance-cli, read into a Command without touching any stream, so that
// every way of calling the tool can be checked on its own.

#include "engine/coding/pictures.h"
#include "engine/coding/pipelines.h"
#include "engine/key/scoutkey.h"
#include "engine/sound/generator.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talvirance::cli {

// The help of every command, or of the one named `topic`.
struct HelpCommand {
    std::string topic;
};

// The name and version of the tool.
struct VersionCommand {};

// The files a command reads its message from, in order; none at all, or "-", is standard
// input.
using Files = std::vector<std::string>;

// Codes standard input with the code and options of one of its panels; `rapport` asks for the
// report of what the code dropped or changed; `international`, for Morse and binary, writes
// the international look (international.h).
struct CodingCommand {
    CodeOptions code;
    bool rapport = false;
    Files files;
    bool international = false;
};

// Works a shift out from a key instead of coding standard input.
struct CleCommand {
    std::string depart;
    std::string arrivee;
    Direction direction = Direction::Codage;
};

// Reads a Morse code back with the look `look`, or with --auto the look that reads best.
struct DemorseCommand {
    MorseOptions look;
    bool automatic = false;
    Files files;
};

// Reads a binary code back with the look `look`, or with --auto the look that reads best.
struct DebinaireCommand {
    BinaireOptions look;
    bool automatic = false;
    Files files;
};

using DecodingCommand = std::variant<DemorseCommand, DebinaireCommand>;

// Lists the keys that may have coded standard input with the shift code, best first.
struct TrouverCleCommand {
    bool nombres = false;
    Files files;
};

// The settings of a game sheet, those of the window's sheet dialog, and the PDF file `output`.
struct SheetOptions {
    std::string titre;
    bool aide = false;
    bool cases = false;
    int exemplaires = 1; // 1, 2 or 4
    bool solution = false;
    bool solutionSeule = false; // the leader's page alone
    bool letter = false;        // else A4
    std::string output;
};

// Writes the game sheet of the message that `coding` codes, or with `picture` of the message
// drawn in that code (`coding` then only gives the files).
struct FicheCommand {
    CodingCommand coding;
    SheetOptions sheet;
    std::optional<PictureCode> picture = std::nullopt;
};

// Writes the sheet of a relay game whose stages the text file `etapes` gives, each with its
// code, options, title and message (cli/fiche_parcours.h).
struct ParcoursCommand {
    std::string etapes;
    SheetOptions sheet;
};

// Writes the sound of a Morse code (or, with `texte`, of a message put into Morse) as a WAV
// file: `output`, or standard output when empty.
struct SonCommand {
    MorseOptions look;
    bool texte = false;
    int wordsPerMinute = kDefaultWordsPerMinute;
    int farnsworthWpm = 0; // 0: none
    int toneHz = kDefaultToneHz;
    int sampleRate = kDefaultSampleRate;
    std::string output;
    Files files;
};

// Reads Morse back from the recording `file` ("-" for standard input), or live from the
// microphone with `micro`: the text, or the code itself with `morse`.
struct EcouteCommand {
    std::string file;
    bool morse = false;
    bool micro = false;
};

// Writes the message in Braille as Unicode patterns; `rapport` as for CodingCommand.
struct BrailleCommand {
    bool rapport = false;
    Files files;
};

// Reads Unicode Braille patterns back into text.
struct DebrailleCommand {
    Files files;
};

using Command = std::variant<HelpCommand, VersionCommand, CleCommand, CodingCommand,
                             DecodingCommand, TrouverCleCommand, FicheCommand, ParcoursCommand,
                             SonCommand, EcouteCommand, BrailleCommand, DebrailleCommand>;

// What is wrong with the command line, in French, without the usage that follows it, and the
// command it concerns (empty when none was recognised). An empty message: no command given.
struct UsageError {
    std::string message;
    std::string command = {};
};

using ParseResult = std::variant<Command, UsageError>;

// The picture code a command line calls `name`: parc, semaphore or braille.
std::optional<PictureCode> pictureCodeNamed(std::string_view name);

// Reads the arguments that follow the program's name: a command and its own arguments, or
// "--help" / "-h", "--version" / "-V", "help [COMMAND]". After a command, "--help" or "-h" asks
// for its help and "--version" or "-V" for the version, wherever they stand before "--". Option
// values are taken as they are, so "--decalage -4" and a key side "-3" work. "--" ends the
// options, for a file or a key side that begins with "-"; a lone "-" is a file, standard input.
ParseResult parseArguments(std::span<const std::string_view> args);

} // namespace talvirance::cli
