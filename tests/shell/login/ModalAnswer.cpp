/*
 * Polls for an active modal dialog and acts on it once. The timer fires inside the nested event
 * loop of the dialog's exec, which lets a test arm the answer first and then make the blocking
 * call.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace Zentrova {
namespace test {

namespace {

const int kPollMs = 20;

} // namespace

ModalAnswer::ModalAnswer(const std::function<void(QWidget *)> &act)
    : m_act(act)
{
    connect(&m_poll, &QTimer::timeout, this, &ModalAnswer::Poll);
    m_poll.start(kPollMs);
}

ModalAnswer::ModalAnswer(const QString &buttonText)
    : ModalAnswer([this, buttonText](QWidget *modal) { ClickButton(modal, buttonText); })
{
}

ModalAnswer::~ModalAnswer()
{
    if (!m_used && !QTest::currentTestFailed())
        QTest::qFail("a modal answer was armed but no dialog came", __FILE__, __LINE__);
}

void ModalAnswer::Poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // Stopped before acting, as the action may run an event loop in which another poll would
    // answer a second dialog.
    m_poll.stop();
    m_used = true;
    m_act(modal);
}

void ModalAnswer::ClickButton(QWidget *modal, const QString &buttonText)
{
    for (const QLabel *label : modal->findChildren<QLabel *>())
        m_shown << label->text();
    for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
        if (button->text() == buttonText) {
            button->click();
            return;
        }
    }
    // Without a matching button the dialog is closed, so that its exec can return.
    modal->close();
}

} // namespace test
} // namespace Zentrova
