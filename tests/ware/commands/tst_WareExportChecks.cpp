/*
 * Exercises the two steps that come before an export: reducing the checked list rows to client ids
 * and category ids, and deciding from those categories whether the export may go on. The decision
 * code takes two callbacks, one that tells the user something and one that asks a yes/no question,
 * so the tests record the texts instead of showing dialogs. Categories come from a cache, which
 * init() refills before each test for a new user; a test that writes other categories has to
 * reload the cache itself.
 */
#include "WarePlugin/commands/BookAudioVideoCheck.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/commands/WareExportSelection.h"
#include "support/CategoryFixture.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::BookAudioVideoCheck;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareExportSelection;

namespace {

// Sets just the two fields that the tests compare in a selection: the client id and the category
// id.
WARE_LIST_STRUCT Row(const char *clientId, qint64 cid)
{
    WARE_LIST_STRUCT row;
    row.client_id = QString::fromLatin1(clientId);
    row.cid = cid;
    return row;
}

} // namespace

class tst_WareExportChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selectionKeepsRowOrderAndCategories();
    void selectionLogsItsClientIds();
    void onlineFlagOnlyForOnlineClasses_data();
    void onlineFlagOnlyForOnlineClasses();
    void bookAudioVideoCheck_data();
    void bookAudioVideoCheck();
    void noBookCategoryInTheCache();

private:
    LogCapture m_log;
    // Created in initTestCase() once the log capture has proved valid, and destroyed before m_log,
    // because members are destroyed in reverse order of declaration.
    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareExportChecks::initTestCase()
{
    QVERIFY(m_log.IsValid());
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareExportChecks::init()
{
    m_env->UseNewUser();
    QVERIFY(CategoryFixture::WriteVenderCats(CategoryFixture::MediaCategories()));
    // Writing the categories is not enough: the check answers from what CatsLoader has loaded, so
    // the reload must follow the write.
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
}

void tst_WareExportChecks::selectionKeepsRowOrderAndCategories()
{
    // Two rows share category 301, so three rows give three client ids in row order but two
    // category ids.
    const WareExportSelection selection = WareExportSelection::Of({Row("c-3", 301), Row("c-1", 411), Row("c-2", 301)});
    QCOMPARE(selection.clientIds, QStringList({"c-3", "c-1", "c-2"}));
    QCOMPARE(selection.cids, QSet<qint64>({301, 411}));
    QVERIFY(WareExportSelection::Of({}).clientIds.isEmpty());
    QCOMPARE(WareExportSelection::NothingCheckedText(), QStringLiteral("提示：请勾选要操作的商品！"));
}

void tst_WareExportChecks::selectionLogsItsClientIds()
{
    // The capture is shared by the whole class, so its text may already hold output. Remembering
    // the length lets the test cut off everything logged before its own call.
    const QByteArray before = m_log.Text();
    WareExportSelection::Of({Row("c-7", 301), Row("c-5", 411)}).LogClientIds();
    // Trimming drops the final line break, which would otherwise make split() return an empty
    // third entry.
    const QList<QByteArray> lines = m_log.Text().mid(before.size()).trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    // simplified() collapses runs of blanks, so padding between level and module does not matter.
    // The blank before the id makes sure that the id stands as a word of its own at the end of the
    // line.
    QVERIFY(lines.at(0).simplified().startsWith("ERROR ware") && lines.at(0).trimmed().endsWith(" c-7"));
    QVERIFY(lines.at(1).simplified().startsWith("ERROR ware") && lines.at(1).trimmed().endsWith(" c-5"));
}

void tst_WareExportChecks::onlineFlagOnlyForOnlineClasses_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("online");
    // -1 stands for no class being selected; like every value here other than 2 and 3 it must give
    // false.
    QTest::newRow("none") << -1 << false;
    QTest::newRow("templates") << 1 << false;
    QTest::newRow("on sale") << 2 << true;
    QTest::newRow("waiting for sale") << 3 << true;
    QTest::newRow("local store") << 4 << false;
    QTest::newRow("recycle bin") << 5 << false;
    QTest::newRow("search result") << 6 << false;
}

void tst_WareExportChecks::onlineFlagOnlyForOnlineClasses()
{
    QFETCH(int, current);
    QFETCH(bool, online);
    QCOMPARE(WareExportSelection::OnlineFlag(current), online);
}

void tst_WareExportChecks::bookAudioVideoCheck_data()
{
    QTest::addColumn<QList<qint64>>("cids");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answer");
    // told and asked hold the text expected in each callback; an empty string means that the
    // callback must not be called. answer is what the question callback returns.
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("result");
    const QString mixedAudioVideo =
        QStringLiteral("提示：存在非音像影音商品，橙岭将忽略那些商品导出\r\n是，将继续导出；否，将退出！");
    // With answer set to false, a needless question would also turn the result to false. Kind 3
    // accepts 301 and 302 without asking.
    QTest::newRow("books only") << QList<qint64>{301, 302} << 3 << false << QString() << QString() << true;
    QTest::newRow("music only, audio-video") << QList<qint64>{411, 412} << 4 << false << QString() << QString() << true;
    // Kind 4 covers several categories at once: 401, 411 and 421 together raise no question.
    QTest::newRow("films, music, educational")
        << QList<qint64>{401, 411, 421} << 4 << false << QString() << QString() << true;
    // In a mixed selection the user's answer becomes the result: 411 fits kind 4 and 301 does not,
    // so yes continues and the next row's no stops.
    QTest::newRow("audio-video with books, yes")
        << QList<qint64>{411, 301} << 4 << true << QString() << mixedAudioVideo << true;
    QTest::newRow("audio-video with books, no")
        << QList<qint64>{411, 301} << 4 << false << QString() << mixedAudioVideo << false;
    QTest::newRow("books with clothes, yes")
        << QList<qint64>{301, 501} << 3 << true << QString()
        << QStringLiteral("提示：存在非图书商品，橙岭将忽略那些商品导出\r\n是，将继续导出；否，将退出！") << true;
    // Nothing fits the kind here, so the user is told and not asked. answer is true to show that
    // the refusal does not depend on it.
    QTest::newRow("no books among them") << QList<qint64>{411, 501} << 3 << true
                                         << QStringLiteral("不存在图书商品，请重新选择") << QString() << false;
    QTest::newRow("no audio-video among them")
        << QList<qint64>{301} << 4 << true << QStringLiteral("不存在音像影音商品，请重新选择") << QString() << false;
    // Kind 1 is neither books (3) nor audio-video (4), and is refused with its own message even
    // though 301 is a known book category.
    QTest::newRow("general kind") << QList<qint64>{301} << 1 << true << QStringLiteral("类目分类不统一，请重新选择")
                                  << QString() << false;
}

void tst_WareExportChecks::bookAudioVideoCheck()
{
    QFETCH(QList<qint64>, cids);
    QFETCH(int, kind);
    QFETCH(bool, answer);
    QFETCH(QString, told);
    QFETCH(QString, asked);
    QFETCH(bool, result);
    QStringList tells;
    QStringList questions;
    const bool goOn = BookAudioVideoCheck::CheckBookAudioVideoWares(
        QSet<qint64>(cids.begin(), cids.end()), kind, [&](const QString &text) { tells << text; },
        [&](const QString &question) {
            questions << question;
            return answer;
        });
    QCOMPARE(goOn, result);
    // Comparing whole lists checks the number of calls as well as the text: a message given twice
    // would fail, and so would an unexpected one.
    QCOMPARE(tells, told.isEmpty() ? QStringList() : QStringList{told});
    QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
}

void tst_WareExportChecks::noBookCategoryInTheCache()
{
    // Replaces the categories that init() wrote; the next test gets the full set back from init().
    QVERIFY(CategoryFixture::WriteVenderCats(CategoryFixture::MediaCategoriesWithoutBooks()));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    QStringList tells;
    bool asked = false;
    // The question callback notes that it was called and answers yes, so a false result can only
    // come from the missing book category, not from a refusal.
    QVERIFY(!BookAudioVideoCheck::CheckBookAudioVideoWares(
        {301, 411}, 3, [&](const QString &text) { tells << text; }, [&](const QString &) { return asked = true; }));
    QCOMPARE(tells, QStringList{QStringLiteral("不存在图书类目信息，请确认是否已经开通相关类目且类目已更新到最新")});
    QVERIFY(!asked);
    // Audio-video goods are still found without the books.
    QVERIFY(BookAudioVideoCheck::CheckBookAudioVideoWares(
        {411}, 4, [](const QString &) {}, [](const QString &) { return false; }));
}

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc file has to be included
// after it.
QTEST_GUILESS_MAIN(tst_WareExportChecks)
#include "tst_WareExportChecks.moc"
