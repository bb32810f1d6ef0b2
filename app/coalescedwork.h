// Work that follows edits, such as decoding a text as it is typed: however
// many edits come before it runs, it runs once, as soon as the events already
// queued are handled, so typing into a large text stays responsive.
#pragma once

#include <QTimer>
#include <functional>

namespace talvirance {

class CoalescedWork {
public:
    explicit CoalescedWork(std::function<void()> work);

    // Asks for one run of the work; a run already asked for covers this one.
    void request();

private:
    // Zero-delay and single-shot: it is armed only while a run is pending.
    QTimer timer_;
};

} // namespace talvirance
