/*
 * Types texts into the waybill-number edit and reads the result from the icon it shows. init gives
 * every test a fresh template environment with two scripts: the demo one, which judges numbers,
 * and a recording one, which remembers the parts it was asked about. IconOf turns the icon into a
 * word by comparing pictures, so initTestCase must have loaded the skin's resource first. The last
 * test writes its own script and time limit before it creates the edit.
 */
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "support/AwbTemplateEnv.h"
#include "support/CpuClock.h"
#include "support/TestPaths.h"

#include <QLabel>
#include <QResource>
#include <QtTest>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::trade::AwbNoCheckEdit;

namespace {

// Records each checked part; a text starting with "?" asks whether the
// parts since the last question were exactly the rest of it. "0" fails.
const QByteArray kRecordingScript("var seen = '';\n"
                                  "function CheckValidity(n) {\n"
                                  "  if (n.charAt(0) == '?') { var was = seen; seen = ''; return was == n.substr(1); }\n"
                                  "  seen += '<' + n + '>';\n"
                                  "  return n != '0';\n"
                                  "}\n");

} // namespace

// The waybill-number edit over real scrambled scripts, offscreen.
class tst_AwbNoCheckEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void noTemplateHidesTheIcon();
    void partsAreCheckedInOrder_data();
    void partsAreCheckedInOrder();
    void iconKeepsItsFirstPlace();
    void newTemplateHidesTheIcon();
    void runawayCheckFreesTheEditAfterTheTimeLimit_data();
    void runawayCheckFreesTheEditAfterTheTimeLimit();

private:
    // "valid", "invalid" or "hidden".
    QString IconOf(const AwbNoCheckEdit &edit) const;

    // Remade before every test, so scripts written by one test do not reach the next.
    QScopedPointer<AwbTemplateEnv> m_env;
    QImage m_valid;
    QImage m_invalid;
};

void tst_AwbNoCheckEdit::initTestCase()
{
    // Both pictures come from this resource file; without it they would be null.
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
    m_valid = QPixmap(QStringLiteral(":/images/success.png")).toImage();
    m_invalid = QPixmap(QStringLiteral(":/images/delBtn_normal.png")).toImage();
    QVERIFY(!m_valid.isNull());
    QVERIFY(!m_invalid.isNull());
    // IconOf tells the two states apart by their pixels alone, so equal pictures would make every
    // invalid icon read as valid.
    QVERIFY(m_valid != m_invalid);
}

void tst_AwbNoCheckEdit::init()
{
    // The old environment has to be gone before the new one is built; reset(new ...) alone would
    // destroy it afterwards.
    m_env.reset();
    m_env.reset(new AwbTemplateEnv);
    QVERIFY(m_env->IsValid());
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("rec"), kRecordingScript));
    QVERIFY(
        AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("演示快递"), AwbTemplateEnv::DemoScript));
}

QString tst_AwbNoCheckEdit::IconOf(const AwbNoCheckEdit &edit) const
{
    const QLabel *icon = edit.findChild<QLabel *>();
    // The edit is never shown, so isVisible() would be false for any icon; isHidden() tells
    // whether the icon itself was hidden. An edit without a label counts as hidden too.
    if (!icon || icon->isHidden())
        return QStringLiteral("hidden");
    const QImage shown = icon->pixmap(Qt::ReturnByValue).toImage();
    if (shown == m_valid)
        return QStringLiteral("valid");
    // A picture that is neither of the two gives "unknown", which no test expects and which then
    // shows in the failure message.
    return shown == m_invalid ? QStringLiteral("invalid") : QStringLiteral("unknown");
}

void tst_AwbNoCheckEdit::noTemplateHidesTheIcon()
{
    AwbNoCheckEdit edit;
    // The 20 pixels on the right keep the text clear of the icon.
    QCOMPARE(edit.textMargins(), QMargins(0, 0, 20, 0));
    edit.setText(QStringLiteral("DEMO000100"));
    QCOMPARE(IconOf(edit), QStringLiteral("hidden"));
    edit.SetTemplateName(QStringLiteral("演示快递"));
    // Each step sets a different text, because QLineEdit signals no change when the text stays the
    // same.
    edit.setText(QStringLiteral("DEMO000101"));
    QCOMPARE(IconOf(edit), QStringLiteral("valid"));
    // An empty text is not judged, even with a template set.
    edit.clear();
    QCOMPARE(IconOf(edit), QStringLiteral("hidden"));
    edit.setText(QStringLiteral("DEMO0001"));
    QCOMPARE(IconOf(edit), QStringLiteral("invalid"));
    edit.SetTemplateName(QString());
    edit.setText(QStringLiteral("DEMO000102"));
    QCOMPARE(IconOf(edit), QStringLiteral("hidden"));
}

void tst_AwbNoCheckEdit::partsAreCheckedInOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("checked");
    QTest::newRow("two") << QStringLiteral("123,456") << QStringLiteral("valid") << QStringLiteral("<123><456>");
    // A comma at the end leaves an empty part, which is handed to the script as well and recorded
    // as <>.
    QTest::newRow("comma last") << QStringLiteral("123,") << QStringLiteral("valid") << QStringLiteral("<123><>");
    // Checking stops at the first part that fails, so 456 never reaches the script.
    QTest::newRow("first fails") << QStringLiteral("0,456") << QStringLiteral("invalid") << QStringLiteral("<0>");
    QTest::newRow("last fails") << QStringLiteral("123,0") << QStringLiteral("invalid") << QStringLiteral("<123><0>");
    QTest::newRow("one") << QStringLiteral("0") << QStringLiteral("invalid") << QStringLiteral("<0>");
    // Parts are not trimmed: the script gets the blanks as they were typed.
    QTest::newRow("spaces kept") << QStringLiteral(" 123, 4") << QStringLiteral("valid")
                                 << QStringLiteral("< 123>< 4>");
}

void tst_AwbNoCheckEdit::partsAreCheckedInOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(QString, checked);
    AwbNoCheckEdit edit;
    edit.SetTemplateName(QStringLiteral("rec"));
    edit.setText(text);
    QCOMPARE(IconOf(edit), icon);
    // Relies on the script's variables outliving a setText. After "123,456" it has seen
    // <123><456>, and the text "?<123><456>" asks for just that. The question holds no comma, so
    // it arrives as one part, and the icon is valid only if the record matches.
    edit.setText(QLatin1Char('?') + checked);
    QCOMPARE(IconOf(edit), QStringLiteral("valid"));
}

void tst_AwbNoCheckEdit::iconKeepsItsFirstPlace()
{
    AwbNoCheckEdit edit;
    edit.resize(200, 24);
    edit.SetTemplateName(QStringLiteral("演示快递"));
    edit.setText(QStringLiteral("DEMO000100"));
    const QLabel *icon = edit.findChild<QLabel *>();
    QVERIFY(icon);
    // In an edit 200 wide the icon starts at 180, the edge of the 20-pixel margin, and its 16
    // pixels end 4 before the border.
    QCOMPARE(icon->geometry(), QRect(180, 4, 16, 16));
    edit.resize(300, 24);
    edit.setText(QStringLiteral("DEMO00010"));
    // An icon that followed the width would now be at 280; it stays at 180 even though the new
    // text was checked after the resize.
    QCOMPARE(icon->geometry(), QRect(180, 4, 16, 16));
    QCOMPARE(IconOf(edit), QStringLiteral("invalid"));
}

void tst_AwbNoCheckEdit::newTemplateHidesTheIcon()
{
    AwbNoCheckEdit edit;
    edit.SetTemplateName(QStringLiteral("演示快递"));
    edit.setText(QStringLiteral("DEMO000100"));
    QCOMPARE(IconOf(edit), QStringLiteral("valid"));
    edit.SetTemplateName(QStringLiteral("rec"));
    // The old verdict goes with the old template, while the text stays and gets a new verdict only
    // once it changes.
    QCOMPARE(IconOf(edit), QStringLiteral("hidden"));
    QCOMPARE(edit.text(), QStringLiteral("DEMO000100"));
    edit.setText(QStringLiteral("0"));
    QCOMPARE(IconOf(edit), QStringLiteral("invalid"));
}

void tst_AwbNoCheckEdit::runawayCheckFreesTheEditAfterTheTimeLimit_data()
{
    QTest::addColumn<QByteArray>("runaway");
    QTest::newRow("endless loop") << QByteArray("for (;;) {}");
    // 1 << 30 asks for a string of 1,073,741,824 characters, so this row strains memory where the
    // other one burns time.
    QTest::newRow("memory") << QByteArray("return 'x'.repeat(1 << 30);");
}

// Every keystroke runs the script: one that runs away fails that text only.
void tst_AwbNoCheckEdit::runawayCheckFreesTheEditAfterTheTimeLimit()
{
    QFETCH(QByteArray, runaway);
    QVERIFY(AwbTemplateEnv::WriteTimeLimit("200"));
    // Only the text "loop" runs away; any other text passes, which lets the same edit be tried
    // again afterwards.
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("loop"),
                                        "function CheckValidity(n) { if (n == 'loop') { " + runaway +
                                            " } return true; }"));
    AwbNoCheckEdit edit;
    edit.SetTemplateName(QStringLiteral("loop"));
    // The limit counts the script's own CPU time, which a busy machine does not stretch.
    const Zentrova::test::CpuClock clock(Zentrova::test::CpuClock::WithEndedChildren);
    edit.setText(QStringLiteral("loop"));
    // The bound lies well above the limit of 200, leaving room for the work around the script, yet
    // an endless loop that was not stopped could never meet it.
    QVERIFY2(clock.elapsedMs() < 1500, qPrintable(QString::number(clock.elapsedMs())));
    QCOMPARE(IconOf(edit), QStringLiteral("invalid"));
    // A valid icon here shows that the edit can still run its script after the failed check.
    edit.setText(QStringLiteral("A1"));
    QCOMPARE(IconOf(edit), QStringLiteral("valid"));
}

QTEST_MAIN(tst_AwbNoCheckEdit)
#include "tst_AwbNoCheckEdit.moc"
