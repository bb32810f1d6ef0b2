/*
 * Sends a picture code to the functions that draw it. pictureUnits() and pictureDrawing() must
 * agree on a code, since the drawing is laid out in the box the units describe.
 */
#include "sheet/picturesigns.h"

#include "sheet/brailledots.h"
#include "sheet/pigpen.h"
#include "sheet/semaphore.h"

namespace talvirance::sheet {

QSizeF pictureUnits(PictureCode code) {
    switch (code) {
    case PictureCode::Parc:
        return kPigpenUnits;
    case PictureCode::Semaphore:
        return kSemaphoreUnits;
    case PictureCode::Braille:
        return kBrailleUnits;
    }
    return kPigpenUnits;
}

Drawing pictureDrawing(PictureCode code, const PictureSign& sign) {
    switch (code) {
    case PictureCode::Parc:
        // Pigpen finds the place by counting from a capital letter, so the value must be 'A' to
        // 'Z'.
        return pigpenLetter(static_cast<char>(sign.value));
    case PictureCode::Semaphore:
        return semaphoreSign(sign.value);
    case PictureCode::Braille:
        return brailleCellDrawing(sign.value);
    }
    return {};
}

} // namespace talvirance::sheet
