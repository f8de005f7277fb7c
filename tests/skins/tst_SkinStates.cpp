/*
 * Puts an enabled and a disabled widget of the same kind through the default skin and compares
 * pixels of their grabbed images. The skin is applied once, before the test functions build their
 * widgets. A data table names the widget kinds and picks the measure: the darkest grey for text
 * and marks, or colour saturation for a filled button. The menu test applies the ink measure to
 * two rows of one popup.
 */
#include "common/core/ui/Button.h"
#include "common/core/ui/MsgBox.h"
#include "support/DefaultSkin.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using Zentrova::core::ui::Button;
using Zentrova::core::ui::MsgBox;

namespace {

// The darkest grey level in the area: the ink of a text or a check mark.
int DarkestLevel(const QImage &image, const QRect &area)
{
    // Starts at white, so an empty area gives 255. QRect's bottom and right are inclusive, hence
    // the <= in both loops.
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// HSV saturation from 0 to 255; pure greys give 0.
int Saturation(const QImage &image, const QPoint &at)
{
    return image.pixelColor(at).hsvSaturation();
}

// One widget of a kind the skin styles, with a text to show.
QWidget *NewWidget(const QString &kind, QWidget *parent, std::unique_ptr<MsgBox> &box)
{
    if (kind == QLatin1String("button"))
        return new QPushButton(QStringLiteral("应用"), parent);
    if (kind == QLatin1String("check box")) {
        auto *check = new QCheckBox(QStringLiteral("记住密码"), parent);
        // Checked, so that the mark is drawn and counts as ink along with the text.
        check->setChecked(true);
        return check;
    }
    if (kind == QLatin1String("radio button")) {
        auto *radio = new QRadioButton(QStringLiteral("退出橙岭工作台"), parent);
        radio->setChecked(true);
        return radio;
    }
    if (kind == QLatin1String("line edit"))
        return new QLineEdit(QStringLiteral("127.0.0.1"), parent);
    // Any other kind ends up here, as "dialog button" does. The button is moved out of its message
    // box to the given parent, which then owns it, while the caller keeps the box.
    box.reset(new MsgBox(nullptr));
    box->Init(0, QStringLiteral("提示"), QStringLiteral("已保存"), QMessageBox::Ok, false);
    Button *ok = box->findChildren<Button *>().value(0);
    ok->setParent(parent);
    return ok;
}

} // namespace

// The default skin draws what can't be used as such: a disabled widget does
// not look like its enabled twin.
class tst_SkinStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void disabledWidgetsLookDisabled_data();
    void disabledWidgetsLookDisabled();
    void disabledMenuItemsLookDisabled();
};

void tst_SkinStates::initTestCase()
{
    // A failure here makes Qt Test skip the test functions.
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_SkinStates::disabledWidgetsLookDisabled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filled"); // the skin fills it with its accent colour
    QTest::newRow("plain button") << QStringLiteral("button") << false;
    QTest::newRow("check box") << QStringLiteral("check box") << false;
    QTest::newRow("radio button") << QStringLiteral("radio button") << false;
    QTest::newRow("line edit") << QStringLiteral("line edit") << false;
    QTest::newRow("dialog button") << QStringLiteral("dialog button") << true;
}

void tst_SkinStates::disabledWidgetsLookDisabled()
{
    QFETCH(QString, kind);
    QFETCH(bool, filled);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Declared after the window, so the boxes are destroyed first; their buttons already belong to
    // the window by then.
    std::unique_ptr<MsgBox> boxes[2];
    QWidget *enabled = NewWidget(kind, &window, boxes[0]);
    QWidget *disabled = NewWidget(kind, &window, boxes[1]);
    layout->addWidget(enabled);
    layout->addWidget(disabled);
    disabled->setEnabled(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage on = enabled->grab().toImage();
    const QImage off = disabled->grab().toImage();
    // Saved before the comparisons, so the picture exists even when one fails. "check box" becomes
    // skin-disabled-check-box.
    QVERIFY(off.save(Zentrova::test::ScreenshotPath(QStringLiteral("skin-disabled-%1").arg(kind).replace(' ', '-'))));
    if (filled) {
        // Samples the fill near the left edge at mid height, since the darkest pixel of a filled
        // button could be the fill itself.
        const QPoint edge(3, on.height() / 2);
        QVERIFY2(Saturation(on, edge) - Saturation(off, edge) > 80,
                 qPrintable(QStringLiteral("%1 / %2").arg(Saturation(on, edge)).arg(Saturation(off, edge))));
        return;
    }
    const int onInk = DarkestLevel(on, on.rect());
    const int offInk = DarkestLevel(off, off.rect());
    // The order matters: disabled ink must be lighter. Levels 40 and 90 pass, 40 and 89 fail.
    QVERIFY2(offInk - onInk >= 50, qPrintable(QStringLiteral("ink %1 / %2").arg(onInk).arg(offInk)));
}

void tst_SkinStates::disabledMenuItemsLookDisabled()
{
    QMenu menu;
    QAction *copy = menu.addAction(QStringLiteral("复制"));
    QAction *paste = menu.addAction(QStringLiteral("粘贴"));
    paste->setEnabled(false);
    // Unlike exec(), popup() returns at once, so the test can go on to grab the open menu.
    menu.popup(QPoint(40, 40));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QImage shot = menu.grab().toImage();
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("skin-disabled-menu"))));
    // Action rectangles are in the menu's own coordinates, so each one picks its row out of the
    // shared image.
    const int onInk = DarkestLevel(shot, menu.actionGeometry(copy));
    const int offInk = DarkestLevel(shot, menu.actionGeometry(paste));
    QVERIFY2(offInk - onInk >= 50, qPrintable(QStringLiteral("ink %1 / %2").arg(onInk).arg(offInk)));
    menu.close();
}

QTEST_MAIN(tst_SkinStates)
#include "tst_SkinStates.moc"
