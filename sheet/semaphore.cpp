#include "sheet/semaphore.h"

#include "engine/coding/pictures.h"

#include <QTransform>
#include <array>
#include <cmath>
#include <numbers>

namespace talvirance::sheet {
namespace {

// The standard positions of A to Z, by their two directions.
constexpr std::array<SemaphoreArms, 26> kLetters = {{
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, // A B C D E F G
    {1, 2}, {1, 3}, {4, 6}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, // H I J K L M N
    {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7},                 // O P Q R S
    {3, 4}, {3, 5}, {4, 7}, {5, 6}, {5, 7}, {3, 6}, {6, 7}, // T U V W X Y Z
}};
constexpr SemaphoreArms kNumeralSign = {4, 5};
constexpr SemaphoreArms kRest = {0, 0};
// The letter each digit is signalled as.
constexpr std::string_view kDigitLetters = "KABCDEFGHI";

// The figure, in its unit square.
constexpr double kHeadRadius = 0.055;
constexpr QPointF kHead{0.5, 0.25};
constexpr double kShoulderY = 0.36, kShoulderHalf = 0.075, kHipY = 0.64;
constexpr double kArm = 0.22, kStick = 0.12, kFlag = 0.12;
constexpr double kPen = 0.032;

QPointF unitOf(ArmDirection direction) {
    const double angle = direction * std::numbers::pi / 4;
    return {-std::sin(angle), std::cos(angle)};
}

// The arm from `shoulder`, its stick, and the flag along the stick's outer half, cut
// diagonally into a dark and a light half.
void drawArm(Drawing& drawing, QPointF shoulder, ArmDirection direction) {
    const QPointF along = unitOf(direction);
    // The flag flies away from the body, or above an arm held level.
    QPointF across(-along.y(), along.x());
    const double outward =
        std::abs(across.x()) < 1e-9 ? -across.y() : across.x() * (shoulder.x() - 0.5);
    if (outward < 0)
        across = -across;
    const QPointF hand = shoulder + along * kArm;
    const QPointF tip = hand + along * kStick;
    drawing.lines.moveTo(shoulder);
    drawing.lines.lineTo(tip);
    const QPointF base = tip - along * kFlag;
    const QPointF outerBase = base + across * kFlag, outerTip = tip + across * kFlag;
    drawing.lines.moveTo(tip);
    drawing.lines.lineTo(outerTip);
    drawing.lines.lineTo(outerBase);
    drawing.lines.lineTo(base);
    QPainterPath dark;
    dark.moveTo(tip);
    dark.lineTo(outerTip);
    dark.lineTo(outerBase);
    dark.closeSubpath();
    drawing.filled.addPath(dark);
}

} // namespace

SemaphoreArms semaphoreArms(std::uint8_t sign) {
    if (sign >= 'A' && sign <= 'Z')
        return kLetters[sign - 'A'];
    if (sign >= '0' && sign <= '9')
        return semaphoreArms(static_cast<std::uint8_t>(kDigitLetters[sign - '0']));
    if (sign == kSemaphoreNumeralSign)
        return kNumeralSign;
    if (sign == kSemaphoreLettersSign)
        return semaphoreArms('J');
    return kRest;
}

Drawing semaphoreSign(std::uint8_t sign) {
    const SemaphoreArms arms = semaphoreArms(sign);
    Drawing drawing;
    drawing.pen = kPen;
    QPainterPath& body = drawing.lines;
    body.addEllipse(kHead, kHeadRadius, kHeadRadius);
    const QPointF neck(0.5, kHead.y() + kHeadRadius), hip(0.5, kHipY);
    body.moveTo(neck);
    body.lineTo(hip);
    body.moveTo(0.5 - kShoulderHalf, kShoulderY);
    body.lineTo(0.5 + kShoulderHalf, kShoulderY);
    body.moveTo(0.41, 0.93);
    body.lineTo(hip);
    body.lineTo(0.59, 0.93);
    // The arm on the reader's left takes the direction further left; across the body when
    // both point to one side.
    const bool firstIsLeft = unitOf(arms.first).x() <= unitOf(arms.second).x();
    const ArmDirection left = firstIsLeft ? arms.first : arms.second;
    const ArmDirection right = firstIsLeft ? arms.second : arms.first;
    drawArm(drawing, {0.5 - kShoulderHalf, kShoulderY}, left);
    drawArm(drawing, {0.5 + kShoulderHalf, kShoulderY}, right);
    return drawing;
}

} // namespace talvirance::sheet
