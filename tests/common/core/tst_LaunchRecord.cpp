/*
 * Checks that a launch record survives being turned into a text argument and back, and that
 * damaged arguments are turned away. Sample() supplies a filled record, Payload() strips an
 * argument down to its raw stream, and Argument() wraps a stream again, so a test can spoil one
 * layer and leave the others intact. One test reads the stream item by item with bare Qt types,
 * which pins its layout independently of FromArgument(). The token, the app secret and the
 * login-free start address must come out empty although the sample fills them.
 */
#include "common/core/plugin/LaunchRecord.h"

#include <QDataStream>
#include <QtTest>

using Zentrova::core::plugin::LaunchRecord;
using Zentrova::core::plugin::PluginInfo;

class tst_LaunchRecord : public QObject
{
    Q_OBJECT

private slots:
    void writerAndReaderAgreeItemByItem();
    void readerGivesBackTheRecord();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void everyTruncationIsRefused();
};

namespace {

// The secrets hold text because a check that they arrive empty would prove nothing had they
// started out empty. With nplogin_flag true, start_url is one of the values the writer has to hold
// back.
LaunchRecord Sample()
{
    LaunchRecord record;
    record.parentWindow = 0x2a00007;
    record.uid = QStringLiteral("u-42");
    record.nickname = QStringLiteral("橙岭小店");
    record.assistantId = QStringLiteral("{6f1c0b2e-9d1a-4e55-8a3b-2c1d0e9f8a7b}");
    record.version = QStringLiteral("4.2.1.0");
    record.token = QStringLiteral("token-never-on-argv");
    record.channel = QStringLiteral("/run/user/0/zentrova/host-4321");
    PluginInfo &p = record.plugin;
    p.id = 12;
    p.sort_index = 3;
    p.category_id = 7;
    p.name = QStringLiteral("打单助手");
    p.icon_url = QStringLiteral("http://img.example/i.png");
    p.sp_nick = QStringLiteral("isv");
    p.dev_type = 1;
    p.show_type = 2;
    p.nplogin_flag = true;
    p.start_url = QStringLiteral("http://passport.example/uc/nplogin?t=T&ReturnUrl=http://isv.example/app");
    p.download_url = QStringLiteral("http://dl.example/p.zip");
    p.call_back_url = QStringLiteral("http://isv.example/app");
    p.app_key = QStringLiteral("key-1");
    p.app_secret_key = QStringLiteral("secret-never-on-argv");
    p.describe = QStringLiteral("http://isv.example/new");
    p.plugin_version = QStringLiteral("1.2.3.4");
    p.server_code = QStringLiteral("S-9");
    p.ordered_url = QStringLiteral("http://isv.example/ordered");
    record.shellPid = 4321;
    return record;
}

QByteArray Payload(const LaunchRecord &record)
{
    return qUncompress(QByteArray::fromBase64(record.ToArgument()));
}

QByteArray Argument(const QByteArray &payload)
{
    return qCompress(payload).toBase64();
}

} // namespace

// The stream read with plain Qt 4.8 types, as the host of any version reads it.
void tst_LaunchRecord::writerAndReaderAgreeItemByItem()
{
    const LaunchRecord record = Sample();
    QDataStream in(Payload(record));
    // The version is pinned because QDataStream encodes some types differently from one version to
    // another.
    in.setVersion(QDataStream::Qt_4_8);
    // The widths are part of the layout: the stream carries no type tags, so reading four bytes
    // where eight stand would shift what follows.
    qint32 parent, id, sortIndex, categoryId, devType, showType;
    QString uid, nick, assistant, version, token, channel, name, icon, sp, start, download, callBack, key, secret;
    QString reserved1, reserved2, describe, pluginVersion, serverCode, ordered;
    bool loginFree, reservedFlag;
    qint64 pid;
    in >> parent >> uid >> nick >> assistant >> version >> token >> channel;
    in >> id >> sortIndex >> categoryId >> name >> icon >> sp >> devType >> showType >> loginFree >> start
        >> download >> callBack >> key >> secret >> reservedFlag >> reserved1 >> reserved2 >> describe
        >> pluginVersion >> serverCode >> ordered;
    in >> pid;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Seven launch items, 21 plugin items and the process id make 29; one more item from the
    // writer would leave bytes over and fail here.
    QVERIFY(in.atEnd());
    QCOMPARE(parent, record.parentWindow);
    QCOMPARE(uid, record.uid);
    QCOMPARE(nick, record.nickname);
    QCOMPARE(assistant, record.assistantId);
    QCOMPARE(version, record.version);
    QVERIFY(token.isEmpty());
    QCOMPARE(channel, record.channel);
    QCOMPARE(id, 12);
    QCOMPARE(sortIndex, 3);
    QCOMPARE(categoryId, 7);
    QCOMPARE(name, record.plugin.name);
    QCOMPARE(icon, record.plugin.icon_url);
    QCOMPARE(sp, record.plugin.sp_nick);
    QCOMPARE(devType, 1);
    QCOMPARE(showType, 2);
    QVERIFY(loginFree);
    // The login-free address carries a token: it goes over the host channel.
    QVERIFY(start.isEmpty());
    QCOMPARE(download, record.plugin.download_url);
    QCOMPARE(callBack, record.plugin.call_back_url);
    QCOMPARE(key, record.plugin.app_key);
    QVERIFY(secret.isEmpty());
    QVERIFY(!reservedFlag);
    QCOMPARE(describe, record.plugin.describe);
    QCOMPARE(pluginVersion, record.plugin.plugin_version);
    QCOMPARE(serverCode, record.plugin.server_code);
    QCOMPARE(ordered, record.plugin.ordered_url);
    QCOMPARE(pid, qint64(4321));
}

void tst_LaunchRecord::readerGivesBackTheRecord()
{
    const LaunchRecord record = Sample();
    LaunchRecord read;
    QVERIFY(LaunchRecord::FromArgument(record.ToArgument(), read));
    QCOMPARE(read.parentWindow, record.parentWindow);
    QCOMPARE(read.nickname, record.nickname);
    QCOMPARE(read.channel, record.channel);
    QVERIFY(read.token.isEmpty());
    QCOMPARE(read.plugin.name, record.plugin.name);
    QCOMPARE(read.plugin.show_type, 2);
    QCOMPARE(read.plugin.call_back_url, record.plugin.call_back_url);
    QVERIFY(read.plugin.app_secret_key.isEmpty());
    QCOMPARE(read.plugin.ordered_url, record.plugin.ordered_url);
    QCOMPARE(read.shellPid, qint64(4321));
}

void tst_LaunchRecord::badArgumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("argument");
    const QByteArray good = Sample().ToArgument();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not base64") << QByteArray("!!not*base64!!");
    QTest::newRow("base64 cut") << good.left(good.size() - 3);
    QTest::newRow("not compressed") << QByteArray("plain text that is no zlib stream").toBase64();
    QByteArray broken = QByteArray::fromBase64(good);
    // Bytes 0 to 3 hold the length and bytes 4 and 5 the zlib header, so starting at 8 keeps both
    // readable, and stopping four short spares the closing checksum. The damage lies in the
    // compressed data alone.
    for (int i = 8; i < broken.size() - 4; ++i)
        broken[i] = char(broken[i] ^ 0x55);
    QTest::newRow("compressed data broken") << broken.toBase64();
    QByteArray huge = QByteArray::fromBase64(good);
    // The length prefix is big-endian, so 0x7f in its first byte claims at least 0x7f000000 bytes,
    // about 2 GB, for a small record.
    huge[0] = char(0x7f);
    QTest::newRow("forged length") << huge.toBase64();
    QTest::newRow("bytes after item 29") << Argument(Payload(Sample()) + "x");
}

void tst_LaunchRecord::badArgumentsAreRefused()
{
    QFETCH(QByteArray, argument);
    LaunchRecord read;
    // A refusal must leave the caller's record untouched; a reader that filled it while still
    // parsing would overwrite this value.
    read.uid = QStringLiteral("kept");
    QVERIFY(!LaunchRecord::FromArgument(argument, read));
    QCOMPARE(read.uid, QStringLiteral("kept"));
}

void tst_LaunchRecord::everyTruncationIsRefused()
{
    const QByteArray payload = Payload(Sample());
    // Each shortened stream is compressed and encoded afresh, so the outer layers are sound and
    // the refusal has to come from reading the record. The loop ends one byte short of the full
    // size because the whole payload is a good argument.
    for (int length = 1; length < payload.size(); ++length) {
        LaunchRecord read;
        QVERIFY2(!LaunchRecord::FromArgument(Argument(payload.left(length)), read), qPrintable(QString::number(length)));
    }
}

QTEST_GUILESS_MAIN(tst_LaunchRecord)
#include "tst_LaunchRecord.moc"
