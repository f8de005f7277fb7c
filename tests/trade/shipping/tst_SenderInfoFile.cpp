/*
 * Runs the reader and writer of the sender's INI file against real files, and the check that a
 * sender is complete enough to use. Every test gets its own temporary directory from init(),
 * writes the file either as raw text or through WriteSenderInfo, then looks at the parsed struct
 * or at the bytes on disk. Sample() supplies one complete sender, which the tests write, compare
 * with, or spoil one field at a time.
 */
#include "TradePlugin/shipping/SenderInfoFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::trade;

// The sender file: one reader for every reader of it, and the writer of its
// fourteen keys in their order.
class tst_SenderInfoFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void absentFileReadsEmpty_data();
    void absentFileReadsEmpty();
    void keysAreReadAsTextUntrimmed();
    void writeKeepsTheKeyOrderAndOtherKeys();
    void writtenSenderReadsBack();
    void fileThatCannotBeWrittenFails();
    void senderIsSetWithItsFourRequiredFields_data();
    void senderIsSetWithItsFourRequiredFields();

private:
    // Only names the file; until a test writes it, nothing exists at this path.
    QString Path() const { return m_dir->filePath(QStringLiteral("senderInfo.ini")); }
    void WriteText(const QByteArray &text);
    QByteArray ReadText() const;
    static SENDER_INFO Sample();

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_SenderInfoFile::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder, so no
    // file passes from one test or data row to the next.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_SenderInfoFile::WriteText(const QByteArray &text)
{
    QFile file(Path());
    // Opened without the Text flag, so line ends reach the disk as given. The file closes when the
    // function returns, which flushes the text before the code under test opens it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray tst_SenderInfoFile::ReadText() const
{
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SENDER_INFO tst_SenderInfoFile::Sample()
{
    SENDER_INFO sender;
    sender.Name = "张三";
    // The comma and blank make this value one that must stand in quotes in the INI text, as the
    // expected lines of the write test show.
    sender.CompanyName = "橙岭商贸, 有限公司";
    sender.TelPhone = "010-12345678";
    sender.CodeZip = "100000";
    sender.Province = "浙江";
    sender.City = "浙江1市";
    sender.CityArea = "浙江1市1区";
    sender.Town = "";
    sender.Address = "文一路1号";
    sender.CustomerCode = "Ab12";
    return sender;
}

void tst_SenderInfoFile::absentFileReadsEmpty_data()
{
    QTest::addColumn<bool>("emptyPath");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no path") << true << QByteArray();
    QTest::newRow("no file") << false << QByteArray();
    // QByteArray("") is empty but not null, so the isNull() test lets it through and a file of
    // zero bytes is written. The null value in the row above leaves the file absent.
    QTest::newRow("empty file") << false << QByteArray("");
}

void tst_SenderInfoFile::absentFileReadsEmpty()
{
    QFETCH(bool, emptyPath);
    QFETCH(QByteArray, text);
    if (!text.isNull())
        WriteText(text);
    const SENDER_INFO sender = ReadSenderInfo(emptyPath ? QString() : Path());
    QVERIFY(sender.Name.isEmpty() && sender.Address.isEmpty() && sender.CustomerCode.isEmpty());
    QVERIFY(!IsSenderSet(sender));
}

void tst_SenderInfoFile::keysAreReadAsTextUntrimmed()
{
    // The quotes keep the blanks around the name as part of the value. Town holds the literal text
    // of a serialized QVariant, backslashes included, and must come back as an empty string, not
    // as that text.
    WriteText("[SenderInfo]\nName=\" 张三 \"\nTelPhone=13800000000\nCodeZip=100000\nCityArea=西湖区\n"
              "Town=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18)\nCustomerCode=Ab12\nProvinceId=3\n");
    const SENDER_INFO sender = ReadSenderInfo(Path());
    QCOMPARE(sender.Name, QStringLiteral(" 张三 "));
    QCOMPARE(sender.TelPhone, QStringLiteral("13800000000"));
    QCOMPARE(sender.CodeZip, QStringLiteral("100000"));
    QCOMPARE(sender.CityArea, QStringLiteral("西湖区"));
    QCOMPARE(sender.Town, QString());
    QCOMPARE(sender.CustomerCode, QStringLiteral("Ab12"));
    QCOMPARE(sender.Address, QString());
}

void tst_SenderInfoFile::writeKeepsTheKeyOrderAndOtherKeys()
{
    // Extra stands before Name here but is expected after the fourteen known keys, so the writer
    // must lay out its own keys first and keep foreign ones behind them.
    WriteText("[Other]\nx=1\n\n[SenderInfo]\nExtra=kept\nName=old\n");
    // The four ids go with province, city, area and town in that order. The sample has no town,
    // and its id -1 is written as it is, giving TownId=-1.
    QVERIFY(WriteSenderInfo(Path(), Sample(), {1, 101, 10101, -1}));
    const QString text = QString::fromUtf8(ReadText());
    const QStringList expected{"[SenderInfo]", "Name=张三", "CompanyName=\"橙岭商贸, 有限公司\"",
                               "CodeZip=100000", "Address=文一路1号", "TelPhone=010-12345678",
                               "Province=浙江", "ProvinceId=1", "City=浙江1市", "CityId=101",
                               "CityArea=浙江1市1区", "CityAreaId=10101", "Town=", "TownId=-1",
                               "CustomerCode=Ab12", "Extra=kept"};
    const QStringList lines = text.split('\n');
    const int start = lines.indexOf("[SenderInfo]");
    // indexOf gives -1 for a missing section; stopping here keeps the comparison below from
    // starting at a wrong line.
    QVERIFY(start >= 0);
    // Compares 16 lines in a row: the header, fourteen keys and Extra. A key moved, doubled or
    // slipped in between fails, and so does a carriage return left by splitting at the line feed.
    QCOMPARE(lines.mid(start, expected.size()), expected);
    QVERIFY(text.contains("[Other]\nx=1\n"));
}

void tst_SenderInfoFile::writtenSenderReadsBack()
{
    QVERIFY(WriteSenderInfo(Path(), Sample(), {1, 2, 3, 4}));
    const SENDER_INFO read = ReadSenderInfo(Path());
    const SENDER_INFO sample = Sample();
    QCOMPARE(read.CompanyName, sample.CompanyName);
    QCOMPARE(read.Name, sample.Name);
    QCOMPARE(read.City, sample.City);
    QCOMPARE(read.Town, QString(""));
    QVERIFY(IsSenderSet(read));
}

// A folder where the file should be: nothing can be written there, even by root.
void tst_SenderInfoFile::fileThatCannotBeWrittenFails()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("senderInfo.ini")));
    QVERIFY(!WriteSenderInfo(Path(), Sample(), {1, 2, 3, 4}));
    QVERIFY(!WriteSenderInfo(QString(), Sample(), {1, 2, 3, 4}));
}

void tst_SenderInfoFile::senderIsSetWithItsFourRequiredFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("set");
    // Town and CompanyName may be empty; the rows for Name, TelPhone, Address and CodeZip each
    // show that losing one of them is enough to make the sender unset.
    QTest::newRow("all four") << "Town" << "" << true;
    QTest::newRow("no name") << "Name" << "" << false;
    // Two blanks count as missing here, although the reader hands blanks through untrimmed, so the
    // trimming has to happen in IsSenderSet.
    QTest::newRow("blank phone") << "TelPhone" << "  " << false;
    QTest::newRow("no address") << "Address" << "" << false;
    QTest::newRow("no postcode") << "CodeZip" << "" << false;
    QTest::newRow("no company") << "CompanyName" << "" << true;
}

void tst_SenderInfoFile::senderIsSetWithItsFourRequiredFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, set);
    SENDER_INFO sender = Sample();
    // The map points into the local sender, so the assignment below changes the struct that is
    // then checked. A data row naming a field not listed here would get a null pointer from
    // value() and crash, so a new field needs an entry first.
    QMap<QString, QString *> fields{{"Name", &sender.Name},         {"TelPhone", &sender.TelPhone},
                                    {"Address", &sender.Address},   {"CodeZip", &sender.CodeZip},
                                    {"CompanyName", &sender.CompanyName}, {"Town", &sender.Town}};
    *fields.value(field) = value;
    QCOMPARE(IsSenderSet(sender), set);
}

QTEST_GUILESS_MAIN(tst_SenderInfoFile)
#include "tst_SenderInfoFile.moc"
