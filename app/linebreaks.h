// Line breaks between the three places a message lives: the workspace (CR LF,
// as the coding engine expects), the text box (LF only) and the clipboard (the
// platform's own convention).
#pragma once

#include <QString>

namespace talvirance {

// Every CR LF, lone CR, lone LF, line separator (U+2028) and paragraph separator (U+2029)
// as CR LF.
QString withCrLf(QString text);

// Every CR LF as LF, for the text box.
QString withLf(QString text);

// A workspace text with the platform's line breaks, as the clipboard and text files take
// them: CR LF on Windows, LF elsewhere.
QString withPlatformLineBreaks(QString text);

// Text from outside (the clipboard, a drop): composed letters (NFC) and CR LF.
QString fromOutside(const QString& text);

} // namespace talvirance
