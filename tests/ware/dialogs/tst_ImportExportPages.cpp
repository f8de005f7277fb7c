/*
 * Puts three import pages into BaseDialog, one at a time, and checks that the CSV page keeps and
 * shows the kind and word it is given, and that the signals of the other two can be connected with
 * the argument types used here. No import is started.
 */
#include "WarePlugin/dialogs/ImportWareCSVDlg.h"
#include "WarePlugin/dialogs/QuickImportDlg.h"
#include "WarePlugin/dialogs/WareVenderImportDlg.h"
#include "common/core/ui/BaseDialog.h"

#include <QLabel>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using namespace Zentrova::ware;

// The import pages as the goods window opens them, for now
// keeping what they are handed: they show it and touch no file.
class tst_ImportExportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void csvImportKeepsKindAndWord();
    void venderImportAnnouncesItsItemsAsTheWindowExpects();

private:
    static QString LabelTexts(const QWidget &page);

    QTemporaryDir m_dir;
};

void tst_ImportExportPages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A relative path used by a page now resolves inside the temporary folder instead of the
    // folder the test was started from.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

QString tst_ImportExportPages::LabelTexts(const QWidget &page)
{
    QStringList texts;
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        // The dialogs are never shown, so isVisible() would be false for every label.
        // isVisibleTo() asks whether the label would appear if the page did, which leaves out the
        // labels hidden on purpose.
        if (label->isVisibleTo(&page))
            texts << label->text();
    }
    return texts.join(QLatin1Char('|'));
}

void tst_ImportExportPages::csvImportKeepsKindAndWord()
{
    BaseDialog<ImportWareCSVDlg> dialog;
    QVERIFY(dialog.Content());
    ImportWareCSVDlg &page = *dialog.Content();
    QVERIFY(page.KindName().isEmpty());
    page.SetImportType(7);
    page.SetKindName(QStringLiteral("库存"));
    QCOMPARE(page.ImportType(), 7);
    QCOMPARE(page.KindName(), QStringLiteral("库存"));
    QVERIFY(LabelTexts(page).contains(QStringLiteral("库存")));
}

// The window connects the items' signal with these argument types.
void tst_ImportExportPages::venderImportAnnouncesItsItemsAsTheWindowExpects()
{
    BaseDialog<WareVenderImportDlg> dialog;
    QVERIFY(dialog.Content());
    QObject receiver;
    // SIGNAL() gives a string that is matched at run time, so a changed argument type still
    // compiles and shows only as a false result here. The spelling counts too: the types must be
    // written as in the signal's declaration. deleteLater() merely serves as a slot without
    // arguments, and nothing here emits the signal.
    QVERIFY(QObject::connect(dialog.Content(),
                             SIGNAL(OneWareImportFinished(WareDataEntity *, WareDataEntity::ENUM_WARE_STATUS, QString)),
                             &receiver, SLOT(deleteLater())));
    BaseDialog<QuickImportDlg> quick;
    QVERIFY(QObject::connect(
        quick.Content(),
        SIGNAL(OneWareImportFinishedSignal(WareDataEntity *, WareDataEntity::ENUM_WARE_STATUS, QString)), &receiver,
        SLOT(deleteLater())));
}

QTEST_MAIN(tst_ImportExportPages)
#include "tst_ImportExportPages.moc"
