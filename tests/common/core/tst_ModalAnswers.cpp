#include "common/core/ui/ShowMsgBox.h"
#include "support/BusyMachine.h"
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

using Zentrova::test::ModalAnswers;

namespace {

const char kChildArgument[] = "--box-during-a-call";
const char kBoxText[] = "缺少寄件人信息";

// The answers the child's test gives while its call shows the box.
QByteArray g_answers;

} // namespace

// A test whose blocking call shows a box, run by tst_ModalAnswers in a
// program of its own: its verdict is what is checked.
class BoxDuringACall : public QObject
{
    Q_OBJECT

private slots:
    void boxDuringTheCall();
};

void BoxDuringACall::boxDuringTheCall()
{
    ModalAnswers answers;
    QString printed;
    if (g_answers == "print dialog")
        answers.Then(ModalAnswers::CloseWhenPrinted(printed));
    else if (g_answers == "yes")
        answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    else if (g_answers == "ok")
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Zentrova::core::ui::ShowAppMsgBox(QString::fromUtf8(kBoxText), nullptr, QMessageBox::Ok);
    qInfo("the call returned");
}

// A box that no answer expects fails the test at once, naming its text, and
// the blocking call returns: the test ends instead of hanging.
class tst_ModalAnswers : public QObject
{
    Q_OBJECT

private slots:
    void boxFailsTheTestUnlessAnswered_data();
    void boxFailsTheTestUnlessAnswered();
};

void tst_ModalAnswers::boxFailsTheTestUnlessAnswered_data()
{
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<bool>("fails");
    QTest::newRow("answered") << QByteArray("ok") << false;
    QTest::newRow("awaiting a print dialog") << QByteArray("print dialog") << true;
    QTest::newRow("for a button it lacks") << QByteArray("yes") << true;
    QTest::newRow("none") << QByteArray("none") << true;
}

void tst_ModalAnswers::boxFailsTheTestUnlessAnswered()
{
    QFETCH(QByteArray, answers);
    QFETCH(bool, fails);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildArgument), answers});
    QVERIFY(child.waitForFinished(Zentrova::test::kHeavyEventMs));
    const QByteArray output = child.readAllStandardOutput();
    QVERIFY2(output.contains("the call returned"), output.constData());
    QCOMPARE(child.exitCode(), fails ? 1 : 0);
    const QByteArray failure = "FAIL!  : BoxDuringACall::boxDuringTheCall() a box the test does not expect: ";
    const int at = output.indexOf(failure);
    QCOMPARE(at >= 0, fails);
    if (fails)
        QVERIFY2(output.mid(at, output.indexOf('\n', at) - at).contains(kBoxText), output.constData());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kChildArgument) == 0) {
        g_answers = argv[2];
        BoxDuringACall child;
        return QTest::qExec(&child, 1, argv);
    }
    tst_ModalAnswers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ModalAnswers.moc"
