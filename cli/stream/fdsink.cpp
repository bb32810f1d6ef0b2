/*
 * Loops over short and interrupted writes until the piece is out; the first other error stays in
 * error_ and turns later calls into no-ops.
 */
#include "cli/stream/fdsink.h"

#include "cli/system.h"

#include <cerrno>

namespace talvirance::cli {

void FdSink::write(std::string_view piece) {
    while (error_ == 0 && !piece.empty()) {
        const long long written = os::writeSome(fd_, piece.data(), piece.size());
        if (written < 0) {
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        piece.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace talvirance::cli
