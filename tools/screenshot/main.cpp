// Saves the X screen, or a part of it, as a PNG file, for the scripted walks
// through the program under Xvfb, where no screenshot program is installed.
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>

namespace {

// "WxH+X+Y", as X programs write a geometry.
bool parseGeometry(const QString &text, QRect *rect)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)$")).match(text);
    if (!match.hasMatch())
        return false;
    *rect = QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                  match.captured(2).toInt());
    return rect->width() > 0 && rect->height() > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QRect part(0, 0, -1, -1);
    if ((argc != 2 && argc != 3) || (argc == 3 && !parseGeometry(QString::fromLocal8Bit(argv[2]), &part))) {
        QTextStream(stderr) << "usage: screenshot FILE.png [WxH+X+Y]\n";
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, part.x(), part.y(), part.width(), part.height());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
