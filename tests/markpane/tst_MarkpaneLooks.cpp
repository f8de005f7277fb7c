/*
 * Renders the editor and its three insert dialogs with the default skin, saves a picture of each
 * and checks that what they show fits. The stylesheet is set on the application before the other
 * tests run, so they measure styled widgets. Each of them shows its window, waits in Shoot until
 * it is exposed, and only then inspects sizes and visibility.
 */
#include "common/core/ui/BaseDialog.h"
#include "markpane/InsertImgWidget.h"
#include "markpane/InsertLinkWidget.h"
#include "markpane/InsertTableWidget.h"
#include "markpane/Markpane.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QResource>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::CheckTextsFit;

namespace {

// A failed QVERIFY returns from this helper alone: the caller goes on to its next check, though
// the test still counts as failed.
void Shoot(QWidget *widget, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QVERIFY(widget->grab().save(Zentrova::test::ScreenshotPath(name)));
}

// The family it starts with, "Noto Serif CJK SC" here, shows whole.
void CheckFontBoxShowsItsFamily(QComboBox *box)
{
    QVERIFY(box && box->isVisible());
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The box itself is passed along so that the style can apply the stylesheet rules that match
    // it. A name 130 pixels wide fails in an edit field of 120.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    QVERIFY2(field.width() >= box->fontMetrics().horizontalAdvance(box->currentText()),
             qPrintable(QStringLiteral("%1 in %2 pixels").arg(box->currentText()).arg(field.width())));
}

template <typename T>
void CheckDialog(const QString &name, const QString &title)
{
    BaseDialog<T> dialog;
    QVERIFY(dialog.Content());
    QCOMPARE(dialog.Content()->windowTitle(), title);
    dialog.show();
    Shoot(&dialog, name);
    CheckTextsFit(&dialog);
    QVERIFY(dialog.rect().contains(dialog.Content()->geometry()));
}

} // namespace

class tst_MarkpaneLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editor();
    void linkDialog();
    void imageDialog();
    void tableDialog();
};

void tst_MarkpaneLooks::initTestCase()
{
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
    QFile sheet(QStringLiteral(":/default.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void tst_MarkpaneLooks::editor()
{
    Markpane editor;
    editor.resize(960, 600);
    editor.show();
    editor.SetHtml(QStringLiteral("<p>商品描述：<b>新品上市</b></p>"));
    Shoot(&editor, QStringLiteral("markpane"));
    const QList<QToolButton *> buttons = editor.findChildren<QToolButton *>();
    int drawn = 0;
    for (QToolButton *button : buttons) {
        // Buttons without text are left out of both the checks and the count below.
        if (button->text().isEmpty())
            continue;
        QVERIFY2(!button->icon().isNull() && !button->icon().pixmap(16, 16).isNull(), qPrintable(button->text()));
        QVERIFY2(button->isVisible(), qPrintable(button->text()));
        ++drawn;
    }
    // The count is exact, so adding or removing a button with text means changing it. It also
    // fails if the loop found nothing to check.
    QCOMPARE(drawn, 16);
    auto *counter = editor.findChild<QLabel *>(QStringLiteral("counterLabel"));
    QVERIFY(counter->isVisible());
    CheckTextsFit(&editor);
    CheckFontBoxShowsItsFamily(editor.findChild<QComboBox *>(QStringLiteral("fontCombo")));
}

void tst_MarkpaneLooks::linkDialog()
{
    CheckDialog<InsertLinkWidget>(QStringLiteral("insert-link"), QStringLiteral("超链接"));
}

void tst_MarkpaneLooks::imageDialog()
{
    CheckDialog<InsertImgWidget>(QStringLiteral("insert-image"), QStringLiteral("插入图片"));
}

void tst_MarkpaneLooks::tableDialog()
{
    CheckDialog<InsertTableWidget>(QStringLiteral("insert-table"), QStringLiteral("插入表格"));
}

QTEST_MAIN(tst_MarkpaneLooks)
#include "tst_MarkpaneLooks.moc"
