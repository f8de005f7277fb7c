/*
 * Checks how an item's pictures get into the user's pictures folder, by download or as a copy
 * under a hashed name, and how they are refused or removed. A test sets up items in memory and
 * files on disk, calls a free function from WareImgsOperator, then reads back the item, the
 * folder, the captured log or the server's request list. Server and environment serve the whole
 * run, while the folder and the request list start afresh for each test, which is what lets the
 * tests compare exact counts.
 */
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "support/FakeHttpServer.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareImgEntity;
using Zentrova::ware::entity::WareImgEntityPtr;

namespace {

// The length is counted by hand: the escape ends before P, which is no hex digit, so it makes 1
// byte and 17 characters follow.
const QByteArray kPicture("\x89PNG picture bytes", 18);
const char kClientId[] = "{11111111-2222-3333-4444-555555555555}";

// Works out expected file names apart from the code under test. The text is hashed as GB18030
// bytes, which matters for names such as 红色.jpg, where UTF-8 would give another digest. The result
// is 32 lower-case hex digits.
QString Md5Hex(const QString &text)
{
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(text);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

WareImgEntityPtr Image(const QString &name, const QString &url, qint16 state = 2)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetName(name);
    image->SetImgUrl(url);
    image->SetState(state);
    // Not zero, so that a test can see the id being reset to 0.
    image->SetImgId(9);
    image->SetClientId(QString::fromLatin1(kClientId));
    return image;
}

// Counts occurrences rather than lines: two hits on one line give 2.
int LinesWith(const QByteArray &log, const QString &text)
{
    return QString::fromUtf8(log).count(text);
}

} // namespace

// Goods pictures brought into and out of the user's pictures folder, with
// downloads from a fake picture server over real HTTP.
class tst_WareImgsOperator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once and init before each test, and again before each row that a
    // _data slot supplies.
    void initTestCase();
    void init();
    void downloadReadsN2AsN0AndKeepsAFilePresent();
    void downloadRefuses_data();
    void downloadRefuses();
    void logoAddressIsDownloaded();
    void logoAddressThatFailsStays();
    void localLogoIsNamedAfterContentAndItem();
    void missingLocalLogoEndsEmpty();
    void colourPicturesAreCopiedDownloadedOrDropped();
    void deleteRemovesWhatIsThereAndEmptiesTheMap();
    void copiedItemsPicturesAreReadied();
    void newPictureIsCopiedIntoTheFolder_data();
    void newPictureIsCopiedIntoTheFolder();

private:
    // Gives the full path of the written file, or an empty string if opening or writing failed, so
    // callers check the result before going on.
    QString WritePicture(const QString &name, const QByteArray &bytes = kPicture) const;

    WareDbEnv m_env;
    FakeHttpServer m_server;
    // Set anew by init. File names are appended to it directly, so it has to end with a separator.
    QString m_folder;
};

void tst_WareImgsOperator::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(m_server.Listen());
    // No route is set up for /n2; tests that ask for an /n2 address rely on the downloader turning
    // it into /n0.
    m_server.Route("GET", "/n0/jfs/t1/shirt.jpg", FakeHttpResponse::Text(kPicture));
    m_server.Route("GET", "/n0/jfs/t1/missing.jpg", FakeHttpResponse::Text("gone", 404));
}

void tst_WareImgsOperator::init()
{
    // The user has to change before the folder is read, since the folder belongs to the current
    // user.
    m_env.UseNewUser();
    m_folder = m_env.ImagesDir();
    QVERIFY(!m_folder.isEmpty());
    m_server.ClearRequests();
}

QString tst_WareImgsOperator::WritePicture(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_folder + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

void tst_WareImgsOperator::downloadReadsN2AsN0AndKeepsAFilePresent()
{
    const QString url = m_server.Url("/n2/jfs/t1/shirt.jpg");
    QVERIFY(Zentrova::ware::DownloadWareImage(url, m_folder, 5000));
    QCOMPARE(m_server.Requests().size(), 1);
    QCOMPARE(m_server.Requests().first().path, QStringLiteral("/n0/jfs/t1/shirt.jpg"));
    QFile file(m_folder + "shirt.jpg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kPicture);
    // The file is there by now, so the second call must succeed without a request: the count stays
    // at 1.
    QVERIFY(Zentrova::ware::DownloadWareImage(url, m_folder, 5000));
    QCOMPARE(m_server.Requests().size(), 1);
}

void tst_WareImgsOperator::downloadRefuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("no address") << QString() << true;
    // The address in this row is a good one, so the missing folder alone must cause the refusal.
    QTest::newRow("no folder") << QStringLiteral("/n0/jfs/t1/shirt.jpg") << false;
    QTest::newRow("not found") << QStringLiteral("/n0/jfs/t1/missing.jpg") << true;
    QTest::newRow("no file name") << QStringLiteral("/n0/jfs/t1/") << true;
}

void tst_WareImgsOperator::downloadRefuses()
{
    QFETCH(QString, path);
    QFETCH(bool, withFolder);
    // The row without a path stands for an empty address, so it must not go through Url, which is
    // given the server paths of the other rows.
    const QString url = path.isEmpty() ? QString() : m_server.Url(path);
    QVERIFY(!Zentrova::ware::DownloadWareImage(url, withFolder ? m_folder : QString(), 5000));
    // A refusal must leave no file behind, not even the "gone" body that comes with the 404.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 0);
}

void tst_WareImgsOperator::logoAddressIsDownloaded()
{
    WareDataEntity item(QString::fromLatin1(kClientId));
    item.SetLogo(m_server.Url("/n2/jfs/t1/shirt.jpg"));
    Zentrova::ware::SaveWareLogoImage(&item);
    // The item keeps the bare file name, not the address or the full path.
    QCOMPARE(item.GetLogo(), QStringLiteral("shirt.jpg"));
    QVERIFY(QFile::exists(m_folder + "shirt.jpg"));
}

void tst_WareImgsOperator::logoAddressThatFailsStays()
{
    LogCapture log;
    WareDataEntity item(QString::fromLatin1(kClientId));
    const QString address = m_server.Url("/n0/jfs/t1/missing.jpg");
    item.SetLogo(address);
    Zentrova::ware::SaveWareLogoImage(&item);
    // A failed download leaves the logo as it was, unlike a missing local file, which empties it
    // (see missingLocalLogoEndsEmpty).
    QCOMPARE(item.GetLogo(), address);
    QCOMPARE(LinesWith(log.Text(), "ERROR ware"), 1);
    QCOMPARE(LinesWith(log.Text(), "无法下载该图片:" + address), 1);
}

void tst_WareImgsOperator::localLogoIsNamedAfterContentAndItem()
{
    QVERIFY(!WritePicture("主图.png").isEmpty());
    WareDataEntity first(QString::fromLatin1(kClientId));
    first.SetLogo("主图.png");
    Zentrova::ware::SaveWareLogoImage(&first);
    // The hashed text is the picture's bytes in hex followed by the client id: 18 bytes give 36
    // digits, plus 38 characters of id, 74 in all. The extension comes from the source file.
    const QString expected = Md5Hex(QString::fromLatin1(kPicture.toHex()) + kClientId) + ".png";
    QCOMPARE(first.GetLogo(), expected);
    QFile copy(m_folder + expected);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), kPicture);

    // Same picture, other item: the client id is part of the hash, so two items don't end up
    // sharing one file.
    WareDataEntity second(QStringLiteral("{other}"));
    second.SetLogo("主图.png");
    Zentrova::ware::SaveWareLogoImage(&second);
    QVERIFY(!second.GetLogo().isEmpty());
    QVERIFY(second.GetLogo() != expected);
}

void tst_WareImgsOperator::missingLocalLogoEndsEmpty()
{
    LogCapture log;
    WareDataEntity item(QString::fromLatin1(kClientId));
    item.SetLogo("nowhere.png");
    Zentrova::ware::SaveWareLogoImage(&item);
    QVERIFY(item.GetLogo().isEmpty());
    QCOMPARE(LinesWith(log.Text(), "商品文件打开失败！"), 1);
}

// One picture in two colours, a removed file, a good and a bad address and
// a picture marked deleted.
void tst_WareImgsOperator::colourPicturesAreCopiedDownloadedOrDropped()
{
    QVERIFY(!WritePicture("红色.jpg").isEmpty());
    WareDataEntity item(QString::fromLatin1(kClientId));
    // Expected fates in order: copied, dropped with a log message, downloaded, dropped with a log
    // message, and dropped silently because state 1 marks it deleted.
    item.ImageMap()[0] = {Image("红色.jpg", "红色.jpg"), Image("gone.jpg", "gone.jpg"),
                          Image(QString(), m_server.Url("/n2/jfs/t1/shirt.jpg"), 0),
                          Image(QString(), m_server.Url("/n0/jfs/t1/missing.jpg"), 0), Image("old.jpg", "old.jpg", 1)};
    item.ImageMap()[5] = {Image("红色.jpg", "红色.jpg")};
    LogCapture log;
    Zentrova::ware::SaveWareImages(&item);

    // Unlike the logo, these pictures are named after the old file name and the client id; the
    // content plays no part.
    const QString copied = Md5Hex(QStringLiteral("红色.jpg") + kClientId) + ".jpg";
    const QList<WareImgEntityPtr> main = item.ImageMap().value(0);
    QCOMPARE(main.size(), 2);
    QCOMPARE(main.at(0)->GetName(), copied);
    QCOMPARE(main.at(0)->GetImgUrl(), copied);
    // The copy counts as a new local picture, so the id 9 set by Image() is cleared.
    QCOMPARE(main.at(0)->GetImgId(), qint64(0));
    QCOMPARE(main.at(0)->GetState(), qint16(2));
    QCOMPARE(main.at(0)->GetIsOnlineMainPic(), qint16(-1));
    QCOMPARE(main.at(1)->GetName(), QStringLiteral("shirt.jpg"));
    QCOMPARE(main.at(1)->GetState(), qint16(2));
    QCOMPARE(item.ImageMap().value(5).size(), 1);
    // Same source name and same item give the same hash, so both colours point to one file.
    QCOMPARE(item.ImageMap().value(5).first()->GetName(), copied);
    // The three files are the source 红色.jpg, its one copy and shirt.jpg.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 3);
    // old.jpg has no file either, yet only gone.jpg is reported, so a picture in state 1 is
    // dropped before its file is looked for.
    QCOMPARE(LinesWith(log.Text(), "原图片文件不存在！"), 1);
    QCOMPARE(LinesWith(log.Text(), "无法下载该图片:"), 1);
}

void tst_WareImgsOperator::deleteRemovesWhatIsThereAndEmptiesTheMap()
{
    QVERIFY(!WritePicture("a.jpg").isEmpty());
    QVERIFY(!WritePicture("b.jpg").isEmpty());
    // Lies one level above the pictures folder, where the name "../outside.jpg" below would lead
    // if it were simply appended.
    QFile outside(QDir::cleanPath(m_folder + "../outside.jpg"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    WareDataEntity item(QString::fromLatin1(kClientId));
    item.ImageMap()[0] = {Image("a.jpg", "a.jpg"), Image("missing.jpg", "missing.jpg", 1)};
    // The first name must not be followed out of the folder, and the refusal must not keep b.jpg
    // behind it from being removed.
    item.ImageMap()[3] = {Image("../outside.jpg", "x"), Image("b.jpg", "b.jpg", 3)};
    Zentrova::ware::DeleteWareImageFiles(&item);
    QVERIFY(item.ImageMap().isEmpty());
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 0);
    QVERIFY(outside.exists());
}

void tst_WareImgsOperator::copiedItemsPicturesAreReadied()
{
    WareDataEntity item(QString::fromLatin1(kClientId));
    item.ImageMap()[0] = {Image("a.jpg", "a.jpg"), Image("old.jpg", "old.jpg", 1)};
    item.ImageMap()[7] = {Image("b.png", "http://x/b.png", 0)};
    // Only the entries change here: each gets its new hashed name, the state passed in (3) and,
    // for a.jpg, the full path of the old file as its source. Entries in state 1 are left out.
    Zentrova::ware::PrepareCopiedWareImages(&item, 3);
    QCOMPARE(item.ImageMap().value(0).size(), 1);
    const WareImgEntityPtr a = item.ImageMap().value(0).first();
    QCOMPARE(a->GetName(), Md5Hex(QStringLiteral("a.jpg") + kClientId) + ".jpg");
    QCOMPARE(a->GetImgUrl(), m_folder + "a.jpg");
    QCOMPARE(a->GetState(), qint16(3));
    const WareImgEntityPtr b = item.ImageMap().value(7).first();
    QCOMPARE(b->GetName(), Md5Hex(QStringLiteral("b.png") + kClientId) + ".png");
    QCOMPARE(b->GetState(), qint16(3));
    // No file is written at this stage. CopyImageToUserFolder takes a picture of this shape, with
    // state 3 and a source path, and does the copying.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 0);
}

void tst_WareImgsOperator::newPictureIsCopiedIntoTheFolder_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("copied");
    QTest::newRow("picture") << 18 << true;
    QTest::newRow("empty file") << 0 << false;
    // The limit is inclusive: 1048576 bytes are accepted and 1048577 refused.
    QTest::newRow("1 MiB") << 1024 * 1024 << true;
    QTest::newRow("above 1 MiB") << 1024 * 1024 + 1 << false;
    // A negative size means that the source file is never created.
    QTest::newRow("missing") << -1 << false;
}

void tst_WareImgsOperator::newPictureIsCopiedIntoTheFolder()
{
    QFETCH(int, bytes);
    QFETCH(bool, copied);
    QTemporaryDir outside;
    const QString source = outside.filePath("picked.jpg");
    QFile file(source);
    // With -1 the test stops at the first condition and the file is not opened. With 0 it is
    // created, and write returns 0 as expected.
    QVERIFY(bytes < 0 || (file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'p')) == bytes));
    // Closing flushes the buffer, so the size on disk is right before the copy is tried.
    file.close();
    const WareImgEntityPtr image = Image("copy.jpg", source, 3);
    LogCapture log;
    QCOMPARE(Zentrova::ware::CopyImageToUserFolder(image), copied);
    QCOMPARE(QFile::exists(m_folder + "copy.jpg"), copied);
    // Success turns state 3 into 2 and the source path into the bare name; a failure leaves both
    // untouched.
    QCOMPARE(image->GetState(), qint16(copied ? 2 : 3));
    QCOMPARE(image->GetImgUrl(), copied ? QStringLiteral("copy.jpg") : source);
    QCOMPARE(LinesWith(log.Text(), "下的图片可能已被删除或图片大小不符合"), copied ? 0 : 1);
}

// Runs on a QCoreApplication without a GUI. The .moc include below is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_WareImgsOperator)
#include "tst_WareImgsOperator.moc"
