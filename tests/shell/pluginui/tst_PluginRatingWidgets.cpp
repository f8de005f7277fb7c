/*
 * Checks the star row, the review form, the summary line and the plug-in entry that joins them,
 * from single mouse events up to a rating stored by the fake server. Star pictures are compared
 * with the skin's own images, and colours are judged by counting pixels in grabbed widgets. Tests
 * of the entry first fill the service and run the manager's load chain, and only then call
 * SetPlugin(), which shows what the manager knows. Dialogs are modal, so their answers are queued
 * beforehand and used in order. init() resets the service and renews the manager before each test.
 */
#include "shell/plugin/PluginManagerFixture.h"

#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "shell/pluginui/PluginItemEvalationWidget.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/QPluginButton.h"
#include "shell/pluginui/RatingWidget.h"
#include "shell/pluginui/ReviewAndRateWidget.h"
#include "support/DefaultSkin.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResource>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>

using Zentrova::Plugin::PluginItemEvalationWidget;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::QPluginButton;
using Zentrova::Plugin::RatingWidget;
using Zentrova::Plugin::ReviewAndRateWidget;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::PluginManagerFixture;
using ReviewDialog = Zentrova::core::ui::BaseDialog<ReviewAndRateWidget>;

namespace {

// At this width each of the five stars takes 20 pixels, so an x position can also be read as a
// percentage of the row.
const int kRowWidth = 100;

QImage Picture(const QString &name)
{
    // StarsOf() converts its pictures to the same format, because images in different formats may
    // compare unequal although they look the same. An unknown name gives a null image.
    return QImage(QStringLiteral(":/images/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

QStringList Times(int count, const QString &text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

QPixmap PixmapOf(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue);
}

// Which picture each star label shows: "full", "part", "empty" or "?".
QStringList StarsOf(QWidget *row)
{
    QStringList stars;
    for (QLabel *label : row->findChildren<QLabel *>()) {
        // Labels without a picture, such as the texts of the summary line, are left out, so the
        // list holds just the stars in child order.
        if (PixmapOf(label).isNull())
            continue;
        const QImage shown = PixmapOf(label).toImage().convertToFormat(QImage::Format_ARGB32);
        // Stays "?" when no skin picture matches pixel for pixel, for instance after scaling, so a
        // wrong star fails the comparison instead of vanishing from the list.
        QString kind = QStringLiteral("?");
        for (const char *name : {"full", "part", "empty"}) {
            if (shown == Picture(QStringLiteral("star_") + QLatin1String(name)))
                kind = QLatin1String(name);
        }
        stars << kind;
    }
    return stars;
}

bool IsOrange(QRgb pixel)
{
    const QColor colour = QColor::fromRgba(pixel);
    // Nearly transparent pixels are left out, since their colour is not seen. The band for green
    // separates orange from both red and yellow.
    return colour.alpha() > 128 && colour.red() > 200 && colour.green() > 100 && colour.green() < 190
           && colour.blue() < 90;
}

// Pixels of the picture in the columns [from, to) that pass the test.
int PixelsIn(const QImage &image, int from, int to, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Column to is not read, so neighbouring ranges do not overlap. The range must lie within
        // the picture, because pixel() is not valid outside it.
        for (int x = from; x < to; ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool IsLinkBlue(QRgb pixel)
{
    const QColor colour = QColor::fromRgba(pixel);
    // The difference keeps out dull mixtures: blue 201 with red 119 passes the first two limits
    // but differs by only 82. Greys fail in any case, having red equal to blue.
    return colour.blue() > 200 && colour.red() < 120 && colour.blue() - colour.red() > 100;
}

bool IsRed(QRgb pixel)
{
    const QColor colour = QColor::fromRgba(pixel);
    // Tight limits on green and blue, so only the pure red of RedPictureMarkup() and shades close
    // to it count.
    return colour.alpha() > 128 && colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

// A red picture, named as markup would name it.
QString RedPictureMarkup()
{
    // The picture travels inside the text as base64. A label that treats the text as markup can
    // draw it without any network access, and the red pixels give it away.
    return QStringLiteral("<img src=\"data:image/png;base64,%1\">")
        .arg(QString::fromLatin1(FakePluginService::DrawnIcon(0xff0000, 0).toBase64()));
}

// The text a tool tip shows.
QString TipShown(const QString &tip)
{
    // Qt decides in the same way whether a tool tip is rich text. Escaped markup therefore comes
    // back as the characters the user reads, and plain text is returned unchanged.
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

int FullStars(QWidget *row)
{
    return StarsOf(row).count(QStringLiteral("full"));
}

void Mouse(QWidget *target, QEvent::Type type, int x)
{
    const QPoint at(x, target->height() / 2);
    // A move is caused by no button but has the left one held, while a release names the left
    // button and has none held any more.
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // Delivered to the widget at once and without looking for what lies under the point, so x may
    // be beyond the widget's edge.
    QApplication::sendEvent(target, &event);
}

void Rate(QWidget *row, int x)
{
    // Scales from the 100-pixel row to the real width: x 50 on a row 150 pixels wide becomes 75,
    // the same star.
    Mouse(row, QEvent::MouseButtonRelease, x * row->width() / kRowWidth);
}

// Answers the rating dialog: the three rows clicked at these x on a 100-pixel
// scale (-1 leaves a row unrated), the comment typed, OK clicked.
ModalAnswers::Answer FillReview(int quality, int service, int description, const QString &comment)
{
    // Captured by value, because the answer runs later, when the dialog is open and the arguments
    // of this call are gone.
    return [=](QDialog *dialog) {
        auto *review = dialog->findChild<ReviewAndRateWidget *>();
        // The form is missing when another dialog has come up, and false reports that this answer
        // did not fit it.
        if (!review)
            return false;
        // The values and the row names below are matched by index, so both arrays must keep the
        // same order.
        const int xs[] = {quality, service, description};
        const char *rows[] = {"widgetQuality", "widgetService", "widgetDesc"};
        for (int i = 0; i < 3; ++i) {
            if (xs[i] >= 0)
                Rate(review->findChild<RatingWidget *>(QLatin1String(rows[i])), xs[i]);
        }
        // Set as plain text, so the comment reaches the form with its blanks and line breaks.
        review->findChild<QTextEdit *>(QStringLiteral("m_pCommentEdit"))->setPlainText(comment);
        // Queued: a refusal opens a box of its own, which the next answer takes.
        QMetaObject::invokeMethod(review->findChild<QPushButton *>(QStringLiteral("btnOk")), "click",
                                  Qt::QueuedConnection);
        return true;
    };
}

} // namespace

// The fixture is shared by all the tests, and init() gives each one a reset service and a new
// manager. Nothing seeded in one test may be counted on in the next.
class tst_PluginRatingWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void releaseSetsTheRating_data();
    void releaseSetsTheRating();
    void hoverNeverClearsTheRating();
    void okNeedsEveryRatingAndAFittingComment_data();
    void okNeedsEveryRatingAndAFittingComment();
    void longCommentIsCutBeforeTheCursor();
    void summaryShowsStarsCountAndTip_data();
    void summaryShowsStarsCountAndTip();

    void halfStarIsOrangeOnlyOnItsLeft();
    void disabledEvaluateLooksDisabled();
    void entryShowsTheRatingLineOnlyWithAServerCode();
    void ratingFromTheEntryTellsTheOutcome_data();
    void ratingFromTheEntryTellsTheOutcome();
    void cancelledRatingSendsNothing();
    void lateIconLoadIsDropped();
    void outsideMarkupShowsAsWritten_data();
    void outsideMarkupShowsAsWritten();

private:
    // Category 1 (single choice) with plug-ins 12 (rated, server code "FW-12")
    // and 13 (no server code), both known to the manager.
    void SeedCatalogue();

    PluginManagerFixture m_fixture;
};

void tst_PluginRatingWidgets::initTestCase()
{
    // The star pictures live in this resource. Without it Picture() returns null images and
    // StarsOf() could name no star, so the run stops here if star_part cannot be loaded.
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
    QVERIFY(!Picture("star_part").isNull());
    QVERIFY(m_fixture.Start());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(true);
}

void tst_PluginRatingWidgets::init()
{
    m_fixture.ResetService();
    m_fixture.NewManager();
}

void tst_PluginRatingWidgets::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

void tst_PluginRatingWidgets::SeedCatalogue()
{
    m_fixture.AddCategory(1, QStringLiteral("甲"), 1);
    FakePluginService::Plugin rated = m_fixture.AddWebPlugin(12, 1, QStringLiteral("订单助手"));
    rated.serverCode = QStringLiteral("FW-12");
    rated.spNick = QStringLiteral("服务商甲");
    // rated is a local copy, so the server code and vendor set on it reach the service only when
    // it is added again under the same id.
    m_fixture.Service().AddPlugin(rated);
    FakePluginService::Plugin unrated = m_fixture.AddWebPlugin(13, 1, QStringLiteral("无评价插件"));
    // A blue icon lets lateIconLoadIsDropped() tell this plug-in's picture from that of plug-in
    // 12.
    unrated.icon = FakePluginService::DrawnIcon(0x0000ff, 2);
    m_fixture.Service().AddPlugin(unrated);
    FakePluginService::Evaluation summary;
    summary.score = QStringLiteral("3.5");
    summary.useCount = 12;
    m_fixture.Service().SetEvaluation(12, summary);
    // Only plug-in 12 is subscribed, so its entry appears checked and the one for 13 does not.
    m_fixture.Service().SetSubscriptions({{1, {12}}});
    // Makes the manager load what was set up above, so it has to come last. Later changes to the
    // service would not be known to the manager without another load.
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_fixture.Manager()->GetPluginListByName(QStringLiteral("甲")).size(), 2);
}

void tst_PluginRatingWidgets::releaseSetsTheRating_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("rating");
    // Each star covers 20 pixels: 40 and 59 both fall in the third one, 40 to 59. The first five
    // pixels or so clear the rating instead, with 5 still clearing and 6 giving one star.
    QTest::newRow("x 40: third star") << 40 << 3;
    QTest::newRow("x 59: third star") << 59 << 3;
    QTest::newRow("x 3: cleared") << 3 << 0;
    QTest::newRow("x 5: cleared") << 5 << 0;
    QTest::newRow("x 6: first star") << 6 << 1;
    QTest::newRow("x 99: fifth star") << 99 << 5;
    // A release beyond the row counts as the last star and does not run on to a sixth or seventh.
    QTest::newRow("past the right edge: fifth star") << 130 << 5;
}

void tst_PluginRatingWidgets::releaseSetsTheRating()
{
    QFETCH(int, x);
    QFETCH(int, rating);
    RatingWidget row;
    row.setFixedWidth(kRowWidth);
    // Gives the row a rating first, so the rows that expect 0 prove that a click clears it and do
    // not just see the untouched state.
    Mouse(&row, QEvent::MouseButtonRelease, 80);

    Mouse(&row, QEvent::MouseButtonRelease, x);

    QCOMPARE(row.GetRating(), rating);
    QCOMPARE(FullStars(&row), rating);
    QCOMPARE(StarsOf(&row).count(QStringLiteral("empty")), 5 - rating);
}

void tst_PluginRatingWidgets::hoverNeverClearsTheRating()
{
    RatingWidget row;
    row.setFixedWidth(kRowWidth);
    QCOMPARE(StarsOf(&row), Times(5, QStringLiteral("empty")));
    Mouse(&row, QEvent::MouseButtonRelease, 70);
    QCOMPARE(row.GetRating(), 4);

    // x 2 lies where a release would clear the rating, but hovering there must keep the four stars
    // on show.
    Mouse(&row, QEvent::MouseMove, 2);
    QCOMPARE(FullStars(&row), 4);
    // Hovering over the fifth star previews five. When the pointer leaves, the stars return to the
    // stored rating of four, which the preview never changed.
    Mouse(&row, QEvent::MouseMove, 95);
    QCOMPARE(FullStars(&row), 5);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    QCOMPARE(FullStars(&row), 4);
    QCOMPARE(row.GetRating(), 4);
}

void tst_PluginRatingWidgets::okNeedsEveryRatingAndAFittingComment_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("description");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("refusal");
    // -1 leaves a row unrated. The refusal names just the unrated rows, in the order of the form.
    QTest::newRow("quality and description missing")
        << -1 << 50 << -1 << QString() << QStringLiteral("请先为: 产品质量 描述相符进行评论再提交!");
    QTest::newRow("all missing") << -1 << -1 << -1 << QString()
                                 << QStringLiteral("请先为: 产品质量 服务态度 描述相符进行评论再提交!");
    // The length is taken without the surrounding blanks: four characters remain here, one short
    // of the least allowed.
    QTest::newRow("four characters in blanks") << 50 << 50 << 50 << QStringLiteral("  好用好用 \n")
                                               << QStringLiteral("长度错误，允许输入的长度为5到200个字符！");
    // Nothing remains after trimming, so this counts as no comment, which is allowed, and not as
    // one that is too short.
    QTest::newRow("blanks only") << 50 << 50 << 50 << QStringLiteral("    ") << QString();
    QTest::newRow("no comment") << 10 << 30 << 90 << QString() << QString();
    // The shortest comment that is accepted, one character more than the refused one above.
    QTest::newRow("five characters") << 50 << 50 << 50 << QStringLiteral("非常好用啊") << QString();
}

void tst_PluginRatingWidgets::okNeedsEveryRatingAndAFittingComment()
{
    QFETCH(int, quality);
    QFETCH(int, service);
    QFETCH(int, description);
    QFETCH(QString, comment);
    QFETCH(QString, refusal);
    ReviewDialog dialog;
    ModalAnswers answers;
    answers.Then(FillReview(quality, service, description, comment));
    // A refusal needs two more answers. The first closes the message box, and the second rejects
    // the review dialog, which is still open and would otherwise keep exec() from returning.
    if (!refusal.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then([](QDialog *review) {
            review->reject();
            return true;
        });

    const int result = dialog.exec();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(result, refusal.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Entry 0 is the review dialog itself and entry 1 the message box that followed it.
    if (!refusal.isEmpty())
        QVERIFY2(answers.Seen().at(1).contains(refusal), qPrintable(answers.Seen().join('|')));
    // The text comes back exactly as typed, blanks included, even after a refusal. Trimming serves
    // the length check only.
    QCOMPARE(dialog.Content()->GetComment(), comment);
}

void tst_PluginRatingWidgets::longCommentIsCutBeforeTheCursor()
{
    ReviewAndRateWidget review;
    auto *edit = review.findChild<QTextEdit *>(QStringLiteral("m_pCommentEdit"));
    const QString head = QStringLiteral("头").repeated(150);
    edit->setPlainText(head);
    QTextCursor cursor = edit->textCursor();
    // The cursor is placed inside the text, so the test can tell a cut before the cursor from a
    // cut at the end of the comment.
    cursor.setPosition(100);
    edit->setTextCursor(cursor);

    edit->insertPlainText(QStringLiteral("尾").repeated(120000));

    QCOMPARE(review.GetComment().length(), 200);
    // With 150 characters present there is room for 50 more. The insert is cut to its first 50,
    // and the 50 old characters behind the cursor survive, giving 100 + 50 + 50 = 200.
    QCOMPARE(review.GetComment(), QStringLiteral("头").repeated(100) + QStringLiteral("尾").repeated(50)
                                      + QStringLiteral("头").repeated(50));

    edit->setPlainText(QStringLiteral(" ") + QStringLiteral("字").repeated(260));
    // The leading blank costs none of the 200 characters, so the trimmed text still has the full
    // length.
    QCOMPARE(review.GetComment().trimmed().length(), 200);
}

void tst_PluginRatingWidgets::summaryShowsStarsCountAndTip_data()
{
    QTest::addColumn<float>("score");
    QTest::addColumn<bool>("canEvaluate");
    QTest::addColumn<QStringList>("stars");
    QTest::addColumn<QString>("tip");
    const QString full = QStringLiteral("full");
    const QString part = QStringLiteral("part");
    const QString empty = QStringLiteral("empty");
    // Three whole points give three full stars, the remaining half a part star, and the fifth
    // stays empty.
    QTest::newRow("3.5") << 3.5f << false << QStringList{full, full, full, part, empty} << QStringLiteral("3.5分");
    // A score of zero means that nobody has rated yet, so the tip says so instead of showing 0.0.
    QTest::newRow("0") << 0.0f << true << Times(5, empty) << QStringLiteral("尚无人评价");
    QTest::newRow("5") << 5.0f << true << Times(5, full) << QStringLiteral("5.0分");
    // The stars stop at five full or five empty, while the tip still gives the score as it came.
    QTest::newRow("above 5") << 7.0f << true << Times(5, full) << QStringLiteral("7.0分");
    QTest::newRow("below 0") << -2.0f << true << Times(5, empty) << QStringLiteral("-2.0分");
}

void tst_PluginRatingWidgets::summaryShowsStarsCountAndTip()
{
    QFETCH(float, score);
    QFETCH(bool, canEvaluate);
    QFETCH(QStringList, stars);
    QFETCH(QString, tip);
    PluginItemEvalationWidget line;
    // Before SetEvaluation() is called the line shows five full stars, so the comparison further
    // down proves that the stars were changed by the score.
    QCOMPARE(StarsOf(&line), Times(5, QStringLiteral("full")));

    line.SetEvaluation(score, 12, canEvaluate);

    QCOMPARE(StarsOf(&line), stars);
    QStringList texts;
    // The count is spread over several labels, so their texts are gathered first and looked up
    // without relying on the labels' order.
    for (QLabel *label : line.findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("（")));
    QVERIFY(texts.contains(QStringLiteral("，12人使用）")));
    QCOMPARE(line.findChild<QPushButton *>(QStringLiteral("PluginEvaluateBtn"))->isEnabled(), canEvaluate);
    QCOMPARE(line.toolTip(), tip);
}

// 4.5 shows four full stars and half of the fifth, not five.
void tst_PluginRatingWidgets::halfStarIsOrangeOnlyOnItsLeft()
{
    const QImage half = Picture(QStringLiteral("star_part"));
    const QImage full = Picture(QStringLiteral("star_full"));
    const int middle = half.width() / 2;
    QVERIFY(PixelsIn(half, 0, middle, IsOrange) > 10);
    // The middle column is left out, as the edge between the halves falls there. For a width of
    // 15, columns 0 to 6 must hold orange and columns 8 to 14 none.
    QCOMPARE(PixelsIn(half, middle + 1, half.width(), IsOrange), 0);
    // The same columns of the full star do hold orange, which shows that the zero above comes from
    // the half star and not from the test for the colour.
    QVERIFY(PixelsIn(full, middle + 1, full.width(), IsOrange) > 10);
}

// The evaluate link is blue while it can be used, grey when not.
void tst_PluginRatingWidgets::disabledEvaluateLooksDisabled()
{
    // The colours come from the skin's style sheet, so it has to be in place before the button is
    // grabbed.
    QVERIFY(Zentrova::test::UseDefaultSkin());
    PluginItemEvalationWidget line;
    line.resize(300, 24);
    auto *button = line.findChild<QPushButton *>(QStringLiteral("PluginEvaluateBtn"));
    line.SetEvaluation(4.5f, 12, true);
    const QImage live = button->grab().toImage();
    line.SetEvaluation(4.5f, 12, false);
    const QImage dead = button->grab().toImage();
    // Taken off before the checks, since a failed check returns at once and would leave the skin
    // on for the later tests.
    qApp->setStyleSheet(QString());
    QVERIFY(PixelsIn(live, 0, live.width(), IsLinkBlue) > 5);
    QCOMPARE(PixelsIn(dead, 0, dead.width(), IsLinkBlue), 0);
}

void tst_PluginRatingWidgets::entryShowsTheRatingLineOnlyWithAServerCode()
{
    SeedCatalogue();
    QPluginButton entry;
    // Shown first, because isVisible() on the rating line is false while its parent is not on
    // screen.
    entry.show();

    entry.SetPlugin(1, 12);
    auto *line = entry.findChild<PluginItemEvalationWidget *>();
    QVERIFY(line->isVisible());
    QCOMPARE(line->toolTip(), QStringLiteral("3.5分"));
    QVERIFY(line->findChild<QPushButton *>(QStringLiteral("PluginEvaluateBtn"))->isEnabled());
    QCOMPARE(entry.GetName(), QStringLiteral("订单助手"));
    QVERIFY(entry.IsChecked());

    // The same entry is used for a second plug-in, so everything the first one left behind has to
    // change: rating line, name and check mark.
    entry.SetPlugin(1, 13);
    QVERIFY(!line->isVisible());
    QCOMPARE(entry.GetName(), QStringLiteral("无评价插件"));
    QVERIFY(!entry.IsChecked());
}

void tst_PluginRatingWidgets::ratingFromTheEntryTellsTheOutcome_data()
{
    QTest::addColumn<int>("earlierRatings");
    QTest::addColumn<bool>("serverFails");
    QTest::addColumn<QString>("told");
    QTest::newRow("rated") << 0 << false << QStringLiteral("您已成功为插件打分，感谢您的支持！");
    QTest::newRow("rated before") << 1 << false << QStringLiteral("您已经为插件打过分了，感谢您的支持！");
    QTest::newRow("failed") << 0 << true << QStringLiteral("给查件评论打分失败，请稍后重试。");
}

void tst_PluginRatingWidgets::ratingFromTheEntryTellsTheOutcome()
{
    QFETCH(int, earlierRatings);
    QFETCH(bool, serverFails);
    QFETCH(QString, told);
    SeedCatalogue();
    int id = 0;
    // Rates the plug-in through the manager, without the dialog, so the service already has a
    // rating when the entry is used.
    for (int i = 0; i < earlierRatings; ++i)
        QVERIFY(m_fixture.Manager()->AddEvaluation(12, 1, 1, 1, QString(), id));
    if (serverFails)
        m_fixture.Server().On(FakePluginService::EvaluationAddMethod, FakeApiReply::Empty());
    QPluginButton entry;
    entry.SetPlugin(1, 12);
    ModalAnswers answers;
    // Two boxes come one after the other, the review form and then the message with the outcome.
    // On the 100-pixel scale 90, 70 and 50 mean five, four and three stars.
    answers.Then(FillReview(90, 70, 50, QStringLiteral(" 好用的插件 "))).Then(ModalAnswers::Click(QMessageBox::Ok));

    // A plug-in rated before has its button disabled; the slot still runs.
    entry.OnClickEvaluateBtn();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().at(0).contains(QStringLiteral("订单助手")), qPrintable(answers.Seen().join('|')));
    QVERIFY2(answers.Seen().at(1).contains(told), qPrintable(answers.Seen().join('|')));
    // Only a first rating that succeeds leaves a new record, so the stored values are compared in
    // that case alone.
    if (earlierRatings == 0 && !serverFails) {
        const FakePluginService::Rating rating = m_fixture.Service().Ratings().last();
        QCOMPARE(rating.quality, 5);
        QCOMPARE(rating.attitude, 4);
        QCOMPARE(rating.describeMatch, 3);
        // The comment is sent with its outer blanks, as it was typed.
        QCOMPARE(rating.comment, QStringLiteral(" 好用的插件 "));
        auto *line = entry.findChild<PluginItemEvalationWidget *>();
        // A plug-in can be rated once, so the link is disabled right after the rating, without
        // setting the plug-in again.
        QVERIFY(!line->findChild<QPushButton *>(QStringLiteral("PluginEvaluateBtn"))->isEnabled());
    }
}

void tst_PluginRatingWidgets::cancelledRatingSendsNothing()
{
    SeedCatalogue();
    QPluginButton entry;
    entry.SetPlugin(1, 12);
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"));
        if (cancel)
            cancel->click();
        return cancel != nullptr;
    });

    entry.OnClickEvaluateBtn();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::EvaluationAddMethod).size(), 0);
}

void tst_PluginRatingWidgets::lateIconLoadIsDropped()
{
    SeedCatalogue();
    QPluginButton entry;
    auto *icon = entry.findChildren<QLabel *>().first();
    const QString firstUrl = m_fixture.Service().PluginIconUrl(12);

    // The second call follows before events have run, so an icon still loading for plug-in 12
    // comes back when the entry already shows 13.
    entry.SetPlugin(1, 12);
    entry.SetPlugin(1, 13);
    QTRY_VERIFY(!PixmapOf(icon).isNull());
    const QImage shown = PixmapOf(icon).toImage();
    QCOMPARE(shown.size(), QSize(45, 45));
    // Plug-in 13's icon is blue; plug-in 12's would not be.
    QCOMPARE(QColor(shown.pixel(22, 8)).blue(), 255);

    // Clears the stored icon of plug-in 12, so the file checked at the end can only come from the
    // call below.
    QFile::remove(PluginManager::GetPluginIconPath(QStringLiteral("订单助手")));
    // Calls the slot directly, as a late reply for the earlier plug-in would.
    entry.OnLazyLoadIcon(firstUrl, QStringLiteral("订单助手"));
    QCOMPARE(PixmapOf(icon).toImage(), shown);
    // The late icon is kept on disk for plug-in 12, although the label goes on showing that of 13.
    QVERIFY(QFile::exists(PluginManager::GetPluginIconPath(QStringLiteral("订单助手"))));
}

void tst_PluginRatingWidgets::outsideMarkupShowsAsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("introduce");
    // Each row below puts the markup into one field only, so a failure tells which of the three is
    // read as markup. The plain row shows that ordinary text passes the same checks.
    const QString picture = RedPictureMarkup();
    QTest::newRow("plain") << "订单助手" << "服务商甲" << "好用的插件";
    QTest::newRow("picture as the name") << picture << "服务商甲" << "好用的插件";
    QTest::newRow("picture in the vendor") << "订单助手" << "<b>服务商</b>" + picture << "好用的插件";
    QTest::newRow("picture in the introduction") << "订单助手" << "服务商甲" << picture + "好用的插件";
}

// The server's name, vendor and introduction show their characters; no
// picture they name is decoded.
void tst_PluginRatingWidgets::outsideMarkupShowsAsWritten()
{
    QFETCH(QString, name);
    QFETCH(QString, vendor);
    QFETCH(QString, introduce);
    m_fixture.AddCategory(1, QStringLiteral("甲"), 1);
    FakePluginService::Plugin plugin = m_fixture.AddWebPlugin(14, 1, name);
    plugin.spNick = vendor;
    plugin.introduce = introduce;
    m_fixture.Service().AddPlugin(plugin);
    m_fixture.Service().SetSubscriptions({{1, {14}}});
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_fixture.Manager()->GetPluginListByName(QStringLiteral("甲")).size(), 1);
    QPluginButton entry;
    entry.SetPlugin(1, 14);
    entry.show();
    // Direct children only, which leaves out the labels inside the rating line. The remaining
    // three are the icon, the name and the vendor, in that order.
    const QList<QLabel *> labels = entry.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(1)->text(), name);
    QCOMPARE(labels.at(2)->text(), vendor);
    for (QLabel *label : labels) {
        // The tip may be stored in escaped form, so it is compared as displayed. All three labels
        // carry the introduction.
        QCOMPARE(TipShown(label->toolTip()), introduce);
        const QImage shown = label->grab().toImage();
        // A red pixel would mean that a label had decoded the picture and not shown its markup as
        // characters.
        QCOMPARE(PixelsIn(shown, 0, shown.width(), IsRed), 0);
    }

    ReviewAndRateWidget review;
    // The review form shows the name in a label of its own, so the raw name is passed on and
    // checked there in the same way.
    review.SetServiceName(entry.GetName());
    auto *service = review.findChild<QLabel *>(QStringLiteral("m_pServiceName"));
    QCOMPARE(service->text(), name);
    const QImage shown = service->grab().toImage();
    QCOMPARE(PixelsIn(shown, 0, shown.width(), IsRed), 0);
}

QTEST_MAIN(tst_PluginRatingWidgets)

#include "tst_PluginRatingWidgets.moc"
