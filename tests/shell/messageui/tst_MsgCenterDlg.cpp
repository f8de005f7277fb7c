/*
 * Tests the message centre window against a real message library: paging, opening and reading
 * entries, unread counts, tab and category choice, and how links and pictures in messages are
 * treated. Each test stores its messages straight in the database, opens the window on a category
 * and then works its buttons, page field and entries. The library's signals tell the window about
 * changes, so a test that writes to the database behind its back emits them itself. Stored
 * messages are deleted before each test and the window is destroyed after it.
 */
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/TransBaseDialog.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/MsgFixture.h"
#include "shell/mainframeui/TabBarWithNew.h"
#include "shell/messageui/MsgCategoryListWidget.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "shell/messageui/MsgHeaderCell.h"
#include "shell/messageui/MsgItem.h"
#include "shell/messageui/MsgItemWidget.h"
#include "support/BrowserStandIn.h"
#include "support/DefaultSkin.h"
#include "support/NamedChild.h"
#include "support/PictureBytes.h"
#include "support/ResidentPeak.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>

#include <memory>

using Zentrova::mainframe::MsgCenterDlg;
using Zentrova::mainframe::MsgHeaderCell;
using Zentrova::mainframe::MsgItem;
using Zentrova::mainframe::MsgItemWidget;
using Zentrova::message::MsgManager;
using Zentrova::core::ui::OutsideRichText;
using Zentrova::test::MsgFixture;
using Zentrova::test::NamedChild;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;
using Zentrova::utils::entity::ServiceNoMsgEntity;
using Zentrova::utils::entity::ServiceNoMsgEntityPtr;

namespace {

// Category names as the list shows them; ShowCategory finds its row by this text.
const QString kOrders = QStringLiteral("交易消息");
const QString kLogistics = QStringLiteral("物流助手");

// One minute per id from 08:00, so a higher id is always newer: id 7 is 08:07 and id 900 is 23:00.
QDateTime TimeOf(int id)
{
    return QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(id * 60);
}

// Orders with ids first.., newest last; titles "A<id>", contents "B<id>".
bool StoreOrders(int count, int first = 1, bool read = false, const QString &category = QStringLiteral("qx_order"))
{
    QList<MsgDataEntityPtr> msgs;
    for (int id = first; id < first + count; ++id) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(quint64(id));
        msg->SetCategory(category);
        msg->SetItem(QStringLiteral("order_new"));
        msg->SetType(1);
        msg->SetSource(4);
        msg->SetPlatform(QStringLiteral("pc"));
        msg->SetIsRead(read);
        msg->SetTime(TimeOf(id));
        // arg() replaces both places with the id, so a title read from the window tells which
        // message it is.
        msg->SetDetail(QStringLiteral("{\"title\":\"A%1\",\"content\":\"B%1\"}").arg(id));
        msgs.append(msg);
    }
    // Storing no orders counts as success without calling the library, which the row "none" with
    // its count of 0 relies on.
    return msgs.isEmpty() || Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddMsgs(msgs);
}

// Stores one unread service number message, which the tests find under 物流助手. The id is fixed, so
// it is meant to be used once per test; init deletes it again.
bool StoreLogistics(int textType, const QString &msgData, const QString &title = QStringLiteral("到货"))
{
    ServiceNoMsgEntityPtr msg(new ServiceNoMsgEntity);
    msg->SetId(900);
    msg->SetServiceNoId(501);
    msg->SetTitle(title);
    msg->SetTime(TimeOf(900));
    msg->SetTextType(qint16(textType));
    msg->SetMsgData(msgData);
    return Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddServiceNoMsgs({msg});
}

// Pictures are compared as QImage, which goes by their pixels.
QImage Picture(const QString &name)
{
    return QPixmap(QStringLiteral(":/images/%1.png").arg(name)).toImage();
}

QImage Shown(const MsgHeaderCell &cell)
{
    return cell.Pixmap().toImage();
}

MsgItemWidget *Header(MsgItem *item)
{
    return NamedChild<MsgItemWidget>(item, "MsgItemWidget");
}

// Built when the entry is first opened.
QLabel *ContentLabel(MsgItem *item)
{
    return NamedChild<QLabel>(item, "m_ContentLabel");
}

// The details widget may not exist before an entry is first opened, hence the null check.
// isVisible() also needs every parent to be shown, so the window must be open when this is asked.
bool DetailsShown(MsgItem *item)
{
    auto *details = item->findChild<QWidget *>(QStringLiteral("widget"));
    return details && details->isVisible();
}

// Whether the header or a widget under it took up the mouse resting at pos
// to show a tooltip.
bool ToolTipAt(MsgItemWidget *header, const QPoint &pos)
{
    // Sent directly to the header, so a test need not rest the mouse and wait. A widget without a
    // tooltip for this spot ignores the event, and that clears the accepted flag.
    QHelpEvent event(QEvent::ToolTip, pos, header->mapToGlobal(pos));
    QApplication::sendEvent(header, &event);
    return event.isAccepted();
}

void ClickHeader(MsgItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    // Without a position the click lands in the middle of the header.
    QTest::mouseClick(Header(item), button);
}

int TotalUnread(MsgManager::MsgType type)
{
    int count = 0;
    MsgManager::Instance()->GetUnReadMsgCountByMsgType(type, count);
    return count;
}

} // namespace

class tst_MsgCenterDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesOfACategory_data();
    void pagesOfACategory();
    void refusedPageNumbersStayInTheField_data();
    void refusedPageNumbersStayInTheField();
    void enterInThePageFieldOfTheFrameGoesToThePage();
    void entryOpensOnceAndMarksRead_data();
    void entryOpensOnceAndMarksRead();
    void openingAnEntryClosesThePreviousOne();
    void serviceNumberEntries_data();
    void serviceNumberEntries();
    void longTitleIsElidedWithWholeTooltip();
    void openingTheLastUnreadDisablesMarkAll();
    void markAllReadTurnsThePageRead();
    void newSystemMessagesShowTheFirstPage();
    void lastPageHoldsTheOldest_data();
    void lastPageHoldsTheOldest();
    void categoryCountsFollowTheLibrary();
    void firstCategoryIsReadWhenTheWindowShows();
    void showCategoryChoosesTabAndRow_data();
    void showCategoryChoosesTabAndRow();
    void linksOpenOnlyWebAddresses_data();
    void linksOpenOnlyWebAddresses();
    void picturesInAMessageAreNotShownAndSaySo_data();
    void picturesInAMessageAreNotShownAndSaySo();

private:
    MsgCenterDlg *OpenOn(int type, const QString &name);
    QString PageText() const;

    // Declared before the window, so it is destroyed after it.
    MsgFixture m_fixture;
    // Owned here; the pointer OpenOn returns is only borrowed and ends with cleanup or the next
    // window.
    std::unique_ptr<MsgCenterDlg> m_centre;
};

void tst_MsgCenterDlg::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_fixture.Start());
    QVERIFY(m_fixture.WaitUntilReady(m_fixture.FreshManager()));
}

void tst_MsgCenterDlg::init()
{
    // Empties the places the tests store into: two system categories and all service number
    // messages. The database lasts for the whole run, so without this the page and unread counts
    // would depend on earlier tests.
    auto db = Zentrova::database::DatabaseManage::Instance()->GetMsgDb();
    QVERIFY(db && db->DeleteMsgsByCategory(QStringLiteral("qx_order"))
            && db->DeleteMsgsByCategory(QStringLiteral("qx_official")) && db->DeleteAllServiceNoMsgs());
}

void tst_MsgCenterDlg::cleanup()
{
    // The window goes before the next init deletes the messages it shows.
    m_centre.reset();
}

MsgCenterDlg *tst_MsgCenterDlg::OpenOn(int type, const QString &name)
{
    m_centre = std::make_unique<MsgCenterDlg>();
    // Chosen before the window is shown. Shown first, it would read a page of the first category
    // and then change over.
    m_centre->ShowCategory(type, name);
    m_centre->show();
    return m_centre.get();
}

// The page in the field, the number of pages and which of 首页, previous,
// next and 末页 are on.
QString tst_MsgCenterDlg::PageText() const
{
    // For example "1/2 0011" is page 1 of 2 with the first and previous buttons off and the next
    // and last ones on. "(off)" after the page means that the field is disabled.
    auto *field = NamedChild<QLineEdit>(m_centre.get(), "lineEditPage");
    QString text = QStringLiteral("%1%2/%3 ")
                       .arg(field->text(), field->isEnabled() ? QString() : QStringLiteral("(off)"),
                            NamedChild<QLabel>(m_centre.get(), "labelPage")->text());
    for (const char *name : {"btnFirstPage", "btnPrev", "btnNext", "btnLastPage"})
        text += NamedChild<QPushButton>(m_centre.get(), name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Eight entries fill a page. Up to there the field and all four buttons are off; the ninth message
// makes a second page and turns on the way forward.
void tst_MsgCenterDlg::pagesOfACategory_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("paging");
    QTest::addColumn<int>("entries");
    QTest::newRow("none") << 0 << "1(off)/1 0000" << 0;
    QTest::newRow("a full page") << 8 << "1(off)/1 0000" << 8;
    QTest::newRow("one more") << 9 << "1/2 0011" << 8;
}

void tst_MsgCenterDlg::pagesOfACategory()
{
    QFETCH(int, count);
    QFETCH(QString, paging);
    QFETCH(int, entries);
    QVERIFY(StoreOrders(count));
    OpenOn(1, kOrders);
    // The row values rest on this page size, so it is checked here in its own right.
    QCOMPARE(MsgManager::Instance()->GetCountPerPage(), 8);
    QCOMPARE(m_centre->CategoryList()->currentItem()->text(), kOrders);
    QCOMPARE(PageText(), paging);
    QCOMPARE(m_centre->MsgItems().size(), entries);
}

// A refused number stays in the field, and the buttons count from the field, not from the page on
// view. From 0, next leads to 1, which is already shown, so nothing changes. From 3, previous
// leads to 2 and is accepted, while next would be 4 and is refused. The 8 or 1 entries tell page 1
// from page 2.
void tst_MsgCenterDlg::refusedPageNumbersStayInTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterEnter");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("afterButton");
    QTest::addColumn<int>("entries");
    QTest::newRow("0, then next to the shown page") << "0" << "0/2 0011" << "btnNext" << "0/2 0011" << 8;
    QTest::newRow("3 of 2, then previous") << "3" << "3/2 0011" << "btnPrev" << "2/2 1100" << 1;
    QTest::newRow("3 of 2, then next") << "3" << "3/2 0011" << "btnNext" << "3/2 0011" << 8;
    QTest::newRow("the shown page, then next") << "1" << "1/2 0011" << "btnNext" << "2/2 1100" << 1;
    QTest::newRow("2, then previous") << "2" << "2/2 1100" << "btnPrev" << "1/2 0011" << 8;
}

void tst_MsgCenterDlg::refusedPageNumbersStayInTheField()
{
    QFETCH(QString, typed);
    QFETCH(QString, afterEnter);
    QFETCH(QString, button);
    QFETCH(QString, afterButton);
    QFETCH(int, entries);
    QVERIFY(StoreOrders(9));
    OpenOn(1, kOrders);
    auto *field = NamedChild<QLineEdit>(m_centre.get(), "lineEditPage");
    // Selected so that the typed digits replace the old number instead of joining it.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(PageText(), afterEnter);
    // The click goes to whatever the field says, enabled or not.
    QMetaObject::invokeMethod(NamedChild<QPushButton>(m_centre.get(), qPrintable(button)), "clicked");
    QCOMPARE(PageText(), afterButton);
    QCOMPARE(m_centre->MsgItems().size(), entries);
}

// In the dialog the main frame runs, Enter in the page field turns the page
// and presses no button: 消息订阅 stays closed.
void tst_MsgCenterDlg::enterInThePageFieldOfTheFrameGoesToThePage()
{
    QVERIFY(StoreOrders(9));
    Zentrova::core::ui::TransBaseDialog<MsgCenterDlg> frame;
    frame.Content()->ShowCategory(1, kOrders);
    frame.show();
    // The field can take the keyboard focus only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *field = NamedChild<QLineEdit>(frame.Content(), "lineEditPage");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("2"));
    // Nine orders leave one for page 2.
    QCOMPARE(frame.Content()->MsgItems().size(), 1);
    QVERIFY(!frame.findChild<QWidget *>(QStringLiteral("MsgSubscribeDlg")));
    // In a QDialog, Enter can press a default button or close the dialog; neither may happen here.
    QVERIFY(frame.isVisible());
}

void tst_MsgCenterDlg::entryOpensOnceAndMarksRead_data()
{
    // Held as int in the table and cast back in the test. Both buttons must act alike.
    QTest::addColumn<int>("button");
    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
}

void tst_MsgCenterDlg::entryOpensOnceAndMarksRead()
{
    QFETCH(int, button);
    // Id 7 determines what follows: title A7, content B7 and the time 08:07.
    QVERIFY(StoreOrders(1, 7));
    OpenOn(1, kOrders);
    QCOMPARE(m_centre->MsgItems().size(), 1);
    MsgItem *item = m_centre->MsgItems().first();
    MsgItemWidget *header = Header(item);
    QCOMPARE(Shown(header->IconCell()), Picture("msgcenter_icon_unread"));
    QCOMPARE(header->TitleCell().Text(), QStringLiteral("A7"));
    QCOMPARE(header->TimeCell().Text(), QStringLiteral("03-01 08:07:00"));
    // The JSON detail has been turned into HTML, with plain content wrapped in a paragraph.
    QCOMPARE(item->Content(), QStringLiteral("<p>B7</p>"));
    QVERIFY(!DetailsShown(item));
    QSignalSpy read(item, &MsgItem::read);

    // The first click opens the entry, swaps both pictures and reports the id once through read.
    // The second click closes it, and the count of read signals stays at one.
    ClickHeader(item, Qt::MouseButton(button));
    QVERIFY(DetailsShown(item));
    QCOMPARE(ContentLabel(item)->text(), QStringLiteral("<p>B7</p>"));
    QCOMPARE(Shown(header->IconCell()), Picture("msgcenter_icon_read"));
    QCOMPARE(Shown(header->ArrowCell()), Picture("msgcenter_dlg_item_up"));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().first().value<quint64>(), quint64(7));
    QCOMPARE(TotalUnread(MsgManager::MsgType::MSG_TYPE_SYSTEM), 0);

    ClickHeader(item, Qt::MouseButton(button));
    QVERIFY(!DetailsShown(item));
    QCOMPARE(Shown(header->ArrowCell()), Picture("msgcenter_dlg_item_down"));
    QCOMPARE(read.size(), 1);
}

void tst_MsgCenterDlg::openingAnEntryClosesThePreviousOne()
{
    QVERIFY(StoreOrders(2));
    OpenOn(1, kOrders);
    // Newest first, so index 0 is order 2 and index 1 is order 1.
    MsgItem *b = m_centre->MsgItems().at(0);
    MsgItem *a = m_centre->MsgItems().at(1);
    ClickHeader(a);
    ClickHeader(b);
    QVERIFY(!a->IsExpanded() && !DetailsShown(a));
    QCOMPARE(Shown(Header(a)->ArrowCell()), Picture("msgcenter_dlg_item_down"));
    QVERIFY(b->IsExpanded() && DetailsShown(b));
    // Closes the open entry by its own header. Opening the other one afterwards must cope with a
    // previous entry that is already closed and must not open it again.
    ClickHeader(b);
    QVERIFY(!b->IsExpanded());
    ClickHeader(a);
    QVERIFY(a->IsExpanded() && !b->IsExpanded());
}

// The entry column says whether the message appears in the list at all. Content that is empty or
// not valid JSON gives none, while an unknown text type gives an entry with empty details.
void tst_MsgCenterDlg::serviceNumberEntries_data()
{
    QTest::addColumn<int>("textType");
    QTest::addColumn<QString>("msgData");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("details");
    QTest::newRow("empty array") << 1 << "[]" << false << "";
    QTest::newRow("blank") << 1 << "  " << false << "";
    QTest::newRow("no json") << 1 << "x[" << false << "";
    QTest::newRow("text") << 1 << "[\"x\"]" << true << "<p>x</p>";
    QTest::newRow("link") << 2 << "[\"https://a/b\"]" << true << "<a href=\"https://a/b\">详细信息 ></a>";
    QTest::newRow("article") << 3 << "[{\"digest\":\"d\",\"title\":\"t\"}]" << true
                             << "<p>标　　 题：t</p><p>内容摘要：d</p>";
    QTest::newRow("other type") << 9 << "[\"x\"]" << true << "";
}

void tst_MsgCenterDlg::serviceNumberEntries()
{
    QFETCH(int, textType);
    QFETCH(QString, msgData);
    QFETCH(bool, entry);
    QFETCH(QString, details);
    QVERIFY(StoreLogistics(textType, msgData));
    OpenOn(2, kLogistics);
    QCOMPARE(m_centre->CurrentMsgType(), 2);
    QCOMPARE(m_centre->MsgItems().size(), entry ? 1 : 0);
    if (entry) {
        ClickHeader(m_centre->MsgItems().first());
        QCOMPARE(ContentLabel(m_centre->MsgItems().first())->text(), details);
    }
}

void tst_MsgCenterDlg::longTitleIsElidedWithWholeTooltip()
{
    // Markup at the front tests the escaping, and sixty wide characters make the title far longer
    // than its 280 pixels.
    const QString title = QStringLiteral("<b>顺丰</b>") + QString(60, QChar(0x5230));
    QVERIFY(StoreLogistics(1, "[\"x\"]", title));
    OpenOn(2, kLogistics);
    MsgItemWidget *header = Header(m_centre->MsgItems().first());
    const QString shown = header->TitleCell().Text();
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // Shown as it stands, not as markup.
    QVERIFY(shown.startsWith(QStringLiteral("<b>顺丰</b>")));
    QVERIFY(header->fontMetrics().horizontalAdvance(shown) <= 280);
    QVERIFY(ToolTipAt(header, header->TitleCell().geometry().center()));
    // The tooltip is read as rich text. Getting the exact title back, tags included, shows that it
    // was escaped for the tooltip and not cut short.
    QCOMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), title);
    // The time is shown in full, so it has no tooltip.
    QVERIFY(!ToolTipAt(header, header->TimeCell().geometry().center()));
}

void tst_MsgCenterDlg::openingTheLastUnreadDisablesMarkAll()
{
    QVERIFY(StoreOrders(3));
    QSignalSpy unread(MsgManager::Instance(), &MsgManager::SignalUnReadMsgChanged);
    // Taken after storing, so the three new orders are part of it.
    const int before = TotalUnread(MsgManager::MsgType::MSG_TYPE_SYSTEM);
    OpenOn(1, kOrders);
    auto *markAll = NamedChild<QPushButton>(m_centre.get(), "m_AlreadyRead");
    QVERIFY(markAll->isEnabled());
    ClickHeader(m_centre->MsgItems().at(0));
    ClickHeader(m_centre->MsgItems().at(1));
    // One of the three is still unread, so the button has to stay on.
    QVERIFY(markAll->isEnabled());
    QCOMPARE(TotalUnread(MsgManager::MsgType::MSG_TYPE_SYSTEM), before - 2);
    ClickHeader(m_centre->MsgItems().at(2));
    QVERIFY(!markAll->isEnabled());
    QCOMPARE(TotalUnread(MsgManager::MsgType::MSG_TYPE_SYSTEM), before - 3);
    // The title bar's badge shows the count the library sends.
    QCOMPARE(unread.size(), 3);
    QCOMPARE(unread.last().first().toInt(), before - 3);
}

void tst_MsgCenterDlg::markAllReadTurnsThePageRead()
{
    // Two more than fit on a page. Marking all read covers the category and not just the eight
    // entries on view, so the total falls by 10.
    QVERIFY(StoreOrders(10));
    const int before = TotalUnread(MsgManager::MsgType::MSG_TYPE_SYSTEM);
    OpenOn(1, kOrders);
    // A QSignalSpy cannot be copied, so the list holds shared pointers to them.
    QList<QSharedPointer<QSignalSpy>> reads;
    for (MsgItem *item : m_centre->MsgItems())
        reads << QSharedPointer<QSignalSpy>::create(item, &MsgItem::read);
    QSignalSpy unread(MsgManager::Instance(), &MsgManager::SignalUnReadMsgChanged);
    auto *markAll = NamedChild<QPushButton>(m_centre.get(), "m_AlreadyRead");
    QTest::mouseClick(markAll, Qt::LeftButton);
    QVERIFY(!markAll->isEnabled());
    for (MsgItem *item : m_centre->MsgItems())
        QCOMPARE(Shown(Header(item)->IconCell()), Picture("msgcenter_icon_read"));
    // Opening an entry that is already read must not report it again; the zero counts below
    // include this click.
    ClickHeader(m_centre->MsgItems().first());
    for (const auto &spy : reads)
        QCOMPARE(spy->size(), 0);
    QCOMPARE(TotalUnread(MsgManager::MsgType::MSG_TYPE_SYSTEM), before - 10);
    // One signal for the whole category, not one for each message.
    QCOMPARE(unread.size(), 1);
    QCOMPARE(unread.first().first().toInt(), before - 10);
}

void tst_MsgCenterDlg::newSystemMessagesShowTheFirstPage()
{
    // Pages of 8, 8 and 4, so the last page can be told from the others by its size.
    QVERIFY(StoreOrders(20));
    OpenOn(1, kOrders);
    QMetaObject::invokeMethod(NamedChild<QPushButton>(m_centre.get(), "btnLastPage"), "clicked");
    QCOMPARE(PageText(), QStringLiteral("3/3 1100"));
    // News about service numbers concerns the other tab and leaves the page as it is.
    emit MsgManager::Instance()->SignalRecvServiceMsgs();
    QCOMPARE(PageText(), QStringLiteral("3/3 1100"));
    QCOMPARE(m_centre->MsgItems().size(), 4);
    // The 21st order still makes three pages. The jump to page 1 therefore comes from the signal,
    // and the new order stands at the top.
    QVERIFY(StoreOrders(1, 21));
    emit MsgManager::Instance()->SignalRecvSystemMsgs();
    QCOMPARE(PageText(), QStringLiteral("1/3 0011"));
    QCOMPARE(m_centre->MsgItems().size(), 8);
    QCOMPARE(Header(m_centre->MsgItems().first())->TitleCell().Text(), QStringLiteral("A21"));
}

// The titles are the first and last on the final page. With 29 orders, three full pages take 24
// and leave five, A5 down to A1; with 17 a single one is left, so both titles are A1.
void tst_MsgCenterDlg::lastPageHoldsTheOldest_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("paging");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("two full pages") << 16 << "2/2 1100" << QStringList{"A8", "A1"};
    QTest::newRow("one left over") << 17 << "3/3 1100" << QStringList{"A1", "A1"};
    QTest::newRow("five left over") << 29 << "4/4 1100" << QStringList{"A5", "A1"};
}

// Newest first: the last page holds the oldest messages, however many are left.
void tst_MsgCenterDlg::lastPageHoldsTheOldest()
{
    QFETCH(int, count);
    QFETCH(QString, paging);
    QFETCH(QStringList, titles);
    QVERIFY(StoreOrders(count));
    OpenOn(1, kOrders);
    // Before turning the page, the newest order, whose id equals the count, comes first.
    QCOMPARE(Header(m_centre->MsgItems().first())->TitleCell().Text(), QStringLiteral("A%1").arg(count));
    QMetaObject::invokeMethod(NamedChild<QPushButton>(m_centre.get(), "btnLastPage"), "clicked");
    QCOMPARE(PageText(), paging);
    QCOMPARE(Header(m_centre->MsgItems().first())->TitleCell().Text(), titles.first());
    QCOMPARE(Header(m_centre->MsgItems().last())->TitleCell().Text(), titles.last());
}

// Each category shows the library's unread count; after a change the library
// reports, the list asks again.
void tst_MsgCenterDlg::categoryCountsFollowTheLibrary()
{
    QVERIFY(StoreOrders(10));
    OpenOn(1, kOrders);
    auto *list = qobject_cast<Zentrova::mainframe::MsgCategoryListWidget *>(m_centre->CategoryList());
    QVERIFY(list);
    const QStringList names = MsgManager::Instance()->GetCategoryByParent(MsgManager::MsgType::MSG_TYPE_SYSTEM);
    QCOMPARE(list->count(), names.size());
    for (int row = 0; row < list->count(); ++row) {
        // Starts at -1, which is no possible count, so a value that was never filled in would not
        // match.
        int unread = -1;
        QVERIFY(MsgManager::Instance()->GetUnReadMsgCountByMsgType(MsgManager::MsgType::MSG_TYPE_SYSTEM,
                                                                   list->item(row)->text(), unread));
        QCOMPARE(list->UnreadCount(row), unread);
    }
    const int orders = list->currentRow();
    QCOMPARE(list->UnreadCount(orders), 10);
    ClickHeader(m_centre->MsgItems().first());
    QCOMPARE(list->UnreadCount(orders), 9);
    // Stored without the library's word: the count shown stays until it speaks.
    QVERIFY(StoreOrders(2, 11));
    QCOMPARE(list->UnreadCount(orders), 9);
    // The argument is 0 but the list shows 11: it takes the signal as a cue to ask the library and
    // does not use the number sent. Nine were left unread and two were added.
    emit MsgManager::Instance()->SignalUnReadMsgChanged(0);
    QCOMPARE(list->UnreadCount(orders), 11);
    QTest::mouseClick(NamedChild<QPushButton>(m_centre.get(), "m_AlreadyRead"), Qt::LeftButton);
    QCOMPARE(list->UnreadCount(orders), 0);
    // A row past the end gives 0.
    QCOMPARE(list->UnreadCount(list->count()), 0);
    // The service numbers' counts on the other tab.
    m_centre->TabBar()->setCurrentIndex(1);
    // Stored after the tab change, so it again takes the signal for the count to appear.
    QVERIFY(StoreLogistics(1, "[\"x\"]"));
    emit MsgManager::Instance()->SignalUnReadMsgChanged(0);
    QCOMPARE(list->currentItem()->text(), kLogistics);
    QCOMPARE(list->UnreadCount(list->currentRow()), 1);
}

// Built, the window reads no page until it shows or is told which category
// to show; then it reads that one.
void tst_MsgCenterDlg::firstCategoryIsReadWhenTheWindowShows()
{
    QVERIFY(StoreOrders(9));
    // Ids 100 to 102 in the first category. Three entries there against eight on the first page of
    // orders show which category was read.
    QVERIFY(StoreOrders(3, 100, false, QStringLiteral("qx_official")));
    m_centre = std::make_unique<MsgCenterDlg>();
    // The first row is already selected, yet no page has been read.
    QCOMPARE(m_centre->CategoryList()->currentRow(), 0);
    QVERIFY(m_centre->MsgItems().isEmpty());
    // Reads the page although the window is still hidden.
    m_centre->ShowCategory(1, kOrders);
    QCOMPARE(m_centre->MsgItems().size(), 8);
    QCOMPARE(PageText(), QStringLiteral("1/2 0011"));

    // A second, untouched window; here showing it is what makes it read the first category.
    m_centre = std::make_unique<MsgCenterDlg>();
    const QString first = m_centre->CategoryList()->item(0)->text();
    QCOMPARE(first, QStringLiteral("岚港官方"));
    m_centre->show();
    QCOMPARE(m_centre->CategoryList()->currentItem()->text(), first);
    QCOMPARE(m_centre->MsgItems().size(), 3);
    QCOMPARE(Header(m_centre->MsgItems().first())->TitleCell().Text(), QStringLiteral("A102"));
    m_centre->ShowCategory(1, kOrders);
    QCOMPARE(m_centre->MsgItems().size(), 8);
    QCOMPARE(PageText(), QStringLiteral("1/2 0011"));
}

// Types 1 and 2 stand for the first and second tab. Any other type tested, 0 and -1, ends on the
// first tab with its first category, even if a name from that tab is given.
void tst_MsgCenterDlg::showCategoryChoosesTabAndRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("current");
    QTest::newRow("service number") << 2 << kLogistics << 1 << kLogistics;
    QTest::newRow("system category") << 1 << kOrders << 0 << kOrders;
    QTest::newRow("type 0") << 0 << kOrders << 0 << QStringLiteral("岚港官方");
    QTest::newRow("type -1") << -1 << QString() << 0 << QStringLiteral("岚港官方");
}

void tst_MsgCenterDlg::showCategoryChoosesTabAndRow()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QString, current);
    // Starts on the second tab, so the rows that expect the first one need a real change.
    OpenOn(2, kLogistics);
    m_centre->ShowCategory(type, name);
    QCOMPARE(m_centre->TabBar()->currentIndex(), tab);
    QCOMPARE(m_centre->CurrentMsgType(), tab + 1);
    QCOMPARE(m_centre->CategoryList()->currentItem()->text(), current);
}

void tst_MsgCenterDlg::linksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://a/b" << true;
    QTest::newRow("http") << "http://a/b" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // A handler is set for this scheme too, so it stays unopened because of the scheme and not for
    // want of a program.
    QTest::newRow("registered scheme") << "zvtest://run" << false;
}

void tst_MsgCenterDlg::linksOpenOnlyWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    Zentrova::test::BrowserStandIn browser;
    // Catches whatever would go to the desktop, for the refused schemes as well; otherwise a link
    // opened by mistake would go unnoticed.
    for (const char *scheme : {"http", "https", "file", "zvtest"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser, "Open");
    QVERIFY(StoreLogistics(2, QStringLiteral("[\"%1\"]").arg(link)));
    OpenOn(2, kLogistics);
    ClickHeader(m_centre->MsgItems().first());
    // Emitted directly, as if the label's link had been clicked.
    emit ContentLabel(m_centre->MsgItems().first())->linkActivated(link);
    // The handlers point to a local object, so they are removed before QCOMPARE, which may leave
    // the function early.
    for (const char *scheme : {"http", "https", "file", "zvtest"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QCOMPARE(browser.opened.size(), opened ? 1 : 0);
}

void tst_MsgCenterDlg::picturesInAMessageAreNotShownAndSaySo_data()
{
    QTest::addColumn<QString>("source");
    // 256 MiB decoded each.
    const QByteArray png = Zentrova::test::WhitePng(8192);
    QTest::newRow("data: picture") << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // Static, because the rows run after this function has returned and the picture must still be
    // on disk then.
    static QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("white.png")));
    // The file is closed when this function ends, before any row is run.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
    QTest::newRow("local file") << file.fileName();
}

// The message's text shows, painted, with a note where its picture was;
// nothing decodes the picture.
void tst_MsgCenterDlg::picturesInAMessageAreNotShownAndSaySo()
{
    QFETCH(QString, source);
    // Single quotes around the address, as double quotes would end the JSON string.
    QVERIFY(StoreLogistics(1, QStringLiteral("[\"到货<img src='%1'>\"]").arg(source)));
    OpenOn(2, kLogistics);
    Zentrova::test::ResidentPeak peak;
    // Reset after the window is open, so that only opening and painting the entry is measured.
    QVERIFY(peak.Reset());
    ClickHeader(m_centre->MsgItems().first());
    QLabel *label = ContentLabel(m_centre->MsgItems().first());
    // Painting is forced here, because a picture might be decoded no earlier than that.
    label->grab();
    // The limit of 64 MiB is a quarter of one decoded picture, with room for ordinary growth.
    QVERIFY2(peak.GrowthBytes() < 64 * 1024 * 1024, qPrintable(QString::number(peak.GrowthBytes())));
    QCOMPARE(QTextDocumentFragment::fromHtml(label->text()).toPlainText().trimmed(),
             QStringLiteral("到货") + OutsideRichText::PictureNote());
}

// Needs a full QApplication, as the tests build and paint widgets.
QTEST_MAIN(tst_MsgCenterDlg)
#include "tst_MsgCenterDlg.moc"
