#pragma once

// Running a command to its end, in the tool and in talvirance-fiche alike: a lack of memory,
// wherever it is met (on a side worker too), ends it with a message rather than an abort.

#include "cli/console.h"
#include "cli/exitcodes.h"

#include <new>
#include <stdexcept>

namespace talvirance::cli {

// `run()`'s exit code, or kInputOutputError once the lack of memory is said.
template <class Run> int runToTheEnd(Console& console, Run run) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        console.error("mémoire insuffisante : la commande s'est arrêtée avant la fin");
    } catch (const std::length_error&) {
        console.error("mémoire insuffisante : la commande s'est arrêtée avant la fin");
    }
    return kInputOutputError;
}

} // namespace talvirance::cli
