// Draws the program's SVG icon into a square PNG for the icon theme's fixed-size folders:
//   telmora-render-icon SVG SIZE PNG

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Returns 2 for wrong arguments and 1 when the SVG cannot be read or the PNG cannot be written.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    bool sized = false;
    // arguments() includes the program's name, so a size is read only when exactly three arguments
    // follow it; toInt clears sized for text that is not a number.
    const int size = args.size() == 4 ? args[2].toInt(&sized) : 0;
    if (!sized || size <= 0) {
        std::fprintf(stderr, "usage: telmora-render-icon SVG SIZE PNG\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "telmora-render-icon: %s is no SVG picture\n", qPrintable(args[1]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps every pixel the SVG does not paint transparent in the PNG.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    if (!image.save(args[3], "PNG")) {
        std::fprintf(stderr, "telmora-render-icon: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
