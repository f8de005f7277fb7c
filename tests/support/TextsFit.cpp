#include "support/TextsFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

namespace Zentrova {
namespace test {

namespace {

void CheckLabelFits(QLabel *label)
{
    const QSize room = label->contentsRect().size();
    if (label->wordWrap()) {
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
    } else if (label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text())) {
        // Lines broken by the text itself are measured line by line; a label
        // with a buddy shows its "&" as an underline, taking no room.
        const QSize text = label->fontMetrics().size(label->buddy() ? Qt::TextShowMnemonic : 0, label->text());
        QVERIFY2(text.width() <= room.width(), qPrintable(label->text()));
        QVERIFY2(text.height() <= room.height(), qPrintable(label->text()));
    } else {
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        QVERIFY2(label->minimumSizeHint().height() <= label->height(), qPrintable(label->text()));
    }
}

// A button whose picture is all it shows (a set or close button) has no text to fit.
bool ShowsText(const QAbstractButton *button)
{
    const auto *tool = qobject_cast<const QToolButton *>(button);
    return !button->text().isEmpty() && (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly);
}

} // namespace

void CheckTextsFit(QWidget *widget)
{
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        CheckLabelFits(label);
        if (QTest::currentTestFailed())
            return;
    }
    for (QAbstractButton *button : widget->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || !ShowsText(button))
            continue;
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->text()));
        QVERIFY2(button->minimumSizeHint().height() <= button->height(), qPrintable(button->objectName()));
    }
}

} // namespace test
} // namespace Zentrova
