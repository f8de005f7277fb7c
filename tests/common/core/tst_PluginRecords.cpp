/*
 * Pins down the defaults and the binary stream form of the plug-in records. Written turns a
 * PluginInfo into bytes and ReadBack turns bytes into a record, both with the same stream version.
 * On top of them the tests check the round trip, the exact order of the items, the one text that
 * is left out, and what a cut-off stream does to its target. A change in item order, integer width
 * or the null state of a text alters the bytes and fails here.
 */
#include "common/core/plugin/PluginCategory.h"
#include "common/core/plugin/PluginInfo.h"

#include <QtTest>

using Zentrova::core::plugin::PluginCategory;
using Zentrova::core::plugin::PluginInfo;
using Zentrova::core::plugin::PluginOverview;

// Needed for a test data column of this type and for QFETCH.
Q_DECLARE_METATYPE(PluginInfo)

namespace {

// Each text differs from the others, so two swapped items cannot go unseen. The introduce text
// stays unset because the stream does not carry it.
PluginInfo FullRecord()
{
    PluginInfo info;
    info.id = 12;
    info.sort_index = 3;
    info.category_id = 7;
    info.name = QStringLiteral("订单助手");
    info.icon_url = QStringLiteral("http://127.0.0.1/icon/12.png");
    info.sp_nick = QStringLiteral("服务商");
    info.dev_type = PluginInfo::WebPlugin;
    info.show_type = PluginInfo::OtherShow;
    info.nplogin_flag = true;
    info.start_url = QStringLiteral("http://127.0.0.1/uc/nplogin?t=a&ReturnUrl=b");
    info.download_url = QStringLiteral("http://127.0.0.1/archive/12.zip");
    info.call_back_url = QStringLiteral("http://127.0.0.1/page/12");
    info.app_key = QStringLiteral("ak-12");
    info.app_secret_key = QStringLiteral("sk-12");
    info.describe = QStringLiteral("http://127.0.0.1/新版本");
    info.plugin_version = QStringLiteral("1.2.3.4");
    info.server_code = QStringLiteral("FW_GOODS-12");
    return info;
}

// The stream version is fixed, so the bytes do not follow the default of the Qt in use. A reader
// must set the same version.
QByteArray Written(const PluginInfo &info)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << info;
    return bytes;
}

// The status goes out through the parameter because the stream ends with this call. After a failed
// read the returned record holds its defaults.
PluginInfo ReadBack(const QByteArray &bytes, QDataStream::Status &status)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    PluginInfo info;
    in >> info;
    status = in.status();
    return info;
}

// Points at the eleven streamed texts in a fixed order, so the lists of two records can be
// compared index by index. The pointers hold only while the record lives. A new text member must
// be added here to be covered by the tests.
QList<QString *> StringsOf(PluginInfo &info)
{
    return {&info.name,        &info.icon_url,      &info.sp_nick, &info.start_url,      &info.download_url,
            &info.call_back_url, &info.app_key,     &info.app_secret_key, &info.describe, &info.plugin_version,
            &info.server_code};
}

} // namespace

class tst_PluginRecords : public QObject
{
    Q_OBJECT

private slots:
    void recordsStartWithTheirDefaults();
    void infoReadBackEqualsWhatWasWritten_data();
    void infoReadBackEqualsWhatWasWritten();
    void infoStreamHoldsTheLaunchItemsInOrder();
    void introduceIsNotStreamed();
    void shortStreamLeavesTheRecordAsItWas();
};

void tst_PluginRecords::recordsStartWithTheirDefaults()
{
    const PluginCategory category;
    QCOMPARE(category.id, 0);
    QCOMPARE(category.sort_index, 0);
    QVERIFY(category.name.isEmpty() && category.identity.isEmpty() && category.icon_url.isEmpty());
    QCOMPARE(category.single_choice, false);
    QCOMPARE(category.visible, true);
    QCOMPARE(category.limited_show, true);

    PluginInfo info;
    // The binding compiles only while PluginOverview is an accessible base of PluginInfo, so it
    // also checks the inheritance.
    const PluginOverview &overview = info;
    QCOMPARE(overview.id, 0);
    QCOMPARE(overview.sort_index, 0);
    QCOMPARE(overview.category_id, 0);
    QVERIFY(overview.introduce.isEmpty());
    QCOMPARE(info.dev_type, 0);
    QCOMPARE(info.show_type, 0);
    QCOMPARE(info.nplogin_flag, false);
    for (QString *text : StringsOf(info))
        QVERIFY(text->isEmpty());
}

void tst_PluginRecords::infoReadBackEqualsWhatWasWritten_data()
{
    QTest::addColumn<PluginInfo>("info");

    // A null QString is written with the length 0xFFFFFFFF and an empty one with length 0, so the
    // two rows give different bytes and must stay apart after reading.
    QTest::newRow("defaults, null texts") << PluginInfo();
    PluginInfo empty;
    for (QString *text : StringsOf(empty))
        *text = QStringLiteral("");
    QTest::newRow("empty texts") << empty;
    QTest::newRow("full web record") << FullRecord();
    // Sets a negative id, other enum values and a null text beside an empty one within a single
    // record.
    PluginInfo mixed = FullRecord();
    mixed.id = -2;
    mixed.show_type = PluginInfo::DeveloperTestShow;
    mixed.dev_type = PluginInfo::NativePlugin;
    mixed.nplogin_flag = false;
    mixed.start_url = QString();
    mixed.describe = QStringLiteral("");
    QTest::newRow("test plug-in, null next to empty") << mixed;
}

void tst_PluginRecords::infoReadBackEqualsWhatWasWritten()
{
    QFETCH(PluginInfo, info);
    const QByteArray bytes = Written(info);
    QDataStream::Status status;

    PluginInfo back = ReadBack(bytes, status);

    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(back.id, info.id);
    QCOMPARE(back.sort_index, info.sort_index);
    QCOMPARE(back.category_id, info.category_id);
    QCOMPARE(back.dev_type, info.dev_type);
    QCOMPARE(back.show_type, info.show_type);
    QCOMPARE(back.nplogin_flag, info.nplogin_flag);
    const QList<QString *> expected = StringsOf(info);
    const QList<QString *> actual = StringsOf(back);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(*actual.at(i), *expected.at(i));
        // QString's comparison takes null and empty as equal, so the null state needs its own
        // check.
        QCOMPARE(actual.at(i)->isNull(), expected.at(i)->isNull());
    }
    // Writing the result again must give the same bytes, which also covers items that have no
    // member in the record.
    QCOMPARE(Written(back), bytes);
}

// The host reads the items one by one; this is its reading, written out.
void tst_PluginRecords::infoStreamHoldsTheLaunchItemsInOrder()
{
    const PluginInfo info = FullRecord();
    // The stream holds its own shared copy of the byte array, so the temporary may end here.
    QDataStream in(Written(info));
    in.setVersion(QDataStream::Qt_4_8);
    // The widths must match the written ones: a qint64 here would eat two items and shift all that
    // follow.
    qint32 id, sortIndex, categoryId, devType, showType;
    QString name, iconUrl, spNick, startUrl, downloadUrl, callBackUrl, appKey, appSecret;
    QString reserved1, reserved2, describe, version, serverCode, reserved3;
    // Starts as true so that the false expected below must have come from the stream.
    bool nplogin, reservedFlag = true;

    in >> id >> sortIndex >> categoryId >> name >> iconUrl >> spNick >> devType >> showType >> nplogin >> startUrl
        >> downloadUrl >> callBackUrl >> appKey >> appSecret >> reservedFlag >> reserved1 >> reserved2 >> describe
        >> version >> serverCode >> reserved3;

    QCOMPARE(in.status(), QDataStream::Ok);
    // The 21 items above use up all the bytes; an item added at the end would fail here.
    QVERIFY(in.atEnd());
    // The values 12, 3 and 7 come from FullRecord; the last two are WebPlugin and OtherShow, both
    // 1.
    QCOMPARE(QList<qint32>({id, sortIndex, categoryId, devType, showType}), QList<qint32>({12, 3, 7, 1, 1}));
    QCOMPARE(QStringList({name, iconUrl, spNick, startUrl, downloadUrl, callBackUrl, appKey, appSecret}),
             QStringList({info.name, info.icon_url, info.sp_nick, info.start_url, info.download_url,
                          info.call_back_url, info.app_key, info.app_secret_key}));
    QCOMPARE(nplogin, true);
    QCOMPARE(reservedFlag, false);
    QCOMPARE(QStringList({describe, version, serverCode}),
             QStringList({info.describe, info.plugin_version, info.server_code}));
    for (const QString &reserved : {reserved1, reserved2, reserved3}) {
        QVERIFY(reserved.isEmpty());
        // The reserved texts are written as empty, not null. A null one would read as empty too
        // but change the bytes.
        QVERIFY(!reserved.isNull());
    }
}

void tst_PluginRecords::introduceIsNotStreamed()
{
    PluginInfo info = FullRecord();
    const QByteArray without = Written(info);
    info.introduce = QStringLiteral("一段介绍");
    QCOMPARE(Written(info), without);

    // Reading must leave introduce as it was, so a caller who fills it from elsewhere does not
    // lose it to a later read.
    PluginInfo target;
    target.introduce = QStringLiteral("kept");
    QDataStream in(without);
    in.setVersion(QDataStream::Qt_4_8);
    in >> target;
    QCOMPARE(target.introduce, QStringLiteral("kept"));
    // Shows that the read did take place and the kept text is not due to a failed one.
    QCOMPARE(target.name, info.name);
}

// Reading is all or nothing. The last item is an empty text, four bytes of length, so cutting
// three bytes leaves one of them. All the real fields can still be read by then, yet none may
// reach the target: the values may be handed over only once the whole record is in.
void tst_PluginRecords::shortStreamLeavesTheRecordAsItWas()
{
    const QByteArray bytes = Written(FullRecord());
    PluginInfo target;
    target.id = 99;
    target.name = QStringLiteral("before");
    QDataStream in(bytes.left(bytes.size() - 3));
    in.setVersion(QDataStream::Qt_4_8);

    in >> target;

    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    QCOMPARE(target.id, 99);
    QCOMPARE(target.name, QStringLiteral("before"));
}

QTEST_GUILESS_MAIN(tst_PluginRecords)
#include "tst_PluginRecords.moc"
