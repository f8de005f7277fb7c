/*
 * Tests a date-time edit that can look blank while holding a value and that takes its limits from
 * the server's clock. The first step sets the server time well behind the local clock, so a value
 * taken from the wrong clock shows up at once. The tests then follow the edit from its blank start
 * through SetDateRange to a picked day, which ends the blank state.
 */
#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/utils/HubnestHelp.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QtTest>

using Zentrova::core::ui::QueryDateTimeEdit;
using Zentrova::utils::HubnestHelp;

namespace {

// The server runs three days and two hours behind the local clock.
const qint64 kServerLagSecs = 3 * 86400 + 7200;

// The wall-clock time the edit holds, as a local time.
QDateTime Shown(const QDateTime &value)
{
    // The edit works in Qt::UTC but shows local figures. Without this step secsTo would be off by
    // the zone's offset.
    return QDateTime(value.date(), value.time());
}

QDateTime ServerNow()
{
    return HubnestHelp::Instance()->GetServerTime();
}

// The clock runs on between two readings, hence five seconds of leeway either way.
bool Near(const QDateTime &a, const QDateTime &b)
{
    return qAbs(a.secsTo(b)) <= 5;
}

// True when every pixel of the line edit has one colour.
bool LooksEmpty(QueryDateTimeEdit &edit)
{
    // Grabs the inner line edit alone, so the frame and buttons around it do not count.
    const QImage image = edit.findChild<QLineEdit *>()->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
        }
    }
    return true;
}

} // namespace

class tst_QueryDateTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blankAtFirstWhileHoldingNow();
    void rangeOfNothingSetsValueAndMaximumAlike();
    void rangeGoesBackByMonthsThenDays();
    void pickGivesTheServerTimeOfDay_data();
    void pickGivesTheServerTimeOfDay();
    void calendarClickPicks();
};

void tst_QueryDateTimeEdit::initTestCase()
{
    QVERIFY(HubnestHelp::Instance()->GetHubnest());
    // The helper is one shared instance, so this setting lasts for all the tests that follow.
    HubnestHelp::Instance()->SetServerTime(uint(QDateTime::currentSecsSinceEpoch() - kServerLagSecs));
}

void tst_QueryDateTimeEdit::blankAtFirstWhileHoldingNow()
{
    QueryDateTimeEdit edit;
    edit.setDisplayFormat("yyyy/MM/dd HH:mm:ss");
    edit.resize(200, 30);
    QVERIFY(edit.IsBlank());
    QVERIFY(Near(Shown(edit.dateTime()), QDateTime::currentDateTime()));
    QCOMPARE(Shown(edit.minimumDateTime()), QDateTime(QDate(2004, 1, 1), QTime(0, 0)));
    QCOMPARE(edit.timeSpec(), Qt::UTC);
    QVERIFY(LooksEmpty(edit));
    edit.SetBlank(false);
    QVERIFY(!LooksEmpty(edit));
}

void tst_QueryDateTimeEdit::rangeOfNothingSetsValueAndMaximumAlike()
{
    QueryDateTimeEdit edit;
    edit.SetDateRange(0, 0);
    // An exact match: value and maximum must come from one reading of the clock.
    QCOMPARE(edit.dateTime(), edit.maximumDateTime());
    QVERIFY(Near(Shown(edit.dateTime()), ServerNow()));
    QVERIFY(edit.IsBlank());
}

void tst_QueryDateTimeEdit::rangeGoesBackByMonthsThenDays()
{
    QueryDateTimeEdit edit;
    edit.SetDateRange(-6, -1);
    // The order matters at month ends. From 31 August, six months back is 28 February in a common
    // year, and a day less is the 27th; days first would give the 28th.
    QCOMPARE(edit.dateTime(), edit.maximumDateTime().addMonths(-6).addDays(-1));
}

void tst_QueryDateTimeEdit::pickGivesTheServerTimeOfDay_data()
{
    QTest::addColumn<int>("daysFromServer");
    QTest::addColumn<bool>("heldAtMaximum");
    QTest::newRow("an earlier day") << -10 << false;
    QTest::newRow("the server's day") << 0 << true;
    // Two days after the server's date is still in the past for the local clock, so only a limit
    // set by the server time holds it back.
    QTest::newRow("a later day") << 2 << true;
}

void tst_QueryDateTimeEdit::pickGivesTheServerTimeOfDay()
{
    QFETCH(int, daysFromServer);
    QFETCH(bool, heldAtMaximum);
    QueryDateTimeEdit edit;
    edit.SetDateRange(-6, 0);
    const QDate picked = ServerNow().date().addDays(daysFromServer);
    edit.showDateTimeEdit(picked);
    QVERIFY(!edit.IsBlank());
    QVERIFY(edit.dateTime() <= edit.maximumDateTime());
    QVERIFY(Near(Shown(edit.maximumDateTime()), ServerNow()));
    QVERIFY(qAbs(edit.time().secsTo(ServerNow().time())) <= 5);
    QCOMPARE(edit.date(), heldAtMaximum ? edit.maximumDate() : picked);
}

void tst_QueryDateTimeEdit::calendarClickPicks()
{
    QueryDateTimeEdit edit;
    // Without the popup calendarWidget() returns null.
    edit.setCalendarPopup(true);
    edit.SetDateRange(-6, 0);
    const QDate picked = ServerNow().date().addDays(-3);
    emit edit.calendarWidget()->clicked(picked);
    QVERIFY(!edit.IsBlank());
    QCOMPARE(edit.date(), picked);
}

QTEST_MAIN(tst_QueryDateTimeEdit)
#include "tst_QueryDateTimeEdit.moc"
