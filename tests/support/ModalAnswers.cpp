/*
 * Answers modal dialogs from inside the event loop of the call that opened them, so a test queues
 * its answers before that call. An instance polls the active modal dialog and offers it to its
 * first waiting answer: true uses the answer up, false keeps it for a later tick. The static
 * methods build these answers as closures. Live instances share a list through which they settle
 * whether a message box is wanted by none of them; if so, all are marked failed together and from
 * then on reject what shows.
 */
#include "support/ModalAnswers.h"

#include "common/core/ui/Button.h"
#include "common/core/ui/DownloadFileProgressDlg.h"
#include "common/core/ui/MsgBox.h"
#include "support/FakeHttpServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWebView>

namespace Zentrova {
namespace test {

namespace {

const int kPollMs = 20;

// Several may answer at once, each its own dialogs (a helper's inside a test's).
QList<ModalAnswers *> &Live()
{
    static QList<ModalAnswers *> live;
    return live;
}

// The same m_Cancel button stops a running download and closes a finished one, so both download
// answers look for it here; null when the dialog holds no download.
QPushButton *DownloadButton(QDialog *dialog)
{
    auto *download = dialog->findChild<core::ui::DownloadFileProgressDlg *>();
    return download ? download->findChild<QPushButton *>(QStringLiteral("m_Cancel")) : nullptr;
}

} // namespace

ModalAnswers::ModalAnswers()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::Poll);
    m_timer.start(kPollMs);
    Live().append(this);
}

ModalAnswers::~ModalAnswers()
{
    // Without this, Unexpected() and Fail() would walk over a destroyed instance.
    Live().removeOne(this);
}

ModalAnswers &ModalAnswers::Then(const Answer &answer)
{
    m_answers.append(answer);
    return *this;
}

int ModalAnswers::Pending() const
{
    return m_answers.size();
}

QStringList ModalAnswers::Seen() const
{
    return m_seen;
}

// Matches by code, not by label. A message box without this button declines the answer, which can
// fail the test; any other dialog is offered again on the next tick.
ModalAnswers::Answer ModalAnswers::Click(int button)
{
    return [button](QDialog *dialog) {
        for (core::ui::Button *candidate : dialog->findChildren<core::ui::Button *>()) {
            if (candidate->Code() == button) {
                candidate->click();
                return true;
            }
        }
        return false;
    };
}

ModalAnswers::Answer ModalAnswers::Dismiss()
{
    return [](QDialog *dialog) {
        dialog->reject();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::PressEscape()
{
    return [](QDialog *dialog) {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::CloseByTitleBar()
{
    return [](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("CloseBtn"));
        if (!close)
            return false;
        close->click();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::CloseWhenPrinted(QString &result)
{
    // result is captured by reference, so the caller's string must outlive the answer; the same
    // holds for folder in CancelFileSeeingFolder().
    return [&result](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        auto *info = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"));
        if (!close || !info || close->text() != QStringLiteral("关闭"))
            return false;
        result = info->text();
        close->click();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::ChooseTreeItem(const QString &text)
{
    // An item not there yet only declines, so a tree filled after its dialog shows is waited for.
    // The search covers all levels but the first column only, and the first of several equal texts
    // is taken.
    return [text](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn"));
        const QList<QTreeWidgetItem *> found =
            tree ? tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem *>();
        if (!ok || found.isEmpty())
            return false;
        tree->setCurrentItem(found.first());
        ok->click();
        return true;
    };
}

// Past the dialog's own check, which asks its file list: that may not have
// read the folder yet.
ModalAnswers::Answer ModalAnswers::ChooseFile(const QString &path)
{
    return [path](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        // Qt's own file dialog has a line edit of this name; with a native one the answer would
        // stay waiting.
        auto *name = chooser ? chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name)
            return false;
        if (path.isEmpty()) {
            dialog->reject();
            return true;
        }
        name->setText(path);
        // Called through the QDialog pointer because QFileDialog declares done() protected.
        dialog->done(QDialog::Accepted);
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::CancelFileSeeingFolder(QString &folder)
{
    return [&folder](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        if (!chooser)
            return false;
        folder = chooser->directory().absolutePath();
        dialog->reject();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::ChooseFont(const QFont &font, bool accept)
{
    return [font, accept](QDialog *dialog) {
        auto *fontDialog = qobject_cast<QFontDialog *>(dialog);
        if (!fontDialog)
            return false;
        // The sample is the line edit inside a group box, which tells it from the dialog's edits
        // for family, style and size.
        for (QGroupBox *box : fontDialog->findChildren<QGroupBox *>()) {
            if (QLineEdit *sample = box->findChild<QLineEdit *>())
                sample->setFont(font);
        }
        accept ? fontDialog->accept() : fontDialog->reject();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::PrintToFile(const QString &path)
{
    return [path](QDialog *dialog) {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!dialog->inherits("QPrintDialog") || !printers || !file)
            return false;
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(path);
        dialog->accept();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::FinishDownload()
{
    return [](QDialog *dialog) {
        QPushButton *button = DownloadButton(dialog);
        // The text is looked up in the dialog's own translation context, so the comparison also
        // holds with a translation installed.
        if (!button || button->text() != core::ui::DownloadFileProgressDlg::tr("确定"))
            return false;
        button->click();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::CancelDownload(const FakeHttpServer &server, const QString &path)
{
    // Counted when the answer is made, not when it runs, so make it before starting the download:
    // with 2 earlier requests to path, the button is left alone while the count is still 2.
    const int before = server.RequestsTo(path).size();
    return [&server, path, before](QDialog *dialog) {
        QPushButton *button = DownloadButton(dialog);
        if (!button || server.RequestsTo(path).size() == before)
            return false;
        button->click();
        return true;
    };
}

ModalAnswers::Answer ModalAnswers::ClosePage(const std::function<void(QWebView *)> &act)
{
    return [act](QDialog *dialog) {
        auto *view = dialog->findChild<QWebView *>();
        if (!view || view->url().isEmpty())
            return false;
        // The dialog is still open and the timer stopped here, so act may wait in an event loop of
        // its own without this instance polling again.
        act(view);
        dialog->reject();
        return true;
    };
}

void ModalAnswers::Poll()
{
    // A QPointer, because an answer can close and destroy the dialog; it is then null when checked
    // after the answer has run.
    QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    if (m_failed) {
        dialog->reject();
        return;
    }
    // With nothing queued, a box is a failure unless another instance may still take it. A dialog
    // of another kind is left open, since it may be waiting for another instance's answer.
    if (m_answers.isEmpty()) {
        if (IsBox(dialog) && Unexpected(dialog))
            Fail(dialog);
        return;
    }
    // Taken before the answer runs, which may change the texts or destroy the dialog.
    const QString description = Describe(dialog);
    // Answers may open dialogs of their own; the timer waits for this one.
    m_timer.stop();
    const bool answered = m_answers.first()(dialog);
    if (answered) {
        m_seen.append(description);
        m_answers.removeFirst();
    } else if (dialog && IsBox(dialog)) {
        // Remembered for Unexpected(). As a QPointer it turns null with its box, so a later box at
        // the same address does not count as declined already.
        m_declined = dialog;
        if (Unexpected(dialog))
            Fail(dialog);
    }
    m_timer.start(kPollMs);
}

bool ModalAnswers::IsBox(QDialog *dialog)
{
    return qobject_cast<QMessageBox *>(dialog) || dialog->findChild<core::ui::MsgBox *>();
}

// Say A and B both have answers waiting. A declines the box first, but B has not seen it yet, so
// this returns false; when B's tick declines it too, it returns true and B fails the test. Had B
// no answers left, A's refusal alone would be enough.
bool ModalAnswers::Unexpected(QDialog *box)
{
    for (const ModalAnswers *answers : Live()) {
        if (!answers->m_answers.isEmpty() && answers->m_declined != box)
            return false;
    }
    return true;
}

void ModalAnswers::Fail(QDialog *box)
{
    const QString message = QStringLiteral("a box the test does not expect: ") + Describe(box);
    // qFail() records the failure and returns, so the test function runs on and may open more
    // dialogs; m_failed gets those closed.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    // Every live instance is marked, since any of them may be the one whose tick finds the next
    // dialog.
    for (ModalAnswers *answers : Live()) {
        answers->m_failed = true;
        answers->m_answers.clear();
    }
    box->reject();
}

// Labels without text are skipped: "A", "" and "B" give "A|B".
QString ModalAnswers::Describe(QDialog *dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts.join(QLatin1Char('|'));
}

} // namespace test
} // namespace Zentrova
