/*
 * Lays out the filter fields, turns their contents into a download condition and drives one worker
 * thread with it. A start goes from the button through CheckFilter into m_filter, then to the
 * thread, whose signals feed the progress bar, the message label and OnWareDownloadStop. The
 * caption of the download button is state, not decoration: it decides whether the next start
 * builds a new thread or reuses the one that remembers its failures. Editing a filter resets that
 * caption. Closing during a download asks first, then stops the thread and waits for a limited
 * time.
 */
#include "WarePlugin/dialogs/WareDownloadDlg.h"

#include "WarePlugin/download/WareDownloadThread.h"
#include "WarePlugin/dialogs/CatsBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/MsgBox.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

using core::ui::Named;

namespace {

// Accepts an empty text, a lone 0, or one to nine digits without a leading zero: 120 passes, 012
// does not. The largest price is 999999999, which still fits a 32-bit int.
const char kPricePattern[] = "^(([1-9][0-9]{0,8})|0)?$";
// Ten to nineteen digits, the first not 0. A shorter number is only an intermediate state for the
// validator, so it can stay in the field and be read by CheckFilter.
const char kWareIdPattern[] = "^[1-9][0-9]{9,18}$";
const int kKeywordMaxLength = 45;
const int kWareIdMaxLength = 30;
// The longest time closeEvent may block the GUI thread for a stopping worker.
const int kCloseWaitMs = 3000;
const char kDateTimeFormat[] = "yyyy/MM/dd HH:mm:ss";

// A null pattern means no validator, as for the keyword and category fields. The validator is a
// child of the edit and is deleted with it.
QLineEdit *NamedEdit(QWidget *parent, const char *name, const QString &placeholder, const char *pattern)
{
    auto *edit = Named(new QLineEdit(parent), QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    if (pattern)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
    return edit;
}

core::ui::QueryDateTimeEdit *NamedDateTime(QWidget *parent, const char *name)
{
    auto *edit = Named(new core::ui::QueryDateTimeEdit(parent), QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QLatin1String(kDateTimeFormat));
    edit->setMinimumWidth(210);
    return edit;
}

} // namespace

WareDownloadDlg::WareDownloadDlg(QWidget *parent)
    : QFrame(parent)
{
    // The widgets must exist before the other two calls use them. The dates are set before the
    // signals are connected, so filling them in does not run OnTimeEdit.
    SetupUi();
    InitDateFields();
    InitConnections();
}

// The thread is a child of the page and goes with it; it must not be
// running a download then.
WareDownloadDlg::~WareDownloadDlg()
{
    if (IsDownloading())
        m_thread->Stop();
}

void WareDownloadDlg::SetupUi()
{
    setObjectName(QStringLiteral("WareDownloadDlg"));
    setWindowTitle(tr("商品下载"));
    // The dialog kit gives the whole dialog this size, its title bar included:
    // the rows keep their natural heights from the top and the stretch below
    // them gives way to the title bar.
    setFixedSize(620, 460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(CreateFilterGroup());
    auto *messages = new QHBoxLayout;
    m_MsgLabel = Named(new QLabel(QString(), this), "m_MsgLabel");
    m_MsgLabel->setWordWrap(true);
    m_DownloadErrMsg =
        Named(new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("下载异常提示")), this), "m_DownloadErrMsg");
    // With external links off, a click on the "#" link emits linkActivated, which opens the
    // failure table.
    m_DownloadErrMsg->setOpenExternalLinks(false);
    m_DownloadErrMsg->setToolTip(tr("错误信息"));
    m_DownloadErrMsg->hide();
    messages->addWidget(m_MsgLabel, 1);
    messages->addWidget(m_DownloadErrMsg);
    layout->addLayout(messages);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    // The range 0 to 1 is a placeholder: with 0 to 0 Qt would show a moving busy bar instead of an
    // empty one.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    // Qt replaces %v with the value, %m with the total and %p with the percentage; the last % is
    // printed. With 3 of 12 goods done the text shows 3, 12 and 25%.
    m_progressBar->setFormat(tr("已完成%v个商品下载，共%m个商品，已进行%p%"));
    // No count to tell before a download starts.
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    layout->addLayout(CreateButtonRow());
    layout->addStretch(1);
}

QGroupBox *WareDownloadDlg::CreateFilterGroup()
{
    // The group comes first because the row helpers use it as parent for their fields. Having
    // every filter inside it lets SetFiltersEnabled lock them all with one call.
    m_filterGroup = new QGroupBox(this);
    m_filterGroup->setObjectName(QStringLiteral("m_filterGroup"));
    auto *grid = new QGridLayout(m_filterGroup);
    dateTimeEdit_Start = NamedDateTime(m_filterGroup, "dateTimeEdit_Start");
    dateTimeEdit_End = NamedDateTime(m_filterGroup, "dateTimeEdit_End");
    grid->addWidget(Named(new QLabel(tr("生成时间"), m_filterGroup), "label_waretime"), 0, 0);
    grid->addWidget(dateTimeEdit_Start, 0, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("-"), m_filterGroup), "label_timejoin"), 0, 2);
    grid->addWidget(dateTimeEdit_End, 0, 3);
    AddPriceRow(grid, 1);
    AddCategoryRow(grid, 2);
    lineEdit_WareKeyWord = NamedEdit(m_filterGroup, "lineEdit_WareKeyWord", QString(), nullptr);
    lineEdit_WareKeyWord->setMaxLength(kKeywordMaxLength);
    grid->addWidget(Named(new QLabel(tr("商品关键字"), m_filterGroup), "label_waretitle"), 3, 0);
    grid->addWidget(lineEdit_WareKeyWord, 3, 1, 1, 3);
    AddStatusRow(grid, 4);
    lineEdit_WareId = NamedEdit(m_filterGroup, "lineEdit_WareId", tr("下载单个商品"), kWareIdPattern);
    lineEdit_WareId->setMaxLength(kWareIdMaxLength);
    grid->addWidget(Named(new QLabel(tr("商品编号"), m_filterGroup), "label_wareid"), 5, 0);
    grid->addWidget(lineEdit_WareId, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return m_filterGroup;
}

void WareDownloadDlg::AddPriceRow(QGridLayout *grid, int row)
{
    lineEdit_PriceLow = NamedEdit(m_filterGroup, "lineEdit_PriceLow", tr("低岚港价(元)"), kPricePattern);
    lineEdit_PriceHigh = NamedEdit(m_filterGroup, "lineEdit_PriceHigh", tr("高岚港价(元)"), kPricePattern);
    grid->addWidget(Named(new QLabel(tr("岚港价范围"), m_filterGroup), "label_pricerange"), row, 0);
    grid->addWidget(lineEdit_PriceLow, row, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("-"), m_filterGroup), "label_pricejoin"), row, 2);
    grid->addWidget(lineEdit_PriceHigh, row, 3);
}

void WareDownloadDlg::AddCategoryRow(QGridLayout *grid, int row)
{
    lineEdit_QxCats = NamedEdit(m_filterGroup, "lineEdit_QxCats", QString(), nullptr);
    // Read-only, so a category enters only through the chooser, and the shown name cannot drift
    // from m_categoryId by typing.
    lineEdit_QxCats->setReadOnly(true);
    Btn_QxCats = Named(new QPushButton(tr("选择"), m_filterGroup), "Btn_QxCats");
    auto *line = new QHBoxLayout;
    line->addWidget(lineEdit_QxCats, 1);
    line->addWidget(Btn_QxCats);
    grid->addWidget(Named(new QLabel(tr("岚港分类"), m_filterGroup), "label_qxcats"), row, 0);
    grid->addLayout(line, row, 1, 1, 3);
}

void WareDownloadDlg::AddStatusRow(QGridLayout *grid, int row)
{
    comboBox_WareStatus = new QComboBox(m_filterGroup);
    comboBox_WareStatus->setObjectName(QStringLiteral("comboBox_WareStatus"));
    // The numbers are the item data that CheckFilter reads, not the list positions, so entries can
    // be reordered without changing the filter.
    comboBox_WareStatus->addItem(tr("全部商品"), 0);
    comboBox_WareStatus->addItem(tr("在售商品"), 1);
    comboBox_WareStatus->addItem(tr("待售商品"), 2);
    grid->addWidget(Named(new QLabel(tr("商品状态"), m_filterGroup), "label_warestatus"), row, 0);
    grid->addWidget(comboBox_WareStatus, row, 1);
}

QLayout *WareDownloadDlg::CreateButtonRow()
{
    m_DownloadWareBtn = Named(new QPushButton(tr("下载商品"), this), "m_DownloadWareBtn");
    m_CancelDownloadBtn = Named(new QPushButton(tr("关闭"), this), "m_CancelDownloadBtn");
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_DownloadWareBtn);
    row->addWidget(m_CancelDownloadBtn);
    return row;
}

// Both fields show their values from the start: six months back to now.
void WareDownloadDlg::InitDateFields()
{
    dateTimeEdit_Start->SetDateRange(-6, 0);
    dateTimeEdit_End->SetDateRange(0, 0);
    dateTimeEdit_Start->SetBlank(false);
    dateTimeEdit_End->SetBlank(false);
}

void WareDownloadDlg::InitConnections()
{
    connect(Btn_QxCats, &QPushButton::clicked, this, &WareDownloadDlg::OnQXCatsBtnClicked);
    connect(m_DownloadWareBtn, &QPushButton::clicked, this, &WareDownloadDlg::OnDownloadWareStart);
    connect(m_CancelDownloadBtn, &QPushButton::clicked, this, &WareDownloadDlg::OnDownloadWareCancel);
    connect(m_DownloadErrMsg, &QLabel::linkActivated, this, &WareDownloadDlg::OnShowDownloadMsg);
    connect(dateTimeEdit_Start, &QDateTimeEdit::dateTimeChanged, this, &WareDownloadDlg::OnTimeEdit);
    connect(dateTimeEdit_End, &QDateTimeEdit::dateTimeChanged, this, &WareDownloadDlg::OnTimeEdit);
    // textEdited reports only what the user types; a setText from code would not trigger it.
    for (QLineEdit *edit : {lineEdit_PriceLow, lineEdit_PriceHigh, lineEdit_WareKeyWord, lineEdit_WareId})
        connect(edit, &QLineEdit::textEdited, this, &WareDownloadDlg::OnFilterEditChanged);
    // This field is filled by setText alone, which emits textChanged but not textEdited, so it
    // needs a different signal from the edits above.
    connect(lineEdit_QxCats, &QLineEdit::textChanged, this, &WareDownloadDlg::OnFilterEditChanged);
    // QOverload picks the int version of the signal, which has a second overload in Qt 5.
    connect(comboBox_WareStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { OfferFreshDownload(); });
}

// Starts a fresh download or a retry, depending on the button's caption. The filters are locked
// before they are read and unlocked again when the check fails; after a successful start they stay
// locked until OnWareDownloadStop.
void WareDownloadDlg::OnDownloadWareStart()
{
    // "重试" keeps the thread: it holds the failed ids of the last download.
    if (m_DownloadWareBtn->text() == tr("下载商品"))
        NewDownloadThread();
    SetFiltersEnabled(false);
    if (!CheckFilter()) {
        SetFiltersEnabled(true);
        return;
    }
    m_MsgLabel->clear();
    m_DownloadErrMsg->hide();
    // The condition is handed over before Start so that the worker begins with the filters just
    // checked, on a retry too.
    m_thread->SetCondition(m_filter);
    m_thread->Start();
    // Only the value is reset here. The maximum keeps its previous figure until OnGetDownloadTotal
    // delivers the new one.
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(true);
    m_CancelDownloadBtn->setText(tr("取消"));
}

void WareDownloadDlg::NewDownloadThread()
{
    // Deleting a null pointer does nothing, so the first download needs no check. For later ones
    // the old thread's connections and its list of failures go with it, which is why a retry must
    // not come through here.
    delete m_thread;
    m_thread = new WareDownloadThread(this);
    connect(m_thread, &WareDownloadThread::OneWareDownloadFinished, m_progressBar, &QProgressBar::setValue);
    connect(m_thread, &WareDownloadThread::NeedDownloadTotalSignal, this, &WareDownloadDlg::OnGetDownloadTotal);
    connect(m_thread, &WareDownloadThread::DownloadWareStatusMessageSignal, m_MsgLabel, &QLabel::setText);
    connect(m_thread, &WareDownloadThread::DownloadWareStopSignal, this, &WareDownloadDlg::OnWareDownloadStop);
    connect(m_thread, &WareDownloadThread::OnWareHandleFinishedSignal, this,
            &WareDownloadDlg::OnOneWareHandleFinishedSignal);
}

void WareDownloadDlg::SetFiltersEnabled(bool enabled)
{
    // The cancel button is left out on purpose of this pair: it has to stay usable while a
    // download runs.
    m_DownloadWareBtn->setEnabled(enabled);
    m_filterGroup->setEnabled(enabled);
}

// Copies the raw field contents and leaves parsing and judging to m_filter. When Fill refuses
// them, its message is shown in the label and the caller must not start.
bool WareDownloadDlg::CheckFilter()
{
    WareDownloadFilter::Texts texts;
    texts.wareId = lineEdit_WareId->text();
    texts.lowPrice = lineEdit_PriceLow->text();
    texts.highPrice = lineEdit_PriceHigh->text();
    texts.keyword = lineEdit_WareKeyWord->text();
    texts.startTime = dateTimeEdit_Start->dateTime();
    texts.endTime = dateTimeEdit_End->dateTime();
    texts.wareStatus = comboBox_WareStatus->currentData().toInt();
    // Stays 0 while no category has been chosen.
    texts.cid = m_categoryId;
    QString message;
    if (m_filter.Fill(texts, message))
        return true;
    core::ui::OutsideRichText::Show(m_MsgLabel, message);
    return false;
}

void WareDownloadDlg::OnDownloadWareCancel()
{
    if (IsDownloading()) {
        // Prevents a second click while the thread is stopping; OnWareDownloadStop enables the
        // button again.
        m_CancelDownloadBtn->setEnabled(false);
        m_thread->Stop();
    }
    CloseDialog();
}

void WareDownloadDlg::OnGetDownloadTotal(qint64 total)
{
    // A total of 0 is ignored, since a maximum of 0 would turn the bar into a busy indicator.
    if (total > 0)
        m_progressBar->setMaximum(int(total));
}

// Brings the page back to its idle state and decides what the next click does. If 2 of 10 goods
// failed and the run reached its end, the button offers a retry; if it was stopped after those 2
// failures, the button offers a fresh download. The link to the failures appears in both cases.
void WareDownloadDlg::OnWareDownloadStop()
{
    SetFiltersEnabled(true);
    const QMap<qint64, QString> failures = m_thread ? m_thread->GetFailures() : QMap<qint64, QString>();
    // A download that reached its end by itself leaves the flag clear here;
    // a stop, a failed or empty search has set it.
    const bool retry = m_thread && !m_thread->IsStopped() && !failures.isEmpty();
    m_DownloadWareBtn->setText(retry ? tr("重试") : tr("下载商品"));
    m_CancelDownloadBtn->setText(tr("关闭"));
    m_CancelDownloadBtn->setEnabled(true);
    // An empty result does not overwrite m_failures, so the table keeps the last failures that
    // were reported.
    if (!failures.isEmpty()) {
        m_failures = failures;
        m_DownloadErrMsg->show();
    }
}

void WareDownloadDlg::OnQXCatsBtnClicked()
{
    // An emptied field while a name is still remembered means that no category is wanted, so the
    // chooser opens with id 0.
    if (!m_categoryName.isEmpty() && lineEdit_QxCats->text().isEmpty()) {
        m_categoryName.clear();
        m_categoryId = 0;
    }
    core::ui::BaseDialog<CatsBrowserDlg> dialog(this);
    if (!dialog.Content())
        return;
    dialog.Content()->ShowForCategory(m_categoryId);
    // The choice is read into locals first: when the dialog is cancelled or nothing is selected,
    // the previous category stays in force.
    QString name;
    qint64 id = 0;
    if (dialog.exec() != QDialog::Accepted || !dialog.Content()->GetSelectedCategory(name, id))
        return;
    m_categoryName = name;
    m_categoryId = id;
    // A changed name emits textChanged and so turns a pending retry into a fresh download.
    lineEdit_QxCats->setText(name);
}

void WareDownloadDlg::OnShowDownloadMsg()
{
    core::ui::ShowMsgBox(core::ui::MsgBox::NoIcon, tr("橙岭工作台"), tr("提示：<br />") + FailureTable(),
                         QMessageBox::Ok, this);
}

// Each list entry holds only cells; the row tags come from the join and the outer strings. The
// header plus two failures gives three entries, joined by two row changes. The map's order lists
// the goods by ascending id.
QString WareDownloadDlg::FailureTable() const
{
    QStringList rows;
    rows << QStringLiteral("<td></td><td align=\"left\">%1</td><td align=\"left\">%2</td>")
                .arg(tr("下载失败商品"), tr("失败原因"));
    int number = 0;
    for (auto it = m_failures.constBegin(); it != m_failures.constEnd(); ++it) {
        // Entries without a positive id or without a reason are left out. The number rises only
        // for printed rows, so it has no gaps.
        if (it.key() > 0 && !it.value().isEmpty())
            rows << QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>")
                        .arg(++number)
                        .arg(it.key())
                        .arg(it.value().toHtmlEscaped());
    }
    return QStringLiteral("<table border=\"0\" width=\"300\" cellspacing=\"4\" cellpadding=\"4\" align=\"left\"><tr>")
           + rows.join(QStringLiteral("</tr><tr>")) + QStringLiteral("</tr></table>");
}

void WareDownloadDlg::OnFilterEditChanged(const QString &)
{
    OfferFreshDownload();
}

void WareDownloadDlg::OnTimeEdit(const QDateTime &)
{
    OfferFreshDownload();
}

// Any change of a filter turns a pending retry into a fresh download.
void WareDownloadDlg::OfferFreshDownload()
{
    // OnDownloadWareStart compares this exact caption, so both places must use the same translated
    // text. During a download the filter group is disabled, so user edits cannot enable the button
    // too early.
    m_DownloadWareBtn->setText(tr("下载商品"));
    m_DownloadWareBtn->setEnabled(true);
}

bool WareDownloadDlg::IsDownloading() const
{
    // The pointer is null until the first start, which counts as not downloading. The test relies
    // on the thread's stop flag, not on whether its run has returned.
    return m_thread && !m_thread->IsStopped();
}

void WareDownloadDlg::CloseDialog()
{
    // Inside a dialog the parent has to close; closing only this page would leave an empty window.
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

void WareDownloadDlg::closeEvent(QCloseEvent *event)
{
    if (IsDownloading()) {
        if (core::ui::ShowAppQuestionMsgBox(tr("正在下载商品，您确定要关闭吗？"), this) != QMessageBox::Yes) {
            // Ignoring the event keeps the page open and the download running.
            event->ignore();
            return;
        }
        // Stop has to come before the wait, which would otherwise use up its whole limit on a
        // worker that was never told to end.
        m_thread->Stop();
        m_thread->wait(kCloseWaitMs);
    }
    event->accept();
}

} // namespace ware
} // namespace Zentrova
