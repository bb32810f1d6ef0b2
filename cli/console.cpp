#include "cli/console.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/system.h"

#include <string>

namespace talvirance::cli {

Console::Console()
    : out_(os::kStandardOutput)
    , err_(os::kStandardError) {}

void Console::error(std::string_view message) {
    err_.write("talvirance-cli : " + std::string(message) + "\n");
}

int Console::exitCode(int status) {
    if (out_.error() != 0) {
        error("écriture sur la sortie standard impossible : " + errorText(out_.error()));
        return kInputOutputError;
    }
    if (const int failed = err_.error(); failed != 0) {
        // Best effort: the stream that failed is the only one left to say it on.
        FdSink retry(os::kStandardError);
        retry.write("talvirance-cli : écriture sur la sortie d'erreur impossible : " +
                    errorText(failed) + "\n");
        return kInputOutputError;
    }
    return status;
}

} // namespace talvirance::cli
