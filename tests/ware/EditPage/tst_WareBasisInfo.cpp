/*
 * Loads hand-made WareDataEntity items into a WareBasisInfo page, works its widgets by object
 * name, saves, and compares the form, the reported messages and the entity. Before each case and
 * data row init() switches to a new user, fills the category tables, reloads the loader and stores
 * main.png, so that the item from MakeComplete() passes the save checks and a case needs to change
 * only what it is about. Entities are filled before Load(), because the page reads them there and
 * writes back into the same object on Save(). The loader, the user info and the database manager
 * are singletons, so whatever a case changes in them lasts until init() sets it again. Clicks that
 * open a modal dialog return only once it closes, which is why the answers are queued beforehand.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/core/UserInfo.h"
#include "common/core/plugin/PLUGIN_USER_INFO.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "support/CategoryFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/WareDbEnv.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::ModalAnswers;
using Zentrova::ware::CategoryAttributeBrowser;
using Zentrova::ware::WareBasisInfo;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;

namespace {

// The default category of the test items; init() enters it as a leaf below kMenswear.
const qint64 kShirt = CategoryFixture::EditorCid;
// 男装, the parent of 衬衫.
const qint64 kMenswear = 1342;
// A leaf whose only attribute is no brand.
const qint64 kTee = 9810;
// A ware status under which the page locks the category and picture buttons and lets a network
// logo pass the save check.
const qint64 kOnline = 8;
// Compared with the whole style sheet of a widget, so a marked field must carry exactly this text
// and nothing else.
const char kRed[] = "border-color: #FF0000";

// Searches the page's children at every depth by object name. Callers use the pointer at once, so
// the name must belong to an existing line edit.
QLineEdit *Edit(QWidget &page, const char *name)
{
    return page.findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *Button(QWidget &page, const char *name)
{
    return page.findChild<QPushButton *>(QLatin1String(name));
}

// The root item of the picture view, whose imagePath, imageShown and placeholderShown properties
// tell what is on display. It exists only once the view has loaded its QML.
QQuickItem *ImageRoot(QWidget &page)
{
    return page.findChild<QQuickWidget *>(QStringLiteral("ImgView"))->rootObject();
}

// A PNG of width × height pixels, padded behind its end to bytes when that is more.
QString WritePicture(const QString &path, int width, int height, qint64 bytes = 0)
{
    // One flat colour compresses to a small PNG, so even an 800 × 800 picture stays far below 1
    // MiB and can be padded to an exact size.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(228, 57, 60));
    QFile file(path);
    // The picture is written first and then reopened for appending, which keeps its bytes and
    // makes size() the length of the PNG. An empty path tells the caller that either step failed.
    if (!image.save(path, "PNG") || !file.open(QIODevice::Append))
        return QString();
    // For 1048577 wanted bytes and a PNG of n bytes, 1048577 - n zeros follow. The file is flushed
    // and closed when it goes out of scope on return, so callers measure the full length.
    if (file.size() < bytes)
        file.write(QByteArray(int(bytes - file.size()), '\0'));
    return path;
}

// Everything the page checks, filled in for the cached 衬衫 with its attributes.
void MakeComplete(WareDataEntity &ware)
{
    // A local item may be edited fully: its category and picture buttons are enabled, unlike those
    // of a kOnline item.
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    ware.SetTitle(QStringLiteral("纯棉衬衫"));
    // Prices are stored in hundredths of a yuan: 8000 appears as 80.00 and the 10000 below as
    // 100.00, which gives a discount of 80.
    ware.SetQxPrice(8000);
    ware.SetMarketPrice(10000);
    ware.SetWeight(0.5);
    ware.SetLength(300);
    ware.SetWide(200);
    ware.SetHigh(100);
    // Holds only as long as the item has no sale SKUs; with them the page shows their sum instead.
    ware.SetStockNum(12);
    ware.SetCid(kShirt);
    // Pairs of attribute and value ids, joined by a bar. The last pair matters to the brand test,
    // where 30002 becomes the brand id.
    ware.SetAttributes(QStringLiteral("1000:20000|1001:20005|1004:30002"));
    ware.SetInputPids(QStringLiteral("1002"));
    ware.SetInputStrs(QStringLiteral("X1"));
    ware.SetWarePackType(1);
    // A bare file name, looked up in the user's pictures folder, where init() has written this
    // file.
    ware.SetLogo(QStringLiteral("main.png"));
}

// Only the attribute pair and the stock are set, which is enough for the page to add up the stock.
WareSkuEntityPtr Sku(const QString &attributes, qint64 stock)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetAttributes(attributes);
    sku->SetStockNum(stock);
    return sku;
}

} // namespace

// The basic information page over a user's goods folder and category cache,
// offscreen: what it shows of an item, how it checks and writes the form, and
// the main picture.
class tst_WareBasisInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checksListMarkAndFocus_data();
    void checksListMarkAndFocus();
    void storedValuesShownInRange_data();
    void storedValuesShownInRange();
    void typedDiscountUsesWholeYuan_data();
    void typedDiscountUsesWholeYuan();
    void sizesTakeOneToFiveDigits_data();
    void sizesTakeOneToFiveDigits();
    void lineBreaksLeaveTitleAndAdWords();
    void packageListingKeepsAHundredCharacters();
    void categoryShowsItsPathAndAttributes();
    void parentCategoryShowsNothing();
    void onlineItemKeepsItsCategory();
    void emptyCategoryCacheChangesNothing();
    void chosenCategoryIsAnnounced();
    void modelOneMerchantStoresNoStock();
    void saleSkusSumTheStock();
    void brandComesFromTheBrandAttribute_data();
    void brandComesFromTheBrandAttribute();
    void cancelledShopCategoryPickerKeepsTheIds();
    void pickedPictureIsChecked_data();
    void pickedPictureIsChecked();
    void pickerOpensWhereTheLastPickCameFrom();
    void cancelledPickKeepsTheEarlierPick();
    void networkLogoOfLocalGoodsIsRefused_data();
    void networkLogoOfLocalGoodsIsRefused();
    void onlineItemKeepsItsNetworkLogo();
    void samePictureAgainCopiesNothing();
    void copyStoresThePictureUnderItsOwnName();
    void missingLogoShowsThePlaceholder();
    void pictureNotStoredLeavesNoLogo();

private:
    void Load(WareBasisInfo &page, WareDataEntity &ware);
    QStringList Save(WareBasisInfo &page, bool *complete = nullptr);
    void PickPicture(WareBasisInfo &page, ModalAnswers &answers, const QString &file);

    // Switched to a new user by init(), so the database and the pictures of one case do not reach
    // the next.
    Zentrova::test::WareDbEnv m_env;
    Zentrova::test::LogCapture m_log;
    // Holds the pictures to be picked, apart from the user's own pictures folder. It lasts for the
    // whole run, so files from earlier cases are still in it.
    QTemporaryDir m_elsewhere;
};

// Runs once, before the first init().
void tst_WareBasisInfo::initTestCase()
{
    QVERIFY(m_env.IsValid() && m_log.IsValid() && m_elsewhere.isValid());
    // QFile::copy() does not overwrite an existing file and returns false instead, so this copy
    // belongs in the step that runs once and not in init().
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + QStringLiteral("/plugin/商品管理/qml/basicImg.qml"),
                        Zentrova::ware::GetQmlDir() + QStringLiteral("basicImg.qml")));
}

// The order matters: the user comes first because the tables, rows and picture are written to that
// user's places, and the tables must exist before rows go in.
void tst_WareBasisInfo::init()
{
    m_env.UseNewUser();
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // Each row gives id, parent id, level, name and a flag that is 1 for the two categories with
    // children and 0 for the leaves. The parent ids form the path 服饰内衣, 男装, 衬衫.
    QVERIFY(CategoryFixture::WriteVenderCats({{1315, 0, 1, QStringLiteral("服饰内衣"), 1},
                                              {kMenswear, 1315, 2, QStringLiteral("男装"), 1},
                                              {kShirt, kMenswear, 3, QStringLiteral("衬衫"), 0},
                                              {kTee, kMenswear, 3, QStringLiteral("T恤"), 0}}));
    QVERIFY(CategoryFixture::WriteEditorCategory());
    // Gives kTee the single attribute 5000 with the value 60001, which the brand test stores as
    // 5000:60001.
    QVERIFY(CategoryFixture::WriteAttribute(kTee, 5000, QStringLiteral("材质"), {60001}));
    // The loader answers from memory, so it has to read again after the rows are written.
    // Otherwise it would keep what the previous case left, which may be an empty list.
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats());
    // 800 × 800 is the one size the picture check accepts. The file backs the logo set by
    // MakeComplete() and is the source that a copied item duplicates.
    QVERIFY(!WritePicture(m_env.ImagesDir() + QStringLiteral("main.png"), 800, 800).isEmpty());
    // UserInfo outlives a case, so the model is put back to 0 here after
    // modelOneMerchantStoresNoStock() has set it to 1.
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 0;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
}

// Shows the page before loading, because isVisible() is false for every child of a hidden window
// and the visibility checks would then mean nothing. The page goes on using the entity it is
// given, so ware has to live until the last Save(). A failing QVERIFY leaves only this helper,
// though the case is still recorded as failed.
void tst_WareBasisInfo::Load(WareBasisInfo &page, WareDataEntity &ware)
{
    page.show();
    QVERIFY(page.SetWareData(&ware));
}

// Returns the messages of the check, empty when the form was stored. Cases that also care about
// the page's own verdict pass complete; the others leave it null.
QStringList tst_WareBasisInfo::Save(WareBasisInfo &page, bool *complete)
{
    QStringList errors;
    const bool passed = page.SaveWareData(errors);
    if (complete)
        *complete = passed;
    return errors;
}

// Clicks the picture button; the file dialog gets file (cancelled when empty).
void tst_WareBasisInfo::PickPicture(WareBasisInfo &page, ModalAnswers &answers, const QString &file)
{
    // Queued before the click, since click() does not return until the file dialog has been
    // closed.
    answers.Then(ModalAnswers::ChooseFile(file));
    Button(page, "m_pImgSelectBtn")->click();
}

// Each row starts from a complete item, types text into field when one is named, and overrides the
// category and stock. An empty marked means that no line edit turns red; an empty focused means
// that the focus is not looked at.
void tst_WareBasisInfo::checksListMarkAndFocus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("focused");

    const QString none;
    const qint64 shirt = kShirt;
    const qint64 stock = 12;
    QTest::newRow("complete") << none << none << shirt << stock << QStringList() << none << none;
    // An empty cost price passes, whereas the typed 0 of the next row is refused.
    QTest::newRow("cost empty") << "m_pcostPriceEdit" << none << shirt << stock << QStringList() << none << none;
    QTest::newRow("cost 0") << "m_pcostPriceEdit"
                            << "0" << shirt << stock << QStringList{"成本价为必填项且必须大于0!"} << none
                            << "m_pcostPriceEdit";
    // 120 is above the market price of 100, and the test body also clears the weight for this
    // field. Only the price message is expected, so the price comparison comes before the weight
    // check and ends the checking.
    QTest::newRow("岚港价 above 市场价, no weight")
        << "m_pQXPriceEdit"
        << "120" << shirt << stock << QStringList{"商品岚港价不能大于市场价！"} << none << none;
    // Together with the next row this pins the lower limit: 0.0009 counts as no weight, 0.001 is
    // enough.
    QTest::newRow("weight 0.0009") << "m_pweightEdit"
                                   << "0.0009" << shirt << stock << QStringList{"重量为必填项且必须大于0!"}
                                   << "m_pweightEdit"
                                   << "m_pweightEdit";
    QTest::newRow("weight 0.001") << "m_pweightEdit"
                                  << "0.001" << shirt << stock << QStringList() << none << none;
    QTest::newRow("length empty") << "m_plengthEdit" << none << shirt << stock << QStringList{"长为必填项且必须大于0!"}
                                  << "m_plengthEdit"
                                  << "m_plengthEdit";
    // Two things are wrong here, yet only the title is reported: blanks count as an empty title,
    // and the title is checked before the category.
    QTest::newRow("title of blanks, no category")
        << "m_ptitleEdit"
        << "   " << qint64(0) << stock << QStringList{"商品名称不能为空！"} << "m_ptitleEdit"
        << "m_ptitleEdit";
    QTest::newRow("no category") << none << none << qint64(0) << stock << QStringList{"岚港分类不能为空！"}
                                 << "m_pQXCategoryEdit"
                                 << "m_pQXCategoryEdit";
    // Ten digits, one more than the nine allowed. The value comes from the entity and not from
    // typing.
    QTest::newRow("stored stock 1000000000")
        << none << none << shirt << qint64(1000000000) << QStringList{"库存必须为9位以内的数字!"} << "m_pstockNumEdit"
        << "m_pstockNumEdit";
}

// The failing field alone is marked red and keeps the focus; the cost price is never marked.
void tst_WareBasisInfo::checksListMarkAndFocus()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(qint64, cid);
    QFETCH(qint64, stock);
    QFETCH(QStringList, messages);
    QFETCH(QString, marked);
    QFETCH(QString, focused);
    WareDataEntity ware(QStringLiteral("{checks}"));
    MakeComplete(ware);
    // The price row needs a second error behind the first one, so the field name also serves as
    // the switch that removes the weight.
    if (field == QLatin1String("m_pQXPriceEdit"))
        ware.SetWeight(0);
    // Both values must be in the entity before Load(), which is when the page takes them over.
    ware.SetCid(cid);
    ware.SetStockNum(stock);
    WareBasisInfo page;
    Load(page, ware);
    // A validator does not hold back setText(), so a text such as 0.0009 reaches the save check
    // whatever the field would accept from the keyboard.
    if (!field.isEmpty())
        page.findChild<QLineEdit *>(field)->setText(text);
    bool complete = false;
    QCOMPARE(Save(page, &complete), messages);
    QCOMPARE(complete, messages.isEmpty());
    // Looks at every line edit of the page, so a wrongly marked second field fails as surely as a
    // missing mark.
    for (QLineEdit *edit : page.findChildren<QLineEdit *>())
        QCOMPARE(edit->styleSheet() == QLatin1String(kRed), edit->objectName() == marked);
    if (!focused.isEmpty())
        QCOMPARE(page.focusWidget()->objectName(), focused);
    // True for both outcomes: a refused save leaves the entity's stock alone, and a successful one
    // writes back the same 12.
    QCOMPARE(ware.GetStockNum(), stock);
}

void tst_WareBasisInfo::storedValuesShownInRange_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("discount");
    // Zero appears as an empty field and not as 0.00, and without a price there is no discount.
    QTest::newRow("zero") << qint64(0) << qint64(0) << QString() << QString() << QString();
    // 8000 of 10000 hundredths gives 80, and 99999 is the longest size that still fits five
    // digits.
    QTest::newRow("80 of 100") << qint64(8000) << qint64(99999) << "80.00"
                               << "99999"
                               << "80";
    // A price above the market price is shown but gets no discount, while the six-digit size is
    // left out.
    QTest::newRow("120 of 100") << qint64(12000) << qint64(100000) << "120.00" << QString() << QString();
    // The highest price shown is 999999999.99 yuan; the next row is one hundredth higher and
    // leaves the field empty.
    QTest::newRow("largest") << qint64(99999999999) << qint64(1) << "999999999.99"
                             << "1" << QString();
    QTest::newRow("too large") << qint64(100000000000) << qint64(1) << QString() << "1" << QString();
}

// Out-of-range values show as empty fields; the market price is 100 元.
void tst_WareBasisInfo::storedValuesShownInRange()
{
    QFETCH(qint64, price);
    QFETCH(qint64, size);
    QFETCH(QString, priceText);
    QFETCH(QString, sizeText);
    QFETCH(QString, discount);
    WareDataEntity ware(QStringLiteral("{range}"));
    MakeComplete(ware);
    // Price and length replace those of MakeComplete(), while the market price stays at 10000
    // hundredths and is the base of the discount.
    ware.SetQxPrice(price);
    ware.SetLength(size);
    WareBasisInfo page;
    Load(page, ware);
    QCOMPARE(Edit(page, "m_pQXPriceEdit")->text(), priceText);
    QCOMPARE(Edit(page, "m_plengthEdit")->text(), sizeText);
    QCOMPARE(Edit(page, "m_pdiscountEdit")->text(), discount);
    QCOMPARE(Edit(page, "m_pmarketPriceEdit")->text(), QStringLiteral("100.00"));
}

void tst_WareBasisInfo::typedDiscountUsesWholeYuan_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("discount");
    QTest::newRow("80 of 100") << "80"
                               << "100"
                               << "80";
    // The price is rounded to whole yuan before the division: 0.4 becomes 0 and shows no discount,
    // whereas 0.5 in the next row becomes 1 and gives 1 of 10, that is 10 and not 5.
    QTest::newRow("0.4 of 10") << "0.4"
                               << "10" << QString();
    QTest::newRow("0.5 of 10") << "0.5"
                               << "10"
                               << "10";
    // Without a market price there is nothing to divide by, so the discount stays empty.
    QTest::newRow("no market price") << "80" << QString() << QString();
}

void tst_WareBasisInfo::typedDiscountUsesWholeYuan()
{
    QFETCH(QString, price);
    QFETCH(QString, market);
    QFETCH(QString, discount);
    WareDataEntity ware(QStringLiteral("{discount}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    // Set before the price is typed, so that the discount worked out during typing already uses
    // this market price.
    Edit(page, "m_pmarketPriceEdit")->setText(market);
    QLineEdit *edit = Edit(page, "m_pQXPriceEdit");
    edit->clear();
    // Typed key by key because QLineEdit emits textEdited only for input by the user, not for
    // setText(). The field was cleared first, or the digits would be added to the loaded 80.00.
    QTest::keyClicks(edit, price);
    QCOMPARE(Edit(page, "m_pdiscountEdit")->text(), discount);
}

void tst_WareBasisInfo::sizesTakeOneToFiveDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("12345") << "12345" << true;
    QTest::newRow("123456") << "123456" << false;
    QTest::newRow("leading zero") << "0" << false;
    QTest::newRow("decimal") << "1.5" << false;
}

void tst_WareBasisInfo::sizesTakeOneToFiveDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // No item is loaded: the limits on typing hold from the moment the page is built.
    WareBasisInfo page;
    for (const char *name : {"m_plengthEdit", "m_pwideEdit", "m_phighEdit"}) {
        QLineEdit *edit = Edit(page, name);
        edit->clear();
        QTest::keyClicks(edit, text);
        // A key the field rejects leaves its text different from what was typed, so 1.5 cannot
        // come out as 1.5 once the point is dropped.
        QCOMPARE(edit->text() == text, accepted);
    }
}

void tst_WareBasisInfo::lineBreaksLeaveTitleAndAdWords()
{
    WareDataEntity ware(QStringLiteral("{lines}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    for (const char *name : {"m_ptitleEdit", "m_pAdContentEdit"}) {
        QLineEdit *edit = Edit(page, name);
        edit->clear();
        // A single key event carries the whole text with its tab and line feed, so the edit
        // receives them in one insertion, much as from a paste.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_A, QStringLiteral("夏季\t新款\n衬衫"), Qt::NoModifier);
        QCOMPARE(edit->text(), QStringLiteral("夏季新款衬衫"));
    }
}

// What was typed or pasted last is what gets cut.
void tst_WareBasisInfo::packageListingKeepsAHundredCharacters()
{
    WareDataEntity ware(QStringLiteral("{listing}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    auto *listing = page.findChild<QTextEdit *>(QStringLiteral("m_pPackListingEdit"));
    listing->setPlainText(QString(100, QLatin1Char('a')));
    // setPlainText() puts the cursor at the start, so it has to be moved for the b to become
    // character 101, which is then cut.
    listing->moveCursor(QTextCursor::End);
    listing->textCursor().insertText(QStringLiteral("b"));
    QCOMPARE(listing->toPlainText(), QString(100, QLatin1Char('a')));
    listing->setPlainText(QString(90, QLatin1Char('a')));
    listing->moveCursor(QTextCursor::Start);
    // 90 characters plus 30 inserted ones make 120, so 20 must go. They come off the end of the
    // insertion, the x's, and the ten digits and the old text remain. Cutting the end of the whole
    // text would instead lose 20 of the a's.
    listing->textCursor().insertText(QStringLiteral("0123456789") + QString(20, QLatin1Char('x')));
    QCOMPARE(listing->toPlainText(), QStringLiteral("0123456789") + QString(90, QLatin1Char('a')));
    // The cursor stands behind the ten characters that were kept, not where the full insertion
    // would have ended.
    QCOMPARE(listing->textCursor().position(), 10);
}

void tst_WareBasisInfo::categoryShowsItsPathAndAttributes()
{
    WareDataEntity ware(QStringLiteral("{category}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    // Built by following the parent ids written in init(): 衬衫 leads to 男装 and that to 服饰内衣, whose
    // parent 0 ends the path.
    QCOMPARE(Edit(page, "m_pQXCategoryEdit")->text(), QStringLiteral("服饰内衣>>男装>>衬衫"));
    auto *attributes = page.findChild<CategoryAttributeBrowser *>();
    QVERIFY(attributes->HasAttributes());
    QCOMPARE(attributes->GetCategory(), kShirt);
    QVERIFY(Button(page, "m_pQXCategoryBtn")->isEnabled());
}

void tst_WareBasisInfo::parentCategoryShowsNothing()
{
    WareDataEntity shirt(QStringLiteral("{shirt}"));
    MakeComplete(shirt);
    WareDataEntity parent(QStringLiteral("{parent}"));
    MakeComplete(parent);
    parent.SetCid(kMenswear);
    WareBasisInfo page;
    // The shirt is loaded first so that there is a path and a set of attributes to remove. On a
    // new page the checks below would pass even if nothing were cleared.
    Load(page, shirt);
    Load(page, parent);
    QCOMPARE(Edit(page, "m_pQXCategoryEdit")->text(), QString());
    QVERIFY(!page.findChild<CategoryAttributeBrowser *>()->HasAttributes());
}

void tst_WareBasisInfo::onlineItemKeepsItsCategory()
{
    WareDataEntity ware(QStringLiteral("{online}"));
    MakeComplete(ware);
    ware.SetWareStatus(kOnline);
    WareBasisInfo page;
    Load(page, ware);
    QVERIFY(!Button(page, "m_pQXCategoryBtn")->isEnabled());
    // Only the choice is locked; the stored category is still shown.
    QCOMPARE(Edit(page, "m_pQXCategoryEdit")->text(), QStringLiteral("服饰内衣>>男装>>衬衫"));
}

void tst_WareBasisInfo::emptyCategoryCacheChangesNothing()
{
    WareDataEntity shirt(QStringLiteral("{shirt}"));
    MakeComplete(shirt);
    WareBasisInfo page;
    Load(page, shirt);
    // Removes the stored categories and makes the loader forget them, while the page still shows
    // the shirt.
    QVERIFY(CategoryFixture::WriteVenderCats({}));
    Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats();
    WareDataEntity tee(QStringLiteral("{tee}"));
    MakeComplete(tee);
    tee.SetCid(kTee);
    Load(page, tee);
    QVERIFY(m_log.Has("INFO", "ware", QStringLiteral("类目数据暂时为空")));
    // With no categories at all the page keeps its earlier display, unlike a known parent
    // category, which clears it.
    QCOMPARE(Edit(page, "m_pQXCategoryEdit")->text(), QStringLiteral("服饰内衣>>男装>>衬衫"));
    QCOMPARE(page.findChild<CategoryAttributeBrowser *>()->GetCategory(), kShirt);
}

void tst_WareBasisInfo::chosenCategoryIsAnnounced()
{
    WareDataEntity ware(QStringLiteral("{choose}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    // Attached after Load(), so it counts only what the choice itself emits.
    QSignalSpy chosen(&page, &WareBasisInfo::QxCatsChangedSignal);
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseTreeItem(QStringLiteral("T恤")));
    Button(page, "m_pQXCategoryBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toLongLong(), kTee);
    // No Save() has run, so the choice goes straight into the entity.
    QCOMPARE(ware.GetCid(), kTee);
    QCOMPARE(page.findChild<CategoryAttributeBrowser *>()->GetCategory(), kTee);
    QVERIFY(!Edit(page, "m_pQXCategoryEdit")->text().isEmpty());
}

void tst_WareBasisInfo::modelOneMerchantStoresNoStock()
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 1;
    // Set before the page is built and loaded, so the page meets the model from the start.
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
    WareDataEntity ware(QStringLiteral("{model one}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    QVERIFY(!Edit(page, "m_pstockNumEdit")->isVisible());
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("m_pstockNumLbl"))->isVisible());
    QVERIFY(Save(page).isEmpty());
    // The stock of 12 from MakeComplete() is replaced by -1 on saving.
    QCOMPARE(ware.GetStockNum(), qint64(-1));
}

void tst_WareBasisInfo::saleSkusSumTheStock()
{
    WareDataEntity ware(QStringLiteral("{skus}"));
    MakeComplete(ware);
    ware.SkuList() << Sku(QStringLiteral("1100:40001"), 3) << Sku(QStringLiteral("1100:40002"), 4);
    WareBasisInfo page;
    Load(page, ware);
    // 3 + 4 from the two SKUs takes the place of the 12 stored on the item, and the field is
    // locked because the number is derived.
    QCOMPARE(Edit(page, "m_pstockNumEdit")->text(), QStringLiteral("7"));
    QVERIFY(!Edit(page, "m_pstockNumEdit")->isEnabled());
    // Changes the field and the entity together, without a save.
    page.SetStockNum(9);
    QCOMPARE(Edit(page, "m_pstockNumEdit")->text(), QStringLiteral("9"));
    QCOMPARE(ware.GetStockNum(), qint64(9));
}

void tst_WareBasisInfo::brandComesFromTheBrandAttribute_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<qint64>("brand");
    // Only the value of attribute 1004 is taken as the brand; the other two pairs have no part in
    // it.
    QTest::newRow("品牌 chosen") << kShirt << "1000:20000|1001:20005|1004:30002" << qint64(30002);
    QTest::newRow("no brand attribute") << kTee << "5000:60001" << qint64(0);
}

void tst_WareBasisInfo::brandComesFromTheBrandAttribute()
{
    QFETCH(qint64, cid);
    QFETCH(QString, attributes);
    QFETCH(qint64, brand);
    WareDataEntity ware(QStringLiteral("{brand}"));
    MakeComplete(ware);
    // A leftover brand id that must not survive the save: the first row replaces it with 30002,
    // the second with 0.
    ware.SetBrandId(777);
    ware.SetCid(cid);
    ware.SetAttributes(attributes);
    WareBasisInfo page;
    Load(page, ware);
    QVERIFY(Save(page).isEmpty());
    QCOMPARE(ware.GetBrandId(), brand);
}

// The changed choice itself is announced by the editor window after a stored save.
void tst_WareBasisInfo::cancelledShopCategoryPickerKeepsTheIds()
{
    QVERIFY(CategoryFixture::WriteSellerCats(
        {{12, 0, QStringLiteral("男装"), 1, true}, {34, 12, QStringLiteral("衬衫"), 1, false}}));
    // init() reloads only the vender categories, so the shop categories written here need their
    // own reload.
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadSellerCats());
    WareDataEntity ware(QStringLiteral("{shop}"));
    MakeComplete(ware);
    // Names category 34 below its parent 12, both written above.
    ware.SetShopCategorys(QStringLiteral("12-34"));
    WareBasisInfo page;
    Load(page, ware);
    const QString shown = Edit(page, "m_pSellerCatsEdit")->text();
    // Makes sure there is a text to keep; otherwise the later comparison could succeed with two
    // empty fields.
    QVERIFY(!shown.isEmpty());
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        dialog->reject();
        return true;
    });
    Button(page, "m_pSellerCatsBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Edit(page, "m_pSellerCatsEdit")->text(), shown);
    QVERIFY(Save(page).isEmpty());
    QCOMPARE(ware.GetShopCategorys(), QStringLiteral("12-34"));
}

// The width also selects the kind of file: above 0 writes a PNG of that size, 0 writes plain text
// under a picture's name, and -1 makes no file, so the dialog is cancelled.
void tst_WareBasisInfo::pickedPictureIsChecked_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("refusal");
    // 1048576 is 1024 × 1024, so the limit itself is still accepted and one byte more is refused.
    QTest::newRow("1 MiB, 800 × 800") << 800 << 800 << qint64(1048576) << QString();
    QTest::newRow("a byte more") << 800 << 800 << qint64(1048577) << "请选择图片大小小于 1M 的图片";
    QTest::newRow("800 × 801") << 800 << 801 << qint64(0) << "图片不是800px*800px的，请选择尺寸为800px*800px的图片！";
    QTest::newRow("text named .jpg") << 0 << 0 << qint64(0) << "图片加载失败，请检查图片格式是否正确！";
    QTest::newRow("cancelled") << -1 << -1 << qint64(0) << QString();
}

// A refused or cancelled pick leaves the shown picture, the item and the page unchanged.
void tst_WareBasisInfo::pickedPictureIsChecked()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint64, bytes);
    QFETCH(QString, refusal);
    QString file;
    if (width > 0) {
        // Both 800 × 800 rows use the same name in the shared folder; saving the image writes the
        // file anew, so each row pads from the bare PNG.
        file = WritePicture(m_elsewhere.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height)), width, height,
                            bytes);
        QVERIFY(bytes == 0 || QFileInfo(file).size() == bytes);
    } else if (width == 0) {
        file = m_elsewhere.filePath(QStringLiteral("文本.jpg"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    }
    WareDataEntity ware(QStringLiteral("{pick}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    const QString shown = page.GetMainImagePath();
    // Load() already announces the stored picture, so the spies are attached after it and see only
    // the effect of the pick.
    QSignalSpy images(&page, &WareBasisInfo::WareImageChange);
    QSignalSpy changed(&page, &WareBasisInfo::WareChangedSignal);
    ModalAnswers answers;
    // A cancelled pick has no refusal message either, so an existing file is required as well.
    const bool accepted = refusal.isEmpty() && !file.isEmpty();
    answers.Then(ModalAnswers::ChooseFile(file));
    // The message box opens during the same click, after the file dialog, so its answer must be
    // waiting too.
    if (!refusal.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button(page, "m_pImgSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    // The file dialog alone, or the file dialog followed by the message box.
    QCOMPARE(answers.Seen().size(), refusal.isEmpty() ? 1 : 2);
    if (!refusal.isEmpty())
        QVERIFY2(answers.Seen().last().contains(refusal), qPrintable(answers.Seen().last()));
    QCOMPARE(page.GetMainImagePath(), accepted ? file : shown);
    QCOMPARE(images.count(), accepted ? 1 : 0);
    QCOMPARE(changed.isEmpty(), !accepted);
    QVERIFY(Save(page).isEmpty());
    // Saving works in either outcome, because after a refusal the item still has main.png; only an
    // accepted pick gives the logo a new name.
    QCOMPARE(ware.GetLogo() == QStringLiteral("main.png"), !accepted);
    if (accepted)
        QVERIFY(QFile::exists(m_env.ImagesDir() + ware.GetLogo()));
}

// The QML root sees what the page set; the next picker starts in the last pick's folder.
void tst_WareBasisInfo::pickerOpensWhereTheLastPickCameFrom()
{
    // A folder of its own, so that the picker's start can be told apart from where other cases
    // picked.
    const QString folder = m_elsewhere.filePath(QStringLiteral("上次"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = WritePicture(folder + QStringLiteral("/pick.png"), 800, 800);
    WareDataEntity ware(QStringLiteral("{folder}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    QCOMPARE(ImageRoot(page)->property("imagePath").toString(),
             QStringLiteral("file:///") + m_env.ImagesDir() + QStringLiteral("main.png"));
    ModalAnswers answers;
    PickPicture(page, answers, file);
    QCOMPARE(ImageRoot(page)->property("imageShown").toBool(), true);
    QCOMPARE(ImageRoot(page)->property("placeholderShown").toBool(), false);
    QCOMPARE(ImageRoot(page)->property("imagePath").toString(), QStringLiteral("file:///") + file);
    QString startedIn;
    // The second dialog is only asked for its folder and then cancelled. Returning false for
    // another kind of dialog keeps it from being taken for the picker.
    answers.Then([&startedIn](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        if (!chooser)
            return false;
        startedIn = chooser->directory().absolutePath();
        chooser->reject();
        return true;
    });
    Button(page, "m_pImgSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(startedIn, QDir(folder).absolutePath());
    // The folder is also written to the user's ini file, under the group and key spelled exactly
    // as below.
    Zentrova::utils::IniSetting ini(Zentrova::network::config::GetWareIniPath(m_env.Uid()));
    QCOMPARE(ini.GetValue("ImageMananger", "UserImagePath").toString(), QDir(folder).absolutePath());
}

// The view still shows the first pick, so the save stores it.
void tst_WareBasisInfo::cancelledPickKeepsTheEarlierPick()
{
    const QString picked = WritePicture(m_elsewhere.filePath(QStringLiteral("first.png")), 800, 800);
    WareDataEntity ware(QStringLiteral("{twice}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    ModalAnswers answers;
    PickPicture(page, answers, picked);
    PickPicture(page, answers, QString());
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(page.GetMainImagePath(), picked);
    QVERIFY(Save(page).isEmpty());
    // The stored name follows from the picked path and the item's client id. The logo holds only
    // the file name, without its folder.
    QCOMPARE(ware.GetLogo(), QFileInfo(Zentrova::ware::MakeLogoFilePath(picked, ware.GetClientId())).fileName());
}

void tst_WareBasisInfo::networkLogoOfLocalGoodsIsRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logo");
    QTest::newRow("template, http") << int(WareDataEntity::WARE_TEMPLATE) << "http://127.0.0.1:9/a.jpg";
    QTest::newRow("local, https") << int(WareDataEntity::WARE_LOCAL) << "https://127.0.0.1:9/a.jpg";
    // The scheme is recognised in capitals as well.
    QTest::newRow("local, HTTPS") << int(WareDataEntity::WARE_LOCAL) << "HTTPS://127.0.0.1:9/a.jpg";
}

void tst_WareBasisInfo::networkLogoOfLocalGoodsIsRefused()
{
    QFETCH(int, status);
    QFETCH(QString, logo);
    WareDataEntity ware(QStringLiteral("{network}"));
    MakeComplete(ware);
    ware.SetWareStatus(status);
    ware.SetLogo(logo);
    WareBasisInfo page;
    Load(page, ware);
    // Loading still shows the network picture; the refusal comes only with the save.
    QCOMPARE(ImageRoot(page)->property("imagePath").toString(), logo);
    bool complete = true;
    QCOMPARE(Save(page, &complete), QStringList{"商品主图不能为网络图片"});
    QVERIFY(!complete);
    // The logo has no line edit, so the mark goes to the picture view and the focus to the button
    // that can replace the picture.
    QCOMPARE(page.findChild<QQuickWidget *>(QStringLiteral("ImgView"))->styleSheet(), QLatin1String(kRed));
    QCOMPARE(page.focusWidget(), Button(page, "m_pImgSelectBtn"));
    QCOMPARE(ware.GetLogo(), logo);
}

void tst_WareBasisInfo::onlineItemKeepsItsNetworkLogo()
{
    WareDataEntity ware(QStringLiteral("{online logo}"));
    MakeComplete(ware);
    ware.SetWareStatus(kOnline);
    ware.SetLogo(QStringLiteral("http://127.0.0.1:9/online.jpg"));
    WareBasisInfo page;
    // Attached before Load(), unlike in the picking tests, because here the announcement made by
    // loading is the one of interest.
    QSignalSpy images(&page, &WareBasisInfo::WareImageChange);
    Load(page, ware);
    QCOMPARE(images.first().first().toString(), QStringLiteral("http://127.0.0.1:9/online.jpg"));
    QVERIFY(ImageRoot(page)->property("imageShown").toBool());
    QVERIFY(!Button(page, "m_pImgSelectBtn")->isEnabled());
    QVERIFY(Save(page).isEmpty());
    QCOMPARE(ware.GetLogo(), QStringLiteral("http://127.0.0.1:9/online.jpg"));
}

void tst_WareBasisInfo::samePictureAgainCopiesNothing()
{
    const QString picked = WritePicture(m_elsewhere.filePath(QStringLiteral("same.png")), 800, 800);
    WareDataEntity ware(QStringLiteral("{same}"));
    MakeComplete(ware);
    // The path a save would give this picture for this item. The file is put there beforehand, so
    // the save finds its copy already in place.
    const QString stored = Zentrova::ware::MakeLogoFilePath(picked, ware.GetClientId());
    QVERIFY(QFile::copy(picked, stored));
    ware.SetLogo(QFileInfo(stored).fileName());
    WareBasisInfo page;
    Load(page, ware);
    // Taken before the pick, so a further copy under any name would show up in the comparison at
    // the end.
    const QStringList files = QDir(m_env.ImagesDir()).entryList(QDir::Files);
    ModalAnswers answers;
    PickPicture(page, answers, picked);
    QCOMPARE(page.GetMainImagePath(), picked);
    QVERIFY(Save(page).isEmpty());
    QCOMPARE(ware.GetLogo(), QFileInfo(stored).fileName());
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files), files);
}

void tst_WareBasisInfo::copyStoresThePictureUnderItsOwnName()
{
    WareDataEntity copy(QStringLiteral("{copy}"));
    MakeComplete(copy);
    WareBasisInfo page;
    // Set before Load(), so the page already knows that the item is a copy when it takes over the
    // logo.
    page.SetCopyMode(true);
    Load(page, copy);
    QVERIFY(Save(page).isEmpty());
    // Worked out from main.png and the copy's own client id, so that the copied item does not go
    // on sharing the file of the first one.
    const QString own =
        Zentrova::ware::MakeLogoFilePath(m_env.ImagesDir() + QStringLiteral("main.png"), copy.GetClientId());
    QCOMPARE(copy.GetLogo(), QFileInfo(own).fileName());
    QVERIFY(QFile::exists(own));
    // The picture is duplicated, not moved, so the item it came from keeps its file.
    QVERIFY(QFile::exists(m_env.ImagesDir() + QStringLiteral("main.png")));
}

void tst_WareBasisInfo::missingLogoShowsThePlaceholder()
{
    WareDataEntity ware(QStringLiteral("{no logo}"));
    MakeComplete(ware);
    ware.SetLogo(QString());
    WareBasisInfo page;
    QSignalSpy images(&page, &WareBasisInfo::WareImageChange);
    Load(page, ware);
    // An item without a picture is announced too, exactly once and with an empty path.
    QCOMPARE(images.count(), 1);
    QCOMPARE(images.first().first().toString(), QString());
    QVERIFY(ImageRoot(page)->property("placeholderShown").toBool());
    QVERIFY(!ImageRoot(page)->property("imageShown").toBool());
    QCOMPARE(Save(page), QStringList{"商品主图不能为空"});
    QCOMPARE(page.findChild<QQuickWidget *>(QStringLiteral("ImgView"))->styleSheet(), QLatin1String(kRed));
}

// Without its pictures folder the picked picture has nowhere to go, and
// nothing lands in the working folder either.
void tst_WareBasisInfo::pictureNotStoredLeavesNoLogo()
{
    const QString picked = WritePicture(m_elsewhere.filePath(QStringLiteral("nowhere.png")), 800, 800);
    WareDataEntity ware(QStringLiteral("{nowhere}"));
    MakeComplete(ware);
    WareBasisInfo page;
    Load(page, ware);
    ModalAnswers answers;
    PickPicture(page, answers, picked);
    const QString folder = m_env.ImagesDir();
    // Done only after the pick, which has to succeed first; what remains to fail is storing the
    // picture.
    QVERIFY(QDir(folder).removeRecursively());
    // A plain file takes the folder's name, so the folder cannot simply be created again.
    // cleanPath() drops the trailing slash, which a file name must not have.
    QFile blocker(QDir::cleanPath(folder));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList working = QDir::current().entryList(QDir::Files);
    bool complete = true;
    QCOMPARE(Save(page, &complete), QStringList{"商品主图保存失败，请检查路径是否正确！"});
    QVERIFY(!complete);
    // The logo ends up empty and does not fall back to main.png, whose file went with the folder.
    QCOMPARE(ware.GetLogo(), QString());
    QCOMPARE(QDir::current().entryList(QDir::Files), working);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_WareBasisInfo)
#include "tst_WareBasisInfo.moc"
