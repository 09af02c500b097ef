// Draws the pictures of the program folder's images folder: the three race flags, the two logos and the
// hand pointer. Run at build time with the target folder as its argument.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// A flag on a pole against black, waving a little.
QImage Flag(const QColor& cloth, bool checkered) {
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    QImage image(130, 49, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(18, 4, 4, 44), QColor(200, 200, 200));
    QPainterPath cloth_path;
    cloth_path.moveTo(22, 5);
    cloth_path.cubicTo(55, -2, 80, 14, 112, 6);
    cloth_path.lineTo(112, 36);
    cloth_path.cubicTo(80, 44, 55, 28, 22, 35);
    cloth_path.closeSubpath();
    // The clip cuts the squares to the wavy cloth. The 12 by 5 squares of 8 pixels span x 22 to
    // 118 and y 1 to 41, a little more than the cloth on the right, top and bottom, so no black
    // gap shows at its edges.
    p.setClipPath(cloth_path);
    if (checkered) {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 12; ++x)
                p.fillRect(QRect(22 + x * 8, 1 + y * 8, 8, 8), (x + y) % 2 ? Qt::black : Qt::white);
    } else {
        p.fillPath(cloth_path, cloth);
    }
    // With the clip still on, the outer half of the outline would be cut away, as the pen is
    // centred on the path.
    p.setClipping(false);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawPath(cloth_path);
    return image;
}

// Line width and text size follow the height: at 53 the font is 53 * 45 / 100 = 23 pixels, and the
// text box ends at 39, just above the line, whose upper edge is near 40. A height below 3 would
// give a font size of 0, which Qt rejects.
QImage Logo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(5, 10, 40));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(255, 200, 0), height / 12.0));
    p.drawLine(QPointF(width * 0.05, height * 0.8), QPointF(width * 0.95, height * 0.8));
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(height * 45 / 100);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width, height * 3 / 4), Qt::AlignCenter, "Quorvel");
    return image;
}

// The finger reaches down to y 20 and the palm starts at y 14. Under the path's default odd-even
// rule that overlap would stay unfilled, so simplified() merges both into one shape, which also
// keeps inner lines out of the outline.
QImage Hand() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(10, 2, 6, 18), 3, 3);  // the pointing finger
    hand.addRoundedRect(QRectF(8, 14, 18, 14), 5, 5); // the palm with the folded fingers
    p.fillPath(hand.simplified(), QColor(220, 30, 30));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(hand.simplified());
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format) {
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs the application object, so it must exist before Logo runs.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_images FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    // The chain stops at the first failed save; pictures already written stay in the folder and
    // the exit code is 1.
    bool ok = Save(Flag(QColor(0, 170, 0), false), folder + "GreenFlagblack.bmp", "BMP") &&
              Save(Flag(Qt::white, false), folder + "whiteflagblack.bmp", "BMP") &&
              Save(Flag(Qt::white, true), folder + "CheckeredFlagblack.bmp", "BMP") &&
              Save(Logo(133, 53), folder + "kslogo133_53.jpg", "JPG") &&
              Save(Logo(245, 77), folder + "kslogo245_77.jpg", "JPG") &&
              Save(Hand(), folder + "handred.ico", "ICO");
    return ok ? 0 : 1;
}
