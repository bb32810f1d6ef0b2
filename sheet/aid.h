// The decoding aid printed under the message: what a patrol needs to read the code back,
// drawn from the very pipeline and options that coded the message.
#pragma once

#include "engine/coding/pipelines.h"

#include <QString>
#include <vector>

namespace talvirance::sheet {

// Rows of cells that stand in aligned columns: the plain alphabet over its coded letters.
struct AidRows {
    std::vector<QString> labels;
    std::vector<std::vector<QString>> rows;
};

// A character and its group: "A" and ".-".
struct AidPair {
    QString character;
    QString group;
};

struct Aid {
    QString heading;
    // One of: pairs (Morse, binary), aligned tables (shift, reversed alphabet), a sentence
    // (reversed text).
    std::vector<AidPair> pairs;
    std::vector<AidRows> tables;
    QString sentence;
};

// The name of the aid of a code, as the settings offer it ("Alphabet Morse").
QString aidName(const CodeOptions& options);

// The aid of the code and options that coded the message. The options must be those of a
// press that was not refused.
Aid aidFor(const CodeTables& tables, const CodeOptions& options);

} // namespace talvirance::sheet
