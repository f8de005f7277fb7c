/*
 * Tests the editor as a whole: its rich and source views, the counter and its limit of 30000
 * characters, the formatting commands, and what a description may do once it is loaded. That last
 * part covers scripts, links, navigation and pictures, and checks that GetHtml gives the markup
 * back even when the page does not show it. Each test gets a new editor with nothing loaded.
 * Several tests that expect nothing to happen also give the markup to an ordinary web view, which
 * shows that something would happen there.
 */
#include "MarkpaneDriver.h"
#include "markpane/DescriptionPage.h"
#include "markpane/Markpane.h"
#include "support/DescriptionLure.h"
#include "support/FakeHttpServer.h"
#include "support/ModalAnswers.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::test::DescriptionLure;
using Zentrova::test::MarkpaneDriver;
using Zentrova::test::ModalAnswers;

namespace {

// The script sets the title while the page is parsed, and the error handler sets it again once the
// picture has failed. A wait for the second title thus covers both ways of running a script.
const char kScriptedMarkup[] = "<p>text</p><script>document.title='script ran'</script>"
                               "<img src=\"missing.png\" onerror=\"document.title='handler ran'\">";

// Must equal the label's text character for character, including the markup that colours the
// number.
QString Counter(int count)
{
    return QStringLiteral("已输入<font color = red>%1</font>/最多输入3万").arg(count);
}

// Answers a colour dialog with the colour, or cancels it when it is invalid.
ModalAnswers::Answer PickColour(const QColor &colour)
{
    // The dialog is closed from within the answer, since no further dialog opens from it.
    return [colour](QDialog *dialog) {
        auto *picker = qobject_cast<QColorDialog *>(dialog);
        if (!picker)
            return false;
        if (colour.isValid()) {
            picker->setCurrentColor(colour);
            picker->accept();
        } else {
            picker->reject();
        }
        return true;
    };
}

} // namespace

// Stands in for the system's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Holds the addresses in the order they were opened, so a test can check both how many there
    // were and which came first.
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this slot by its name, given as a string, and passes it one QUrl;
    // renaming it would break the registration without a compile error.
    void Open(const QUrl &url) { opened.append(url); }
};

class tst_Markpane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void getHtmlIsEmptyBeforeAnySetHtml();
    void richViewGivesBodyMarkup();
    void sourceViewGivesExactlyWhatWasTyped();
    void switchingViewsKeepsTheBody();
    void sourceViewDisablesFormattingControls();

    void counterShowsLength();
    void sourceViewCutsAtTheLimitAtOnce();
    void richViewEditPastTheLimitIsCut();

    void fontSizeCommands_data();
    void fontSizeCommands();
    void colourCommands_data();
    void colourCommands();
    void cancelledColourDialogChangesNothing();
    void boldButtonAndMenuFollowThePage();
    void fontNamesApply_data();
    void fontNamesApply();
    void fontSelectorStartsOnNotoCjk();

    void descriptionScriptsNeverRun_data();
    void descriptionScriptsNeverRun();

    void onlyWebLinksOpen();
    void descriptionNeverLeavesItsDocument_data();
    void descriptionNeverLeavesItsDocument();
    void localPicturesShowOnlyFromThePicturesFolder();
    void webPicturesShowWithinThePicturesLimit();
    void descriptionComesBackWhole_data();
    void descriptionComesBackWhole();
    void descriptionTooLongToShowComesBackWhole();
    void picturesDecodedPastTheGateStayOut_data();
    void picturesDecodedPastTheGateStayOut();
    void refusedAddressesShowAsWritten();

private:
    // Looked up on each call, because every test has a new editor.
    QLabel *CounterLabel() const { return m_editor->findChild<QLabel *>(QStringLiteral("counterLabel")); }

    Markpane *m_editor = nullptr;
    MarkpaneDriver *m_driver = nullptr;
};

void tst_Markpane::init()
{
    m_editor = new Markpane;
    m_driver = new MarkpaneDriver(m_editor);
    // Shown because several tests check whether a child is visible, which is false for any child
    // of a hidden window.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
}

void tst_Markpane::cleanup()
{
    delete m_driver;
    delete m_editor;
}

void tst_Markpane::getHtmlIsEmptyBeforeAnySetHtml()
{
    // Before the first SetHtml the result must be an empty string, not the markup of an empty
    // page, and the page must not accept typing yet.
    QCOMPARE(m_driver->Html(), QString());
    QVERIFY(!m_driver->Page()->isContentEditable());
    QCOMPARE(CounterLabel()->text(), QStringLiteral("最多输入3万"));
}

void tst_Markpane::richViewGivesBodyMarkup()
{
    QVERIFY(m_driver->Load(QStringLiteral("<html><head><title>t</title></head>"
                                          "<BODY class=\"c\" bgcolor=\"red\"><p>商品</p></BODY></html>")));
    // Only what is inside the body comes back: the head and the body's own attributes are gone.
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>商品</p>"));
    QVERIFY(m_driver->Page()->isContentEditable());
}

void tst_Markpane::sourceViewGivesExactlyWhatWasTyped()
{
    // A new editor starts in the rich view, so this goes to the source view and returns without
    // waiting for a load.
    QVERIFY(m_driver->ToggleSource());
    auto *source = m_editor->findChild<QPlainTextEdit *>(QStringLiteral("htmlSrcTextEdit"));
    QVERIFY(source->isVisible());
    const QString typed = QStringLiteral("<html><head><style>p{}</style></head><body><p>a</p></body></html>");
    source->setFocus();
    QTest::keyClicks(source, typed);
    // In the source view the text comes back as typed, head and style included, and the counter
    // counts that text.
    QCOMPARE(m_driver->Html(), typed);
    QCOMPARE(CounterLabel()->text(), Counter(typed.size()));

    QVERIFY(m_driver->ToggleSource());
    // Back in the rich view the markup has been through the page, so just the content of the body
    // remains.
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>a</p>"));
}

void tst_Markpane::switchingViewsKeepsTheBody()
{
    // Already in the form the web engine writes, with an explicit tbody, lower-case tags and
    // quoted attributes. Any other spelling would come back changed and fail the comparison.
    const QString body = QStringLiteral("<p>a<b>粗</b></p><table border=\"1\"><tbody><tr><td>1</td></tr></tbody></table>");
    QVERIFY(m_driver->Load(body));
    QVERIFY(m_driver->ToggleSource());
    auto *source = m_editor->findChild<QPlainTextEdit *>(QStringLiteral("htmlSrcTextEdit"));
    QCOMPARE(source->toPlainText(), body);
    QVERIFY(!m_driver->View()->isVisible());
    QVERIFY(m_driver->Button(QStringLiteral("源码"))->isChecked());

    QVERIFY(m_driver->ToggleSource());
    QVERIFY(m_driver->View()->isVisible());
    QVERIFY(!source->isVisible());
    QVERIFY(!m_driver->Button(QStringLiteral("源码"))->isChecked());
    QCOMPARE(m_driver->Html(), body);
    QVERIFY(m_driver->Page()->isContentEditable());
}

void tst_Markpane::sourceViewDisablesFormattingControls()
{
    QList<QWidget *> controls;
    for (QComboBox *combo : m_editor->findChildren<QComboBox *>())
        controls << combo;
    QToolButton *source = m_driver->Button(QStringLiteral("源码"));
    for (QToolButton *button : m_editor->findChildren<QToolButton *>()) {
        // A tool button without text is not counted as a formatting control, and the source button
        // is left out because it must stay usable for switching back.
        if (button != source && !button->text().isEmpty())
            controls << button;
    }
    // Keeps the loops below from passing on an empty or shortened list. A new formatting control
    // means a new number here.
    QCOMPARE(controls.size(), 17);

    QVERIFY(m_driver->ToggleSource());
    for (QWidget *control : controls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName() + control->toolTip()));
    QVERIFY(source->isEnabled());
    QVERIFY(CounterLabel()->isEnabled());

    QVERIFY(m_driver->ToggleSource());
    for (QWidget *control : controls)
        QVERIFY(control->isEnabled());
}

void tst_Markpane::counterShowsLength()
{
    QVERIFY(m_driver->Load(QStringLiteral("<p>x</p>")));
    // The markup counts too: three characters for the opening tag, one for x and four for the
    // closing tag make 8.
    QCOMPARE(CounterLabel()->text(), Counter(8));
    QVERIFY(CounterLabel()->text().contains(QLatin1String("<font color = red>8</font>")));
    // The limit applies to changes, not to what the caller loads.
    QVERIFY(m_driver->Load(QString(30010, QLatin1Char('a'))));
    QCOMPARE(CounterLabel()->text(), Counter(30010));
    // An empty description brings back the plain hint rather than a count of zero.
    QVERIFY(m_driver->Load(QString()));
    QCOMPARE(CounterLabel()->text(), QStringLiteral("最多输入3万"));
}

void tst_Markpane::sourceViewCutsAtTheLimitAtOnce()
{
    QVERIFY(m_driver->ToggleSource());
    QSignalSpy changed(m_editor, &Markpane::HtmlChangedSignal);
    // Queued before any text is set, because the message box opens inside SetHtml and would hold
    // up the test if nothing answered it.
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));

    // Exactly at the limit: one change signal, no message box, so the answer is still waiting.
    m_editor->SetHtml(QString(30000, QLatin1Char('a')));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(answers.Pending(), 1);
    QCOMPARE(CounterLabel()->text(), Counter(30000));

    // One character over: the text is cut to 30000 and the message shown before SetHtml returns.
    // The signal count goes up by one, so the cut is not announced as a change of its own.
    m_editor->SetHtml(QString(30001, QLatin1Char('b')));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(
        QStringLiteral("提示：商品描述不能超过3万个字符，超出的部分会被橙岭工作台自动截断。")));
    QCOMPARE(m_driver->Html(), QString(30000, QLatin1Char('b')));
    QCOMPARE(CounterLabel()->text(), Counter(30000));
}

void tst_Markpane::richViewEditPastTheLimitIsCut()
{
    // <p> and </p> around the text: a font tag around it passes the limit.
    QVERIFY(m_driver->Load(QStringLiteral("<p>") + QString(29980, QLatin1Char('a')) + QStringLiteral("</p>")));
    m_driver->SelectAll();
    QSignalSpy changed(m_editor, &Markpane::HtmlChangedSignal);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Created before the command, because cutting the text loads the page again and that load may
    // end before or after the call returns.
    QSignalSpy reloaded(m_driver->View(), &QWebView::loadFinished);
    // The loaded markup has 29987 characters. The font tag with its size adds 15 and its closing
    // tag 7, which makes 30009, nine over the limit.
    m_editor->findChild<QComboBox *>(QStringLiteral("sizeCombo"))->setCurrentIndex(0);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(changed.count() >= 1);
    QVERIFY(!reloaded.isEmpty() || reloaded.wait(5000));
    QCOMPARE(CounterLabel()->text(), Counter(30000));
    QVERIFY(m_driver->Html().contains(QLatin1String("<font size=\"1\">")));
    // Formatting must not leave JavaScript switched on, or scripts in a description could run from
    // then on.
    QVERIFY(!m_driver->View()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
}

void tst_Markpane::fontSizeCommands_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("size");
    // The entry at index 0 is HTML font size 1 and the one at index 6 is size 7, so the size is
    // the index plus one.
    QTest::newRow("smallest") << 0 << QStringLiteral("极小(8pt)") << QStringLiteral("1");
    QTest::newRow("largest") << 6 << QStringLiteral("极大(36pt)") << QStringLiteral("7");
}

void tst_Markpane::fontSizeCommands()
{
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(QString, size);
    QVERIFY(m_driver->Load(QStringLiteral("<p>text</p>")));
    m_driver->SelectAll();
    auto *sizes = m_editor->findChild<QComboBox *>(QStringLiteral("sizeCombo"));
    // The preset is neither of the tested entries. A combo box reports no change when its current
    // index is set again, so an entry equal to the preset would send no command.
    QCOMPARE(sizes->currentText(), QStringLiteral("中(14pt)"));
    QCOMPARE(sizes->itemText(index), entry);
    QSignalSpy changed(m_editor, &Markpane::HtmlChangedSignal);
    sizes->setCurrentIndex(index);
    QCOMPARE(m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("font")).attribute(QStringLiteral("size")),
             size);
    // One choice must be announced exactly once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_driver->View()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
}

void tst_Markpane::colourCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    // The two commands write different markup: the text colour becomes an attribute with a hex
    // value, the background a style with an rgb value.
    QTest::newRow("font colour") << QStringLiteral("字体颜色") << QStringLiteral("color=\"#ff0000\"");
    QTest::newRow("background colour") << QStringLiteral("背景颜色")
                                       << QStringLiteral("background-color: rgb(255, 0, 0)");
}

void tst_Markpane::colourCommands()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);
    QVERIFY(m_driver->Load(QStringLiteral("<p>text</p>")));
    m_driver->SelectAll();
    ModalAnswers answers;
    answers.Then(PickColour(Qt::red));
    m_driver->Button(button)->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(m_driver->Html().contains(expected), qPrintable(m_driver->Html()));
}

void tst_Markpane::cancelledColourDialogChangesNothing()
{
    QVERIFY(m_driver->Load(QStringLiteral("<p>text</p>")));
    m_driver->SelectAll();
    QSignalSpy changed(m_editor, &Markpane::HtmlChangedSignal);
    ModalAnswers answers;
    // One cancel for each of the two buttons; an invalid colour makes the helper reject the
    // dialog.
    answers.Then(PickColour(QColor())).Then(PickColour(QColor()));
    m_driver->Button(QStringLiteral("字体颜色"))->click();
    m_driver->Button(QStringLiteral("背景颜色"))->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>text</p>"));
    // Even a change that left the same markup would show up here as a signal.
    QCOMPARE(changed.count(), 0);
}

void tst_Markpane::boldButtonAndMenuFollowThePage()
{
    QVERIFY(m_driver->Load(QStringLiteral("<p>text</p>")));
    auto *menu = m_editor->findChild<QMenu *>();
    QHash<QString, QAction *> entries;
    // The entries are found by their visible text, so a reworded menu entry makes the lookups
    // below return null.
    for (QAction *action : menu->actions())
        entries.insert(action->text(), action);
    QCOMPARE(entries.value(QStringLiteral("复制"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));

    m_driver->SelectAll();
    // Waits, because the menu may follow the page's selection only after events have been handled.
    QTRY_VERIFY(entries.value(QStringLiteral("复制"))->isEnabled());
    // Compared with the page's own action rather than a fixed value, since the menu's task is to
    // agree with the page.
    QCOMPARE(entries.value(QStringLiteral("剪切"))->isEnabled(), m_driver->Page()->action(QWebPage::Cut)->isEnabled());
    QCOMPARE(entries.value(QStringLiteral("撤销"))->isEnabled(), m_driver->Page()->action(QWebPage::Undo)->isEnabled());
    QToolButton *bold = m_driver->Button(QStringLiteral("粗体"));
    QVERIFY(!bold->isChecked());

    // Triggered on the page and not through the button, so the button can become checked only by
    // following the page.
    m_driver->Page()->triggerAction(QWebPage::ToggleBold);
    QTRY_VERIFY(bold->isChecked());
    QVERIFY(m_driver->Html().contains(QLatin1String("<b>text</b>")));
    QTRY_VERIFY(entries.value(QStringLiteral("撤销"))->isEnabled());

    // Now the other direction: the button acts on the page, and the markup must return to what was
    // loaded, with no empty tag left behind.
    bold->click();
    QTRY_VERIFY(!bold->isChecked());
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>text</p>"));
}

void tst_Markpane::fontNamesApply_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("plain") << QStringLiteral("Noto Sans CJK SC");
    // A quote inside the name would end a quoted string too early if the name were put into a
    // command unescaped, so it must come back whole in the face attribute.
    QTest::newRow("double quote") << QStringLiteral("A\"B");
}

void tst_Markpane::fontNamesApply()
{
    QFETCH(QString, family);
    QVERIFY(m_driver->Load(QStringLiteral("<p>text</p>")));
    m_driver->SelectAll();
    // Called by name, since the selector lists installed families and a name with a quote is not
    // expected among them. The call fails if OnFontChanged stops being invokable.
    QVERIFY(QMetaObject::invokeMethod(m_editor, "OnFontChanged", Q_ARG(QString, family)));
    QCOMPARE(m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("font")).attribute(QStringLiteral("face")),
             family);
    QVERIFY(!m_driver->View()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
}

void tst_Markpane::fontSelectorStartsOnNotoCjk()
{
    auto *families = m_editor->findChild<QComboBox *>(QStringLiteral("fontCombo"));
    // Checks the two parts of the name and not all of it, since the full family name differs with
    // the language variant. A Noto CJK font must be installed for this test.
    QVERIFY(families->currentText().startsWith(QLatin1String("Noto ")));
    QVERIFY(families->currentText().contains(QLatin1String("CJK")));
    // The preset must not narrow the list: every installed family stays available.
    QCOMPARE(families->count(), QFontDatabase().families().size());
}

void tst_Markpane::descriptionScriptsNeverRun_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("loaded") << QStringLiteral("loaded");
    QTest::newRow("edited in the source view") << QStringLiteral("edited");
    QTest::newRow("pasted") << QStringLiteral("pasted");
}

// The same markup in a page with JavaScript on shows that the scripts would
// run, and how long they take to.
void tst_Markpane::descriptionScriptsNeverRun()
{
    QFETCH(QString, way);
    const QString markup = QString::fromUtf8(kScriptedMarkup);
    QWebView control;
    control.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    control.setHtml(markup);
    // This title comes last, from the picture's error handler, so the script before it has run as
    // well.
    QTRY_COMPARE(control.title(), QStringLiteral("handler ran"));

    if (way == QLatin1String("loaded")) {
        QVERIFY(m_driver->Load(markup));
    } else if (way == QLatin1String("edited")) {
        // In the source view SetHtml fills the text field; the second switch is what brings the
        // markup into the page.
        QVERIFY(m_driver->ToggleSource());
        m_editor->SetHtml(markup);
        QVERIFY(m_driver->ToggleSource());
    } else {
        QVERIFY(m_driver->Load(QStringLiteral("<p>x</p>")));
        // The clipboard takes ownership of this object, so it is not deleted here.
        auto *data = new QMimeData;
        data->setHtml(markup);
        QApplication::clipboard()->setMimeData(data);
        // With the whole text selected, the pasted markup replaces it.
        m_driver->SelectAll();
        m_driver->Page()->triggerAction(QWebPage::Paste);
        // Proves that the paste took place; otherwise the empty title below would say nothing.
        QVERIFY(m_driver->Html().contains(QLatin1String("missing.png")));
    }
    control.setHtml(markup);
    QTRY_COMPARE(control.title(), QStringLiteral("handler ran"));
    QCOMPARE(m_driver->View()->title(), QString());
    QVERIFY(!m_driver->View()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
}

void tst_Markpane::onlyWebLinksOpen()
{
    UrlRecorder browser;
    // The recorder takes over these schemes, so no real browser starts, and a file or ftp address
    // that got through would be recorded instead of going unnoticed.
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser, "Open");
    const QString body = QStringLiteral("<p><a href=\"http://example.com/a\">web</a> x "
                                        "<a href=\"file:///etc/passwd\">file</a></p>");
    QVERIFY(m_driver->Load(body));
    QWebFrame *frame = m_driver->Page()->mainFrame();
    // Clicks the middle of each link. The geometry is in page coordinates, which match the view's
    // as long as the page is not scrolled.
    for (const QWebElement &link : frame->findAllElements(QStringLiteral("a")))
        QTest::mouseClick(m_driver->View(), Qt::LeftButton, Qt::NoModifier, link.geometry().center());
    // Both links have been clicked by now, so a count of one means that the file link was not
    // passed on.
    QTRY_COMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first(), QUrl(QStringLiteral("http://example.com/a")));
    QCOMPARE(m_driver->Html(), body);
    // The recorder is a local object, so its registrations are taken back before it is destroyed.
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_Markpane::descriptionNeverLeavesItsDocument_data()
{
    QTest::addColumn<QString>("pattern");
    // The placeholder is filled in by the lure's Markup call. The three rows leave the document by
    // a timed refresh, an inner frame and a frame set.
    QTest::newRow("refresh") << QStringLiteral("<p>描述</p><meta http-equiv=\"refresh\" content=\"0;url=%1\">");
    QTest::newRow("frame") << QStringLiteral("<p>描述</p><iframe src=\"%1\"></iframe>");
    QTest::newRow("frame set") << QStringLiteral("<frameset><frame src=\"%1\"></frameset>");
}

// A plain web view shows the local file; the editor's page keeps the
// document it was given, in every frame.
void tst_Markpane::descriptionNeverLeavesItsDocument()
{
    QFETCH(QString, pattern);
    const DescriptionLure lure;
    QVERIFY(lure.IsValid());
    const QString markup = lure.Markup(pattern);
    // If a plain view did not follow the markup, the checks on the editor would pass without
    // proving anything.
    QVERIFY(lure.PlainViewFollows(markup));

    QVERIFY(m_driver->Load(markup));
    // Repeated after the editor's load, to show that the lure still worked at that time.
    QVERIFY(lure.PlainViewFollows(markup));
    QVERIFY(!DescriptionLure::Shows(m_driver->Page()->mainFrame()));
    // The document has no address of its own, so an address here would mean that the page went
    // somewhere else.
    QCOMPARE(m_driver->Page()->mainFrame()->url(), QUrl());
}

// Local pictures show from the pictures folder only; others stay unloaded.
void tst_Markpane::localPicturesShowOnlyFromThePicturesFolder()
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString inside = folder.filePath(QStringLiteral("图 1.png"));
    const QString outside = elsewhere.filePath(QStringLiteral("other.png"));
    QVERIFY(picture.save(inside) && picture.save(outside));
    // The images carry no width attribute, so a laid-out width of 40 shows that the picture itself
    // was loaded.
    const QString markup = QStringLiteral("<img id=\"in\" src=\"%1\"><img id=\"out\" src=\"%2\">")
                               .arg(QString::fromLatin1(QUrl::fromLocalFile(inside).toEncoded()),
                                    QString::fromLatin1(QUrl::fromLocalFile(outside).toEncoded()));
    const auto width = [](QWebPage *page, const char *id) {
        return page->mainFrame()->findFirstElement(QStringLiteral("#") + QLatin1String(id)).geometry().width();
    };
    // Set before the load, because the page asks for its pictures while it is loading.
    m_editor->SetPictureFolder(folder.path());

    QVERIFY(m_driver->Load(markup));
    QWebView control;
    control.setHtml(markup);
    // The plain view shows the outside picture, so the file and its address are good and its
    // absence in the editor is the editor's doing.
    QTRY_COMPARE(width(control.page(), "out"), 40);
    QTRY_COMPARE(width(m_driver->Page(), "in"), 40);
    QVERIFY(width(m_driver->Page(), "out") != 40);
}

// A web picture comes as its server sent it and within the limit of the
// program's other pictures; a compressed one or a larger one stays unloaded.
void tst_Markpane::webPicturesShowWithinThePicturesLimit()
{
    using Zentrova::test::FakeHttpResponse;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    Zentrova::test::FakeHttpServer server;
    QVERIFY(server.Listen());
    server.Route("GET", QStringLiteral("/plain.png"), FakeHttpResponse::Text(png).SetHeader("Content-Type", "image/png"));
    // Holds the same picture as the plain address, so the compressed transfer is the one thing
    // that can keep it out.
    server.Route("GET", QStringLiteral("/gzip.png"),
                 FakeHttpResponse::Text(FakeHttpResponse::Gzip(png)).SetHeader("Content-Encoding", "gzip"));
    // A complete PNG with 9 MiB of zero bytes behind it. The picture at its start is the same as
    // the plain one, so its size is what must keep it out.
    server.Route("GET", QStringLiteral("/large.png"), FakeHttpResponse::Text(png + QByteArray(9 * 1024 * 1024, '\0')));
    const QString markup = QStringLiteral("<img id=\"plain\" src=\"%1\"><img id=\"gzip\" src=\"%2\">"
                                          "<img id=\"large\" src=\"%3\">")
                               .arg(server.Url(QStringLiteral("/plain.png")), server.Url(QStringLiteral("/gzip.png")),
                                    server.Url(QStringLiteral("/large.png")));
    const auto width = [this](const char *id) {
        return m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("#") + QLatin1String(id)).geometry().width();
    };

    // The page's load ends once each of its pictures came or failed.
    QVERIFY(m_driver->Load(markup));
    QCOMPARE(width("plain"), 40);
    QVERIFY(width("gzip") != 40);
    QVERIFY(width("large") != 40);
    // One request each: the page did ask for both pictures and turned them down from the server's
    // reply, without asking again.
    QCOMPARE(server.RequestsTo(QStringLiteral("/gzip.png")).size(), 1);
    QCOMPARE(server.RequestsTo(QStringLiteral("/large.png")).size(), 1);
}

namespace {

// Gives a red picture of this size as a data address; the red is what a later test looks for among
// the painted pixels.
QString PngAddress(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A JPEG of 16 × 16 whose frame header claims 20000 × 20000.
QString ClaimingJpegAddress()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    // FF C0 starts the baseline frame header. After the marker's two bytes come two of length and
    // one of precision, so the height begins at offset 5 and the width follows it. 4E 20 is 20000,
    // written once for each.
    jpeg.replace(jpeg.indexOf("\xFF\xC0") + 5, 4, QByteArray("\x4E\x20\x4E\x20", 4));
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

const char kWebpAddress[] = "data:image/webp;base64,UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==";

} // namespace

// What the merchant typed and what was downloaded come back whole, whatever
// the page shows of it: the markup below is in the form the page writes.
void tst_Markpane::descriptionComesBackWhole_data()
{
    QTest::addColumn<QString>("body");

    // Ordinary text that contains data: and a comma must not be taken for a picture address.
    QTest::newRow("data: in text") << QStringLiteral("<p>规格data:长10cm,宽5cm</p>");
    // The same with data: at the end of a longer word, and in capitals.
    QTest::newRow("metadata: in text") << QStringLiteral("<p>metadata:a,b</p><p>DATA: x, y</p>");
    QTest::newRow("data: in attributes")
        << QStringLiteral("<a href=\"data:text/plain,abc\" title=\"data:x,y\">链接</a>");
    QTest::newRow("small PNG address") << QStringLiteral("<img src=\"%1\">").arg(PngAddress(4, 3));
    QTest::newRow("WebP address") << QStringLiteral("<img src=\"%1\">").arg(QLatin1String(kWebpAddress));
    // The picture data is small but claims 400 million pixels. Whether or not the page shows it,
    // the address must come back unchanged.
    QTest::newRow("address claiming 20000 x 20000") << QStringLiteral("<img src=\"%1\">").arg(ClaimingJpegAddress());
    QTest::newRow("SVG address") << QStringLiteral("<img src=\"data:image/svg+xml,%3Csvg%3E%3C/svg%3E\">");
    QTest::newRow("address in a style")
        << QStringLiteral("<div style=\"background: url(%1);\">底</div>").arg(PngAddress(2, 2));
    QTest::newRow("inline SVG")
        << QStringLiteral("<p>图</p><svg width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"></rect></svg>");
}

void tst_Markpane::descriptionComesBackWhole()
{
    QFETCH(QString, body);
    QVERIFY(m_driver->Load(body));
    QCOMPARE(m_driver->Html(), body);

    // The round trip through the source view moves the markup out of the page and in again, so
    // anything the page leaves out must be restored both ways.
    QVERIFY(m_driver->ToggleSource());
    QVERIFY(m_driver->ToggleSource());
    QCOMPARE(m_driver->Html(), body);
}

// A description too long for the page is told, and kept as it came.
void tst_Markpane::descriptionTooLongToShowComesBackWhole()
{
    // The two tags add seven characters to the x's, so the body is seven longer than
    // kMaxShownChars.
    const QString body = QStringLiteral("<p>%1</p>").arg(QString(DescriptionPage::kMaxShownChars, QLatin1Char('x')));
    QVERIFY(m_driver->Load(body));
    QVERIFY(m_driver->Page()->mainFrame()->toPlainText().contains(QStringLiteral("过长")));
    // The page now holds a notice in place of the description. It must not be editable, and
    // GetHtml must still return the description and not the notice.
    QVERIFY(!m_driver->Page()->isContentEditable());
    QCOMPARE(m_driver->Html(), body);

    // The notice must not linger: the next description that fits is shown, editable and returned
    // as usual.
    QVERIFY(m_driver->Load(QStringLiteral("<p>短</p>")));
    QCOMPARE(m_driver->Html(), QStringLiteral("<p>短</p>"));
    QVERIFY(m_driver->Page()->isContentEditable());
}

// However its address is spelled, a picture the web engine would decode
// itself does not show, and the text around it does.
void tst_Markpane::picturesDecodedPastTheGateStayOut_data()
{
    QTest::addColumn<QString>("body");

    const QString png = PngAddress(40, 30);
    // The part after the comma, so that the rows below can spell the beginning of the address in
    // other ways around the same picture.
    const QString payload = png.mid(png.indexOf(QLatin1Char(',')) + 1);
    QTest::newRow("plain") << QStringLiteral("<img id=\"p\" src=\"%1\">").arg(png);
    // The reference &#100; is the letter d, so the parser sees an ordinary data address although
    // the source text does not contain one.
    QTest::newRow("character reference")
        << QStringLiteral("<img id=\"p\" src=\"&#100;ata:image/png;base64,%1\">").arg(payload);
    QTest::newRow("named colon") << QStringLiteral("<img id=\"p\" src=\"data&colon;image/png;base64,%1\">").arg(payload);
    QTest::newRow("space after base64,")
        << QStringLiteral("<img id=\"p\" src=\"data:image/png;base64, %1\">").arg(payload);
    // In CSS, \61 is the letter a. The t after it is no hex digit and so ends the escape, and the
    // name reads data. The element has a fixed size, so a background would be painted even though
    // it is empty.
    QTest::newRow("css escape")
        << QStringLiteral("<div id=\"p\" style=\"width:40px;height:30px;background:url(d\\61ta:image/png;base64,%1)\">"
                          "</div>")
               .arg(payload);
    QTest::newRow("style sheet")
        << QStringLiteral("<style>#p{width:40px;height:30px;background:url('%1')}</style><div id=\"p\"></div>").arg(png);
}

void tst_Markpane::picturesDecodedPastTheGateStayOut()
{
    QFETCH(QString, body);
    QVERIFY(m_driver->Load(QStringLiteral("<p>商品</p>") + body));
    QVERIFY(m_driver->Page()->mainFrame()->toPlainText().contains(QStringLiteral("商品")));
    const QWebElement shown = m_driver->Page()->mainFrame()->findFirstElement(QStringLiteral("#p"));
    QImage canvas(m_driver->Page()->viewportSize(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Painted into an image, because a background leaves no trace in the element's size; looking
    // for red pixels works for images and backgrounds alike.
    m_driver->Page()->mainFrame()->render(&painter);
    painter.end();
    // Cut to the canvas, since a pixel can be read only inside it. The bottom and right of a QRect
    // still belong to it, hence the inclusive loops.
    const QRect area = shown.geometry().intersected(canvas.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            QVERIFY(QColor(canvas.pixel(x, y)) != QColor(Qt::red));
    }
    // The merchant is told, and the next description starts untold.
    auto *notice = m_editor->findChild<QLabel *>(QStringLiteral("pictureNotice"));
    QTRY_VERIFY(notice->isVisible());
    // The tip gives the address in its decoded form, so rows that spell data: with a reference or
    // an escape begin the same way.
    QVERIFY(notice->toolTip().startsWith(QStringLiteral("data:image/png;base64,")));
    QVERIFY(m_driver->Load(QStringLiteral("<p>商品</p>")));
    QVERIFY(!notice->isVisible());
}

// The notice's tip names each refused address as the description spelled
// it, though it looks like markup.
void tst_Markpane::refusedAddressesShowAsWritten()
{
    // The parser turns &amp;lt; into &lt;, so the address itself contains the characters
    // &lt;b&gt;, which a rich-text tip would turn into a tag-like <b>.
    QVERIFY(m_driver->Load(QStringLiteral("<p>商品</p><img src=\"data:image/png;base64,&amp;lt;b&amp;gt;QQ\">"
                                          "<img src=\"data:image/gif;base64,&amp;lt;i&amp;gt;R0lG\">")));
    auto *notice = m_editor->findChild<QLabel *>(QStringLiteral("pictureNotice"));
    QTRY_VERIFY(notice->isVisible());
    // The second address may be added after the notice has appeared, so the test waits for it too.
    QTRY_VERIFY(notice->toolTip().contains(QStringLiteral("data:image/gif")));
    // Qt shows a tip as rich text when it looks like markup. Converting it under the same
    // condition gives the text the merchant reads, whether or not the tip was escaped.
    const QString shown = Qt::mightBeRichText(notice->toolTip())
                              ? QTextDocumentFragment::fromHtml(notice->toolTip()).toPlainText()
                              : notice->toolTip();
    QVERIFY2(shown.contains(QStringLiteral("data:image/png;base64,&lt;b&gt;QQ")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("data:image/gif;base64,&lt;i&gt;R0lG")), qPrintable(shown));
    // Two refused addresses, one line each: an address broken over lines, or two run together,
    // would change the count.
    QCOMPARE(shown.split(QLatin1Char('\n')).size(), 2);
}

QTEST_MAIN(tst_Markpane)
#include "tst_Markpane.moc"
