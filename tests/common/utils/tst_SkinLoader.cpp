/*
 * Builds real skin packages with Qt's rcc tool and loads them through SkinLoader. init() points
 * the application folder at a temporary one, MakeSkin() packs style files into it, and
 * CorruptEntry() can then damage one of them. The tests compare the joined style text, the
 * reported failure and the current skin folder. The temporary folder and the loader live through
 * all tests, so each test uses a skin name of its own.
 */
#include "common/network/config/AppPaths.h"
#include "common/utils/SkinLoader.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using Zentrova::network::config::OverrideAppDirPath;
using Zentrova::utils::SkinLoader;

class tst_SkinLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void styleFilesAreReadInNameOrder();
    void unreadableSecondStyleFileGivesNoStyle();
    void skinIsFoundFromAnotherWorkingFolder();
    void missingSkinKeepsTheCurrentOne();

private:
    // Packs the style files (name -> size, each a run of one letter) into
    // skins/<skin>/resource.rcc of the temporary application folder.
    bool MakeSkin(const QString &skin, const QMap<QString, int> &styles);
    // Breaks the compressed data of the resource entry whose text is `size` bytes long.
    bool CorruptEntry(const QString &rccFile, int size);

    QTemporaryDir m_dir;
    QString m_appDir;
    QString m_startFolder;
    SkinLoader m_loader;
};

namespace {

QString StyleText(const QString &name, int size)
{
    // Each file is a run of its name's first letter, so the joined style shows which files were
    // read and in what order.
    return QString(size, name.at(0));
}

} // namespace

void tst_SkinLoader::init()
{
    QVERIFY(m_dir.isValid());
    m_appDir = m_dir.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(m_appDir));
    OverrideAppDirPath(m_appDir);
    // Kept because a test changes the working folder of the whole process.
    m_startFolder = QDir::currentPath();
}

void tst_SkinLoader::cleanup()
{
    // Done here and not in the test, since cleanup() also runs after a test that failed.
    QDir::setCurrent(m_startFolder);
    OverrideAppDirPath(QString());
}

bool tst_SkinLoader::MakeSkin(const QString &skin, const QMap<QString, int> &styles)
{
    const QString work = m_dir.filePath(QStringLiteral("work-") + skin);
    QDir().mkpath(work);
    QByteArray qrc("<RCC><qresource prefix=\"/\">");
    // QMap goes through its keys in sorted order, so the package lists the files by name whatever
    // order the caller wrote them in.
    for (auto it = styles.constBegin(); it != styles.constEnd(); ++it) {
        QFile css(work + QLatin1Char('/') + it.key());
        if (!css.open(QIODevice::WriteOnly))
            return false;
        css.write(StyleText(it.key(), it.value()).toUtf8());
        qrc += "<file>" + it.key().toUtf8() + "</file>";
    }
    qrc += "</qresource></RCC>";
    QFile qrcFile(work + QStringLiteral("/skin.qrc"));
    if (!qrcFile.open(QIODevice::WriteOnly))
        return false;
    qrcFile.write(qrc);
    // Closing flushes the text to disk; rcc is another process and would otherwise find an
    // incomplete file.
    qrcFile.close();
    const QString out = m_appDir + QStringLiteral("/skins/") + skin;
    QDir().mkpath(out);
    // A threshold of 0 makes rcc compress even where little is gained, and CorruptEntry() depends
    // on compressed entries. execute() gives a negative value if rcc cannot be started, so that
    // counts as a failure too.
    return QProcess::execute(QStringLiteral(ZV_RCC_PROGRAM),
                             {"-binary", "-threshold", "0", qrcFile.fileName(), "-o", out + "/resource.rcc"})
           == 0;
}

// The data blobs lie between the data and the names offsets of the header;
// each is a 4-byte length, then (compressed) the text's own 4-byte length and
// the zlib stream.
bool tst_SkinLoader::CorruptEntry(const QString &rccFile, int size)
{
    QFile file(rccFile);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const quint32 dataOffset = qFromBigEndian<quint32>(bytes.constData() + 12);
    const quint32 namesOffset = qFromBigEndian<quint32>(bytes.constData() + 16);
    // The + 8 keeps both length fields of a blob inside the data section. Each step skips the
    // 4-byte length and the bytes it counts.
    for (quint32 at = dataOffset; at + 8 <= namesOffset;) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        // The entry is found by its uncompressed size, so the style files of a skin to be damaged
        // need different sizes.
        if (qFromBigEndian<quint32>(bytes.constData() + at + 4) == quint32(size) && length > 16) {
            // Leaves both lengths, the 2-byte zlib header and the 4-byte checksum at the end
            // alone, so only the packed data is spoilt. With length 20 the blob covers at to at +
            // 23, and at + 10 to at + 19 are overwritten.
            for (quint32 i = at + 10; i < at + 4 + length - 4; ++i)
                bytes[int(i)] = char(0x5a);
            // readAll() left the position at the end; without the seek the bytes would be appended
            // instead of replacing the old ones.
            file.seek(0);
            return file.write(bytes) == bytes.size();
        }
        at += 4 + length;
    }
    return false;
}

void tst_SkinLoader::styleFilesAreReadInNameOrder()
{
    QVERIFY(MakeSkin(QStringLiteral("ordered"), {{"c.css", 300}, {"a.css", 100}, {"b.css", 200}}));
    QString style;
    QString failed;
    QCOMPARE(m_loader.Load(QStringLiteral("ordered"), style, failed), SkinLoader::Loaded);
    QCOMPARE(style, StyleText("a", 100) + StyleText("b", 200) + StyleText("c", 300));
    QVERIFY(failed.isEmpty());
}

void tst_SkinLoader::unreadableSecondStyleFileGivesNoStyle()
{
    QVERIFY(MakeSkin(QStringLiteral("broken"), {{"a.css", 1000}, {"b.css", 2000}, {"c.css", 3000}}));
    QVERIFY(CorruptEntry(m_appDir + QStringLiteral("/skins/broken/resource.rcc"), 2000));
    QString style = QStringLiteral("before");
    QString failed;
    const SkinLoader::Result result = m_loader.Load(QStringLiteral("broken"), style, failed);
    // Either result is accepted; what counts is that the right file is named and the style stays
    // unchanged.
    QVERIFY(result == SkinLoader::StyleMissing || result == SkinLoader::StyleUnreadable);
    QCOMPARE(failed, QStringLiteral("b.css"));
    // Not even the first file's text.
    QCOMPARE(style, QStringLiteral("before"));
}

void tst_SkinLoader::skinIsFoundFromAnotherWorkingFolder()
{
    QVERIFY(MakeSkin(QStringLiteral("default"), {{"d.css", 10}}));
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    // From here a path relative to the working folder would find no skin, so the loader must start
    // from the application folder.
    QVERIFY(QDir::setCurrent(elsewhere));
    QString style;
    QString failed;
    QCOMPARE(m_loader.Load(QStringLiteral("default"), style, failed), SkinLoader::Loaded);
    QCOMPARE(style, StyleText("d", 10));
    QCOMPARE(m_loader.CurrentSkinDir(), m_appDir + QStringLiteral("/skins/default/"));
}

void tst_SkinLoader::missingSkinKeepsTheCurrentOne()
{
    QVERIFY(MakeSkin(QStringLiteral("kept"), {{"k.css", 10}}));
    QString style;
    QString failed;
    QCOMPARE(m_loader.Load(QStringLiteral("kept"), style, failed), SkinLoader::Loaded);
    QCOMPARE(m_loader.Load(QStringLiteral("autumn"), style, failed), SkinLoader::NoResourceFile);
    // For a missing package the full path is reported, while a bad style file is reported by its
    // bare name.
    QCOMPARE(failed, m_appDir + QStringLiteral("/skins/autumn/resource.rcc"));
    QCOMPARE(m_loader.CurrentSkinDir(), m_appDir + QStringLiteral("/skins/kept/"));
    // The resources of the earlier skin must stay registered when loading another one fails.
    QVERIFY(QFile::exists(QStringLiteral(":/k.css")));
}

QTEST_GUILESS_MAIN(tst_SkinLoader)
#include "tst_SkinLoader.moc"
