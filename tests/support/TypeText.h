#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace Zentrova {
namespace test {

// Types text into widget key by key, as a user does, so that validators and
// length limits act and textEdited is emitted. Unlike QTest::keyClicks it
// takes any character, Chinese too.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace test
} // namespace Zentrova
