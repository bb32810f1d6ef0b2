#pragma once

// Reading a Morse or binary code that comes in parts, for codes too large to hold: the text
// goes out as it is read, and nothing of the code is kept, but for the codes of other tools
// laid out one letter per line, whose layout only their end tells.

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"
#include "engine/reading/groups.h"
#include "engine/text/output.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace talvirance {

class DecodeStream {
public:
    // Reads with the look `look`, as DecodeMorse and DecodeBinaire do, writing the text to
    // `text` in pieces of `chunkSize` bytes; `text` must outlive the stream.
    DecodeStream(const CodeTables& tables, const MorseOptions& look, const Sink& text,
                 std::size_t chunkSize);
    DecodeStream(const CodeTables& tables, const BinaireOptions& look, const Sink& text,
                 std::size_t chunkSize);
    ~DecodeStream();
    DecodeStream(DecodeStream&&) noexcept;
    DecodeStream& operator=(DecodeStream&&) noexcept;

    // Reads `part`, the next bytes of the code, which end where lastGroupStart() cuts them
    // unless `last`, the end of the code. `layoutSeparators` false tells that the part holds
    // none (holdsLayoutSeparator), which spares looking for them.
    void read(std::string_view part, bool last, bool layoutSeparators = true);

    // A part read by itself, for reading a code on several cores: readApart() reads `part`,
    // which follows the parts read or to be read before it, starts at a group, holds no layout
    // separators and ends as read()'s parts do, `last` as for read(); it may run on another
    // thread beside read(). join() then adds it after the parts read before it, as read()
    // would have read it. readApart() and read() touch different parts of the stream.
    class Apart;
    struct ApartDeleter {
        void operator()(Apart* apart) const;
    };
    using ApartReading = std::unique_ptr<Apart, ApartDeleter>;
    ApartReading readApart(std::string_view part, bool last);
    // Whether the next part may be read apart: the start of the code has told its form, and
    // it needs no rewriting so far (writtenforms.h). A part read apart that turns out to need
    // it is read again in order by join(). Asked before readApart(), on the thread of read().
    bool mayReadApart() const;
    void join(ApartReading apart);

    // What the whole code gave, but its text, which went to the sink; after the last part.
    DecodeResult finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace talvirance
