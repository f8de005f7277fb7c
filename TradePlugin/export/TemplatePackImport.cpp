/*
 * Checks a chosen template package, unpacks it and words the outcome. Unpack extracts into a
 * temporary folder and moves the content over the existing templates only after the whole
 * extraction succeeded. Remember is a step of its own, for after a successful Unpack, because it
 * changes the shared user settings and the shared slip template store.
 */
#include "TradePlugin/export/TemplatePackImport.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/export/TradeArchiveSetup.h"
#include "platform/sevenzip/ArchiveClient.h"
#include "platform/sevenzip/HostedExtract.h"
#include "settings/CUserConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include <cstdio>

namespace Zentrova {
namespace trade {

namespace {

// At most one byte is no archive at all.
const qint64 kLargestEmptyPackage = 1;
// A template is a few kilobytes of text and a picture; the merchant's own
// scanned pictures leave room for dozens of templates.
const qint64 kMaxPackageBytes = 16LL * 1024 * 1024;
const quint32 kMaxPackageItems = 2000;

// Each unpacked file replaces its namesake in one step.
bool MoveInto(const QString &from, const QString &to)
{
    const QDir source(from);
    // Folders are listed as well as files, so an empty folder of the package is created at the
    // target too.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // With from "/p/.package-a" and to "/p", the file "/p/.package-a/Templates/x" has the
        // relative path "Templates/x" and lands at "/p/Templates/x".
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        // The parent folder is made before each rename, so the result does not depend on whether
        // the iterator lists a folder before its files. mkpath also succeeds for a folder that is
        // already there.
        const bool moved = it.fileInfo().isDir()
                               ? QDir().mkpath(target)
                               : QDir().mkpath(QFileInfo(target).path())
                                     && std::rename(QFile::encodeName(path).constData(),
                                                    QFile::encodeName(target).constData())
                                            == 0;
        if (!moved)
            return false;
    }
    return true;
}

} // namespace

bool TemplatePackImport::IsPackageName(const QString &path)
{
    // suffix() is the part after the last dot and the comparison minds case: "a.b.zip" passes,
    // "a.ZIP" does not.
    return QFileInfo(path).suffix() == QLatin1String("zip");
}

TemplatePackImport::Check TemplatePackImport::CheckPackage(const QString &path)
{
    if (path.isEmpty())
        return NoPath;
    const QFileInfo package(path);
    if (!package.exists())
        return Missing;
    // Sizes of 0 and 1 byte give Empty, 2 bytes and more give Ready; the content is not looked at
    // here.
    return package.size() <= kLargestEmptyPackage ? Empty : Ready;
}

QString TemplatePackImport::CheckText(Check check)
{
    switch (check) {
    case NoPath:
        return QObject::tr("请先选择要导入的配置文件");
    case Missing:
        return QObject::tr("配置文件不存在，请重新选择压缩包");
    case Empty:
        return QObject::tr("当前压缩包内容为空，请重新选择压缩包");
    default:
        return QString();
    }
}

QString TemplatePackImport::BadNameText()
{
    return QObject::tr("模板压缩包格式错误，只支持zip格式");
}

// Unpacked aside first: a package refused halfway (an item behind a
// password, a damaged one) leaves nothing behind, not even its folders.
bool TemplatePackImport::Unpack(const QString &packagePath, const QString &pluginFolder, QObject *bar,
                                QString *refusal)
{
    // QDir takes an empty path for the current directory, so an empty folder has to be refused
    // before it is used.
    if (pluginFolder.isEmpty() || !QDir().mkpath(pluginFolder))
        return false;
    // Lying inside the plug-in folder, the staging folder is normally on the same file system as
    // the target, which rename needs. QTemporaryDir fills in the X letters with a unique name and
    // deletes the folder with what is left in it when Unpack returns.
    const QTemporaryDir staging(QDir(pluginFolder).filePath(QStringLiteral(".package-XXXXXX")));
    if (!staging.isValid())
        return false;
    archive::ExtractLimits limits;
    limits.maxBytes = kMaxPackageBytes;
    limits.maxItems = kMaxPackageItems;
    const archive::HostedExtract::Outcome outcome =
        archive::HostedExtract::Run(TradeArchiveSetup(), staging.path(), packagePath,
                                    {QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")}, limits, bar);
    // Only passed limits get a reason. After other failures refusal stays as the caller gave it,
    // and ResultText shows the plain failure text if it is empty.
    if (outcome == archive::HostedExtract::PassedLimits && refusal)
        *refusal = LimitsText();
    return outcome == archive::HostedExtract::Unpacked && MoveInto(staging.path(), pluginFolder);
}

void TemplatePackImport::Remember(const QString &packagePath)
{
    zentrova::settings::CUserConfig::Instance().SetTemplatesImportExportPath(packagePath);
    InvoiceTemplateStore::Instance()->Clear();
}

QString TemplatePackImport::LimitsText()
{
    return QObject::tr("压缩包解压超出限制");
}

QString TemplatePackImport::ResultText(bool imported, const QString &refusal)
{
    if (imported)
        return QObject::tr("导入配置文件成功");
    return refusal.isEmpty() ? QObject::tr("导入配置文件失败") : QObject::tr("导入配置文件失败：%1").arg(refusal);
}

} // namespace trade
} // namespace Zentrova
