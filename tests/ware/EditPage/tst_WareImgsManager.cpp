/*
 * Drives a WareImgsManager against a fake list and checks three things: the calls it makes on the
 * list, the signals it emits and the records it keeps. Before each test, init() builds a new list
 * and a new manager bound to it, while the environment stays the same throughout the run. Tests
 * load records or a path through the manager, play the user by emitting the list's button signals,
 * then compare the call log and the records read back.
 */
#include "WarePlugin/EditPage/WareImgsManager.h"
#include "support/WareDbEnv.h"

#include <QSignalSpy>
#include <QVariant>
#include <QtTest>

using Zentrova::test::WareDbEnv;
using Zentrova::ware::WareImgsManager;
using Zentrova::ware::entity::WareImgEntity;
using Zentrova::ware::entity::WareImgEntityPtr;

// Stands in for the QML list: records every call by name.
class FakeListRoot : public QObject
{
    Q_OBJECT

public:
    QStringList calls;
    QStringList rows;

    // Untyped functions declared in QML take and return QVariant, so these methods use the same
    // signature.
    Q_INVOKABLE QVariant rowCount() { return rows.size(); }
    Q_INVOKABLE QVariant addImage(const QVariant &path, const QVariant &isMain)
    {
        calls << QStringLiteral("addImage(%1,%2)").arg(path.toString(), isMain.toBool() ? "true" : "false");
        // Keeping the paths lets rowCount() follow additions, deletions and clearing as a real
        // list would.
        rows << path.toString();
        return QVariant();
    }
    Q_INVOKABLE QVariant deleteImage(const QVariant &row)
    {
        calls << QStringLiteral("deleteImage(%1)").arg(row.toInt());
        rows.removeAt(row.toInt());
        return QVariant();
    }
    Q_INVOKABLE QVariant setMainImage(const QVariant &row)
    {
        calls << QStringLiteral("setMainImage(%1)").arg(row.toInt());
        return QVariant();
    }
    Q_INVOKABLE QVariant clearImage()
    {
        calls << QStringLiteral("clearImage()");
        rows.clear();
        return QVariant();
    }

signals:
    // Qt signals are public, so a test can emit these from outside to imitate a click on a row's
    // button.
    void signalSetMainBtnClicked(int row);
    void signalDeleteBtnClicked(int row);
};

class tst_WareImgsManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstOfAnEmptyListBecomesMain();
    void mainButtonOnTheMainRowDoesNothing();
    void mainButtonMakesOnlyThatRowMain();
    void theMainPictureIsNotDeleted();
    void deletion_data();
    void deletion();
    void recordsMarkedDeletedAreNotShown();
    void namesOfTheFolderAreJoined_data();
    void namesOfTheFolderAreJoined();

private:
    // States as the tests use them: 0 synchronised, 1 marked deleted, 2 stored, 3 new.
    static WareImgEntityPtr Record(const QString &url, qint16 state, bool isMain = false);
    QList<WareImgEntityPtr> Shown() const;

    // Members are destroyed in reverse order, so the manager goes before the list it was given and
    // before the environment.
    WareDbEnv m_env;
    QScopedPointer<FakeListRoot> m_root;
    QScopedPointer<WareImgsManager> m_manager;
};

WareImgEntityPtr tst_WareImgsManager::Record(const QString &url, qint16 state, bool isMain)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetName(url);
    image->SetImgUrl(url);
    image->SetState(state);
    image->SetIsMain(isMain);
    return image;
}

// Reads through GetImages(), which leaves out records marked deleted; GetAllImages() includes
// them.
QList<WareImgEntityPtr> tst_WareImgsManager::Shown() const
{
    QList<WareImgEntityPtr> shown;
    m_manager->GetImages(shown);
    return shown;
}

void tst_WareImgsManager::init()
{
    // A failed check in init() makes QtTest skip the test function itself.
    QVERIFY(m_env.IsValid());
    // With an empty folder, a joined path would equal the bare name and the joining test would
    // prove nothing.
    QVERIFY(!m_env.ImagesDir().isEmpty());
    m_root.reset(new FakeListRoot);
    m_manager.reset(new WareImgsManager(m_root.data(), m_env.Uid()));
}

void tst_WareImgsManager::firstOfAnEmptyListBecomesMain()
{
    const QList<WareImgEntityPtr> images = {Record("http://x/1.jpg", 3), Record("http://x/2.jpg", 3),
                                            Record("http://x/3.jpg", 3)};
    m_manager->AddImages(images);
    QCOMPARE(m_root->calls, QStringList({"addImage(http://x/1.jpg,true)", "addImage(http://x/2.jpg,false)",
                                         "addImage(http://x/3.jpg,false)"}));
    // No record was passed in as main, so the manager set this flag on the caller's own object.
    QVERIFY(images.at(0)->GetIsMain());
    QVERIFY(!images.at(1)->GetIsMain() && !images.at(2)->GetIsMain());
    QCOMPARE(m_manager->RowCount(), 3);
}

void tst_WareImgsManager::mainButtonOnTheMainRowDoesNothing()
{
    m_manager->SetImages({Record("http://x/1.jpg", 2, true), Record("http://x/2.jpg", 2)});
    // SetImages() itself clears and fills the list; dropping those entries leaves only what the
    // clicks cause.
    m_root->calls.clear();
    QSignalSpy changed(m_manager.data(), &WareImgsManager::MainImgChangedSignal);
    emit m_root->signalSetMainBtnClicked(0);
    // Row 7 lies beyond the two loaded rows and must be ignored as well.
    emit m_root->signalSetMainBtnClicked(7);
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_root->calls.isEmpty());
}

void tst_WareImgsManager::mainButtonMakesOnlyThatRowMain()
{
    m_manager->SetImages({Record("http://x/1.jpg", 2, true), Record("http://x/2.jpg", 2),
                          Record("http://x/3.jpg", 3)});
    m_root->calls.clear();
    QSignalSpy changed(m_manager.data(), &WareImgsManager::MainImgChangedSignal);
    emit m_root->signalSetMainBtnClicked(2);
    QCOMPARE(changed.count(), 1);
    // The list gets a single call for the new main row, while the old main record loses its flag
    // in the manager's data.
    QCOMPARE(m_root->calls, QStringList({"setMainImage(2)"}));
    const QList<WareImgEntityPtr> shown = Shown();
    QVERIFY(!shown.at(0)->GetIsMain() && !shown.at(1)->GetIsMain() && shown.at(2)->GetIsMain());
}

void tst_WareImgsManager::theMainPictureIsNotDeleted()
{
    m_manager->SetImages({Record("http://x/1.jpg", 2, true), Record("http://x/2.jpg", 2)});
    QSignalSpy tip(m_manager.data(), &WareImgsManager::TipMessage);
    QSignalSpy asked(m_manager.data(), &WareImgsManager::DelBtnClicked);
    emit m_root->signalDeleteBtnClicked(0);
    QCOMPARE(tip.count(), 1);
    QCOMPARE(tip.first(), QVariantList({QStringLiteral("主图是不能删除的！~~"), 3000}));
    QCOMPARE(asked.count(), 0);
    QCOMPARE(Shown().size(), 2);
    // A click on an ordinary row only emits DelBtnClicked with that row; both pictures stay until
    // DeleteImage() is called.
    emit m_root->signalDeleteBtnClicked(1);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toInt(), 1);
    QCOMPARE(Shown().size(), 2);
}

void tst_WareImgsManager::deletion_data()
{
    QTest::addColumn<int>("state");
    // Number of deleted records that GetAllImages() still returns: 0 or 1.
    QTest::addColumn<int>("kept");
    QTest::newRow("new") << 3 << 0;
    QTest::newRow("synchronised") << 0 << 1;
    QTest::newRow("stored") << 2 << 1;
}

// A new picture leaves no trace; a stored one waits for the save, marked.
void tst_WareImgsManager::deletion()
{
    QFETCH(int, state);
    QFETCH(int, kept);
    const WareImgEntityPtr doomed = Record("http://x/2.jpg", qint16(state));
    m_manager->SetImages({Record("http://x/1.jpg", 2, true), doomed});
    QSignalSpy deleted(m_manager.data(), &WareImgsManager::DeleteImgSignal);
    m_manager->DeleteImage(1);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(m_root->calls.last(), QStringLiteral("deleteImage(1)"));
    QCOMPARE(Shown().size(), 1);
    QList<WareImgEntityPtr> all;
    m_manager->GetAllImages(all);
    // The main picture always remains, so state 3 gives 1 + 0 = 1 record, and states 0 and 2 give
    // 1 + 1 = 2.
    QCOMPARE(all.size(), 1 + kept);
    if (kept) {
        // Compares pointers: the very same record is kept, its former state overwritten with 1.
        QCOMPARE(all.last(), doomed);
        QCOMPARE(int(doomed->GetState()), 1);
    }
}

void tst_WareImgsManager::recordsMarkedDeletedAreNotShown()
{
    // The marked record sits in the middle, so two rows stand for three records and a row number
    // need not match an index in the full list.
    m_manager->SetImages({Record("http://x/1.jpg", 2, true), Record("http://x/2.jpg", 1),
                          Record("http://x/3.jpg", 0)});
    QCOMPARE(m_manager->RowCount(), 2);
    // Clearing comes first even on a fresh manager, so rows from an earlier load cannot remain.
    QCOMPARE(m_root->calls.first(), QStringLiteral("clearImage()"));
    QList<WareImgEntityPtr> all;
    m_manager->GetAllImages(all);
    QCOMPARE(all.size(), 3);
}

void tst_WareImgsManager::namesOfTheFolderAreJoined_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("joined");
    QTest::newRow("plain name") << "a.jpg" << true;
    QTest::newRow("address") << "http://img.example/n2/a.jpg" << false;
    // Has no scheme, yet its folder part is enough to leave it unjoined.
    QTest::newRow("parent folder") << "../a.jpg" << false;
}

// Only a plain name is a file of the pictures folder.
void tst_WareImgsManager::namesOfTheFolderAreJoined()
{
    QFETCH(QString, url);
    QFETCH(bool, joined);
    // Unlike AddImages(), this keeps the given false even though the list is empty.
    m_manager->AddImageItem(url, false);
    // The folder and the name are concatenated with no separator put between them.
    const QString expected = joined ? m_env.ImagesDir() + url : url;
    QCOMPARE(m_root->calls, QStringList({QStringLiteral("addImage(%1,false)").arg(expected)}));
}

// The classes with Q_OBJECT are defined in this .cpp, so the moc output has to be included here,
// after them.
QTEST_MAIN(tst_WareImgsManager)
#include "tst_WareImgsManager.moc"
