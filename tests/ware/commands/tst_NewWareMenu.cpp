/*
 * Checks which templates the new goods menu offers, what its entries ask the editor to open, and
 * which stored goods may be opened. The template list is one shared list held by HubnestHelp: a
 * menu call fills it from the database when it is empty and otherwise uses it as it stands. That
 * is why init() empties it before each test, and why some tests fill it directly instead of
 * storing goods. The expected templates are worked out from the same fixture goods that are
 * written to the database.
 */
#include "WarePlugin/commands/NewWareMenu.h"
#include "WarePlugin/commands/StoredWareEditing.h"
#include "ware/WareRequestEnv.h"
#include "common/utils/HubnestHelp.h"
#include "support/GoodsFixture.h"
#include "support/LogCapture.h"

#include <QtTest>

using Zentrova::test::GoodsFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::NewWareMenu;
using Zentrova::ware::StoredWareEditing;

namespace {

const int kTemplateStatus = 2013;

// A reference to the list NewWareMenu itself uses, so clearing or assigning it here changes what
// the next menu call sees.
QList<NewWareMenu::Template> &Templates()
{
    return Zentrova::utils::HubnestHelp::Instance()->GetTemplateInfo();
}

// The fixture's goods 0 to count - 1 that are templates, newest first.
QList<NewWareMenu::Template> StoredTemplates(int goods)
{
    QList<NewWareMenu::Template> templates;
    for (int i = goods - 1; i >= 0; --i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        if (ware.ware_status == kTemplateStatus)
            templates << qMakePair(ware.template_name, ware.client_id);
    }
    return templates;
}

// Enough fixture goods for that many templates.
int GoodsForTemplates(int templates)
{
    // Tries growing counts until enough templates are among the goods, so the result is the
    // smallest such count, and 0 templates need 0 goods.
    int goods = 0;
    while (StoredTemplates(goods).size() < templates)
        ++goods;
    return goods;
}

// Entries made here and not written to the database, so a result equal to them comes from the held
// list.
QList<NewWareMenu::Template> Filled(int count)
{
    QList<NewWareMenu::Template> templates;
    for (int i = 0; i < count; ++i)
        templates << qMakePair(QStringLiteral("模板%1").arg(i), QStringLiteral("c-%1").arg(i));
    return templates;
}

} // namespace

class tst_NewWareMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuShowsAtMostTenNewestTemplates_data();
    void menuShowsAtMostTenNewestTemplates();
    void menuKeepsAListAlreadyRead();
    void failedReadIsLoggedAndShowsNoTemplates();
    void savedTemplateLeadsOnlyAListOfOneToTen_data();
    void savedTemplateLeadsOnlyAListOfOneToTen();
    void newWareAndTemplateAreCounted_data();
    void newWareAndTemplateAreCounted();
    void templateEntryWithoutClientIdIsLogged_data();
    void templateEntryWithoutClientIdIsLogged();
    void storedItemOpensOutsideTheRecycleBin_data();
    void storedItemOpensOutsideTheRecycleBin();

private:
    bool Logged(const char *text) const;

    LogCapture m_log;
    WareRequestEnv m_env;
};

void tst_NewWareMenu::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    m_env.Network().ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
}

void tst_NewWareMenu::init()
{
    // A list left by an earlier test would count as already read and keep the menu from asking the
    // database.
    Templates().clear();
    m_env.Db().UseNewUser();
    // newWareAndTemplateAreCounted takes the first recorded call, so calls of earlier tests must
    // be gone.
    m_env.Network().ServiceServer().ClearCalls();
}

void tst_NewWareMenu::menuShowsAtMostTenNewestTemplates_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("more");
    QTest::newRow("none") << 0 << 0 << false;
    QTest::newRow("one") << 1 << 1 << false;
    QTest::newRow("ten") << 10 << 10 << false;
    QTest::newRow("eleven") << 11 << 10 << true;
    QTest::newRow("twelve") << 12 << 10 << true;
}

void tst_NewWareMenu::menuShowsAtMostTenNewestTemplates()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(bool, more);
    const int goods = GoodsForTemplates(stored);
    QVERIFY(GoodsFixture::Write(goods));
    // Starts with the wrong answer, so the comparison below fails if MenuTemplates() leaves it
    // untouched.
    bool moreShown = !more;
    const QList<NewWareMenu::Template> entries = NewWareMenu::MenuTemplates(moreShown);
    QCOMPARE(entries, StoredTemplates(goods).mid(0, shown));
    QCOMPARE(moreShown, more);
    // At most one more than shown is read: enough to know "更多模板" is due.
    QCOMPARE(Templates().size(), qMin(stored, NewWareMenu::kShownTemplates + 1));
}

// Three templates are stored but two are held, and the two must come back: a list that is not
// empty is not read again.
void tst_NewWareMenu::menuKeepsAListAlreadyRead()
{
    QVERIFY(GoodsFixture::Write(GoodsForTemplates(3)));
    Templates() = Filled(2);
    bool more = true;
    QCOMPARE(NewWareMenu::MenuTemplates(more), Filled(2));
    QVERIFY(!more);
}

void tst_NewWareMenu::failedReadIsLoggedAndShowsNoTemplates()
{
    QVERIFY(GoodsFixture::Write(GoodsForTemplates(1)));
    // Goods with one template were written before the table goes, so the empty result comes from
    // the failed read and not from an empty store.
    QVERIFY(m_env.Db().ExecStatement(QStringLiteral("Ware"), QStringLiteral("DROP TABLE ware_data")));
    bool more = true;
    QVERIFY(NewWareMenu::MenuTemplates(more).isEmpty());
    QVERIFY(!more);
    QVERIFY(Logged("获取模板信息失败！"));
}

void tst_NewWareMenu::savedTemplateLeadsOnlyAListOfOneToTen_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("leads");
    // The list stays empty here: with the saved template alone in it, it would pass as already
    // read and the stored ones would not show.
    QTest::newRow("empty, read again next time") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("ten") << 10 << true;
    QTest::newRow("eleven") << 11 << false;
}

void tst_NewWareMenu::savedTemplateLeadsOnlyAListOfOneToTen()
{
    QFETCH(int, held);
    QFETCH(bool, leads);
    Templates() = Filled(held);
    NewWareMenu::RememberSavedTemplate(QStringLiteral("新模板"), QStringLiteral("c-new"));
    const NewWareMenu::Template saved(QStringLiteral("新模板"), QStringLiteral("c-new"));
    QCOMPARE(Templates(), leads ? QList<NewWareMenu::Template>{saved} + Filled(held) : Filled(held));
    if (!leads)
        return;
    // The saved entry makes the list one longer. With ten held it grows to eleven, so ten are
    // shown and more becomes true; with one held it stays false.
    bool more = false;
    QCOMPARE(NewWareMenu::MenuTemplates(more).first(), saved);
    QCOMPARE(more, held == NewWareMenu::kShownTemplates);
}

void tst_NewWareMenu::newWareAndTemplateAreCounted_data()
{
    QTest::addColumn<bool>("templateRequest");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("operation");
    QTest::newRow("new goods") << false << QStringLiteral("添加新品") << 1 << 208001;
    QTest::newRow("new template") << true << QStringLiteral("新建模板") << 2 << 208002;
}

void tst_NewWareMenu::newWareAndTemplateAreCounted()
{
    QFETCH(bool, templateRequest);
    QFETCH(QString, title);
    QFETCH(int, mode);
    QFETCH(int, operation);
    // Building the request also sends the statistics call; nothing else has to trigger it.
    const NewWareMenu::EditorRequest request = templateRequest ? NewWareMenu::NewTemplate() : NewWareMenu::NewWare();
    QCOMPARE(request.title, title);
    QCOMPARE(request.mode, mode);
    QVERIFY(request.clientId.isEmpty());
    auto &server = m_env.Network().ServiceServer();
    // The call may arrive after the request has been returned, and first() below needs a recorded
    // call.
    QVERIFY(server.WaitForCalls(1));
    const QVariantList items = server.Calls().first().ParamJsonObject().value(QStringLiteral("logStatistics")).toList();
    QCOMPARE(items.size(), 1);
    const QVariantMap item = items.first().toMap();
    QCOMPARE(item.value(QStringLiteral("categoryId")).toInt(), 1);
    QCOMPARE(item.value(QStringLiteral("operationId")).toInt(), operation);
    QCOMPARE(item.value(QStringLiteral("times")).toInt(), 1);
}

void tst_NewWareMenu::templateEntryWithoutClientIdIsLogged_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("logged");
    QTest::newRow("client_id") << QVariant(QStringLiteral("fixture-000010")) << false;
    QTest::newRow("empty") << QVariant(QString()) << true;
    QTest::newRow("no data") << QVariant() << true;
}

void tst_NewWareMenu::templateEntryWithoutClientIdIsLogged()
{
    QFETCH(QVariant, data);
    QFETCH(bool, logged);
    // The log grows from row to row, so just the part added after this length is searched;
    // otherwise the message of an earlier row would be found.
    const QByteArray before = m_log.Text();
    const NewWareMenu::EditorRequest request = NewWareMenu::FromTemplate(data);
    QCOMPARE(request.title, QStringLiteral("添加新品"));
    QCOMPARE(request.mode, 3);
    // The request is built even without a client id; the gap is logged, not refused.
    QCOMPARE(request.clientId, data.toString());
    const QByteArray added = m_log.Text().mid(before.size()).simplified();
    QCOMPARE(added.contains("INFO ware") && added.contains("从模板创建新品信息有误，Client_id为空！"), logged);
}

void tst_NewWareMenu::storedItemOpensOutsideTheRecycleBin_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("title");
    // Of these lists, the templates are the one with a title of its own, and the recycle bin is
    // the one whose goods do not open.
    QTest::newRow("templates") << 1 << true << QStringLiteral("编辑模板");
    QTest::newRow("on sale") << 2 << true << QString();
    QTest::newRow("waiting for sale") << 3 << true << QString();
    QTest::newRow("local store") << 4 << true << QString();
    QTest::newRow("recycle bin") << 5 << false << QString();
    QTest::newRow("search result") << 6 << true << QString();
}

void tst_NewWareMenu::storedItemOpensOutsideTheRecycleBin()
{
    QFETCH(int, current);
    QFETCH(bool, opens);
    QFETCH(QString, title);
    QCOMPARE(StoredWareEditing::Opens(current), opens);
    QCOMPARE(StoredWareEditing::Title(current), title);
}

bool tst_NewWareMenu::Logged(const char *text) const
{
    // Blanks are folded before the level and module are matched, so their padding does not matter.
    // Everything captured so far is searched, not just what the current test added.
    for (const QByteArray &line : m_log.Text().split('\n')) {
        if (line.simplified().startsWith("INFO ware") && line.contains(text))
            return true;
    }
    return false;
}

QTEST_GUILESS_MAIN(tst_NewWareMenu)
#include "tst_NewWareMenu.moc"
