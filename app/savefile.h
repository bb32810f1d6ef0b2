// Writing a file whole or not at all.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace talvirance {

// Writes `path` through `write` into a temporary file beside it, renamed over `path` once
// complete, so that a failure leaves nothing half-written. `write` returns false when it
// could not produce the content. Gives the French error, or nothing when the file is saved.
std::optional<QString> saveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

} // namespace talvirance
