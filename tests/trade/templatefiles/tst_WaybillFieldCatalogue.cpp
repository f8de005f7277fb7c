/*
 * Checks the waybill fields offered to a merchant and the captions used for a sorting centre.
 * WaybillFieldCatalogue gives the fields in two forms, an ordered tree of groups and a catalogue
 * looked up by group and field key; both are built for the same user type and must agree. The
 * caption tests then map receiver captions to sorting centre captions and back. Small helpers
 * flatten the tree into string lists, so that one comparison covers content and order.
 */
#include "TradePlugin/templatefiles/WaybillFieldCatalogue.h"

#include <QtTest>

using namespace Zentrova::trade;

namespace {

// Joins caption and key, as in "商品=CommodityInfo", so a renamed caption, a changed key and a moved
// group all fail the same comparison.
QStringList Captions(const QList<WaybillFieldCatalogue::TreeGroup> &groups)
{
    QStringList captions;
    for (const WaybillFieldCatalogue::TreeGroup &group : groups)
        captions << group.caption + QLatin1Char('=') + group.key;
    return captions;
}

// Gives an empty list for a group that isn't in the tree, which is how the rows without
// CommodityInfo are checked. It doesn't stop at the first match, so a group listed twice would
// show up as repeated captions.
QStringList FieldCaptions(const QList<WaybillFieldCatalogue::TreeGroup> &groups, const QString &key)
{
    QStringList captions;
    for (const WaybillFieldCatalogue::TreeGroup &group : groups) {
        if (group.key == key) {
            for (const auto &field : group.fields)
                captions << field.second;
        }
    }
    return captions;
}

} // namespace

// The waybill fields per merchant type and the sorting centre's captions.
class tst_WaybillFieldCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void treeFollowsTheUserType_data();
    void treeFollowsTheUserType();
    void customTextNodeEndsOtherGroupOnly();
    void captionsMapBothWays_data();
    void captionsMapBothWays();
};

void tst_WaybillFieldCatalogue::treeFollowsTheUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("receiver");
    QTest::addColumn<QStringList>("commodity");

    // For a sorting centre the receiver group gets another caption but keeps its key, so lookups
    // by "Receiver" work for each type. The commodity group is missing.
    const QStringList sortingGroups{"发件人=SenderInfo", "分拣中心=Receiver", "其它=OtherInfo"};
    const QStringList sortingReceiver{"分拣中心地址", "配送中心城市", "电话", "联系人"};
    const QStringList groups{"发件人=SenderInfo", "收件人=Receiver", "商品=CommodityInfo", "其它=OtherInfo"};
    const QStringList receiver{"收件人地址", "收件人所在城市", "收件人手机号码", "收件人姓名", "收件人邮编", "备注"};
    const QStringList commodity{"货号+sku属性", "数量/总计", "订单号"};
    QTest::newRow("QSB") << 2 << sortingGroups << sortingReceiver << QStringList();
    QTest::newRow("QSAL") << 5 << sortingGroups << sortingReceiver << QStringList();
    QTest::newRow("QSA") << 0 << groups << receiver << commodity;
    QTest::newRow("QSF") << 1 << groups << receiver << commodity;
    // A type far from the others still gets the full set of groups; of the types tested, only 2
    // and 5 lead to the sorting centre form.
    QTest::newRow("QSA abroad") << 911 << groups << receiver << commodity;
}

void tst_WaybillFieldCatalogue::treeFollowsTheUserType()
{
    QFETCH(int, userType);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, receiver);
    QFETCH(QStringList, commodity);

    const QList<WaybillFieldCatalogue::TreeGroup> tree = WaybillFieldCatalogue::Tree(userType);
    QCOMPARE(Captions(tree), groups);
    QCOMPARE(FieldCaptions(tree, "Receiver"), receiver);
    QCOMPARE(FieldCaptions(tree, "CommodityInfo"), commodity);
    // The sender and other groups are compared with fixed lists, as they must not depend on the
    // user type.
    QCOMPARE(FieldCaptions(tree, "SenderInfo"),
             QStringList({"发件日期", "发件人地址", "发件人手机号码", "发件人姓名", "发件人邮编", "发件人签名",
                          "发件人单位名称"}));
    QCOMPARE(FieldCaptions(tree, "OtherInfo"),
             QStringList({"送货时间", "发票信息", "订单金额", "商家SKUID", "卖家备注", "应付金额"}));

    const WaybillFieldCatalogue::Catalogue catalogue = WaybillFieldCatalogue::Build(userType);
    // The catalogue's own order of values has to match the field order in the tree, not just hold
    // the same captions.
    QCOMPARE(catalogue.value("Receiver").values(), receiver);
    // Six receiver captions mean the full list with the postcode; the sorting centre has four and
    // no postcode field.
    QCOMPARE(WaybillFieldCatalogue::HasField(catalogue, "Receiver", "receivePostcode"), receiver.size() == 6);
    // These two keys must not be found as fields for any of the user types in the rows.
    QVERIFY(!WaybillFieldCatalogue::HasField(catalogue, "OtherInfo", "otherMsg"));
    QVERIFY(!WaybillFieldCatalogue::HasField(catalogue, "OtherInfo", "otherMsg_order_remark"));
}

void tst_WaybillFieldCatalogue::customTextNodeEndsOtherGroupOnly()
{
    const QList<WaybillFieldCatalogue::TreeGroup> tree = WaybillFieldCatalogue::Tree(0);
    // Collects the keys of all groups with the flag, so a second flagged group would fail as
    // surely as a missing one.
    QStringList withNode;
    for (const WaybillFieldCatalogue::TreeGroup &group : tree) {
        if (group.customTextNode)
            withNode << group.key;
    }
    QCOMPARE(withNode, QStringList{"OtherInfo"});
    QCOMPARE(tree.last().key, QString("OtherInfo"));
    QCOMPARE(WaybillFieldCatalogue::CustomTextNodeCaption(), QString("用户自定义(拖动)"));
    QCOMPARE(WaybillFieldCatalogue::CustomTextNodeToolTip(), QString("请拖动到显示位置"));
    QCOMPARE(WaybillFieldCatalogue::TreeHeader(), QString("快递单信息"));
}

// Each row serves both directions, so the pairs have to be unique on either side.
void tst_WaybillFieldCatalogue::captionsMapBothWays_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("sortingCentre");

    // This caption is also the start of the following ones, so captions must be matched whole: a
    // prefix match would turn "收件人地址" into "分拣中心".
    QTest::newRow("group") << "收件人" << "分拣中心";
    QTest::newRow("address") << "收件人地址" << "分拣中心地址";
    QTest::newRow("city") << "收件人所在城市" << "配送中心城市";
    QTest::newRow("name") << "收件人姓名" << "联系人";
    QTest::newRow("mobile") << "收件人手机号码" << "电话";
}

void tst_WaybillFieldCatalogue::captionsMapBothWays()
{
    QFETCH(QString, receiver);
    QFETCH(QString, sortingCentre);

    QCOMPARE(WaybillFieldCatalogue::ToSortingCentreCaption(receiver), sortingCentre);
    // Spaces and tabs around a caption are ignored in both directions, and the result comes back
    // without them.
    QCOMPARE(WaybillFieldCatalogue::ToSortingCentreCaption(" " + receiver + " "), sortingCentre);
    QCOMPARE(WaybillFieldCatalogue::ToReceiverCaption(sortingCentre), receiver);
    QCOMPARE(WaybillFieldCatalogue::ToReceiverCaption("\t" + sortingCentre + " "), receiver);
    // Each side maps only from its own captions.
    QCOMPARE(WaybillFieldCatalogue::ToSortingCentreCaption(sortingCentre), QString());
    QCOMPARE(WaybillFieldCatalogue::ToReceiverCaption(receiver), QString());
    // The remark and the receiver's postcode have no counterpart at a sorting centre, so they give
    // an empty string and not the caption unchanged.
    QCOMPARE(WaybillFieldCatalogue::ToSortingCentreCaption("备注"), QString());
    QCOMPARE(WaybillFieldCatalogue::ToSortingCentreCaption("收件人邮编"), QString());
}

// The guiless main creates only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_WaybillFieldCatalogue)
#include "tst_WaybillFieldCatalogue.moc"
