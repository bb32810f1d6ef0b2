#pragma once

// What a picture code (pigpen, semaphore, Braille) left out or changed in a message, in the
// same report as the text codes: lossReportText() writes it.

#include "engine/coding/pictures.h"
#include "engine/report/lossreport.h"

#include <string_view>

namespace talvirance {

// Linear in the size of the message.
LossReport reportPictureLosses(const CodeTables& tables, PictureCode code,
                               std::string_view message);

} // namespace talvirance
