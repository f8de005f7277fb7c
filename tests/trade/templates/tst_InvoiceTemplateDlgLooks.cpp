/*
 * Runs real trade dialogs over a temporary application directory and checks how they look. Setup
 * points the path configuration there and copies in the installed plugin files before a window
 * exists. The test then checks the editor and clicks through to a nested dialog, whose handler
 * reports back through a local flag.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/templates/InvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PathUtils.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"

#include <QPushButton>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::CheckLooksWhole;
using Zentrova::test::ModalAnswers;

// The slip template editor on a real X display at its least size, on the
// installed default template, and its paper-size dialog.
class tst_InvoiceTemplateDlgLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editorShowsTheDefaultTemplate();

private:
    // Held as a member so the folder outlasts setup; QTemporaryDir deletes it on destruction.
    QTemporaryDir m_appDir;
};

void tst_InvoiceTemplateDlgLooks::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    // Must precede the directory lookups below, which supply the copy's destination.
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slipsee"));
    QVERIFY(QDir().mkpath(Zentrova::network::config::GetSystemTradePluginDir()));
    QVERIFY(Zentrova::utils::CopyDirectory(Zentrova::test::SourceDir() + QStringLiteral("/TradePlugin/installed"),
                                           Zentrova::network::config::GetSystemTradePluginDir(), true));
    InvoiceTemplateStore::Instance()->Clear();
}

void tst_InvoiceTemplateDlgLooks::editorShowsTheDefaultTemplate()
{
    Zentrova::core::ui::BaseDialog<InvoiceTemplateDlg> dialog;
    dialog.setMinimumSize(1024, 600);
    dialog.Content()->InitTemplate(QString());
    dialog.show();
    CheckLooksWhole(&dialog, QStringLiteral("trade_slip_template_editor"));

    bool seen = false;
    ModalAnswers answers;
    // Registered before the click, since a modal dialog can block it until answered.
    answers.Then([&seen](QDialog *paper) {
        if (!paper->isVisible() || !paper->findChild<QPushButton *>(QStringLiteral("m_btnCancel")))
            return false;
        CheckLooksWhole(paper, QStringLiteral("trade_slip_paper_size"));
        // A failed check in a helper doesn't stop its caller, so the outcome is asked of QtTest;
        // an earlier editor failure also leaves this false.
        seen = !QTest::currentTestFailed();
        paper->findChild<QPushButton *>(QStringLiteral("m_btnCancel"))->click();
        return true;
    });
    dialog.Content()->findChild<QPushButton *>(QStringLiteral("m_pModifyBtn"))->click();
    QVERIFY(seen);
    // With nothing recorded, value(0) yields an empty string and the check fails.
    QVERIFY2(answers.Seen().value(0).endsWith(QStringLiteral("|修改纸张大小")), qPrintable(answers.Seen().value(0)));
}

QTEST_MAIN(tst_InvoiceTemplateDlgLooks)
#include "tst_InvoiceTemplateDlgLooks.moc"
