// Build tool: renders each SVG drawing of a skin to a PNG of the drawing's own
// size, so that the skin's images have editable sources.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool Render(const QString &svgPath, const QString &outDir)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return false;
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(outDir + QLatin1Char('/') + QFileInfo(svgPath).completeBaseName()
                      + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: zv_svg2png <output folder> <drawing.svg>...\n";
        return 2;
    }
    for (const QString &svg : args.mid(1)) {
        if (!Render(svg, args.first())) {
            QTextStream(stderr) << "zv_svg2png: cannot render " << svg << '\n';
            return 1;
        }
    }
    return 0;
}
