// Game sheets: the coded message on paper for the patrols, with its decoding aid, boxes for
// the letters they read, several copies to a page and the leader's solution at the end. The
// sheet is laid out for the device it goes to and painted with QtGui alone, so the window
// (preview, printer) and talvirance-cli (PDF) share it. layout.h has the layout itself.
#pragma once

#include "engine/coding/pictures.h"
#include "engine/coding/pipelines.h"
#include "sheet/limits.h"

#include <QPageLayout>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;
class QPagedPaintDevice;

namespace talvirance::sheet {

enum class Paper { A4, Letter };

struct SheetSettings {
    QString title;
    // The aid of the code under the message.
    bool aid = false;
    // An empty box under each letter group.
    bool boxes = false;
    // 1, 2 or 4, cut apart along dotted lines.
    int copiesPerPage = 1;
    // A last page with the solution, for the leader.
    bool solution = false;
    Paper paper = Paper::A4;
};

// A message coded by a press that was not refused, and what coded it; or a message drawn in
// a picture code (`picture`), whose `coded` is then the text the code draws (pictureText())
// and whose `options` mean nothing.
struct SheetMessage {
    CodeOptions options;
    std::string message;
    std::string coded;
    std::optional<PictureCode> picture = std::nullopt;
};

// One stage of a relay game: its own message and code, and its own title (the sheet's when
// empty).
struct SheetStage {
    SheetMessage message;
    QString title;
};

// What a document holds: the copies for the patrols (and the leader's page when the settings
// ask for it at the end), or the leader's page alone.
enum class SheetPart { Patrols, Leader };

// The page of `paper`, portrait and without margins: the sheet keeps its own. Printers and PDF
// writers are given it before the sheet is painted on them.
QPageLayout pageLayout(Paper paper);

// Sets the page size of `device`, lays `part` of the sheet out with the device's own font
// metrics and paints it: only the pages of the device's page ranges when it has some, as a
// printer set up for pages 2 to 3. Gives the French reason when the sheet cannot be made (an
// empty message, too many pages, a copy that does not fit its part of the page); then nothing
// is painted.
std::optional<QString> paintSheet(QPagedPaintDevice& device, const CodeTables& tables,
                                  const SheetMessage& message, const SheetSettings& settings,
                                  SheetPart part = SheetPart::Patrols);

// `part` of the sheet as a PDF document on `out`, its title the sheet's title, its fonts
// embedded. Gives the reason when it cannot be made; a write error shows on `out`.
std::optional<QString> writeSheetPdf(QIODevice& out, const CodeTables& tables,
                                     const SheetMessage& message, const SheetSettings& settings,
                                     SheetPart part = SheetPart::Patrols);

// The same for a relay game of `stages`, each with its own copies, and one leader's page.
// `notes`, when given, receives what the user should know of the sheet made (copies written
// smaller to fit their part of the page).
std::optional<QString> paintSheet(QPagedPaintDevice& device, const CodeTables& tables,
                                  std::span<const SheetStage> stages, const SheetSettings& settings,
                                  SheetPart part = SheetPart::Patrols,
                                  std::vector<QString>* notes = nullptr);
std::optional<QString> writeSheetPdf(QIODevice& out, const CodeTables& tables,
                                     std::span<const SheetStage> stages,
                                     const SheetSettings& settings,
                                     SheetPart part = SheetPart::Patrols,
                                     std::vector<QString>* notes = nullptr);

// A message too long for any sheet, known from its size alone: the reason, given before the
// message is coded or laid out.
std::optional<QString> refusalBeforeCoding(std::string_view message);

// Why a coded message cannot be put on a sheet whatever the settings: too long, or nothing to
// print (empty, or every character without an entry in its code).
std::optional<QString> refusalOfCoded(const SheetMessage& message);

} // namespace talvirance::sheet
