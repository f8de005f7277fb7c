/*
 * Lets the user pick a template package and import it. The chosen path travels through the line
 * edit: OnBrowserFile sets its text, and the text's change signal stores it in m_packagePath,
 * which OnBeginImportTemplates checks and hands to m_run. The run reports back through OnImported,
 * which frees the start button and shows the result. BuildForm has to come first, because the
 * constructor finds the buttons by the object names given there.
 */
#include "TradePlugin/templates/TemplatesImportDlg.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/export/TemplatePackImport.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "settings/CUserConfig.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// Keeps its minimum width but grows in height, so these items share the spare height of the form.
QSpacerItem *VerticalSpace(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

TemplatesImportDlg::TemplatesImportDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_packagePath(zentrova::settings::CUserConfig::Instance().GetTemplatesFilePath())
{
    BuildForm();
    // Set before textChanged is connected; m_packagePath already holds this text.
    m_lineEdit->setText(m_packagePath);
    setWindowTitle(tr("配置文件导入"));
    ResetProgress();
    connect(m_lineEdit, &QLineEdit::textChanged, this, &TemplatesImportDlg::OnLineEditTextChanged);
    connect(findChild<QPushButton *>(QStringLiteral("btnBrowser")), &QPushButton::clicked, this,
            &TemplatesImportDlg::OnBrowserFile);
    connect(findChild<QPushButton *>(QStringLiteral("btnBeginImport")), &QPushButton::clicked, this,
            &TemplatesImportDlg::OnBeginImportTemplates);
    connect(findChild<QPushButton *>(QStringLiteral("btnClose")), &QPushButton::clicked, this,
            &TemplatesImportDlg::OnClose);
    connect(&m_run, &TemplatePackImportRun::Finished, this, &TemplatesImportDlg::OnImported);
}

void TemplatesImportDlg::BuildForm()
{
    setObjectName(QStringLiteral("TemplatesImportDlg"));
    resize(455, 229);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    outer->addItem(VerticalSpace(414, 17));
    auto *pathRow = new QHBoxLayout;
    pathRow->setObjectName(QStringLiteral("horizontalLayout"));
    pathRow->setSpacing(6);
    auto *caption = new QLabel(tr("选择待导入文件"), this);
    caption->setObjectName(QStringLiteral("label"));
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    pathRow->addWidget(caption);
    pathRow->addWidget(m_lineEdit);
    pathRow->addWidget(Named(new QPushButton(tr("浏览"), this), QStringLiteral("btnBrowser")));
    outer->addLayout(pathRow);
    outer->addItem(VerticalSpace(414, 16));
    auto *progressColumn = new QVBoxLayout;
    progressColumn->setObjectName(QStringLiteral("verticalLayout"));
    progressColumn->setSpacing(6);
    progressColumn->addItem(VerticalSpace(20, 18));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("labelShowText"));
    // Our own outcomes, none of them markup.
    m_status->setTextFormat(Qt::PlainText);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    progressColumn->addWidget(m_status);
    progressColumn->addWidget(m_progressBar);
    outer->addLayout(progressColumn);
    outer->addItem(VerticalSpace(20, 28));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonRow->setSpacing(6);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(Named(new QPushButton(tr("开始导入"), this), QStringLiteral("btnBeginImport")));
    buttonRow->addWidget(Named(new QPushButton(tr("关闭"), this), QStringLiteral("btnClose")));
    outer->addLayout(buttonRow);
}

void TemplatesImportDlg::ResetProgress()
{
    // The path can't be typed, so after construction it changes through OnBrowserFile alone,
    // behind the name check there.
    m_lineEdit->setReadOnly(true);
    m_status->setText(tr("导入配置文件"));
    // A range of 0 to 1 at value 0 draws an empty bar; a range of 0 to 0 would make Qt show the
    // moving busy indicator.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
}

void TemplatesImportDlg::OnLineEditTextChanged(QString strText)
{
    m_packagePath = strText;
}

void TemplatesImportDlg::OnBrowserFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("请选择要导入的文件"), m_packagePath, tr("压缩包(*.zip)"));
    // A cancelled file dialog returns an empty path, and the earlier choice stays.
    if (path.isEmpty())
        return;
    if (!TemplatePackImport::IsPackageName(path)) {
        core::ui::ShowAppErrorMsgBox(TemplatePackImport::BadNameText(), this);
        return;
    }
    // This stores the path by way of OnLineEditTextChanged. Choosing the same file again emits no
    // change, and m_packagePath already holds it.
    m_lineEdit->setText(path);
    ResetProgress();
}

void TemplatesImportDlg::OnBeginImportTemplates()
{
    if (m_packagePath.isEmpty()) {
        core::ui::ShowAppErrorMsgBox(TemplatePackImport::CheckText(TemplatePackImport::NoPath), this);
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(
            tr("导入配置文件后，导入模板将覆盖现有的快递单模板和出库单模板，是否确认导入！"), this,
            QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // The package is checked after the confirmation, so that the check sees the file as it is just
    // before the run starts, not as it was while the question stood open.
    const TemplatePackImport::Check check = TemplatePackImport::CheckPackage(m_packagePath);
    if (check != TemplatePackImport::Ready) {
        core::ui::ShowAppErrorMsgBox(TemplatePackImport::CheckText(check), this);
        return;
    }
    ResetProgress();
    // The button is disabled only when a run has started, because OnImported is what enables it
    // again; after a refused start the user can try once more.
    if (m_run.Start(m_packagePath, CurrentUid(), m_progressBar))
        findChild<QPushButton *>(QStringLiteral("btnBeginImport"))->setEnabled(false);
}

void TemplatesImportDlg::OnImported(bool imported)
{
    findChild<QPushButton *>(QStringLiteral("btnBeginImport"))->setEnabled(true);
    // A failed run empties the bar, while a successful one leaves it where the run brought it.
    if (!imported)
        m_progressBar->setValue(0);
    m_status->setText(TemplatePackImport::ResultText(imported, m_run.Refusal()));
}

void TemplatesImportDlg::OnClose()
{
    // This frame is the content of a surrounding dialog, so that dialog is closed and not just the
    // frame.
    core::ui::CloseParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
