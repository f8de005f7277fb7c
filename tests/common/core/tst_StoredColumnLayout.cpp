#include "common/core/ui/StoredColumnLayout.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

using Zentrova::core::ui::StoredColumnLayout;
using zentrova::settings::_tagColumnInfo;
using Layout = StoredColumnLayout::Layout;

// The stored column layout on a plain header of four columns, as both lists use it.
class tst_StoredColumnLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storedOrderWidthsAndChoicesApply();
    void columnsTheLayoutLacksShowAtTheirDefaultWidth();
    void forcedHiddenColumnsKeepTheirStoredChoiceOnlyWhenAsked();
    void widthsOfNothingShowAsAHundred();

private:
    QStandardItemModel m_model{0, 4};
    QScopedPointer<QHeaderView> m_header;
};

void tst_StoredColumnLayout::init()
{
    m_header.reset(new QHeaderView(Qt::Horizontal));
    m_header->setModel(&m_model);
}

void tst_StoredColumnLayout::storedOrderWidthsAndChoicesApply()
{
    StoredColumnLayout layout(m_header.data());
    const Layout stored{{2, 70, true}, {0, 80, true}, {1, 90, false}, {3, 60, true}};
    layout.Apply(stored, true, [](int) { return 1; });
    QCOMPARE(m_header->logicalIndex(0), 2);
    QCOMPARE(m_header->sectionSize(0), 80);
    QVERIFY(m_header->isSectionHidden(1));
    QCOMPARE(layout.Read(stored), stored);
}

void tst_StoredColumnLayout::columnsTheLayoutLacksShowAtTheirDefaultWidth()
{
    StoredColumnLayout layout(m_header.data());
    m_header->hideSection(3);
    const Layout stored{{0, 80, true}, {1, 90, true}, {2, 70, true}};
    layout.Apply(stored, true, [](int column) { return 100 + column; });
    QVERIFY(!m_header->isSectionHidden(3));
    QCOMPARE(m_header->sectionSize(3), 103);
    QCOMPARE(layout.Read(stored).last(), _tagColumnInfo(3, 103, true));
}

void tst_StoredColumnLayout::forcedHiddenColumnsKeepTheirStoredChoiceOnlyWhenAsked()
{
    StoredColumnLayout layout(m_header.data());
    const Layout stored{{0, 80, true}, {1, 90, true}, {2, 70, true}, {3, 60, true}};
    layout.SetForcedHidden({1}, true);
    layout.Apply(stored, true, [](int) { return 1; });
    QVERIFY(m_header->isSectionHidden(1));
    QCOMPARE(layout.Read(stored).at(1), _tagColumnInfo(1, 90, true));
    layout.SetForcedHidden({1}, false);
    QCOMPARE(layout.Read(stored).at(1), _tagColumnInfo(1, 90, false));
}

void tst_StoredColumnLayout::widthsOfNothingShowAsAHundred()
{
    QCOMPARE(StoredColumnLayout::ShownWidth(0), 100);
    QCOMPARE(StoredColumnLayout::ShownWidth(-5), 100);
    QCOMPARE(StoredColumnLayout::ShownWidth(7), 7);
}

QTEST_MAIN(tst_StoredColumnLayout)
#include "tst_StoredColumnLayout.moc"
