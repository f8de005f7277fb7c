/*
 * Drives the goods editor and the upload dialog as a user would, then reads the sandbox's output
 * to see what reached the marketplace. Each test stores a local item, opens it in the editor,
 * changes and saves it, and hands it to the upload helper, which reloads it from the database.
 * Dialogs and menus that block are given their answers before the step that opens them. The
 * sandbox and its database are shared by both tests, so the second finds the first one's item
 * still there.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/EditCheckbox.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/dialogs/UploadWareWidget.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "common/core/ui/BaseDialog.h"
#include "markpane/Markpane.h"
#include "support/FakeMarketplaceSeed.h"
#include "support/MenuChoice.h"
#include "support/ModalAnswers.h"
#include "ware/WareSandbox.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::ware::UploadWareWidget;
using Zentrova::ware::WareEditerWidget;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;

namespace {

const char kClientId[] = "{00000000-0000-0000-0000-00000000d001}";
const char kShirtId[] = "{00000000-0000-0000-0000-00000000d002}";

// Types the picture's path into the image dialog and presses OK.
ModalAnswers::Answer InsertPicture(const QString &path)
{
    // The path is captured by value because the answer runs later, when the image dialog is open
    // and the caller's arguments may be gone.
    return [path](QDialog *dialog) {
        auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("ImgPath"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OkButton"));
        // Reports failure when the dialog lacks either control, so a different dialog is not taken
        // for the image dialog.
        if (!address || !ok)
            return false;
        address->setText(path);
        // The click is queued so that this answer returns first; the dialog then handles the click
        // from its own event loop.
        QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
        return true;
    };
}

} // namespace

// The demo's paths through the real widgets, against the sandbox as make demo
// starts it: a picture from elsewhere inserted into a description in the
// goods editor, and a shirt's colours and sizes checked on its SKU page with
// one price for all, each saved and uploaded in the upload dialog.
class tst_SandboxDescriptionPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertedPictureGoesUpWithItsDescription();
    void checkedColoursAndSizesGoUpAsSkus();

private:
    void InsertIntoDescription(WareEditerWidget &editor, const QString &picture);
    void UploadStoredItem(const QString &clientId);

    Zentrova::test::WareSandbox m_sandbox;
};

void tst_SandboxDescriptionPictures::initTestCase()
{
    QVERIFY(m_sandbox.Start());
}

void tst_SandboxDescriptionPictures::InsertIntoDescription(WareEditerWidget &editor, const QString &picture)
{
    auto *pane = editor.findChild<Markpane *>();
    editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(WareEditerWidget::DescriptionTab);
    QWebPage *page = pane->findChild<QWebView *>()->page();
    // Puts the cursor after the existing text, so the picture is added to the description and
    // replaces nothing in it.
    page->triggerAction(QWebPage::MoveToEndOfDocument);
    ModalAnswers answers;
    // The answer has to be waiting before the button is clicked, because the modal dialog keeps
    // click() from returning until it is closed.
    answers.Then(InsertPicture(picture));
    for (QToolButton *button : pane->findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("插入图片"))
            button->click();
    }
    // Nothing pending means the dialog did open. If no button carried the text 插入图片, the answer
    // would still be waiting here.
    QCOMPARE(answers.Pending(), 0);
}

void tst_SandboxDescriptionPictures::UploadStoredItem(const QString &clientId)
{
    // The row for the dialog is built from what the database holds, not from the editor, so the
    // upload also depends on the save having worked.
    WareDataEntity stored;
    QVERIFY(WareDBMgr::Instance()->LoadWare(clientId, &stored, false));
    WARE_LIST_STRUCT row;
    stored.ToWareListStruct(row);
    // The guarded pointer turns null when the dialog is destroyed, which the last line of this
    // helper waits for.
    QPointer<BaseDialog<UploadWareWidget>> dialog = new BaseDialog<UploadWareWidget>;
    dialog->Content()->SetUploadWares({row});
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Upload")), Qt::LeftButton);
    // The Cancel button's text changes to 关闭 (close) when the upload has ended, whether it
    // succeeded or not; the table's result column tells which.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->text(), QString("关闭"),
                              20000);
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY2(table->item(0, 2)->text() == QStringLiteral("上传成功"), qPrintable(table->item(0, 2)->text()));
    dialog->Content()->DeleteDialogWhenDone(dialog);
    QTRY_VERIFY(!dialog);
}

void tst_SandboxDescriptionPictures::insertedPictureGoesUpWithItsDescription()
{
    WareDataEntity ware(QString::fromLatin1(kClientId));
    ware.SetTitle(QStringLiteral("沙盒描述图片"));
    ware.SetCid(9);
    ware.SetQxPrice(1500);
    ware.SetStockNum(10);
    ware.SetDesc(QStringLiteral("<p>图文描述</p>"));
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    const auto db = WareDBMgr::Instance()->GetWareDb();
    QVERIFY(db->SaveWareWithImages(&ware));
    QTemporaryDir elsewhere;
    // The name holds Chinese characters and a space, so the path must survive both the dialog and
    // its conversion to a URL.
    const QString picture = elsewhere.filePath(QStringLiteral("桌面 图片.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(200, 120, 40));
    QVERIFY(image.save(picture, "PNG"));

    WareEditerWidget editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The spy is set up before SetWare because the page may finish loading inside that call. The
    // check below takes a signal already counted, or else waits for one.
    QSignalSpy loaded(editor.findChild<QWebView *>(), &QWebView::loadFinished);
    QVERIFY(editor.SetWare(QString::fromLatin1(kClientId), WareEditerWidget::EDIT_WARE, false));
    QVERIFY(loaded.count() || loaded.wait());
    InsertIntoDescription(editor, picture);
    // The item lacks what the basic page requires: the save lists it and stores all the same.
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(editor.IsSaved());
    // The fields the marketplace requires are not this test's business.
    QVERIFY(db->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=1"), {}));
    // The query names no item, so it counts on this item being the one read: the shirt of the next
    // test is not stored yet.
    const QString saved =
        m_sandbox.Db().Scalar(QStringLiteral("Ware"), QStringLiteral("select desc from ware_data")).toString();
    // The saved description must point into the shop's own images folder, in percent-encoded form.
    // A link left on the temporary folder would fail here.
    QVERIFY2(saved.contains(QString::fromLatin1(QUrl::fromLocalFile(m_sandbox.Db().ImagesDir()).toEncoded())),
             qPrintable(saved));

    UploadStoredItem(QString::fromLatin1(kClientId));

    QVERIFY2(m_sandbox.WaitForOutput("goods added: 沙盒描述图片\n"), m_sandbox.Output().constData());
    // The wait above has already seen the goods line, so these checks do not wait: the picture
    // lines must have been printed by then.
    QVERIFY2(m_sandbox.Output().contains("picture uploaded: "), m_sandbox.Output().constData());
    QVERIFY2(m_sandbox.Output().contains(" (in the picture space)\n"), m_sandbox.Output().constData());
    // One picture outside the picture space is enough to fail, even when another one was found
    // inside it.
    QVERIFY2(!m_sandbox.Output().contains("(not in the picture space)"), m_sandbox.Output().constData());
}

void tst_SandboxDescriptionPictures::checkedColoursAndSizesGoUpAsSkus()
{
    namespace shirts = Zentrova::test::SampleShirts;
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    Zentrova::ware::CatsDownloadThread categories;
    // The spy must exist before the thread starts, or a quick finish could be missed and the wait
    // would run its full time.
    QSignalSpy categoriesDone(&categories, &QThread::finished);
    categories.SetFulldoseGet(true);
    categories.start();
    QVERIFY(categoriesDone.wait(30000));
    QVERIFY2(categories.IsSuccess(), qPrintable(categories.GetErrorText()));
    // Has to come after the download, so that the loader picks up the categories just fetched
    // before the editor asks for them.
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats());
    WareDataEntity ware(QString::fromLatin1(kShirtId));
    ware.SetTitle(QStringLiteral("沙盒双色衬衫"));
    ware.SetCid(shirts::Category);
    ware.SetQxPrice(8900);
    ware.SetStockNum(10);
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware));

    WareEditerWidget editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.SetWare(QString::fromLatin1(kShirtId), WareEditerWidget::EDIT_WARE, false));
    // Boxes are set both ways, so a box that was checked by default is cleared. Two colours and
    // two sizes stay checked, which makes 2 × 2 = 4 SKUs.
    for (auto *box : editor.findChildren<Zentrova::ware::EditCheckbox *>()) {
        const qint64 vid = box->ValueId();
        box->setChecked(vid == shirts::White || vid == shirts::Blue || vid == shirts::SizeS || vid == shirts::SizeM);
    }
    auto *header = editor.findChild<QTableWidget *>(QStringLiteral("SkuTableWidget"))->horizontalHeader();
    header->findChild<QLineEdit *>(QStringLiteral("SkuEditHeaderPriceEdit"))->setText(QStringLiteral("89.00"));
    // Arranged before the click, since an open menu would keep the click from returning. The entry
    // 应用到所有sku applies the header's price to all SKUs.
    Zentrova::test::ChooseMenuEntry(QStringLiteral("应用到所有sku"));
    header->findChildren<QPushButton *>().first()->click();
    {
        // The description is not this test's business; the SKUs are complete.
        ModalAnswers answers;
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
        editor.OnSave();
        // The save may still list missing fields, but no message may mention a SKU.
        QVERIFY2(!answers.Seen().join(QLatin1Char('\n')).contains(QStringLiteral("SKU")),
                 qPrintable(answers.Seen().join(QLatin1Char('\n'))));
    }
    QVERIFY(editor.IsSaved());
    QVERIFY(
        WareDBMgr::Instance()->GetWareDb()->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=1"), {}));

    UploadStoredItem(QString::fromLatin1(kShirtId));

    // Matched as one string, so the four SKU lines must follow the goods line directly, sizes
    // within colours. The price is the one typed in the header; stock was not entered on the SKU
    // page and stays 0, although the item itself was given 10.
    QVERIFY2(m_sandbox.WaitForOutput("goods added: 沙盒双色衬衫\n"
                                     "  SKU 颜色:白色^尺码:S, price 89.00, stock 0\n"
                                     "  SKU 颜色:白色^尺码:M, price 89.00, stock 0\n"
                                     "  SKU 颜色:蓝色^尺码:S, price 89.00, stock 0\n"
                                     "  SKU 颜色:蓝色^尺码:M, price 89.00, stock 0\n"),
             m_sandbox.Output().constData());
}

// Widgets and web views need a full GUI application, which the guiless main does not create.
QTEST_MAIN(tst_SandboxDescriptionPictures)
#include "tst_SandboxDescriptionPictures.moc"
