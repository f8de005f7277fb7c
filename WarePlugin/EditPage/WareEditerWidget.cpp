#include "WarePlugin/EditPage/WareEditerWidget.h"

#include "WarePlugin/BatchEditer/StockEditRule.h"
#include "WarePlugin/BatchEditer/TitleEditRule.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/EntityConversions.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "markpane/Markpane.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUuid>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// A merchant of this model keeps no stock in the goods plug-in.
const int kModelWithoutStock = 1;
const int kTemplateNameLength = 30;
const int kMaxSellerCats = 10;

QDateTime EditorServerTime()
{
    return utils::HubnestHelp::Instance()->GetServerTime();
}

QLineEdit *NamedEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Hundredths as the form shows them; an unset price shows nothing.
QString EditorPriceText(qint64 cents)
{
    return cents < 0 ? QString() : QString::number(cents / 100.0, 'f', 2);
}

} // namespace

WareEditerWidget::WareEditerWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    SetupUi();
    ConnectChanges();
}

WareEditerWidget::~WareEditerWidget()
{
    delete m_ware;
}

// As the full editor: pages in tabs, the save buttons in the tab bar's corner.
void WareEditerWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WareEditerWidget"));
    setWindowTitle(tr("编辑商品"));
    resize(428, 333);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(6);
    // The corner buttons stand a pixel taller than the tabs: room above them
    // keeps them off whatever borders the editor at the top.
    layout->setContentsMargins(0, 2, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    m_tabs->addTab(CreateBasisPage(), tr("基本信息"));
    m_descEdit = new Markpane(m_tabs);
    m_descEdit->SetPictureFolder(GetUserImagesPath(CurrentUid()));
    m_tabs->addTab(m_descEdit, tr("商品描述"));
    m_tabs->setCornerWidget(CreateSaveWidget(), Qt::TopRightCorner);
    connect(m_tabs, &QTabWidget::currentChanged, this, &WareEditerWidget::OnTabChanged);
}

QWidget *WareEditerWidget::CreateBasisPage()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    m_form = new QFormLayout;
    m_titleEdit = NamedEdit(page, "m_ptitleEdit");
    m_itemNumEdit = NamedEdit(page, "m_pitemNumEdit");
    m_priceEdit = NamedEdit(page, "m_pQXPriceEdit");
    m_priceEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?")), m_priceEdit));
    m_stockEdit = NamedEdit(page, "m_pstockNumEdit");
    m_stockEdit->setValidator(new QIntValidator(0, 999999999, m_stockEdit));
    m_form->addRow(tr("商品标题"), m_titleEdit);
    m_form->addRow(tr("商品货号"), m_itemNumEdit);
    m_form->addRow(tr("岚港价"), m_priceEdit);
    m_form->addRow(tr("库存"), m_stockEdit);
    m_form->addRow(tr("店内分类"), CreateSellerCatsRow(page));
    layout->addLayout(m_form);
    layout->addStretch(1);
    return page;
}

QHBoxLayout *WareEditerWidget::CreateSellerCatsRow(QWidget *page)
{
    auto *row = new QHBoxLayout;
    m_sellerCatsEdit = NamedEdit(page, "m_pSellerCatsEdit");
    m_sellerCatsEdit->setReadOnly(true);
    auto *choose = new QPushButton(tr("选择"), page);
    choose->setObjectName(QStringLiteral("m_pSellerCatsBtn"));
    row->addWidget(m_sellerCatsEdit, 1);
    row->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &WareEditerWidget::OnSellerCatsBtnClicked);
    return row;
}

QWidget *WareEditerWidget::CreateSaveWidget()
{
    auto *corner = new QWidget(m_tabs);
    corner->setObjectName(QStringLiteral("saveWidget"));
    auto *row = new QHBoxLayout(corner);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    m_templateNameEdit = NamedEdit(corner, "templateNameEdit");
    m_templateNameEdit->setPlaceholderText(tr("请设置模板名"));
    m_templateNameEdit->setMaxLength(kTemplateNameLength);
    m_templateNameEdit->hide();
    m_previewBtn = new QPushButton(tr("预览"), corner);
    m_previewBtn->setObjectName(QStringLiteral("previewBtn"));
    m_saveBtn = new QPushButton(tr("保存"), corner);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    m_previewBtn->setEnabled(false);
    m_saveBtn->setEnabled(false);
    row->addWidget(m_templateNameEdit);
    row->addWidget(m_previewBtn);
    row->addWidget(m_saveBtn);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    connect(m_previewBtn, &QPushButton::clicked, this, &WareEditerWidget::onPreview);
    connect(m_saveBtn, &QPushButton::clicked, this, &WareEditerWidget::OnSave);
    return corner;
}

void WareEditerWidget::ConnectChanges()
{
    for (QLineEdit *edit : {m_titleEdit, m_itemNumEdit, m_priceEdit, m_stockEdit, m_templateNameEdit})
        connect(edit, &QLineEdit::textEdited, this, &WareEditerWidget::OnWareChanged);
    connect(m_descEdit, &Markpane::HtmlChangedSignal, this, &WareEditerWidget::OnDescChanged);
}

bool WareEditerWidget::SetWare(const QString &clientId, const int &mode, bool inDialog)
{
    m_closeAfterSave = inDialog;
    m_mode = mode;
    ResetWare(clientId.isEmpty() ? QUuid::createUuid().toString() : clientId);
    const bool loaded = LoadForMode(clientId, mode);
    ShowWare();
    m_modified = false;
    m_saveBtn->setEnabled(false);
    return loaded;
}

void WareEditerWidget::ResetWare(const QString &clientId)
{
    m_clientId = clientId;
    m_copyPictures = false;
    if (!m_ware) {
        m_ware = new entity::WareDataEntity(m_clientId);
    } else {
        m_ware->Clear();
        m_ware->SetClientId(m_clientId);
    }
    m_ware->SetCreated(EditorServerTime());
}

bool WareEditerWidget::LoadForMode(const QString &clientId, int mode)
{
    switch (mode) {
    case EDIT_WARE:
        return LoadForEdit();
    case NEW_WARE:
        StartNew(entity::WareDataEntity::WARE_LOCAL);
        HideTemplateName(tr("保存本地仓库"));
        return true;
    case NEW_TEMPLATE:
        StartNew(entity::WareDataEntity::WARE_TEMPLATE);
        m_ware->SetTemplateName(tr("模板%1").arg(EditorServerTime().toString(QStringLiteral("yyMMddhhmm"))));
        ShowTemplateName(m_ware->GetTemplateName(), tr("保存该模板"));
        return true;
    case COPY_WARE:
        LoadForCopy(clientId);
        HideTemplateName(tr("保存本地仓库"));
        return true;
    default:
        return false;
    }
}

// A stored item always has a status: a read that finds no row leaves it unset.
bool WareEditerWidget::LoadForEdit()
{
    if (!database::WareDBMgr::Instance()->LoadWare(m_clientId, m_ware, false) || m_ware->GetWareStatus() < 0) {
        ZLOG_ERROR("ware", tr("获取商品信息失败"));
        emit WareStatusChanged(tr("获取商品信息失败"), 0);
        HideTemplateName(tr("保存"));
        return false;
    }
    if (m_ware->GetWareStatus() == entity::WareDataEntity::WARE_TEMPLATE) {
        ShowTemplateName(m_ware->GetTemplateName(), tr("保存该模板"));
    } else {
        HideTemplateName(tr("保存"));
        emit WareStatusChanged(m_ware->GetErrorMsg(), 1);
    }
    return true;
}

// The copy is a new item of its own: it was never uploaded, so it carries no
// goods or SKU number of its source, which an upload would otherwise overwrite.
void WareEditerWidget::LoadForCopy(const QString &sourceId)
{
    if (!database::WareDBMgr::Instance()->LoadWare(sourceId, m_ware, false) || m_ware->GetWareStatus() < 0)
        ZLOG_ERROR("ware", tr("获取商品信息失败"));
    m_clientId = QUuid::createUuid().toString();
    m_ware->SetClientId(m_clientId);
    m_ware->SetWareId(0);
    for (const entity::WareSkuEntityPtr &sku : m_ware->SkuList())
        sku->SetSkuId(0);
    StartNew(entity::WareDataEntity::WARE_LOCAL);
    m_copyPictures = true;
}

void WareEditerWidget::StartNew(qint16 status)
{
    m_ware->SetWareStatus(status);
    m_ware->SetUploadStatus(0);
}

void WareEditerWidget::ShowTemplateName(const QString &name, const QString &buttonText)
{
    m_templateNameEdit->setText(name);
    m_templateNameEdit->show();
    m_saveBtn->setText(buttonText);
    m_saveBtn->setToolTip(buttonText);
}

void WareEditerWidget::HideTemplateName(const QString &buttonText)
{
    m_templateNameEdit->hide();
    m_saveBtn->setText(buttonText);
    m_saveBtn->setToolTip(buttonText);
}

void WareEditerWidget::ShowWare()
{
    m_titleEdit->setText(m_ware->GetTitle());
    m_itemNumEdit->setText(m_ware->GetItemNum());
    m_priceEdit->setText(EditorPriceText(m_ware->GetQxPrice()));
    const bool withStock = IsWithStock();
    m_stockEdit->setText(withStock && m_ware->GetStockNum() >= 0 ? QString::number(m_ware->GetStockNum()) : QString());
    m_stockEdit->setVisible(withStock);
    m_form->labelForField(m_stockEdit)->setVisible(withStock);
    m_sellerCatIds = m_ware->GetShopCategorys();
    m_sellerCatsEdit->setText(m_sellerCatIds.isEmpty() ? QString()
                                                       : CatsLoader::Instance()->GetSellerCatsText(m_sellerCatIds));
    m_descChanged = false;
    m_descEdit->SetHtml(m_ware->GetDesc());
}

bool WareEditerWidget::IsWithStock() const
{
    return UserInfo::Instance()->GetUserType() != kModelWithoutStock;
}

QString WareEditerWidget::GetClientId() const
{
    return m_clientId;
}

void WareEditerWidget::SetEditEnabled(bool enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_titleEdit, m_itemNumEdit, m_priceEdit, m_stockEdit,
                                                            m_descEdit, m_saveBtn, m_previewBtn, m_templateNameEdit})
        widget->setEnabled(enabled);
}

void WareEditerWidget::SetPreviewEnabled(bool enabled)
{
    m_previewBtn->setEnabled(enabled);
}

void WareEditerWidget::OnWareChanged()
{
    m_modified = true;
    m_saveBtn->setEnabled(true);
    m_previewBtn->setEnabled(true);
}

// The description page takes the keyboard as soon as it shows.
void WareEditerWidget::OnTabChanged(int index)
{
    if (m_tabs->widget(index) == m_descEdit)
        m_descEdit->SetFocus();
}

void WareEditerWidget::OnDescChanged()
{
    m_descChanged = true;
    OnWareChanged();
}

// A picker that refuses the ids or is cancelled changes nothing.
void WareEditerWidget::OnSellerCatsBtnClicked()
{
    core::ui::BaseDialog<SellerCategoryDlg> dialog(this);
    SellerCategoryDlg *picker = dialog.Content();
    if (!picker || !picker->SetSellerCats(m_sellerCatIds, kMaxSellerCats) || dialog.exec() != QDialog::Accepted)
        return;
    m_sellerCatIds = picker->GetSelectedIds();
    m_sellerCatsEdit->setText(picker->GetSelectedNames());
    OnWareChanged();
}

bool WareEditerWidget::PromptSaveIfModified()
{
    if (!m_modified)
        return true;
    const bool saves =
        core::ui::ShowAppQuestionMsgBox(tr("提示：商品有修改是否保存？"), nullptr, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
    m_modified = saves && !Save();
    return !m_modified;
}

void WareEditerWidget::closeEvent(QCloseEvent *event)
{
    event->setAccepted(PromptSaveIfModified());
}

void WareEditerWidget::OnSave()
{
    Save();
}

// False when a value is refused or the store fails: nothing is stored then.
bool WareEditerWidget::Save()
{
    if (!m_ware || !TakeTemplateName() || !FormAllowed())
        return false;
    const QString storedSellerCats = m_ware->GetShopCategorys();
    WriteForm();
    CopyPicturesOnce();
    const bool stored = StoreWare();
    AnnounceSellerCats(stored, storedSellerCats);
    FinishSave(stored);
    return m_saved;
}

// False when a template has no name: nothing is saved then.
bool WareEditerWidget::TakeTemplateName()
{
    QString name;
    if (m_ware->GetWareStatus() == entity::WareDataEntity::WARE_TEMPLATE) {
        name = m_templateNameEdit->text().trimmed();
        if (name.isEmpty()) {
            core::ui::ShowAppMsgBox(tr("提示：模板名称不能为空！"), this, QMessageBox::Ok);
            m_templateNameEdit->setFocus(Qt::OtherFocusReason);
            return false;
        }
        for (QPair<QString, QString> &entry : utils::HubnestHelp::Instance()->GetTemplateInfo()) {
            if (entry.second == m_clientId) {
                entry.first = name;
                break;
            }
        }
    }
    m_ware->SetTemplateName(name);
    return true;
}

// The form holds to the batch pages' rules and the goods checks; the first
// value refused is named and nothing is stored.
bool WareEditerWidget::FormAllowed()
{
    QString error;
    StockEditInput stock;
    stock.stockText = m_stockEdit->text().trimmed();
    const bool allowed = TitleEditRule::CheckTitle(m_titleEdit->text().trimmed(), error)
                         && (!IsWithStock() || StockEditRule::Check(stock, error)) && PriceAllowed(error);
    if (!allowed)
        core::ui::ShowAppMsgBox(error, this, QMessageBox::Ok);
    return allowed;
}

// The typed 岚港价 against the item's 市场价 and SKU prices; an item without
// a 市场价 yet has nothing to hold it against.
bool WareEditerWidget::PriceAllowed(QString &error)
{
    if (m_ware->GetMarketPrice() <= 0)
        return true;
    const qint64 stored = m_ware->GetQxPrice();
    m_ware->SetQxPrice(TypedPrice());
    const bool allowed = database::WareDBMgr::Instance()->GoodsChecks().ValidatePrices(m_ware, error);
    m_ware->SetQxPrice(stored);
    return allowed;
}

qint64 WareEditerWidget::TypedPrice() const
{
    const QString price = m_priceEdit->text().trimmed();
    return price.isEmpty() ? -1 : entity::PriceFromText(price).toLongLong();
}

void WareEditerWidget::WriteForm()
{
    m_ware->SetTitle(m_titleEdit->text().trimmed());
    m_ware->SetItemNum(m_itemNumEdit->text().trimmed());
    m_ware->SetQxPrice(TypedPrice());
    const QString stock = m_stockEdit->text().trimmed();
    m_ware->SetStockNum(!IsWithStock() || stock.isEmpty() ? -1 : stock.toLongLong());
    m_ware->SetShopCategorys(m_sellerCatIds);
    if (m_descChanged) {
        QString html;
        m_descEdit->GetHtml(html);
        m_ware->SetDesc(html);
    }
    m_ware->SetModified(EditorServerTime());
}

// The goods list moves the item on this announcement, so only a stored
// change is told; after a failed save the stored categories stay the ones
// the next save compares with.
void WareEditerWidget::AnnounceSellerCats(bool stored, const QString &before)
{
    if (!stored)
        m_ware->SetShopCategorys(before);
    else if (before != m_sellerCatIds)
        emit sigWareSellerCatChanged(m_ware->GetWareId(), m_clientId, before, m_sellerCatIds);
}

// Files of its own, so that removing either item leaves the other's pictures.
void WareEditerWidget::CopyPicturesOnce()
{
    if (!m_copyPictures)
        return;
    SaveWareLogoImage(m_ware);
    SaveWareImages(m_ware);
    m_copyPictures = false;
}

// A failed upload stays marked as one until an upload succeeds.
bool WareEditerWidget::StoreWare()
{
    if (m_ware->GetUploadStatus() != 2)
        m_ware->SetUploadStatus(0);
    return database::WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(m_ware);
}

void WareEditerWidget::FinishSave(bool stored)
{
    if (stored) {
        if (m_mode == EDIT_WARE) {
            WARE_LIST_STRUCT row;
            m_ware->ToWareListStruct(row);
            emit SaveChangeSuccess(row);
        }
        ShowStoredState();
    } else {
        ZLOG_INFO("ware", tr("保存数据库失败！"));
        emit WareStatusChanged(tr("保存失败 "), 0);
    }
    m_modified = false;
    m_saved = stored;
    m_saveBtn->setEnabled(false);
    if (!m_closeAfterSave)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        dialog->accept();
    else
        close();
}

// A stored item that still lacks something for an upload shows what, never
// beside a success.
void WareEditerWidget::ShowStoredState()
{
    emit WareStatusChanged(QString(), 2);
    if (m_ware->GetIsWareinfoComplete())
        emit WareStatusChanged(tr("保存成功 "), 0);
    else
        emit WareStatusChanged(m_ware->GetErrorMsg(), 1);
}

// The description as the merchant typed it, in a window of its own; the
// text view fetches nothing from outside.
void WareEditerWidget::onPreview()
{
    if (!m_ware)
        return;
    QString html;
    m_descEdit->GetHtml(html);
    auto *view = new QTextBrowser;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::ApplicationModal);
    view->setOpenLinks(false);
    view->setWindowTitle(m_titleEdit->text());
    view->setHtml(html);
    view->resize(800, 600);
    view->show();
}

} // namespace ware
} // namespace Zentrova
