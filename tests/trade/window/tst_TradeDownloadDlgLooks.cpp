#include "TradePlugin/window/OrderDownloadBar.h"
#include "TradePlugin/window/TradeDownloadDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/LooksWhole.h"
#include "support/TextsFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::OrderDownloadBar;
using Zentrova::trade::TradeDownloadDlg;

// The download of history orders and the download bar on a real X display
// with the default skin.
class tst_TradeDownloadDlgLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogShowsEveryFilterAndTheSummary();
    void barShowsItsButtonsAndStatus();
};

void tst_TradeDownloadDlgLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

// With the longest message a run ends with, and the failures' link.
void tst_TradeDownloadDlgLooks::dialogShowsEveryFilterAndTheSummary()
{
    BaseDialog<TradeDownloadDlg> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QLabel *>(QStringLiteral("m_pMsgLabel"))
        ->setText(QStringLiteral("已取消订单下载，本次共需下载1000个订单，已完成999个，其中成功998个，失败1个！"));
    dialog.findChild<QLabel *>(QStringLiteral("m_pErrorLabel"))->show();
    QTest::qWait(50);

    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_download_dlg"));
}

// In a row as wide as the order window's, with the longest text it shows
// without a download.
void tst_TradeDownloadDlgLooks::barShowsItsButtonsAndStatus()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *bar = new OrderDownloadBar(&row);
    layout->addWidget(bar);
    layout->addStretch();
    bar->SetCurrentOrder([] { return qint64(0); });
    row.resize(1237, 60);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    QTest::mouseClick(bar->findChild<QWidget *>(QStringLiteral("refreshStateButton")), Qt::LeftButton);
    QTest::qWait(50);

    Zentrova::test::CheckTextsFit(&row);
    Zentrova::test::CheckNoOverlap(&row);
}

QTEST_MAIN(tst_TradeDownloadDlgLooks)
#include "tst_TradeDownloadDlgLooks.moc"
