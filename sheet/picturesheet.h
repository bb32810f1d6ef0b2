// A message drawn in a picture code on the game sheet: the message itself as rows of signs,
// the code's chart as its aid, and the names the sheet and the dialog give them.
#pragma once

#include "engine/coding/pictures.h"
#include "sheet/blocks.h"
#include "sheet/sheet.h"

#include <QString>
#include <vector>

namespace talvirance::sheet {

// "Parc à cochons", "Sémaphore", "Braille".
QString pictureName(PictureCode code);

// `message` to be drawn in `code`: its coded text is the text the code draws (pictureText).
SheetMessage pictureMessage(const CodeTables& tables, PictureCode code, std::string message);

// The code of `message` in words, for the leader's page and the list of stages, and the name
// of its aid.
QString messageCodeDescription(const SheetMessage& message);
QString messageAidName(const SheetMessage& message);

// The message as the code read it, for the leader's page.
QString messageSolution(const CodeTables& tables, const SheetMessage& message);

// The signs of a drawn message, one block per row, at full size in `width`; with `boxes`, a
// box of kBoxWidth by kBoxHeight times `boxScale` under each letter or digit.
std::vector<Block> pictureMessageBlocks(const SheetMessage& message, bool boxes, double boxScale,
                                        double width);

// The chart of `code` under its heading, the chart one block kept whole, in `width`.
std::vector<Block> pictureAidBlocks(PictureCode code, double width, const SheetMetrics& metrics);

} // namespace talvirance::sheet
