#include "common/core/plugin/Plugin.h"
#include "common/core/ui/VaProgressFrame.h"
#include "support/DefaultSkin.h"
#include "support/DemoSandbox.h"
#include "support/DemoTradeModule.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"
#include "support/ProgressWindow.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::ui::VaProgressFrame;
using Zentrova::test::ModalAnswers;

namespace {

// The plug-in area of the shell's main window at its smallest.
const QSize kPluginRoom(1237, 608 - 35);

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
    void cleanupTestCase();
    void importUndoesAChangeMadeAfterTheExport();

private:
    void Select(const QString &entry);
    void ExportTo(const QString &package);
    QString ImportShown(const QString &package);

    QTemporaryDir m_root;
    QString m_appDir;
    Zentrova::test::DemoSandbox m_sandbox;
    Zentrova::test::DemoTradeModule m_module;
    QScopedPointer<QWidget> m_window;
};

void tst_TemplatePackOnSandbox::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Zentrova::test::AppDir(), m_appDir}), 0);
    m_sandbox.Start(m_appDir);
    QVERIFY2(m_module.Load(m_appDir, 0), qPrintable(m_module.ErrorString()));
    QVERIFY(Zentrova::test::UseDefaultSkin());
    m_window.reset(m_module.Plugin()->CreateWidget());
    QVERIFY(m_window);
    m_window->resize(kPluginRoom);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
}

void tst_TemplatePackOnSandbox::cleanupTestCase()
{
    m_window.reset();
    m_sandbox.Stop();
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
    const QDir templates(m_appDir + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Templates"));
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
