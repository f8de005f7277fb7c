#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace Zentrova {
namespace test {

void OnNextModal(const std::function<void(QWidget *)> &act)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

void AnswerNextModal(const QString &buttonText, QStringList *shownTexts)
{
    OnNextModal([buttonText, shownTexts](QWidget *modal) {
        if (shownTexts) {
            for (const QLabel *label : modal->findChildren<QLabel *>())
                *shownTexts << label->text();
        }
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        modal->close();
    });
}

} // namespace test
} // namespace Zentrova
