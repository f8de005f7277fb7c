/*
 * Checks the package count dialog for one order from the first display to its result. init builds
 * and shows a new dialog for every test, with a count of 2 that is selected, so the first key
 * replaces it. Tests that need a result queue a button click and then call exec, which returns
 * when that click ends the dialog.
 */
#include "TradePlugin/window/SetOrderPackageDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::SetOrderPackageDialog;

// The package count of one order: what it shows, what the field takes, when
// it may be confirmed and what it gives back.
class tst_SetOrderPackageDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheOrderWithItsCountSelected();
    void fieldTakesOneToNinetyNine_data();
    void fieldTakesOneToNinetyNine();
    void confirmedCountIsReadBack();
    void closingGivesNoResult();
    void titleBarCloseGivesNoResult();

private:
    QLineEdit *Edit() const;
    QPushButton *Ok() const;

    // Owns the dialog until cleanup, so the content can still be asked for its count after exec
    // has returned.
    QScopedPointer<BaseDialog<SetOrderPackageDialog>> m_dialog;
};

void tst_SetOrderPackageDialog::init()
{
    ORDER_LIST_STRUCT order;
    order.order_id = 84000301;
    order.package_num = 2;
    order.item_texts = QStringList{QStringLiteral("纯棉T恤 (数量:1)"), QStringLiteral("帆布包 (数量:2)"),
                                   QStringLiteral("袜子 (数量:3)")};
    m_dialog.reset(new BaseDialog<SetOrderPackageDialog>);
    m_dialog->Content()->SetOrder(order);
    m_dialog->show();
}

void tst_SetOrderPackageDialog::cleanup()
{
    m_dialog.reset();
}

QLineEdit *tst_SetOrderPackageDialog::Edit() const
{
    return m_dialog->findChild<QLineEdit *>(QStringLiteral("m_PackageEdit"));
}

QPushButton *tst_SetOrderPackageDialog::Ok() const
{
    return m_dialog->findChild<QPushButton *>(QStringLiteral("m_OkButton"));
}

void tst_SetOrderPackageDialog::showsTheOrderWithItsCountSelected()
{
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("m_OrderIdLabel"))->text(), QStringLiteral("84000301"));
    const QString items = m_dialog->findChild<QTextBrowser *>(QStringLiteral("m_ItemNameTb"))->toPlainText();
    // One line for each of the order's three goods texts.
    QCOMPARE(items.split('\n').size(), 3);
    QCOMPARE(Edit()->text(), QStringLiteral("2"));
    QCOMPARE(Edit()->selectedText(), QStringLiteral("2"));
    // OK is disabled at first although the field holds a count; the other tests show it enabled
    // once a count has been typed.
    QVERIFY(!Ok()->isEnabled());
    QCOMPARE(m_dialog->Content()->size(), QSize(358, 215));
    QCOMPARE(m_dialog->Content()->windowTitle(), QStringLiteral("设置包裹数"));
}

void tst_SetOrderPackageDialog::fieldTakesOneToNinetyNine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("okEnabled");
    // A leading 0 is refused as it is typed, so the field stays empty and OK stays disabled.
    QTest::newRow("0 first") << "0" << "" << false;
    // The field is full after two digits: 1 and 2 are taken and the 3 is dropped.
    QTest::newRow("third digit") << "123" << "12" << true;
    QTest::newRow("5") << "5" << "5" << true;
    QTest::newRow("99") << "99" << "99" << true;
    QTest::newRow("letter") << "a" << "" << false;
}

void tst_SetOrderPackageDialog::fieldTakesOneToNinetyNine()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, okEnabled);
    Edit()->setFocus();
    // Deletes the selected 2 and leaves the field empty, so the typed text is judged on its own
    // and OK must be off.
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QVERIFY(!Ok()->isEnabled());
    QTest::keyClicks(Edit(), typed);
    QCOMPARE(Edit()->text(), kept);
    QCOMPARE(Ok()->isEnabled(), okEnabled);
}

void tst_SetOrderPackageDialog::confirmedCountIsReadBack()
{
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QTest::keyClicks(Edit(), QStringLiteral("5"));
    // exec blocks, so the click is queued beforehand and runs inside its event loop. Without it
    // exec would not return.
    QTimer::singleShot(0, Ok(), &QPushButton::click);
    QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->Content()->GetPackageNum(), 5);
}

void tst_SetOrderPackageDialog::closingGivesNoResult()
{
    // Typed over the selected 2, so a changed count is pending when the dialog is closed.
    QTest::keyClicks(Edit(), QStringLiteral("7"));
    QTimer::singleShot(0, m_dialog->findChild<QPushButton *>(QStringLiteral("m_CloseButton")), &QPushButton::click);
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
}

void tst_SetOrderPackageDialog::titleBarCloseGivesNoResult()
{
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QTest::keyClicks(Edit(), QStringLiteral("7"));
    // The count could be confirmed at this point, so the rejection below comes from the way of
    // closing and not from an empty field.
    QVERIFY(Ok()->isEnabled());
    // Searched for below the title bar, which has a close button of its own beside the content's
    // m_CloseButton.
    QTimer::singleShot(0, m_dialog->Title()->findChild<QPushButton *>(QStringLiteral("CloseBtn")), &QPushButton::click);
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_SetOrderPackageDialog)
#include "tst_SetOrderPackageDialog.moc"
