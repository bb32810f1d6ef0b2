/*
 * A zero-interval single-shot timer merges requests: one made while it is armed is absorbed, a
 * later one arms it again.
 */
#include "coalescedwork.h"

#include <utility>

namespace talvirance {

CoalescedWork::CoalescedWork(std::function<void()> work) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, std::move(work));
}

void CoalescedWork::request() {
    if (!timer_.isActive())
        timer_.start();
}

} // namespace talvirance
