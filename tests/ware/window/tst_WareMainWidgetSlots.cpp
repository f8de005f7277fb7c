/*
 * Compares the meta-object of WareMainWidget with a fixed table of its slots. The table's row
 * number doubles as the slot's place behind the inherited methods, so the data function hands out
 * index, signature and names, and the row test looks up the method at that place. Signatures from
 * the table first pass through a helper that spells built-in types as Qt does. A separate count
 * closes the gap the rows leave, namely methods beyond the table's end. No widget is built, since
 * the static meta-object holds all that is read.
 */
#include "WarePlugin/window/WareMainWidget.h"

#include <QMetaMethod>
#include <QtTest>

using Zentrova::ware::WareMainWidget;

namespace {

// The window's slots in their order: signature and parameter names as the
// meta-object records them. Signals and strings connect by these, so a slot
// that moves, changes a type or renames a parameter shows here.
struct SlotRow
{
    const char *signature;
    const char *parameters;
};

// The position of a row is part of what is tested: row 0 stands for the first method the class
// itself declares. OnCategoryDownload takes two rows, because each parameter list is a method of
// its own to the meta-object.
const SlotRow kSlots[] = {
    {"OnShowStatusMsg(QString,int)", "msg,index"},
    {"OnWareSellerCatChanged(qint64,QString,QString,QString)", "wareId,strClientId,strSrcSellerCats,strDstSellerCats"},
    {"OnDownloadWare()", ""},
    {"OnCategoryDownload(bool)", "bFulldoseGet"},
    {"OnCategoryDownload()", ""},
    {"OnCatsDownloadByVKS()", ""},
    {"OnSelectWareChanged(QItemSelection,QItemSelection)", "selected,deselected"},
    {"OnShowAdvanceSearchMenu()", ""},
    {"OnShowCSVImportMenu()", ""},
    {"OnQuickImport()", ""},
    {"OnVenderImport()", ""},
    {"OnMenuDownloadImportBookTemplate()", ""},
    {"OnMenuDownloadOnlineImportTemplate()", ""},
    {"OnMenuImportCSV()", ""},
    {"OnCSVExportBtnClk()", ""},
    {"showDownloadTemplateMenu(QString,QMenu*)", "title,parent"},
    {"OnShowCSVExportMenu()", ""},
    {"OnExportBookAudioVedioMenu()", ""},
    {"OnViewDoubleClicked(QModelIndex)", "index"},
    {"OnWareClassificationSwitch()", ""},
    {"OnOneWareDownloadFinished(WareDataEntity*,WareDataEntity::ENUM_WARE_STATUS,QString)",
     "pData,srcStatus,strSrcSellerCats"},
    {"OnTabarCurrentChanged(int)", "index"},
    {"OnWareDownloadStop()", ""},
    {"OnViewContextMenu(QPoint)", "pos"},
    {"OnAutoSynCatsFinished()", ""},
    {"OnAutoSynSetValue(int)", "value"},
    {"OnSynCatsByHandFinished()", ""},
    {"OnSynByHandSetValue(int)", "value"},
    {"OnQXCatsSetValue(int)", "val"},
    {"OnQXCatsFinished()", ""},
    {"OnUploadWareBtnClicked()", ""},
    {"OnCancelCatsDownload()", ""},
    {"OnShowCatsMenu()", ""},
    {"OnPartCatsDownload()", ""},
    {"OnFullCatsDownload()", ""},
    {"OnAdvaceSearchBtnClicked()", ""},
    {"OnSearchRepeatWare()", ""},
    {"OnSearchNoShopCategoryWare()", ""},
    {"OnSearchWare(QString)", "strWhere"},
    {"OnClearSearchWare()", ""},
    {"OnShowNewWareMenu()", ""},
    {"OnMenuNewWareTemplate()", ""},
    {"OnNewWareBtnClk()", ""},
    {"OnTemplateToNewWare()", ""},
    {"OnBatchEditClicked()", ""},
    {"OnShowBatchEditMenu()", ""},
    {"OnBatchEditTitle()", ""},
    {"OnBatchEditAd()", ""},
    {"OnBatchEditPackingList()", ""},
    {"OnBatchEditService()", ""},
    {"OnBatchEditShopCategory()", ""},
    {"OnBatchEditQxPrice()", ""},
    {"OnBatchEditMarketPrice()", ""},
    {"OnBatchEditCostPrice()", ""},
    {"OnBatchEditStock()", ""},
    {"OnBatchEditDescription()", ""},
    {"OnBatchEditSize()", ""},
    {"OnMenuDeleteWare()", ""},
    {"OnMenuRestoreWare()", ""},
    {"OnMenuUploadWare()", ""},
    {"OnMenuMoreTemplate()", ""},
    {"OnMenuOpenWareUrl()", ""},
    {"OnMenuCopyWare()", ""},
    {"OnMenuPasteWare()", ""},
    {"OnMenuCopyWareIdToClipboard()", ""},
    {"OnRefreshWareShowMsg(WARE_LIST_STRUCT)", "wareStruct"},
    {"OnUploadSucceed(QString,qint16,WARE_CLASS,WARE_CLASS,int,QString)",
     "clientId,state,srcType,dstType,nSucceed,strSellerCats"},
    {"OnFirstInitData()", ""},
    {"OnDeleteLocalWare()", ""},
    {"OnSettingsBtnClicked()", ""},
    {"OnShowAdvancedSearchClicked()", ""},
    {"OnAddNewSyncRedPair(qint64,qint64)", "newSkuid,oriSkuid"},
};

// Taken from the array, so a new row enters both the row loop and the total count without another
// edit.
const int kSlotCount = int(sizeof(kSlots) / sizeof(kSlots[0]));

// The signature as Qt records it: a built-in type under its own name, so
// qint64 as qlonglong and qint16 as short.
QString Recorded(const QString &signature)
{
    // For OnAddNewSyncRedPair(qint64,qint64) the bracket is at 19, and the middle part without
    // both brackets is "qint64,qint64".
    const int open = signature.indexOf(QLatin1Char('('));
    const QString list = signature.mid(open + 1, signature.size() - open - 2);
    QStringList types;
    // An empty list gives no parts, so OnDownloadWare() comes back as it went in.
    for (const QString &type : list.split(QLatin1Char(','), QString::SkipEmptyParts)) {
        // Looking up an alias gives the id of the type behind it, and the id's name is then the
        // recorded one: qint64 leads to qlonglong.
        const int id = QMetaType::type(type.toLatin1().constData());
        // Ids from QMetaType::User upwards belong to registered types. Those and unknown names,
        // such as WARE_CLASS, keep the spelling of the table.
        const bool builtIn = id != QMetaType::UnknownType && id < QMetaType::User;
        types << (builtIn ? QString::fromLatin1(QMetaType::typeName(id)) : type);
    }
    return signature.left(open + 1) + types.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString ParameterNames(const QMetaMethod &method)
{
    QStringList names;
    // A method without parameters gives an empty string, which matches the "" in its row. An
    // unnamed parameter would leave an empty place between commas and fail the comparison.
    for (const QByteArray &name : method.parameterNames())
        names << QString::fromLatin1(name);
    return names.join(QLatin1Char(','));
}

} // namespace

class tst_WareMainWidgetSlots : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data function by the test's name plus _data, so both must be renamed
    // together.
    void slotsStandInTheirOrderPrivateWithTheirNames_data();
    void slotsStandInTheirOrderPrivateWithTheirNames();
    void windowDeclaresNoOtherMethod();
};

void tst_WareMainWidgetSlots::slotsStandInTheirOrderPrivateWithTheirNames_data()
{
    // Column names and types must agree with the QFETCH lines of the test, which look them up at
    // run time.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("parameters");
    // The index leads the row's name, so a failure tells at once which place in the order is off.
    for (int index = 0; index < kSlotCount; ++index)
        QTest::addRow("%d %s", index, kSlots[index].signature)
            << index << QString::fromLatin1(kSlots[index].signature) << QString::fromLatin1(kSlots[index].parameters);
}

void tst_WareMainWidgetSlots::slotsStandInTheirOrderPrivateWithTheirNames()
{
    QFETCH(int, index);
    QFETCH(QString, signature);
    QFETCH(QString, parameters);
    const QMetaObject &meta = WareMainWidget::staticMetaObject;
    // methodOffset() counts the inherited methods. When the class has fewer methods than the
    // table, this stops the row before an invalid QMetaMethod is compared.
    QVERIFY(meta.methodOffset() + index < meta.methodCount());
    const QMetaMethod method = meta.method(meta.methodOffset() + index);
    QCOMPARE(QString::fromLatin1(method.methodSignature()), Recorded(signature));
    QCOMPARE(ParameterNames(method), parameters);
    QCOMPARE(method.methodType(), QMetaMethod::Slot);
    QCOMPARE(method.access(), QMetaMethod::Private);
}

void tst_WareMainWidgetSlots::windowDeclaresNoOtherMethod()
{
    const QMetaObject &meta = WareMainWidget::staticMetaObject;
    // The row test cannot notice a method added after the last row; the difference of the two
    // counts can.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), kSlotCount);
}

QTEST_APPLESS_MAIN(tst_WareMainWidgetSlots)
#include "tst_WareMainWidgetSlots.moc"
