// Line breaks between the three places a message lives: the workspace (CR LF,
// as the coding engine expects), the text box (LF only) and the clipboard (the
// platform's own convention).
//
// The codes read a lone LF as they read a CR LF, but a lone CR vanishes (or
// stays a lone CR when the text is reversed) and an LF beside a CR is part of
// a pair that the reversed text repairs: only the first may be rewritten
// without changing what the message codes to, so that the window codes the
// bytes it is given as talvirance-cli does.
#pragma once

#include <QString>

namespace talvirance {

// Every LF that has no CR on either side as CR LF; a CR LF, a lone CR, an LF CR and the
// Unicode separators stay as they are.
QString withCrLf(QString text);

// Every CR LF as LF, for the text box.
QString withLf(QString text);

// A workspace text with the platform's line breaks, as the clipboard and text files take
// them: CR LF on Windows, LF elsewhere.
QString withPlatformLineBreaks(QString text);

// Text from outside (the clipboard, a drop): composed letters (NFC) and CR LF.
QString fromOutside(const QString& text);

// Text typed or composed on the keyboard, whose line and paragraph separators are new lines:
// each one as CR LF, as Enter makes.
QString fromKeyboard(QString text);

} // namespace talvirance
