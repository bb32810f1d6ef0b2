// The bounds of a game sheet, without Qt: the command line checks its arguments against
// them before it starts Qt.
#pragma once

namespace talvirance::sheet {

// Pages a sheet may have; a longer one is refused rather than sent to a printer.
inline constexpr int kMaxSheetPages = 100;

// Characters a title may have: a longer one would fill pages before the message.
inline constexpr int kMaxTitleLength = 200;

} // namespace talvirance::sheet
