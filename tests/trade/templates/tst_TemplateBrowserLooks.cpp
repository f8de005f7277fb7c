/*
 * Offers three templates on the fake page, opens the browser dialog under the default skin and
 * hands it to CheckLooksWhole once the page has loaded.
 */
#include "TradePlugin/templates/TemplateBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeTemplatePage.h"
#include "support/LooksWhole.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::test::FakeTemplatePage;

// The template download page on a real X display with the default skin, at
// the size its openers fix.
class tst_TemplateBrowserLooks : public QObject
{
    Q_OBJECT

private slots:
    void browserShowsTheTemplatePage();
};

void tst_TemplateBrowserLooks::browserShowsTheTemplatePage()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    Zentrova::test::FakeNetworkEnvironment network;
    QVERIFY(network.Start());
    for (const QString &name : {QStringLiteral("货到付款速递"), QStringLiteral("速达快运"), QStringLiteral("演示快递")})
        network.TemplatePage().Offer(name, name + QStringLiteral(".zip"),
                                     FakeTemplatePage::ZipFile(FakeTemplatePage::TemplateZip(name, "", "", "")));
    Zentrova::core::ui::BaseDialog<Zentrova::trade::TemplateBrowserDlg> dialog;
    dialog.setFixedSize(675, 558);
    auto *view = dialog.findChild<QWebView *>(QStringLiteral("axWidget"));
    // Set up before show(), so that a load which ends quickly is not missed.
    QSignalSpy loaded(view, &QWebView::loadFinished);
    dialog.show();
    QTRY_VERIFY(!loaded.isEmpty());
    // loadFinished also comes for a load that failed, so the anchor is what proves that the page
    // with the offered links is there and not an empty view.
    QVERIFY(!view->page()->mainFrame()->findFirstElement(QStringLiteral("#t2")).isNull());
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_template_browser"));
}

QTEST_MAIN(tst_TemplateBrowserLooks)
#include "tst_TemplateBrowserLooks.moc"
