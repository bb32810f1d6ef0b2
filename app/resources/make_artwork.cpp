// Draws the program's pictures: the advice sign, the icon at four sizes, the macOS
// bundle's icon and the site's banner. Run once after a change of design and commit the
// files (the .icns needs Qt's image format plugins, qt6-image-formats-plugins):
//   make_artwork app/resources/images
// The build uses the committed files; this tool is built only on request.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

const QColor signBlue(0x1c, 0x5f, 0xbf);
const QColor forest(0x23, 0x5e, 0x34);
const QColor cream(0xff, 0xf4, 0xd8);
const QColor signalRed(0xd2, 0x2b, 0x22);
const QColor signalYellow(0xf6, 0xc3, 0x1c);

QImage blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A white speech bubble holding a blue letter i, in a 32-unit square.
QImage adviceSign(int size) {
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    QPainterPath bubble;
    bubble.addEllipse(QRectF(2.5, 2.5, 27, 22));
    QPainterPath tail;
    tail.moveTo(7, 19);
    tail.lineTo(4, 30);
    tail.lineTo(15, 23);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    p.setPen(QPen(QColor(0x4a, 0x5a, 0x70), size >= 32 ? 1.4 : 2.0));
    p.setBrush(Qt::white);
    p.drawPath(bubble);

    p.setPen(Qt::NoPen);
    p.setBrush(signBlue);
    p.drawEllipse(QPointF(16, 8.2), 2.3, 2.3);
    p.drawRoundedRect(QRectF(14, 11.5, 4, 10), 0.8, 0.8);
    return image;
}

// A signal flag on its pole over a line of Morse, on a green tile, in a 256-unit square.
QImage icon(int size) {
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, forest.lighter(125));
    tile.setColorAt(1, forest.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The pole.
    p.setBrush(cream);
    p.drawRoundedRect(QRectF(50, 34, 16, 172), 8, 8);

    // A semaphore flag, cut along its diagonal, with a slight wave.
    QPainterPath flag;
    flag.moveTo(66, 42);
    flag.cubicTo(110, 26, 150, 58, 204, 42);
    flag.lineTo(204, 138);
    flag.cubicTo(150, 154, 110, 122, 66, 138);
    flag.closeSubpath();
    p.setBrush(signalYellow);
    p.drawPath(flag);
    QPainterPath upper;
    upper.moveTo(66, 42);
    upper.cubicTo(110, 26, 150, 58, 204, 42);
    upper.lineTo(66, 138);
    upper.closeSubpath();
    p.setBrush(signalRed);
    p.drawPath(upper.intersected(flag));

    // Dot, dash, dot.
    p.setBrush(cream);
    p.drawEllipse(QPointF(92, 200), 14, 14);
    p.drawRoundedRect(QRectF(124, 186, 62, 28), 14, 14);
    p.drawEllipse(QPointF(212, 200), 14, 14);
    return image;
}

// An eight-pointed compass rose centred on `centre`.
void drawCompassRose(QPainter& p, QPointF centre, double radius) {
    p.save();
    p.translate(centre);
    p.setPen(QPen(cream, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), radius * 0.72, radius * 0.72);
    for (int point = 0; point < 8; ++point) {
        const double length = point % 2 == 0 ? radius : radius * 0.6;
        const double width = radius * 0.16;
        QPainterPath left;
        left.moveTo(0, 0);
        left.lineTo(0, -length);
        left.lineTo(-width, -width);
        left.closeSubpath();
        QPainterPath right;
        right.moveTo(0, 0);
        right.lineTo(0, -length);
        right.lineTo(width, -width);
        right.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(point == 0 ? signalRed : cream);
        p.drawPath(left);
        p.setBrush(point == 0 ? signalRed.darker(140) : signalYellow);
        p.drawPath(right);
        p.rotate(45);
    }
    p.setBrush(forest);
    p.setPen(QPen(cream, 1.5));
    p.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
    p.restore();
}

// The banner of the site "La Tramiche", 384 by 85 pixels in 24-bit colour.
QImage banner() {
    QImage image(384, 85, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 384, 85);
    sky.setColorAt(0, forest.darker(130));
    sky.setColorAt(0.6, forest);
    sky.setColorAt(1, QColor(0x3d, 0x86, 0x4f));
    p.fillRect(image.rect(), sky);

    // A ridge of hills along the bottom edge.
    QPainterPath hills;
    hills.moveTo(0, 85);
    hills.lineTo(0, 70);
    hills.cubicTo(60, 56, 120, 78, 190, 66);
    hills.cubicTo(260, 54, 320, 74, 384, 62);
    hills.lineTo(384, 85);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x17, 0x40, 0x24));
    p.drawPath(hills);

    drawCompassRose(p, QPointF(44, 40), 32);

    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    const QRectF titleBox(88, 4, 290, 50);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(titleBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("La Tramiche"));
    p.setPen(cream);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("La Tramiche"));

    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(13);
    subtitle.setBold(true);
    p.setFont(subtitle);
    p.setPen(signalYellow);
    p.drawText(QRectF(91, 52, 290, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("L'annuaire des sites scouts"));

    // A line of Morse along the hills: T R A M (- .-. .- --).
    p.setPen(Qt::NoPen);
    p.setBrush(cream);
    double x = 252;
    for (const char* letter : {"-", ".-.", ".-", "--"}) {
        for (const char* mark = letter; *mark; ++mark) {
            const double width = *mark == '.' ? 4 : 11;
            p.drawRoundedRect(QRectF(x, 76, width, 4), 2, 2);
            x += width + 3;
        }
        x += 6;
    }
    return image;
}

bool save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool written = save(adviceSign(32), folder, QStringLiteral("conseils.png")) &&
                         save(adviceSign(16), folder, QStringLiteral("conseils16.png")) &&
                         save(icon(256), folder, QStringLiteral("icon.png")) &&
                         save(icon(48), folder, QStringLiteral("icon48.png")) &&
                         save(icon(32), folder, QStringLiteral("icon32.png")) &&
                         save(icon(16), folder, QStringLiteral("icon16.png")) &&
                         save(icon(512), folder, QStringLiteral("talvirance.icns")) &&
                         save(banner(), folder, QStringLiteral("banner.png"));
    return written ? 0 : 1;
}
