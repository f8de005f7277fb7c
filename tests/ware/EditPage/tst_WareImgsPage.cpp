/*
 * Follows an item's pictures from the chosen files through the page into the ware_image rows and
 * the images folder. init gives each test and data row a new user, source folder, item and page.
 * Tests that need earlier pictures put them in the item's ImageMap with Stored, write them to the
 * database and only then hand the item to a page, so that it starts from a saved state. Save runs
 * the page, the store and SaveFinished in that order, and Rows reads the result back. The last two
 * scenarios go through a whole WareEditerWidget, which is handed only the client id.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"
#include "WarePlugin/EditPage/WareImgsManager.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/EditPage/WareImgsPage.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/commands/WareEditSave.h"
#include "support/CategoryFixture.h"
#include "support/HostilePictures.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/WareDbEnv.h"

#include <QComboBox>
#include <QMessageBox>
#include <QQuickItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQuickWidget>
#include <QtTest>

using Zentrova::test::WareDbEnv;
using Zentrova::ware::WareEditSave;
using Zentrova::ware::WareImgsPage;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareImgEntity;
using Zentrova::ware::entity::WareImgEntityPtr;

namespace {

// Shared by the item, its records, the query in Rows and MakeImageName. Expected file names match
// only when they are computed with this same id.
const char kClientId[] = "{00000000-0000-0000-0000-0000000000a1}";

// The vid is the number that keys the pictures: a colour with vid 11 owns the records that Stored
// puts under ImageMap()[11].
SKU_ATT_VALUE_TYPE Color(qint64 vid, const QString &name)
{
    SKU_ATT_VALUE_TYPE color;
    color.aid = 1000;
    color.vid = vid;
    color.name = name;
    return color;
}

} // namespace

class tst_WareImgsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedChoices_data();
    void refusedChoices();
    void oneMebibyteIsAccepted();
    void tipClearsAfterThreeSeconds();
    void namesFollowColourAndItem();
    void chooseColourFirst();
    void logoStandsInForALocalItem_data();
    void logoStandsInForALocalItem();
    void deletedPicturesLeaveAfterTheStore_data();
    void deletedPicturesLeaveAfterTheStore();
    void removedColourLeavesNothing();
    void uncheckedColourAloneIsDropped();
    void newPicturesAreCopiedAndNumbered();
    void unmodifiedPageTouchesNothing();
    void refusedStoreKeepsRowsAndFiles();
    void retryAfterARefusedSaveDropsWhatTheFirstDropped_data();
    void retryAfterARefusedSaveDropsWhatTheFirstDropped();
    void editorKeepsTwoOfThree_data();
    void editorKeepsTwoOfThree();

private:
    // An 800 × 800 (or other) picture of one colour, padded to bytes when given.
    QString Picture(const QString &name, QColor color, QSize size = QSize(800, 800), qint64 bytes = 0);
    void Open(qint16 status = WareDataEntity::WARE_LOCAL);
    QString ClaimingPicture(const QString &name);
    WareImgEntityPtr Stored(const QString &name, qint64 colorId, qint64 imgId, bool isMain);
    bool Save(QStringList &errors);
    QString Rows(qint64 colorId) const;
    void StoreCompleteItem(const QStringList &skus);
    void ShowColour(WareImgsPage *page, int index, qint64 colorId);
    QString Tip() const { return m_page->findChild<QLabel *>("m_TipMessage")->text(); }

    // Members are destroyed in reverse order, so the page goes before the item it points to, and
    // the environment goes last.
    WareDbEnv m_env;
    QScopedPointer<QTemporaryDir> m_sources;
    QScopedPointer<WareDataEntity> m_ware;
    QScopedPointer<WareImgsPage> m_page;
};

// The QML file has to lie in the QML folder before the first page is built. QFile::copy does not
// overwrite, so a file already standing there fails the check.
void tst_WareImgsPage::initTestCase()
{
    QVERIFY(m_env.IsValid());
    Zentrova::ware::entity::RegisterWareMetaTypes();
    const QString qml = Zentrova::ware::GetQmlDir() + "WareImgsList.qml";
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + "/plugin/商品管理/qml/WareImgsList.qml", qml));
}

// Qt Test calls this before every data row as well, so no row sees the files or database rows of
// another.
void tst_WareImgsPage::init()
{
    m_env.UseNewUser();
    QVERIFY(!m_env.ImagesDir().isEmpty());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    m_sources.reset(new QTemporaryDir);
    m_ware.reset(new WareDataEntity(QString::fromLatin1(kClientId)));
    m_ware->SetWareStatus(WareDataEntity::WARE_LOCAL);
    m_page.reset(new WareImgsPage);
    // rootObject() is null when the QML did not load. Failing here keeps later tests from calling
    // into a null list.
    QVERIFY(m_page->findChild<QQuickWidget *>()->rootObject());
}

void tst_WareImgsPage::cleanup()
{
    // The page holds the raw pointer given to it in Open, so it has to go before the next init
    // replaces m_ware.
    m_page.reset();
}

// Returns the path, or an empty string when the picture can't be written. The suffix of the name
// selects the format. Two calls with the same colour and size give the same content under
// different names, which the duplicate rows rely on.
QString tst_WareImgsPage::Picture(const QString &name, QColor color, QSize size, qint64 bytes)
{
    const QString path = m_sources->filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path))
        return QString();
    // bytes is the final file size, not the amount added: for 0x100000 and a PNG of 3000 bytes,
    // 1045576 zeros are appended. They follow the end of the PNG data, so the picture still
    // decodes. The file is flushed when it goes out of scope on return.
    QFile file(path);
    if (bytes > 0 && file.open(QIODevice::Append))
        file.write(QByteArray(int(bytes - file.size()), '\0'));
    return path;
}

// A file of few bytes whose header claims 20000 pixels a side, so it passes a limit on file size
// and has to be refused for what it declares. An empty path means that writing failed.
QString tst_WareImgsPage::ClaimingPicture(const QString &name)
{
    const QByteArray jpeg = Zentrova::test::JpegDeclaring(20000);
    QFile file(m_sources->filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() ? file.fileName() : QString();
}

// The status is set before the page receives the item, because the page treats a local item
// differently (see logoStandsInForALocalItem). The modified flag is cleared last, so IsModified()
// afterwards reports only what the test did.
void tst_WareImgsPage::Open(qint16 status)
{
    m_ware->SetWareStatus(status);
    m_page->SetWareData(m_ware.data());
    m_page->SetModified(false);
}

// Creates the file and a record in the item's map, but no database row; that takes a later
// SaveWareWithImages. The index id is left alone and reads -1 until a save numbers it. The
// returned pointer is the one in the map, so callers can still set an index through it.
WareImgEntityPtr tst_WareImgsPage::Stored(const QString &name, qint64 colorId, qint64 imgId, bool isMain)
{
    QImage image(800, 800, QImage::Format_RGB32);
    // The colour comes from the name, so pictures with different names normally differ in content
    // too and are not taken for duplicates.
    image.fill(QColor::fromRgb(uint(qHash(name))));
    image.save(m_env.ImagesDir() + name);
    WareImgEntityPtr record(new WareImgEntity);
    record->SetName(name);
    record->SetImgUrl(name);
    record->SetState(2);
    record->SetImgId(imgId);
    record->SetIsMain(isMain);
    record->SetColorId(colorId);
    record->SetClientId(QString::fromLatin1(kClientId));
    m_ware->ImageMap()[colorId] << record;
    return record;
}

// As the window saves: pages, store, then the page hears how it went.
bool tst_WareImgsPage::Save(QStringList &errors)
{
    WareEditSave save;
    // Both results are held in variables so that the store and SaveFinished run even when the page
    // reports errors. Joining the calls with && would skip them.
    const bool saved = m_page->SaveWareData(errors);
    const bool stored = save.Store(m_ware.data(), QString());
    // The page has to hear a failure as well: after a false here the files of dropped pictures
    // must still be there.
    m_page->SaveFinished(stored);
    return saved && stored;
}

// Gives one "name:state:index" entry per row, joined by spaces, such as "keep.jpg:2:0
// gone.jpg:1:3". The sorting sits in the subquery because group_concat has no order of its own
// here. Without rows the result is NULL, which becomes an empty string and compares equal to
// QString().
QString tst_WareImgsPage::Rows(qint64 colorId) const
{
    return m_env
        .Scalar("Ware", QStringLiteral("select group_concat(name||':'||state||':'||index_id, ' ') from "
                                       "(select * from ware_image where client_id='%1' and color_id=%2 "
                                       "order by index_id, name)")
                            .arg(kClientId)
                            .arg(colorId))
        .toString();
}

void tst_WareImgsPage::refusedChoices_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("tip");
    // Six is the limit, so 4 + 3 is one too many and the tip offers 6 - 4 = 2.
    QTest::newRow("four shown, three chosen") << 4 << QStringList{"a", "b", "c"} << "图片太多了，最多再能添加2张了";
    // big.png has 0x100001 bytes, a single byte above the limit; oneMebibyteIsAccepted covers the
    // other side of it.
    QTest::newRow("above 1 MiB") << 0 << QStringList{"big"} << "有一张图片太大了哈,请选择大小不超过1M的图片！~~";
    QTest::newRow("800 × 799") << 0 << QStringList{"low"} << "图片不是800px*800px的，请选择尺寸为800px*800px的图片！~~";
    QTest::newRow("text named .png") << 0 << QStringList{"text"} << "图片文件不合法，请重新选择图片！";
    QTest::newRow("small file declaring 20000 × 20000") << 0 << QStringList{"claiming"}
                                                        << "图片文件不合法，请重新选择图片！";
    // Both files hold the same red picture under different names, so comparing paths would not
    // find the repeat.
    QTest::newRow("same content twice") << 0 << QStringList{"a", "a2"} << "图片有重复的，请重新选择！~~";
    QTest::newRow("same as a shown one") << 2 << QStringList{"shown0"} << "图片有重复的，请重新选择！~~";
}

// Each refusal adds nothing and says why.
void tst_WareImgsPage::refusedChoices()
{
    QFETCH(int, shown);
    QFETCH(QStringList, chosen);
    QFETCH(QString, tip);
    // All files are made for every row; the data columns name them by these keys.
    QMap<QString, QString> files = {
        {"a", Picture("a.png", Qt::red)}, {"a2", Picture("a2.png", Qt::red)}, {"b", Picture("b.png", Qt::green)},
        {"c", Picture("c.png", Qt::blue)}, {"big", Picture("big.png", Qt::gray, QSize(800, 800), 0x100001)},
        {"low", Picture("low.png", Qt::gray, QSize(800, 799))}};
    QFile text(m_sources->filePath("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();
    files["text"] = text.fileName();
    files["claiming"] = ClaimingPicture("claiming.jpg");
    Open();
    QStringList shownFiles;
    // The red part differs for each picture, 0, 10, 20 and 30, because equal pictures would
    // already be refused as duplicates while the test is being set up.
    for (int i = 0; i < shown; ++i)
        shownFiles << Picture(QStringLiteral("shown%1.png").arg(i), QColor(10 * i, 200, 30));
    m_page->AddChosenFiles(shownFiles);
    // value(0) yields an empty path when nothing is shown, so rows that start with an empty page
    // don't fail here.
    files["shown0"] = shownFiles.value(0);
    QCOMPARE(m_page->Manager()->RowCount(), shown);
    QStringList paths;
    for (const QString &key : chosen)
        paths << files.value(key);
    m_page->AddChosenFiles(paths);
    QCOMPARE(Tip(), tip);
    // A refused choice is refused whole: with four shown, not even the two pictures that would
    // still fit are taken.
    QCOMPARE(m_page->Manager()->RowCount(), shown);
}

void tst_WareImgsPage::oneMebibyteIsAccepted()
{
    Open();
    const QString full = Picture("full.png", Qt::gray, QSize(800, 800), 0x100000);
    // Confirms that the padding hit the limit exactly; with any other size the test would not
    // check the boundary.
    QCOMPARE(QFileInfo(full).size(), 0x100000);
    m_page->AddChosenFiles({full});
    QCOMPARE(Tip(), QString());
    QCOMPARE(m_page->Manager()->RowCount(), 1);
    QVERIFY(m_page->IsModified());
}

// Six shown: the button refuses before any dialog opens; the tip goes.
void tst_WareImgsPage::tipClearsAfterThreeSeconds()
{
    Open();
    QStringList six;
    // Reds of 0, 40, 80 up to 200 keep the six pictures distinct, so all of them are taken.
    for (int i = 0; i < 6; ++i)
        six << Picture(QStringLiteral("p%1.png").arg(i), QColor(40 * i, 0, 0));
    m_page->AddChosenFiles(six);
    QCOMPARE(m_page->Manager()->RowCount(), 6);
    // Started before the click, so it covers the whole life of the tip. Taking 5 % off 3000 ms
    // gives the 2850 checked below.
    QElapsedTimer clock;
    clock.start();
    m_page->findChild<QPushButton *>("m_SelectImgBtn")->click();
    QCOMPARE(Tip(), QStringLiteral("已经6张图片了哈，不能再添加了~~"));
    QTRY_VERIFY_WITH_TIMEOUT(Tip().isEmpty(), 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY(clock.elapsed() >= 2850);
}

void tst_WareImgsPage::namesFollowColourAndItem()
{
    const QString file = Picture("n.png", Qt::cyan);
    const QString white = WareImgsPage::MakeImageName(file, 1, kClientId);
    // 32 characters of name and 4 of ".png" make 36.
    QVERIFY(white.endsWith(".png") && white.size() == 36);
    // The same file, colour and item give the same name each time. Other tests depend on that to
    // predict which file and row a save creates.
    QCOMPARE(WareImgsPage::MakeImageName(file, 1, kClientId), white);
    QVERIFY(WareImgsPage::MakeImageName(file, 2, kClientId) != white);
    // A file that can't be read gives an empty name.
    QCOMPARE(WareImgsPage::MakeImageName(m_sources->filePath("none.png"), 1, kClientId), QString());
}

void tst_WareImgsPage::chooseColourFirst()
{
    Open();
    m_page->SetLogoPath(Picture("logo.png", Qt::yellow));
    QCOMPARE(m_page->Manager()->RowCount(), 1);
    // The flag is true for the list handed over at load and false for a later change, as
    // WareSkuPage sends it with its colour signal.
    m_page->SetSkuColors({Color(11, "白色"), Color(12, "蓝色")}, true);
    auto *combo = m_page->findChild<QComboBox *>("m_SKUColorCombo");
    // The prompt takes entry 0, so colour i of the list is at entry i + 1. While the prompt is
    // current, no picture belongs to a colour: the list is empty and the button is off.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("请选择"));
    QVERIFY(!m_page->findChild<QPushButton *>("m_SelectImgBtn")->isEnabled());
    QCOMPARE(m_page->Manager()->RowCount(), 0);
    combo->setCurrentIndex(1);
    QVERIFY(m_page->findChild<QPushButton *>("m_SelectImgBtn")->isEnabled());
    // Colour 11 has no pictures of its own, so the logo stands in for it again.
    QCOMPARE(m_page->Manager()->RowCount(), 1);
}

void tst_WareImgsPage::logoStandsInForALocalItem_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");
    QTest::newRow("local") << int(WareDataEntity::WARE_LOCAL) << 1;
    QTest::newRow("online") << 8 << 0;
}

void tst_WareImgsPage::logoStandsInForALocalItem()
{
    QFETCH(int, status);
    QFETCH(int, rows);
    Open(qint16(status));
    m_page->SetLogoPath(Picture("logo.png", Qt::yellow));
    QCOMPARE(m_page->Manager()->RowCount(), rows);
    QList<WareImgEntityPtr> shown;
    m_page->Manager()->GetImages(shown);
    // The list is empty in the online row, where first() must not be called.
    if (rows)
        QVERIFY(shown.first()->GetIsMain() && shown.first()->GetState() == 3);
    QVERIFY(!m_page->IsModified());
}

void tst_WareImgsPage::deletedPicturesLeaveAfterTheStore_data()
{
    QTest::addColumn<qint64>("imgId");
    QTest::addColumn<QString>("rows");
    // A picture with an image id keeps its row in state 1 after deletion, while one with id 0
    // loses its row. The -1 is only a mark that the test puts in place of the real index.
    QTest::newRow("online") << qint64(77) << "keep.jpg:2:0 gone.jpg:1:-1";
    QTest::newRow("local") << qint64(0) << "keep.jpg:2:0";
}

void tst_WareImgsPage::deletedPicturesLeaveAfterTheStore()
{
    QFETCH(qint64, imgId);
    QFETCH(QString, rows);
    Stored("keep.jpg", 0, 0, true);
    // Added second and with index 1, so it is row 1 on the page, the one deleted below.
    Stored("gone.jpg", 0, imgId, false)->SetIndexId(1);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware.data()));
    Open();
    QCOMPARE(m_page->Manager()->RowCount(), 2);
    m_page->Manager()->DeleteImage(1);
    QVERIFY(m_page->IsModified());
    QStringList errors;
    QVERIFY(Save(errors));
    QCOMPARE(errors, QStringList());
    // The file goes in both cases, even where the row stays behind in state 1.
    QVERIFY(!QFile::exists(m_env.ImagesDir() + "gone.jpg"));
    QVERIFY(QFile::exists(m_env.ImagesDir() + "keep.jpg"));
    // The index of the deleted row is not fixed by the test and is replaced by -1. Rows sorts by
    // index, so it still has to come after keep.jpg with its 0.
    QCOMPARE(Rows(0).replace(QRegularExpression("gone.jpg:1:\\d+"), "gone.jpg:1:-1"), rows);
}

// A colour unchecked since the last save loses files and rows; one added
// and removed before any save leaves nothing.
void tst_WareImgsPage::removedColourLeavesNothing()
{
    Stored("white.jpg", 11, 0, true);
    Stored("blue.jpg", 12, 0, true);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware.data()));
    Open();
    m_page->SetSkuColors({Color(11, "白色"), Color(12, "蓝色")}, true);
    // Colour 13 comes in as a change after load, so it has neither rows nor files when it is
    // removed again.
    m_page->SetSkuColors({Color(11, "白色"), Color(12, "蓝色"), Color(13, "红色")}, false);
    auto *combo = m_page->findChild<QComboBox *>("m_SKUColorCombo");
    // Entry 3 is colour 13, as the prompt holds entry 0.
    combo->setCurrentIndex(3);
    m_page->AddChosenFiles({Picture("red.png", Qt::red)});
    m_page->SetSkuColors({Color(11, "白色")}, false);
    QStringList errors;
    QVERIFY(Save(errors));
    QCOMPARE(errors, QStringList());
    QCOMPARE(Rows(12), QString());
    QCOMPARE(Rows(13), QString());
    // Stored left the index at -1; the save numbers the remaining pictures of a colour from 0.
    QCOMPARE(Rows(11), QStringLiteral("white.jpg:2:0"));
    QVERIFY(!QFile::exists(m_env.ImagesDir() + "blue.jpg"));
    // Comparing the whole folder also catches a copy of the red picture, whatever name it was
    // given.
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files), QStringList({"white.jpg"}));
}

// Unchecking a colour is a change of its own, with no picture added.
void tst_WareImgsPage::uncheckedColourAloneIsDropped()
{
    Stored("white.jpg", 11, 0, true);
    Stored("blue.jpg", 12, 0, true);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware.data()));
    Open();
    m_page->SetSkuColors({Color(11, "白色"), Color(12, "蓝色")}, true);
    // The list given at load must not mark the page as modified, or the next step would prove
    // nothing.
    QVERIFY(!m_page->IsModified());
    // The page skips its part of a save while it is unmodified, so losing a colour has to set the
    // flag by itself.
    m_page->SetSkuColors({Color(11, "白色")}, false);
    QStringList errors;
    QVERIFY(Save(errors));
    QCOMPARE(Rows(12), QString());
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files), QStringList({"white.jpg"}));
}

void tst_WareImgsPage::newPicturesAreCopiedAndNumbered()
{
    Open();
    const QStringList files = {Picture("1.png", Qt::red), Picture("2.png", Qt::green), Picture("3.png", Qt::blue)};
    m_page->AddChosenFiles(files);
    QStringList errors;
    QVERIFY(Save(errors));
    QStringList expected;
    for (int i = 0; i < files.size(); ++i) {
        // Colour id 0 is the key for pictures of an item without colours.
        const QString name = WareImgsPage::MakeImageName(files.at(i), 0, kClientId);
        QVERIFY(QFile::exists(m_env.ImagesDir() + name));
        expected << QStringLiteral("%1:2:%2").arg(name).arg(i);
    }
    // Rows sorts by index, so equality also proves that the pictures were numbered 0, 1, 2 in the
    // order they were chosen.
    QCOMPARE(Rows(0), expected.join(' '));
}

void tst_WareImgsPage::unmodifiedPageTouchesNothing()
{
    Stored("keep.jpg", 0, 0, true);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware.data()));
    Open();
    QStringList errors;
    QVERIFY(m_page->SaveWareData(errors));
    QCOMPARE(errors, QStringList());
    // Still the -1 from Stored: a page that had worked on its records would have numbered this one
    // 0.
    QCOMPARE(m_ware->ImageMap().value(0).first()->GetIndexId(), qint64(-1));
    QVERIFY(QFile::exists(m_env.ImagesDir() + "keep.jpg"));
}

void tst_WareImgsPage::refusedStoreKeepsRowsAndFiles()
{
    Stored("keep.jpg", 0, 0, true);
    Stored("gone.jpg", 0, 0, false);
    Stored("blue.jpg", 12, 0, true);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware.data()));
    const QString before0 = Rows(0);
    // Created only after the item is stored, because the trigger refuses every insert into
    // ware_image. The store then fails on its pictures and has to roll back what it had done
    // before.
    QVERIFY(m_env.ExecStatement("Ware", "create trigger refuse before insert on ware_image begin "
                                        "select raise(abort, 'refused'); end"));
    Open();
    m_page->SetSkuColors({Color(12, "蓝色")}, true);
    // The first list makes colour 12 known to the page and the empty one drops it, so one save has
    // both a dropped colour and a deleted picture to undo.
    m_page->SetSkuColors({}, false);
    m_page->Manager()->DeleteImage(1);
    QStringList errors;
    QVERIFY(!Save(errors));
    QCOMPARE(Rows(0), before0);
    // The index is still -1, so the row is the one from before the save and not a renumbered one.
    QCOMPARE(Rows(12), QStringLiteral("blue.jpg:2:-1"));
    for (const char *name : {"keep.jpg", "gone.jpg", "blue.jpg"})
        QVERIFY2(QFile::exists(m_env.ImagesDir() + name), name);
}

void tst_WareImgsPage::retryAfterARefusedSaveDropsWhatTheFirstDropped_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("refuseStore");
    // The blank name makes the editor refuse with a message box before anything is stored. In the
    // other row the name is valid and the trigger fails the store.
    QTest::newRow("template without name") << QStringLiteral("  ") << false;
    QTest::newRow("store rolled back") << QStringLiteral("夏季") << true;
}

// The window refuses the first save or the database rolls it back; the
// retry still drops the colour unchecked and the picture deleted before it,
// rows and files, and stores the picture added before it.
void tst_WareImgsPage::retryAfterARefusedSaveDropsWhatTheFirstDropped()
{
    QFETCH(QString, firstName);
    QFETCH(bool, refuseStore);
    Stored("white.jpg", 11, 0, true);
    Stored("gone.jpg", 11, 0, false)->SetIndexId(1);
    Stored("blue.jpg", 12, 0, true);
    m_ware->SetWareStatus(WareDataEntity::WARE_TEMPLATE);
    m_ware->SetTemplateName(QStringLiteral("夏季"));
    // Also writes the three pictures above, since it saves the item with its images. It has to run
    // before the trigger exists.
    StoreCompleteItem({});
    if (refuseStore)
        QVERIFY(m_env.ExecStatement("Ware", "create trigger refuse before insert on ware_image begin "
                                            "select raise(abort, 'refused'); end"));
    Zentrova::ware::WareEditerWidget editor;
    QVERIFY(editor.SetWare(kClientId, Zentrova::ware::WareEditerWidget::EDIT_WARE, false));
    auto *page = editor.findChild<WareImgsPage *>();
    // The item has no SKUs, so the colours are handed to the page directly, first as the loaded
    // list and then as a change that drops 12.
    page->SetSkuColors({Color(11, "白色"), Color(12, "蓝色")}, true);
    page->SetSkuColors({Color(11, "白色")}, false);
    ShowColour(page, 0, 11);
    QCOMPARE(page->Manager()->RowCount(), 2);
    page->Manager()->DeleteImage(1);
    const QString red = Picture("red.png", Qt::red);
    page->AddChosenFiles({red});
    auto *name = editor.findChild<QLineEdit *>("templateNameEdit");
    name->setText(firstName);
    {
        Zentrova::test::ModalAnswers answers;
        answers.Then(Zentrova::test::ModalAnswers::Dismiss());
        editor.OnSave();
        // The blank name uses up the prepared answer, leaving 0. The refused store opens no box,
        // so its answer is still pending.
        QCOMPARE(answers.Pending(), refuseStore ? 1 : 0);
    }
    QVERIFY(!editor.IsSaved());
    QVERIFY(editor.IsModified());
    // After either refusal the dropped colour still has its old row; the retry has to remember by
    // itself that it must go.
    QCOMPARE(Rows(12), QStringLiteral("blue.jpg:2:-1"));

    if (refuseStore)
        QVERIFY(m_env.ExecStatement("Ware", "drop trigger refuse"));
    name->setText(QStringLiteral("夏季"));
    Zentrova::test::ModalAnswers unexpected;
    unexpected.Then(Zentrova::test::ModalAnswers::Dismiss());
    editor.OnSave();
    QVERIFY2(unexpected.Seen().isEmpty(), qPrintable(unexpected.Seen().join('|')));
    QVERIFY(editor.IsSaved());
    QVERIFY(!editor.IsModified());
    const QString redName = WareImgsPage::MakeImageName(red, 11, kClientId);
    QCOMPARE(Rows(12), QString());
    // The deleted picture leaves no gap: white.jpg gets 0 and the added one 1.
    QCOMPARE(Rows(11), QStringLiteral("white.jpg:2:0 %1:2:1").arg(redName));
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files), QStringList({redName, QStringLiteral("white.jpg")}));
}

void tst_WareImgsPage::editorKeepsTwoOfThree_data()
{
    QTest::addColumn<QStringList>("skus");
    QTest::newRow("no colours") << QStringList();
    // Each SKU is a list of attribute:value pairs joined by ^. The two differ in colour, 41011 and
    // 41012, and share the size 41001.
    QTest::newRow("红 and 蓝") << QStringList{"1201:41011^1200:41001", "1201:41012^1200:41001"};
}

// As make demo shows it, per colour when the item has colours: three added,
// the second made main, the third deleted after the question, saved; the
// item opened again shows two.
void tst_WareImgsPage::editorKeepsTwoOfThree()
{
    QFETCH(QStringList, skus);
    StoreCompleteItem(skus);
    const QList<qint64> colours = skus.isEmpty() ? QList<qint64>{0} : QList<qint64>{41011, 41012};
    const QStringList files = {Picture("1.png", Qt::red), Picture("2.png", Qt::green), Picture("3.png", Qt::blue)};
    {
        Zentrova::ware::WareEditerWidget editor;
        QVERIFY(editor.SetWare(kClientId, Zentrova::ware::WareEditerWidget::EDIT_WARE, false));
        auto *page = editor.findChild<WareImgsPage *>();
        for (int i = 0; i < colours.size(); ++i) {
            ShowColour(page, i, colours.at(i));
            // Each colour gets the same three files. They are no duplicates across colours, and
            // the colour id in MakeImageName keeps their copies apart.
            page->AddChosenFiles(files);
            QObject *list = page->findChild<QQuickWidget *>()->rootObject();
            // Raises the signal of the QML list as its button would; rows count from 0, so 1 is
            // the second picture.
            QMetaObject::invokeMethod(list, "signalSetMainBtnClicked", Q_ARG(int, 1));
            Zentrova::test::ModalAnswers answers;
            // The answer has to be waiting before the signal, because the question is modal and
            // the call below returns only after it is closed.
            answers.Then(Zentrova::test::ModalAnswers::Click(QMessageBox::Yes));
            QMetaObject::invokeMethod(list, "signalDeleteBtnClicked", Q_ARG(int, 2));
            QCOMPARE(answers.Pending(), 0);
            QCOMPARE(page->Manager()->RowCount(), 2);
        }
        // A box the save opens fails the test instead of waiting for it.
        Zentrova::test::ModalAnswers unexpected;
        unexpected.Then(Zentrova::test::ModalAnswers::Dismiss());
        editor.OnSave();
        QVERIFY2(unexpected.Seen().isEmpty(), qPrintable(unexpected.Seen().join('|')));
        QVERIFY(editor.IsSaved());
    }
    // The first editor is gone by now, so what this one shows comes from the saved item.
    Zentrova::ware::WareEditerWidget again;
    QVERIFY(again.SetWare(kClientId, Zentrova::ware::WareEditerWidget::EDIT_WARE, false));
    auto *page = again.findChild<WareImgsPage *>();
    for (int i = 0; i < colours.size(); ++i) {
        ShowColour(page, i, colours.at(i));
        QCOMPARE(page->Manager()->RowCount(), 2);
        QList<WareImgEntityPtr> shown;
        page->Manager()->GetImages(shown);
        // Making the second picture main does not move it: the order stays that of the choice.
        QCOMPARE(shown.at(0)->GetName(), WareImgsPage::MakeImageName(files.at(0), colours.at(i), kClientId));
        QCOMPARE(shown.at(1)->GetName(), WareImgsPage::MakeImageName(files.at(1), colours.at(i), kClientId));
        QVERIFY(!shown.at(0)->GetIsMain() && shown.at(1)->GetIsMain());
    }
    // Two files per colour, so 2 or 4; the deleted third picture must leave no copy behind.
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files).size(), 2 * colours.size());
}

// Complete for the editor's basic page, which lists what an item lacks in a
// message box before saving it; with SKUs, of the fixture's sale category.
void tst_WareImgsPage::StoreCompleteItem(const QStringList &skus)
{
    const qint64 cid = skus.isEmpty() ? 1355 : Zentrova::test::CategoryFixture::SkuCid;
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    QVERIFY(Zentrova::test::CategoryFixture::WriteVenderCats(
        {{1315, 0, 1, "服饰内衣", 1}, {1342, 1315, 2, "男装", 1}, {cid, 1342, 3, "衬衫", 0}}));
    QVERIFY(Zentrova::test::CategoryFixture::WriteSkuCategory());
    // Has to follow the writes above, so that the loader holds the new chain 1315, 1342, cid.
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats());
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
    m_ware->SetTitle(QStringLiteral("纯棉T恤"));
    m_ware->SetQxPrice(1999);
    m_ware->SetMarketPrice(2999);
    m_ware->SetWeight(0.5);
    m_ware->SetLength(300);
    m_ware->SetWide(200);
    m_ware->SetHigh(100);
    m_ware->SetCid(cid);
    m_ware->SetWarePackType(1);
    m_ware->SetLogo(QStringLiteral("main.png"));
    // The total agrees with the SKUs below at 5 each: 10 for two of them, 5 for an item without
    // any.
    m_ware->SetStockNum(5 * qMax(1, skus.size()));
    m_ware->SetDesc(QStringLiteral("<p>柔软</p>"));
    for (const QString &attributes : skus) {
        Zentrova::ware::entity::WareSkuEntityPtr sku(new Zentrova::ware::entity::WareSkuEntity);
        sku->SetClientId(QString::fromLatin1(kClientId));
        sku->SetAttributes(attributes);
        sku->SetStockNum(5);
        sku->SetQxPrice(1999);
        m_ware->SkuList() << sku;
    }
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware.data()));
}

// The colour's entry of the images page's combo made current (none for an item without colours).
void tst_WareImgsPage::ShowColour(WareImgsPage *page, int index, qint64 colorId)
{
    if (colorId == 0)
        return;
    auto *combo = page->findChild<QComboBox *>("m_SKUColorCombo");
    // Entry 0 is the prompt, hence the + 1. A failing QCOMPARE returns from this helper only, so
    // the calling test goes on and ends as failed.
    QCOMPARE(combo->itemData(index + 1).toLongLong(), colorId);
    combo->setCurrentIndex(index + 1);
}

QTEST_MAIN(tst_WareImgsPage)
#include "tst_WareImgsPage.moc"
