// A count put in words, the noun and its verb agreeing with it: the form for none, for one,
// and for more, where %1 stands for the count.
#pragma once

#include <QString>
#include <cstddef>

namespace talvirance {

inline QString counted(std::size_t count, const QString& none, const QString& one,
                       const QString& many) {
    return count == 0 ? none : count == 1 ? one : many.arg(count);
}

} // namespace talvirance
