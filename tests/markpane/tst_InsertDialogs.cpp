/*
 * Runs the link, image and table dialogs from the editor's tool buttons and checks what they put
 * into the page. A button's click returns once its dialog has closed, so the answers are queued in
 * ModalAnswers before the click. An answer gets the open dialog and returns false if it is not the
 * one it waits for. After the click, Pending() being 0 shows that the whole chain was used, and
 * the page's elements or markup show the result. Each test starts with a new editor whose text, x,
 * is selected.
 */
#include "MarkpaneDriver.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "markpane/InsertImgWidget.h"
#include "markpane/InsertLinkWidget.h"
#include "markpane/InsertTableWidget.h"
#include "markpane/Markpane.h"
#include "platform/hubnest/Hubnest.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::test::ClickLater;
using Zentrova::test::MarkpaneDriver;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::utils::IniSetting;

namespace {

// The dialog's content is a child widget of the QDialog, so the type of that child tells which
// dialog is up. Null means another one, such as a message box or the file chooser.
template <typename T>
T *Content(QDialog *dialog)
{
    return dialog->findChild<T *>();
}

// Fills the named line edits of the dialog T, then presses OK.
template <typename T>
ModalAnswers::Answer FillAndOk(const QList<QPair<const char *, QString>> &fields)
{
    // The fields are captured by value, because the answer runs later, when the caller's list no
    // longer exists.
    return [fields](QDialog *dialog) {
        if (!Content<T>(dialog))
            return false;
        for (const auto &field : fields)
            NamedChild<QLineEdit>(dialog, field.first)->setText(field.second);
        // If the dialog refuses the input, this click opens a message box from within itself,
        // which is why it is put off until the answer has returned.
        ClickLater(NamedChild<QPushButton>(dialog, "OkButton"));
        return true;
    };
}

// Needed at the end of a chain whose dialog is still open, after an inspection or a refused entry;
// without it the tool button's click would not return.
template <typename T>
ModalAnswers::Answer Cancel()
{
    return [](QDialog *dialog) {
        if (!Content<T>(dialog))
            return false;
        ClickLater(NamedChild<QPushButton>(dialog, "CancelButton"));
        return true;
    };
}

// Runs check on the dialog T while it is up, without answering it.
template <typename T>
ModalAnswers::Answer Inspect(const std::function<void(QDialog *)> &check)
{
    return [check](QDialog *dialog) {
        if (!Content<T>(dialog))
            return false;
        check(dialog);
        return true;
    };
}

// Chooses the files in the open-file dialog, remembering where it started.
ModalAnswers::Answer ChooseFiles(const QStringList &files, QString *startFolder)
{
    return [files, startFolder](QDialog *dialog) {
        // The file chooser is itself the dialog, so it is cast rather than searched for a content
        // widget.
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        if (!chooser)
            return false;
        *startFolder = chooser->directory().absolutePath();
        QStringList quoted;
        // Qt's file dialog takes several names as quoted words with spaces between, as in "a
        // b.jpg" "c.PNG"; the quotes keep the space in the first name from splitting it.
        for (const QString &file : files)
            quoted << QLatin1Char('"') + QFileInfo(file).fileName() + QLatin1Char('"');
        // The line edit gets bare file names, so the folder has to be set first. The list must not
        // be empty, and its files must share the first one's folder.
        chooser->setDirectory(QFileInfo(files.first()).absolutePath());
        // This line edit belongs to Qt's own widget dialog; a native file dialog would have no
        // such child.
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
        // Invoked by name because accept is protected in QFileDialog, and queued so that the
        // answer returns before a refusal can open a message box.
        QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
        return true;
    };
}

// Makes a file of exactly this size. Growing an empty file by resize fills it with zero bytes, so
// it holds no picture data, and the tests that use it depend on name, size and content hash alone.
// An empty path means failure.
QString MakeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return QString();
    return path;
}

// Gives the percent-encoded form, in which a space is %20 and Chinese letters are escaped too. The
// result is plain ASCII, so the Latin-1 conversion loses nothing.
QString FileUrl(const QString &path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

} // namespace

class tst_InsertDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void linkDialogInsertsAnchor_data();
    void linkDialogInsertsAnchor();
    void linkTextDefaultsWithoutSelection();
    void linkDialogRefusesEmptyFields_data();
    void linkDialogRefusesEmptyFields();

    void localImageBecomesFileUrl();
    void pictureFromElsewhereIsCopiedIntoThePicturesFolder();
    void twoImagesEachGetALineBreak();
    void imageAddressChecks_data();
    void imageAddressChecks();
    void chosenImagesAndRememberedFolder();
    void refusedChoiceChangesNothing();
    void withoutUserNothingIsRemembered();

    void tableDialogInsertsTable_data();
    void tableDialogInsertsTable();
    void tableDialogRefusesEmptyCounts();

private:
    // Opens the file chooser from the image dialog and chooses the files.
    void ChooseImages(const QStringList &files, QString *startFolder, ModalAnswers &answers);
    QString WareIni() const;

    // Shared by the whole run, unlike the editor and the driver below, which init makes and
    // cleanup deletes for each test.
    QTemporaryDir m_appDir;
    Markpane *m_editor = nullptr;
    MarkpaneDriver *m_driver = nullptr;
};

void tst_InsertDialogs::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    // Done before the first editor exists, so that what the dialogs remember goes under the
    // temporary folder.
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
}

void tst_InsertDialogs::init()
{
    // Set again for each test, because one of them empties it. The id is part of the path that
    // WareIni returns.
    GetHubnest()->GetCurrentUser()->SetUid(QStringLiteral("u1"));
    m_editor = new Markpane;
    m_driver = new MarkpaneDriver(m_editor);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    QVERIFY(m_driver->Load(QStringLiteral("<p>x</p>")));
    // The selection gives the link dialog its preset text, and it is what an insertion works on.
    m_driver->SelectAll();
}

void tst_InsertDialogs::cleanup()
{
    delete m_driver;
    delete m_editor;
    // Leaves no remembered folder or pictures for the next test. A folder that does not exist is
    // no error here.
    QDir(m_appDir.filePath(QStringLiteral("users"))).removeRecursively();
}

QString tst_InsertDialogs::WareIni() const
{
    return m_appDir.filePath(QStringLiteral("users/u1/plugin/商品管理/ware.ini"));
}

void tst_InsertDialogs::linkDialogInsertsAnchor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("anchor");
    // The text is typed with angle brackets and must arrive escaped, while the address keeps its
    // question mark and equals sign. The number is the index chosen in the combo box.
    QTest::newRow("默认") << 0 << QStringLiteral("<a href=\"http://a.cn/x?y=1\">看 &lt;新品&gt;</a>");
    QTest::newRow("新窗口") << 1 << QStringLiteral("<a href=\"http://a.cn/x?y=1\" target=\"_blank\">看 &lt;新品&gt;</a>");
}

void tst_InsertDialogs::linkDialogInsertsAnchor()
{
    QFETCH(int, mode);
    QFETCH(QString, anchor);
    QString preset;
    ModalAnswers answers;
    answers.Then([mode, &preset](QDialog *dialog) {
        if (!Content<InsertLinkWidget>(dialog))
            return false;
        // Read before the fields are overwritten, to check that the selected x was offered as the
        // link's text.
        preset = NamedChild<QLineEdit>(dialog, "LinkText")->text();
        NamedChild<QComboBox>(dialog, "comboBox")->setCurrentIndex(mode);
        // The spaces around the address are deliberate: the expected anchor has none.
        NamedChild<QLineEdit>(dialog, "LinkEdit")->setText(QStringLiteral(" http://a.cn/x?y=1 "));
        NamedChild<QLineEdit>(dialog, "LinkText")->setText(QStringLiteral("看 <新品>"));
        ClickLater(NamedChild<QPushButton>(dialog, "OkButton"));
        return true;
    });
    m_driver->Button(QStringLiteral("超链接"))->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(preset, QStringLiteral("x"));
    QVERIFY2(m_driver->Html().contains(anchor), qPrintable(m_driver->Html()));
}

void tst_InsertDialogs::linkTextDefaultsWithoutSelection()
{
    // Loading again drops the selection made in init, so the dialog has no text to offer and must
    // use its default.
    QVERIFY(m_driver->Load(QStringLiteral("<p>x</p>")));
    QString linkText;
    QString address;
    ModalAnswers answers;
    answers
        .Then(Inspect<InsertLinkWidget>([&](QDialog *dialog) {
            linkText = NamedChild<QLineEdit>(dialog, "LinkText")->text();
            // Reading the selected text checks two things at once: the prefix is there, and typing
            // will replace it.
            address = NamedChild<QLineEdit>(dialog, "LinkEdit")->selectedText();
        }))
        .Then(Cancel<InsertLinkWidget>());
    m_driver->Button(QStringLiteral("超链接"))->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(linkText, QStringLiteral("点击打开链接"));
    QCOMPARE(address, QStringLiteral("http://"));
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>x</p>"));
}

void tst_InsertDialogs::linkDialogRefusesEmptyFields_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // Two spaces count as no address. The last column names the field that must have the focus
    // once the message is closed.
    QTest::newRow("no address") << QStringLiteral("  ") << QStringLiteral("T") << QStringLiteral("提示：请输入链接地址！")
                                << QStringLiteral("LinkEdit");
    QTest::newRow("no text") << QStringLiteral("http://a.cn") << QString() << QStringLiteral("提示：显示文字不能为空！")
                             << QStringLiteral("LinkText");
}

void tst_InsertDialogs::linkDialogRefusesEmptyFields()
{
    QFETCH(QString, url);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QString focus;
    ModalAnswers answers;
    answers.Then(FillAndOk<InsertLinkWidget>({{"LinkEdit", url}, {"LinkText", text}}))
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(Inspect<InsertLinkWidget>([&](QDialog *dialog) {
            // This is the child that last took the focus within the dialog, whether or not its
            // window is active; it is null if none did.
            QWidget *current = dialog->focusWidget();
            focus = current ? current->objectName() : QString();
        }))
        .Then(Cancel<InsertLinkWidget>());
    m_driver->Button(QStringLiteral("超链接"))->click();
    QCOMPARE(answers.Pending(), 0);
    // Answer 0 met the link dialog and answer 1 the message box that its OK opened.
    QVERIFY(answers.Seen().at(1).contains(message));
    QCOMPARE(focus, focused);
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>x</p>"));
}

void tst_InsertDialogs::localImageBecomesFileUrl()
{
    QTemporaryDir dir;
    const QString path = MakeFile(dir, QStringLiteral("a b.jpg"), 10);
    QVERIFY(!path.isEmpty());
    ModalAnswers answers;
    answers.Then(FillAndOk<InsertImgWidget>({{"ImgPath", path}, {"WidthEdit", QStringLiteral("100")}}));
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    const QWebElement image = m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("img"));
    QCOMPARE(image.attribute(QStringLiteral("src")), FileUrl(path));
    QVERIFY(FileUrl(path).endsWith(QLatin1String("/a%20b.jpg")));
    QCOMPARE(image.attribute(QStringLiteral("width")), QStringLiteral("100"));
    // The exact list shows that a field left alone, such as the alternative text, writes no
    // attribute.
    QCOMPARE(image.attributeNames(), (QStringList{QStringLiteral("src"), QStringLiteral("width")}));
}

// The upload takes local pictures from the pictures folder only: one
// inserted from elsewhere is linked from a copy there, named after its
// content; one already there is linked where it is.
void tst_InsertDialogs::pictureFromElsewhereIsCopiedIntoThePicturesFolder()
{
    const QString folder = m_appDir.filePath(QStringLiteral("users/u1/plugin/商品管理/images"));
    QVERIFY(QDir().mkpath(folder));
    m_editor->SetPictureFolder(folder);
    QTemporaryDir dir;
    const QString picture = MakeFile(dir, QStringLiteral("外部 图.jpg"), 10);
    const QString inFolder = QDir(folder).filePath(QStringLiteral("已有.png"));
    // Same bytes as the outside picture but already in the folder: it must keep its own name and
    // address, not be replaced by the copy named after the hash.
    QVERIFY(QFile::copy(picture, inFolder));
    // The expected name is the MD5 of ten zero bytes, which is what MakeFile wrote, in hex,
    // followed by the suffix of the outside file.
    const QString copy = QDir(folder).filePath(
        QString::fromLatin1(QCryptographicHash::hash(QByteArray(10, '\0'), QCryptographicHash::Md5).toHex())
        + QStringLiteral(".jpg"));
    ModalAnswers answers;
    // The outside picture is given twice, with the inside one between, to show that equal content
    // leads to one copy.
    answers.Then(FillAndOk<InsertImgWidget>({{"ImgPath", picture + ';' + inFolder + ';' + picture}}));
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    QStringList sources;
    for (const QWebElement &image : m_driver->Page()->mainFrame()->findAllElements(QStringLiteral("img")))
        sources << image.attribute(QStringLiteral("src"));
    QCOMPARE(sources, (QStringList{FileUrl(copy), FileUrl(inFolder), FileUrl(copy)}));
    QFile copied(copy);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray(10, '\0'));
    // Three images were inserted, but the folder holds two files: the one already there and the
    // single copy.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void tst_InsertDialogs::twoImagesEachGetALineBreak()
{
    QTemporaryDir dir;
    const QString first = MakeFile(dir, QStringLiteral("1.png"), 10);
    const QString second = MakeFile(dir, QStringLiteral("2.gif"), 10);
    // Before the text: the page drops a line break that ends a paragraph.
    m_driver->Page()->triggerAction(QWebPage::MoveToStartOfDocument);
    ModalAnswers answers;
    // The semicolon at the end must not be taken as a third, empty address.
    answers.Then(FillAndOk<InsertImgWidget>({{"ImgPath", first + QLatin1Char(';') + second + QLatin1Char(';')},
                                              {"AltText", QStringLiteral("新 品")}}));
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    const QString html = m_driver->Html();
    // Matches an image with exactly these two attributes and a line break straight after it, so a
    // missing break or an extra attribute leaves that image out of the list.
    const QRegularExpression imageThenBreak(QStringLiteral("<img src=\"([^\"]*)\" alt=\"新 品\"><br>"));
    QStringList sources;
    for (auto match = imageThenBreak.globalMatch(html); match.hasNext();)
        sources << match.next().captured(1);
    QCOMPARE(sources, (QStringList{FileUrl(first), FileUrl(second)}));
}

void tst_InsertDialogs::imageAddressChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    // The limit is inclusive: 1048576 bytes, which is 1024 times 1024, pass and one more is
    // refused. An empty message means the address is accepted, and a size of -1 means no file is
    // made.
    QTest::newRow("exactly 1 MiB") << QStringLiteral("big.jpg") << qint64(1048576) << QString();
    QTest::newRow("one byte more") << QStringLiteral("big.jpg") << qint64(1048577) << QStringLiteral("big.jpg  大于1M！");
    QTest::newRow("not an image") << QStringLiteral("a.txt") << qint64(10) << QStringLiteral("a.txt  格式错误！");
    QTest::newRow("suffix only begins like one") << QStringLiteral("a.jp") << qint64(10)
                                                 << QStringLiteral("a.jp  格式错误！");
    // The suffix is a valid one, so what is wrong here is that the file does not exist.
    QTest::newRow("missing file") << QStringLiteral("gone.png") << qint64(-1) << QStringLiteral("gone.png  不存在！");
    QTest::newRow("http alone") << QStringLiteral("http://") << qint64(-1)
                                << QStringLiteral("提示：请输入有效的图片地址！");
    QTest::newRow("web address") << QStringLiteral("http://a.cn/p.png") << qint64(-1) << QString();
    QTest::newRow("secure web address") << QStringLiteral("https://a.cn/p.png") << qint64(-1) << QString();
}

void tst_InsertDialogs::imageAddressChecks()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Three kinds of address: a file made in the folder, a web address recognised by its colon,
    // and a path in the folder where nothing was made.
    const QString address = size >= 0 ? MakeFile(dir, name, size)
                            : name.contains(QLatin1Char(':')) ? name
                                                              : dir.filePath(name);
    ModalAnswers answers;
    answers.Then(FillAndOk<InsertImgWidget>({{"ImgPath", address}}));
    // A refusal leaves the image dialog open behind the message box, so it has to be cancelled as
    // well.
    if (!message.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(Cancel<InsertImgWidget>());
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    const QWebElement image = m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("img"));
    if (message.isEmpty()) {
        // A web address must arrive as typed, a path as its file URL.
        QCOMPARE(image.attribute(QStringLiteral("src")), address.contains(QLatin1Char(':')) ? address : FileUrl(address));
    } else {
        QVERIFY2(answers.Seen().at(1).contains(message), qPrintable(answers.Seen().join('/')));
        QVERIFY(image.isNull());
    }
}

// Queues the two answers that open and answer the file chooser; the caller adds the rest of the
// chain and then clicks the tool button. The start folder is written only when the second answer
// runs, so the pointer must stay valid until then.
void tst_InsertDialogs::ChooseImages(const QStringList &files, QString *startFolder, ModalAnswers &answers)
{
    answers.Then([](QDialog *dialog) {
        if (!Content<InsertImgWidget>(dialog))
            return false;
        ClickLater(NamedChild<QPushButton>(dialog, "LoadImgButton"));
        return true;
    });
    answers.Then(ChooseFiles(files, startFolder));
}

void tst_InsertDialogs::chosenImagesAndRememberedFolder()
{
    QTemporaryDir dir;
    const QString first = MakeFile(dir, QStringLiteral("a b.jpg"), 10);
    // Tries two edges together: a suffix in capitals and a size exactly at the limit.
    const QString second = MakeFile(dir, QStringLiteral("c.PNG"), 1048576);
    QVERIFY(QDir().mkpath(QFileInfo(WareIni()).absolutePath()));
    // The temporary folder is neither the home folder nor the one holding the pictures. So the
    // start folder proves that the setting was read, and its later value proves that it was
    // written. The key keeps the spelling ImageMananger.
    IniSetting(WareIni()).SetValue(QStringLiteral("ImageMananger"), QStringLiteral("UserImagePath"), QDir::tempPath());
    QString startFolder;
    QString shown;
    ModalAnswers answers;
    ChooseImages({first, second}, &startFolder, answers);
    // The choice reaches the field once the file dialog's call has returned.
    answers.Then([&shown](QDialog *dialog) {
        // Returning false while the field still shows its preset leaves the answer waiting until
        // the chosen paths are in.
        if (!Content<InsertImgWidget>(dialog)
            || NamedChild<QLineEdit>(dialog, "ImgPath")->text() == QLatin1String("http://"))
            return false;
        shown = NamedChild<QLineEdit>(dialog, "ImgPath")->text();
        return true;
    });
    answers.Then(Cancel<InsertImgWidget>());
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(startFolder, QDir(QDir::tempPath()).absolutePath());
    QCOMPARE(shown, first + QLatin1Char(';') + second + QLatin1Char(';'));
    QCOMPARE(IniSetting(WareIni()).GetValue(QStringLiteral("ImageMananger"), QStringLiteral("UserImagePath")).toString(),
             QFileInfo(first).absolutePath());
}

void tst_InsertDialogs::refusedChoiceChangesNothing()
{
    QTemporaryDir dir;
    const QString good = MakeFile(dir, QStringLiteral("a.jpg"), 10);
    const QString big = MakeFile(dir, QStringLiteral("big.bmp"), 1048577);
    QString startFolder;
    QString shown;
    ModalAnswers answers;
    // One file is fine and the other is a byte too large. The whole choice is refused: neither
    // path reaches the field and no folder is remembered.
    ChooseImages({good, big}, &startFolder, answers);
    answers.Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(Inspect<InsertImgWidget>(
            [&](QDialog *dialog) { shown = NamedChild<QLineEdit>(dialog, "ImgPath")->text(); }))
        .Then(Cancel<InsertImgWidget>());
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    // Index 2, since the image dialog and the file chooser were answered before the message box.
    QVERIFY(answers.Seen().at(2).contains(QStringLiteral("big.bmp  大于1M！")));
    QCOMPARE(shown, QStringLiteral("http://"));
    QVERIFY(IniSetting(WareIni()).GetValue(QStringLiteral("ImageMananger"), QStringLiteral("UserImagePath")).isNull());
}

void tst_InsertDialogs::withoutUserNothingIsRemembered()
{
    // Without a user id the chooser starts in the home folder, and the picture is still inserted.
    GetHubnest()->GetCurrentUser()->SetUid(QString());
    QTemporaryDir dir;
    const QString image = MakeFile(dir, QStringLiteral("a.gif"), 10);
    QString startFolder;
    ModalAnswers answers;
    ChooseImages({image}, &startFolder, answers);
    answers.Then(FillAndOk<InsertImgWidget>({}));
    m_driver->Button(QStringLiteral("插入图片"))->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(startFolder, QDir::homePath());
    QCOMPARE(m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("img")).attribute(QStringLiteral("src")),
             FileUrl(image));
    // Cleanup removed this folder after the previous test, so finding it here would mean that this
    // test wrote it.
    QVERIFY(!QFileInfo::exists(m_appDir.filePath(QStringLiteral("users"))));
}

void tst_InsertDialogs::tableDialogInsertsTable_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("widthAttribute");
    QTest::newRow("presets") << QStringLiteral("3") << QStringLiteral("200") << 3 << QStringLiteral("200");
    // Zero rows still insert a table element, just one without rows or cells.
    QTest::newRow("no rows") << QStringLiteral("0") << QStringLiteral("200") << 0 << QStringLiteral("200");
    // A width that is no positive number is dropped, while the table itself is inserted.
    QTest::newRow("width abc") << QStringLiteral("3") << QStringLiteral("abc") << 3 << QString();
    QTest::newRow("width -5") << QStringLiteral("3") << QStringLiteral("-5") << 3 << QString();
}

void tst_InsertDialogs::tableDialogInsertsTable()
{
    QFETCH(QString, rows);
    QFETCH(QString, width);
    QFETCH(int, rowCount);
    QFETCH(QString, widthAttribute);
    ModalAnswers answers;
    // The width field's object name really is spelled WdithEdit, and the lookup must use that
    // spelling.
    answers.Then(FillAndOk<InsertTableWidget>({{"RowEdit", rows}, {"WdithEdit", width}}));
    m_driver->Button(QStringLiteral("表格"))->click();
    QCOMPARE(answers.Pending(), 0);
    QWebFrame *frame = m_driver->Page()->mainFrame();
    const QWebElement table = frame->findFirstElement(QStringLiteral("table"));
    QVERIFY(!table.isNull());
    // A missing attribute reads as an empty string, which is what the rows with an unusable width
    // expect.
    QCOMPARE(table.attribute(QStringLiteral("width")), widthAttribute);
    QCOMPARE(table.attribute(QStringLiteral("border")), QStringLiteral("1"));
    QCOMPARE(table.attribute(QStringLiteral("cellspacing")), QStringLiteral("1"));
    QCOMPARE(table.attribute(QStringLiteral("cellpadding")), QStringLiteral("1"));
    QVERIFY(!table.hasAttribute(QStringLiteral("height")) && !table.hasAttribute(QStringLiteral("align")));
    QCOMPARE(table.findAll(QStringLiteral("tr")).count(), rowCount);
    const QWebElementCollection cells = table.findAll(QStringLiteral("td"));
    // The column field is left at its preset of two, so three rows give six cells.
    QCOMPARE(cells.count(), rowCount * 2);
    for (const QWebElement &cell : cells)
        QCOMPARE(cell.toInnerXml(), QStringLiteral("&nbsp;"));
}

void tst_InsertDialogs::tableDialogRefusesEmptyCounts()
{
    ModalAnswers answers;
    // The same dialog stays open through both refusals. First the row count is empty; then it is 1
    // and the column count is a single space, which counts as empty too. The messages are
    // therefore at indexes 1 and 3.
    answers.Then(FillAndOk<InsertTableWidget>({{"RowEdit", QString()}}))
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(FillAndOk<InsertTableWidget>({{"RowEdit", QStringLiteral("1")}, {"ColumnEdit", QStringLiteral(" ")}}))
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(Cancel<InsertTableWidget>());
    m_driver->Button(QStringLiteral("表格"))->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().at(1).contains(QStringLiteral("提示：请输入行数！")));
    QVERIFY(answers.Seen().at(3).contains(QStringLiteral("提示：请输入列数！")));
    QVERIFY(m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("table")).isNull());
}

QTEST_MAIN(tst_InsertDialogs)
#include "tst_InsertDialogs.moc"
