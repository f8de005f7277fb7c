/*
 * Turns the entries planned by WareContextMenuPlan into one line of text and compares it with the
 * expected menu for a goods class, a click on or beside a row, and a filled or empty clipboard
 * flag. A second test walks the classes and checks that separators, and nothing else, lack a text.
 * No menu is built, so order, data and enabled state are tested without widgets.
 */
#include "WarePlugin/commands/WareContextMenuPlan.h"

#include <QtTest>

using Zentrova::ware::WareContextMenuPlan;
using Zentrova::ware::WareMenuEntry;

namespace {

// The entries as their texts, "|" a separator, "[x]" the data, "-" disabled.
QString Spelled(const QList<WareMenuEntry> &entries)
{
    QStringList words;
    for (const WareMenuEntry &entry : entries) {
        // The command is looked at first because a separator's text is null.
        QString word = entry.command == WareMenuEntry::Separator ? QStringLiteral("|") : QString::fromUtf8(entry.text);
        if (entry.data.isValid())
            word += QStringLiteral("[%1]").arg(entry.data.toString());
        if (!entry.enabled)
            word += QLatin1Char('-');
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

class tst_WareContextMenuPlan : public QObject
{
    Q_OBJECT

private slots:
    void eachClassOffersItsCommands_data();
    void eachClassOffersItsCommands();
    void everyEntryHasACommandAndText();
};

void tst_WareContextMenuPlan::eachClassOffersItsCommands_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<bool>("onRow");
    QTest::addColumn<bool>("canPaste");
    QTest::addColumn<QString>("menu");
    // The pieces end in a space, since Spelled joins the words with single ones.
    const QString head = QStringLiteral("勾选 取消勾选 全选 | ");
    const QString local = QStringLiteral("本地删除[true] ");
    // The c1 comes from the fourth argument of Entries and returns as the data of the create
    // command.
    QTest::newRow("template row") << 1 << true << false
                                  << head + local + QStringLiteral("创建新品[c1] 复制商品 粘贴商品-");
    QTest::newRow("template row after a copy") << 1 << true << true
                                               << head + local + QStringLiteral("创建新品[c1] 复制商品 粘贴商品");
    QTest::newRow("on sale row") << 2 << true << true
                                 << head + local + QStringLiteral("上传 | 浏览商品 复制商品 复制商品编号");
    // The two delete entries differ in their data: true on the local one, false on the one for
    // waiting goods.
    QTest::newRow("for sale row") << 3 << true << false
                                  << head + local + QStringLiteral("删除待售商品[false] 上传 | 浏览商品 复制商品 复制商品编号");
    QTest::newRow("local row") << 4 << true << false << head + local + QStringLiteral("上传 | 复制商品 粘贴商品-");
    QTest::newRow("recycle bin row") << 5 << true << false << head + local + QStringLiteral("还原至本地仓库");
    QTest::newRow("search result row") << 6 << true << true << head + QStringLiteral("上传 | 复制商品 复制商品编号");
    QTest::newRow("root row") << -1 << true << true << head + QStringLiteral("本地删除[true]");
    QTest::newRow("beside local rows") << 4 << false << false << QStringLiteral("新建商品 粘贴商品-");
    QTest::newRow("beside local rows after a copy") << 4 << false << true << QStringLiteral("新建商品 粘贴商品");
    QTest::newRow("beside templates") << 1 << false << true << QStringLiteral("新建模板 粘贴商品");
    // No entries at all spell an empty text.
    QTest::newRow("beside the recycle bin") << 5 << false << true << QString();
    QTest::newRow("beside on sale") << 2 << false << true << QString();
    QTest::newRow("beside the search result") << 6 << false << true << QString();
}

void tst_WareContextMenuPlan::eachClassOffersItsCommands()
{
    QFETCH(int, classType);
    QFETCH(bool, onRow);
    QFETCH(bool, canPaste);
    QFETCH(QString, menu);
    QCOMPARE(Spelled(WareContextMenuPlan::Entries(classType, onRow, canPaste, QStringLiteral("c1"))), menu);
}

void tst_WareContextMenuPlan::everyEntryHasACommandAndText()
{
    // The range includes class 0, which has no row in the table above.
    for (int classType = -1; classType <= 6; ++classType) {
        for (const WareMenuEntry &entry : WareContextMenuPlan::Entries(classType, true, true)) {
            // Comparing the two conditions catches both a separator with a text and a command
            // without one.
            QCOMPARE(entry.command == WareMenuEntry::Separator, entry.text == nullptr);
        }
    }
}

QTEST_GUILESS_MAIN(tst_WareContextMenuPlan)
#include "tst_WareContextMenuPlan.moc"
