/*
 * Runs the contract code request against the fake service and checks both the Finished signal and
 * the sender file. Each test starts from Reset() and without a sender file, so a file found
 * afterwards was written during that test. One test takes the successful path, the other makes the
 * service fail and counts the calls.
 */
#include "TradePlugin/commands/CustomerCodeFetch.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "trade/TradeRequestEnv.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::CustomerCodeFetch;

namespace {

QString SenderInfoPath()
{
    return Zentrova::trade::GetSenderInfoIniPath(Zentrova::trade::CurrentUid());
}

} // namespace

// The contract code fetched at the order view's start, against the fake
// service server, into the user's senderInfo.ini.
class tst_CustomerCodeFetch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void codeIsKeptInTheSenderFile();
    void emptyAnswersAreAskedAtMostThreeTimes();

private:
    TradeRequestEnv m_env;
};

void tst_CustomerCodeFetch::initTestCase()
{
    QVERIFY(m_env.Start());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("coder"));
}

void tst_CustomerCodeFetch::init()
{
    QVERIFY(m_env.Reset());
    // Not verified, because remove() returns false when no file is there.
    QFile::remove(SenderInfoPath());
}

void tst_CustomerCodeFetch::codeIsKeptInTheSenderFile()
{
    CustomerCodeFetch fetch;
    // The spy has to be connected before Start(), or it could miss the signal.
    QSignalSpy finished(&fetch, &CustomerCodeFetch::Finished);
    fetch.Start();
    QVERIFY(finished.wait());
    const QString code = finished.first().first().toString();
    // Without this check, an empty code could match an entry that was never written.
    QVERIFY(!code.isEmpty());
    Zentrova::utils::IniSetting ini(SenderInfoPath());
    QCOMPARE(ini.GetText(QStringLiteral("SenderInfo"), QStringLiteral("CustomerCode")), code);
}

void tst_CustomerCodeFetch::emptyAnswersAreAskedAtMostThreeTimes()
{
    m_env.Orders().Failures().Fail(FakeOrderService::CustomerCodeMethod, "1", QStringLiteral("没有签约"));
    CustomerCodeFetch fetch;
    QSignalSpy finished(&fetch, &CustomerCodeFetch::Finished);
    fetch.Start();
    QVERIFY(finished.wait());
    // Finished is still emitted after the last failure, with an empty code, so a listener is not
    // left waiting.
    QCOMPARE(finished.first().first().toString(), QString());
    // The count includes the first request: one try and two repeats.
    QCOMPARE(m_env.ServiceServer().CallsOf(FakeOrderService::CustomerCodeMethod).size(), 3);
    QVERIFY(!QFile::exists(SenderInfoPath()));
}

QTEST_GUILESS_MAIN(tst_CustomerCodeFetch)
#include "tst_CustomerCodeFetch.moc"
