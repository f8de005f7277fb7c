/*
 * Creates sample goods CSV files and, beside each, a folder of drawn pictures that its rows name;
 * separately, it makes three larger pictures for the goods editor. Write makes the folder, then
 * runs the three CSV writers in turn and stops at the first that fails. Each CSV writer stores its
 * text first and its pictures after it. Apart from the platform CSV, a file already on disk is
 * kept as it is.
 */
#include "DemoImportSamples.h"

#include "support/FakePluginService.h"
#include "support/FakeSkinFolder.h"
#include "support/Gb18030Text.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace Zentrova {
namespace sandbox {

namespace {

const QString kSampleLineEnd = QStringLiteral("\r\n");

bool WriteSampleLines(const QString &path, const QStringList &lines)
{
    // join puts the line end only between lines, so one more is added to close the last record.
    return test::WriteGb18030(path, lines.join(kSampleLineEnd) + kSampleLineEnd);
}

// The folder the importers take a file's pictures from: its path without the extension.
QString SamplePictureFolder(const QString &folder, const QString &file)
{
    // completeBaseName drops only the last extension, so 平台商品.csv gives 平台商品 and a.b.csv would
    // give a.b.
    return QDir(folder).filePath(QFileInfo(file).completeBaseName());
}

} // namespace

QByteArray DemoImportSamples::Picture(int shape)
{
    static const quint32 colours[] = {0xe4393c, 0x2d8cf0, 0x19be6b, 0xff9900, 0x9a66e4};
    // The colours repeat after five shapes, so shape 6 takes colours[1]. shape must not be
    // negative, because % keeps the sign.
    return test::FakePluginService::DrawnIcon(colours[shape % 5], shape);
}

bool DemoImportSamples::Write(const QString &folder, const QString &pictureAddress)
{
    return QDir().mkpath(folder) && WritePlatform(folder, pictureAddress) && WriteUtf8Platform(folder)
           && WriteAssistant(folder);
}

// The second shop category and the colour pictures of the first item come
// from the sandbox's goods; the third record holds nothing an item takes.
bool DemoImportSamples::WritePlatform(const QString &folder, const QString &pictureAddress)
{
    // Each record has the header's 12 columns. The picture list is quoted because it contains
    // commas, while the address at %1 is not, so it must hold none. The two SKUs of the first item
    // have 10 each, which add up to its stock of 20.
    const QStringList lines{
        QStringLiteral("商品名称,货号,岚港价,市场价,库存,毛重,店内分类,sku信息,特殊属性,统一主图,商品图片,商品描述"),
        QStringLiteral("样品 纯棉T恤 白色,YP-001,59.00,99.00,20,0.3,上装/T恤,"
                       "1001:2001|59.00|YP-001-S|10;1001:2002|59.00|YP-001-M|10,is_pay_first:1,%1,"
                       "\"0,,red.png,red.png,1,0;0,,blue.png,blue.png,0,1\",<p>纯棉T恤，夏季款</p>")
            .arg(pictureAddress),
        QStringLiteral("样品 休闲长裤,YP-002,129.00,199.00,8,0.6,下装/长裤,,,trousers.png,"
                       "\"0,,trousers.png,trousers.png,1,0\",<p>休闲长裤</p>"),
        QStringLiteral(",,0,0.00,0,0,,,,,,")};
    return WriteSampleLines(QDir(folder).filePath(PlatformFile()), lines)
           && WritePictures(SamplePictureFolder(folder, PlatformFile()), {"red.png", "blue.png", "trousers.png"});
}

bool DemoImportSamples::WriteUtf8Platform(const QString &folder)
{
    const QString path = QDir(folder).filePath(Utf8PlatformFile());
    // An existing CSV counts as done, pictures included; deleting it makes the next run write it
    // again.
    if (QFileInfo::exists(path))
        return true;
    const QString text =
        QStringLiteral("商品名称,货号,岚港价,库存,统一主图\r\n样品 羊毛围巾,YP-101,39.00,15,scarf.png\r\n");
    // toUtf8 adds no byte-order mark, so its three bytes are put in front by hand.
    return WriteFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8())
           && WritePictures(SamplePictureFolder(folder, Utf8PlatformFile()), {"scarf.png"});
}

bool DemoImportSamples::WriteAssistant(const QString &folder)
{
    const QString path = QDir(folder).filePath(AssistantFile());
    if (QFileInfo::exists(path))
        return true;
    // Two lines come before the column headings. The rows name pictures without the extension:
    // bag1 stands for bag1.tbi.
    const QStringList lines{QStringLiteral("version 1.00"), QStringLiteral("淘宝助理5导出的宝贝"),
                            QStringLiteral("宝贝名称\t宝贝价格\t宝贝数量\t宝贝描述\t商家编码\t新图片"),
                            QStringLiteral("样品 帆布包\t45.00\t12\t<p>帆布包</p>\tTB-001\tbag1:1:0:|;bag2:1:1:|;"),
                            QStringLiteral("样品 保温杯\t69.90\t30\t<p>保温杯</p>\tTB-002\tcup:1:0:|;")};
    return WriteSampleLines(path, lines)
           && WritePictures(SamplePictureFolder(folder, AssistantFile()), {"bag1.tbi", "bag2.tbi", "cup.tbi"});
}

bool DemoImportSamples::WriteEditorPictures(const QString &folder, QString &written)
{
    // Set before anything can fail, so the caller has the path even when the result is false.
    written = QDir(folder).filePath(QStringLiteral("商品图片"));
    const quint32 colours[] = {0xe4393c, 0x2d8cf0, 0x19be6b};
    if (!QDir().mkpath(written))
        return false;
    for (int i = 0; i < 3; ++i) {
        const QString path = QDir(written).filePath(QStringLiteral("图片%1.png").arg(i + 1));
        if (!QFileInfo::exists(path) && !WriteFile(path, test::FakeSkinFolder::Png(colours[i], 800)))
            return false;
    }
    return true;
}

bool DemoImportSamples::WritePictures(const QString &folder, const QStringList &names)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = QDir(folder).filePath(names.at(i));
        // The drawing follows the position in names, so reordering the list changes which file
        // gets which picture.
        if (!QFileInfo::exists(path) && !WriteFile(path, Picture(i)))
            return false;
    }
    return true;
}

bool DemoImportSamples::WriteFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile puts the file in place only at commit, so a failed write leaves no partial file
    // under path. The folder must exist already.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace sandbox
} // namespace Zentrova
