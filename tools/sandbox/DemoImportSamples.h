#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace sandbox {

// The goods CSV files of the quick import in the demo's samples folder, each
// with its picture folder beside it: the platform's layout in GB18030 (one
// main picture an address of the picture space, one record refused on
// purpose so that the import has a log), the same layout in UTF-8 with a
// byte-order mark, and the other marketplace assistant's tab-separated file
// with its ".tbi" pictures.
class DemoImportSamples
{
public:
    static QString PlatformFile() { return QStringLiteral("平台商品.csv"); }
    static QString Utf8PlatformFile() { return QStringLiteral("平台商品-UTF8.csv"); }
    static QString AssistantFile() { return QStringLiteral("淘宝助理.csv"); }
    // Where the picture space serves the platform sample's downloaded main picture.
    static QString PicturePath() { return QStringLiteral("/imgzone/samples/sample-main.png"); }
    static QByteArray Picture(int shape);

    // Writes what is missing in folder; the platform file anew on every
    // start, since the picture space's address changes with the sandbox's
    // port. False when a file can't be written.
    static bool Write(const QString &folder, const QString &pictureAddress);
    // The goods editor's images page takes only 800 × 800 pictures: three
    // of them in folder/商品图片 (its path handed back in written).
    static bool WriteEditorPictures(const QString &folder, QString &written);

private:
    static bool WritePlatform(const QString &folder, const QString &pictureAddress);
    static bool WriteUtf8Platform(const QString &folder);
    static bool WriteAssistant(const QString &folder);
    static bool WritePictures(const QString &folder, const QStringList &names);
    static bool WriteFile(const QString &path, const QByteArray &bytes);
};

} // namespace sandbox
} // namespace Zentrova
