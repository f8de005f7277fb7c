/*
 * Drives the dialog for a new slip template through a table of typed inputs. Each row types a
 * name, a width and a height, compares what the fields kept, and then presses Add. A row with a
 * message expects one box, a dialog that stays open and the focus in a named field; a row without
 * one expects acceptance and the same values from the getters. The slip folder is written and the
 * shared store cleared before the dialog is built, so that the name check works on this row's
 * files.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/AddInvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/AwbTemplateEnv.h"
#include "support/FileTree.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/TypeText.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::trade::AddInvoiceTemplateDlg;
using Zentrova::trade::InvoiceTemplateStore;

namespace {

// The wrapper answers for the window (visibility, result), while the form's own values are reached
// through Content().
typedef BaseDialog<AddInvoiceTemplateDlg> NewSlipDialog;

QLineEdit *Field(const NewSlipDialog &dialog, const char *name)
{
    return NamedChild<QLineEdit>(dialog, name);
}

} // namespace

// The new-slip-template dialog over a user whose slip folder holds the
// default template.
class tst_AddInvoiceTemplateDlg : public QObject
{
    Q_OBJECT

private slots:
    void formHandsBackACheckedInput_data();
    void formHandsBackACheckedInput();
};

void tst_AddInvoiceTemplateDlg::formHandsBackACheckedInput_data()
{
    QTest::addColumn<bool>("sizeOnly");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownSize");
    // An empty message marks a row whose input is accepted; the focus column is then not looked
    // at.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString empty = QStringLiteral("模板名称不能为空！");
    const QString taken = QStringLiteral("模板名称已经存在！");
    const QString noSize = QStringLiteral("出库单的宽度和高度不能为空！");
    // This is an object name, compared with that of the focused widget. QTest turns a C string
    // streamed into a row into a QString, which is why these columns are declared as QString.
    const char *nameField = "m_lineEditTemplateName";
    QTest::newRow("empty") << false << ""
                           << "12"
                           << "10"
                           << ""
                           << "12*10" << empty << nameField;
    QTest::newRow("blank") << false << "  "
                           << "12"
                           << "10"
                           << "  "
                           << "12*10" << empty << nameField;
    // Only the first of these names has a folder on disk; the other five are refused although no
    // such template was written.
    for (const char *name : {"三联单自定义模板", "A4", "A5", "三联单", ".", ".."})
        QTest::newRow(name) << false << name << "12"
                            << "10" << name << "12*10" << taken << nameField;
    // The lower-case a4 is accepted although A4 is refused, so the comparison with taken names is
    // case-sensitive.
    QTest::newRow("a4") << false << "a4"
                        << "210"
                        << "297"
                        << "a4"
                        << "210*297" << QString() << QString();
    // Blanks around a name are kept and handed back, whereas a name of blanks alone counts as
    // empty in the row "blank".
    QTest::newRow("surrounding blanks") << false << " x "
                                        << "95.5"
                                        << "10"
                                        << " x "
                                        << "95.5*10" << QString() << QString();
    // The nine characters between a and b are dropped by the field during typing, so no message
    // follows.
    QTest::newRow("refused characters") << false << "a/\\<>*?:\"|b"
                                        << "12"
                                        << "10"
                                        << "ab"
                                        << "12*10" << QString() << QString();
    // Twenty-one characters are typed and the field keeps the first twenty.
    QTest::newRow("21st character") << false << "一二三四五六七八九十一二三四五六七八九十一"
                                    << "12"
                                    << "10"
                                    << "一二三四五六七八九十一二三四五六七八九十"
                                    << "12*10" << QString() << QString();
    QTest::newRow("leading 0") << false << "t"
                               << "0120"
                               << "10"
                               << "t"
                               << "120*10" << QString() << QString();
    // The height is the empty field, yet the focus is expected in the width field.
    QTest::newRow("no height") << false << "t"
                               << "12"
                               << ""
                               << "t"
                               << "12*" << noSize << "m_lineEditWidth";
    // Nothing is typed here: name and size come from SetTemplateSize. The template's own name
    // passes in this mode, though the same name is refused as taken in the loop above.
    QTest::newRow("size only") << true << ""
                               << ""
                               << ""
                               << "三联单自定义模板"
                               << "95.5*210" << QString() << QString();
}

// A refused input keeps the dialog open with the focus in the field named;
// an accepted one is read back as typed.
void tst_AddInvoiceTemplateDlg::formHandsBackACheckedInput()
{
    QFETCH(bool, sizeOnly);
    QFETCH(QString, name);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, shownName);
    QFETCH(QString, shownSize);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Zentrova::test::AwbTemplateEnv env;
    const QString slips = Zentrova::trade::GetUserInvoiceTemplatesDir(Zentrova::trade::CurrentUid());
    QVERIFY(Zentrova::test::WriteTree(
        slips, {{"三联单自定义模板/template.ini", "[Info]\nTemplateName=三联单自定义模板\nWidth=95.5\nHeight=210\n"}}));
    // The store is a singleton that outlives the env of a row, so it is cleared once the new files
    // are in place.
    InvoiceTemplateStore::Instance()->Clear();
    NewSlipDialog dialog;
    if (sizeOnly)
        dialog.Content()->SetTemplateSize(QStringLiteral("三联单自定义模板"), 95.5f, 210.f);
    dialog.show();
    Zentrova::test::TypeText(Field(dialog, "m_lineEditTemplateName"), name);
    Zentrova::test::TypeText(Field(dialog, "m_lineEditWidth"), width);
    Zentrova::test::TypeText(Field(dialog, "m_lineEditHeight"), height);
    QCOMPARE(Field(dialog, "m_lineEditTemplateName")->isEnabled(), !sizeOnly);
    QCOMPARE(Field(dialog, "m_lineEditTemplateName")->text(), shownName);
    QCOMPARE(Field(dialog, "m_lineEditWidth")->text() + '*' + Field(dialog, "m_lineEditHeight")->text(), shownSize);

    ModalAnswers answers;
    // For an accepted input the queued Dismiss is a sentinel: it must still be pending after the
    // click, which proves that no box appeared.
    answers.Then(message.isEmpty() ? ModalAnswers::Dismiss() : ModalAnswers::Click(QMessageBox::Ok));
    NamedChild<QPushButton>(dialog, "m_btnAdd")->click();
    QCOMPARE(answers.Pending(), message.isEmpty() ? 1 : 0);
    // An entry of Seen() joins its parts with '|'; here these are the message and the title 橙岭工作台.
    if (!message.isEmpty())
        QCOMPARE(answers.Seen().last().split(QLatin1Char('|')), QStringList({message, "橙岭工作台"}));
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    if (!message.isEmpty()) {
        // focusWidget() on the content gives the child that last took the focus there, so the
        // check does not need the window to be active.
        QCOMPARE(dialog.Content()->focusWidget()->objectName(), focus);
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Content()->GetTemplateName(), shownName);
    // QString::number writes up to six significant digits without trailing zeros, so 95.5 and 10
    // become "95.5*10", the form used in shownSize.
    QCOMPARE(QString::number(dialog.Content()->GetTemplateWidth()) + '*'
                 + QString::number(dialog.Content()->GetTemplateHeight()),
             shownSize);
}

QTEST_MAIN(tst_AddInvoiceTemplateDlg)
#include "tst_AddInvoiceTemplateDlg.moc"
