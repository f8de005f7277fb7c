#include "common/core/ui/VaProgressFrame.h"
#include "support/DemoTradeWindow.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"
#include "support/ProgressWindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::ui::VaProgressFrame;
using Zentrova::test::ModalAnswers;

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The template package as make demo shows it, on a real X display with the
// default skin: the demo merchant exports the templates, changes one, and
// the import of the package undoes the change. Screenshots of the import
// dialog before and after.
class tst_TemplatePackOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importUndoesAChangeMadeAfterTheExport();

private:
    void Select(const QString &entry);
    void ExportTo(const QString &package);
    QString ImportShown(const QString &package);

    QTemporaryDir m_root;
    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_TemplatePackOnSandbox::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY2(m_demo.Open(0, Zentrova::test::DemoTradeWindow::Looks::DefaultSkin), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

void tst_TemplatePackOnSandbox::Select(const QString &entry)
{
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("tradeNavigation"));
    const QList<QTreeWidgetItem *> found = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
}

void tst_TemplatePackOnSandbox::ExportTo(const QString &package)
{
    QString result;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(package));
    answers.Then([&result](QDialog *dialog) {
        auto *frame = dialog->findChild<VaProgressFrame *>();
        if (!frame || frame->IsRunning())
            return false;
        result = frame->findChild<QLabel *>(QStringLiteral("label"))->text();
        Zentrova::test::FrameButton(frame, QStringLiteral("关闭"))->click();
        return true;
    });
    Select(QStringLiteral("导出模板"));
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(result, QStringLiteral("完成配置文件导出"));
}

// The status line once the import has ended; the dialog starts from the
// package the export remembered.
QString tst_TemplatePackOnSandbox::ImportShown(const QString &package)
{
    QString shownPath;
    QString status;
    ModalAnswers answers;
    answers.Then([&shownPath](QDialog *dialog) {
        auto *path = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        if (!path)
            return false;
        shownPath = path->text();
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("templates_import_dlg"));
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("btnBeginImport")), &QPushButton::click);
        return true;
    });
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    answers.Then([&status](QDialog *dialog) {
        const auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelShowText"));
        if (!label || label->text() == QStringLiteral("导入配置文件"))
            return false;
        status = label->text();
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("templates_import_done"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        return true;
    });
    Select(QStringLiteral("导入模板"));
    if (answers.Pending() != 0)
        return QStringLiteral("answers left");
    return shownPath == package ? status : QStringLiteral("shown: ") + shownPath;
}

void tst_TemplatePackOnSandbox::importUndoesAChangeMadeAfterTheExport()
{
    const QDir templates(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Templates"));
    const QStringList names = templates.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!names.isEmpty());
    const QString ini = templates.filePath(names.first() + QStringLiteral("/template.ini"));
    const QByteArray exported = Read(ini);
    QVERIFY(!exported.isEmpty());
    const QString package = m_root.filePath(QStringLiteral("模板.zip"));
    ExportTo(package);

    QFile changed(ini);
    QVERIFY(changed.open(QIODevice::Append));
    changed.write("\n[Changed]\nafter=export\n");
    changed.close();

    QCOMPARE(ImportShown(package), QStringLiteral("导入配置文件成功"));
    QCOMPARE(Read(ini), exported);
}

QTEST_MAIN(tst_TemplatePackOnSandbox)
#include "tst_TemplatePackOnSandbox.moc"
