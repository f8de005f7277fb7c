/*
 * Downloads the category set in a worker thread: a signed form is posted, the reply is read and
 * stored record by record, and the shop's own categories follow. m_success is both the order to
 * carry on and the final result; Fail, Stop and Abort clear it, and the steps check it between
 * pieces of work. m_mutex guards that flag, the error text and the pointers through which other
 * threads abort a request. After a failed or stopped run, ResetResult must come before the next
 * start. The version kept in the ini file decides what the next incremental run asks for.
 */
#include "WarePlugin/download/CatsDownloadThread.h"

#include "WarePlugin/Database/CategoryListsWriter.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/download/CategoryReplyReader.h"
#include "WarePlugin/download/SellerCatsStore.h"
#include "WarePlugin/request/ZekRequestBase.h"
#include "WarePlugin/request/ZekSellerCatsGet.h"
#include "WarePlugin/request/ZekWareAttvalueGet.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/ReplyLimits.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"

#include <QMutexLocker>
#include <QSqlDatabase>

namespace Zentrova {
namespace ware {

namespace {

// One hour for the category post, one minute for the values of one brand attribute, three minutes
// for the shop categories.
const int kPostTimeOutMs = 3600000;
const int kBrandTimeOutMs = 60000;
const int kSellerCatsTimeOutMs = 180000;
// A failed reply may be the whole category set: the log keeps its head.
const int kLoggedReplyBytes = 1024;

QString CatsIniPath()
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? network::config::GetWareIniPath(user->GetUid()) : QString();
}

// Without a user or a stored version this gives 0, the number a full download sends too, so an
// incremental run then asks for the whole set but does not clear the tables first.
qint64 ReadCatsVersion()
{
    const QString path = CatsIniPath();
    if (path.isEmpty())
        return 0;
    return utils::IniSetting(path)
        .GetValue(QStringLiteral("Synchronize"), QStringLiteral("catsVersion"), 0)
        .toLongLong();
}

// The head of a reply, secrets masked, and its full size when it was cut.
QString ReplyExcerptForLog(const QByteArray &reply)
{
    // Cut before masking, so a huge reply costs no more than its first 1024 bytes. A reply of 5000
    // bytes is logged as that head followed by "…(5000 bytes)".
    const QString head = QString::fromUtf8(network::http::RedactJsonForLog(reply.left(kLoggedReplyBytes)));
    if (reply.size() <= kLoggedReplyBytes)
        return head;
    return head + QStringLiteral("…(%1 bytes)").arg(reply.size());
}

} // namespace

CatsDownloadThread::CatsDownloadThread(QObject *parent)
    : QThread(parent)
{
}

CatsDownloadThread::~CatsDownloadThread()
{
    if (isRunning()) {
        {
            QMutexLocker lock(&m_mutex);
            m_success = false;
        }
        // The lock is released before waiting, because the worker needs the mutex to see the flag
        // and to finish. The request under way is not cut short here; Abort does that.
        wait();
    }
}

void CatsDownloadThread::SetFulldoseGet(bool bFulldoseGet)
{
    QMutexLocker lock(&m_mutex);
    m_fulldose = bFulldoseGet;
}

void CatsDownloadThread::ResetResult()
{
    QMutexLocker lock(&m_mutex);
    m_success = true;
    m_errorText.clear();
}

// The worker releases the post under the same mutex, so Abort never reaches a deleted one.
void CatsDownloadThread::Stop(const bool &stop)
{
    // Reaches the category post alone. A brand or shop category request runs to its end, and the
    // cleared flag stops the work after it.
    QMutexLocker lock(&m_mutex);
    if (m_post)
        m_post->Abort();
    m_success = !stop;
}

void CatsDownloadThread::Abort()
{
    QMutexLocker lock(&m_mutex);
    m_success = false;
    if (m_post)
        m_post->Abort();
    // The exchange lives on the stack of run, which clears this pointer under the mutex before the
    // object goes, so it is valid whenever it is not null here.
    if (m_exchange)
        m_exchange->AbortQueued();
}

bool CatsDownloadThread::IsSuccess()
{
    QMutexLocker lock(&m_mutex);
    return m_success;
}

QString CatsDownloadThread::GetErrorText()
{
    QMutexLocker lock(&m_mutex);
    return m_errorText;
}

// Ignores the byte counts and moves the bar one step per signal, from 2 up to 20, the part of the
// bar given to the transfer. It runs in the thread that owns this object while the worker also
// writes m_transfer, hence the mutex.
void CatsDownloadThread::OnDownloadProgress(qint64, qint64)
{
    int value = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_transfer >= 20)
            return;
        value = ++m_transfer;
    }
    // Sent after the lock is gone: a directly connected slot that called IsSuccess would otherwise
    // lock the same mutex twice and hang.
    emit SetValue(value);
}

void CatsDownloadThread::run()
{
    // Created here so that it belongs to the worker thread; the brand value and shop category
    // requests go through it, while the category post has its own.
    network::http::SyncHttpRequest exchange;
    SetExchange(&exchange);
    DownloadCategories();
    // The result of DownloadCategories is not needed, since its failures have cleared the flag
    // that IsRunning reads.
    if (IsRunning() && UpdateSellerCats())
        emit SetValue(100);
    SetExchange(nullptr);
}

void CatsDownloadThread::SetExchange(network::http::SyncHttpRequest *exchange)
{
    QMutexLocker lock(&m_mutex);
    m_exchange = exchange;
}

void CatsDownloadThread::Fail(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_success = false;
    m_errorText = text;
}

bool CatsDownloadThread::IsRunning()
{
    QMutexLocker lock(&m_mutex);
    return m_success;
}

void CatsDownloadThread::WriteVersion(qint64 version)
{
    const QString path = CatsIniPath();
    if (!path.isEmpty())
        utils::IniSetting(path).SetValue(QStringLiteral("Synchronize"), QStringLiteral("catsVersion"), version);
}

bool CatsDownloadThread::DownloadCategories()
{
    bool full = true;
    {
        QMutexLocker lock(&m_mutex);
        // Read once, so that a later SetFulldoseGet cannot make the request and the storing
        // disagree about the mode.
        full = m_fulldose;
    }
    QByteArray reply;
    if (!PostRequest(BuildBody(full ? 0 : ReadCatsVersion()), reply))
        return false;
    return StoreReply(reply, full);
}

QByteArray CatsDownloadThread::BuildBody(qint64 version) const
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // The map keeps the fields sorted by name, so they are signed and sent in one fixed order,
    // from access_token to zeltro_param_json. The signature covers these fields and therefore
    // joins the body last.
    QMap<QByteArray, QByteArray> fields;
    fields.insert("zeltro_param_json",
                  QStringLiteral("{\"vender_id\":\"%1\",\"event_type\":\"1\",\"category_version\":\"%2\"}")
                      .arg(user ? user->GetVenderId() : 0)
                      .arg(version)
                      .toUtf8());
    fields.insert("v", "1.0");
    fields.insert("method", "zentrova.incr.category.get");
    fields.insert("access_token", UserInfo::Instance()->GetAccessToken());
    fields.insert("app_key", UserInfo::Instance()->GetAppKey());
    fields.insert(
        "timestamp",
        utils::HubnestHelp::Instance()->GetServerTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8());
    const QByteArray sign = ZekRequestBase::PluginSign(fields);
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body += it.key() + '=' + it.value() + '&';
    body += "sign=" + sign;
    // Token and signature stay out of the log.
    ZLOG_INFO("ware", tr("类目数据请求：%1").arg(QString::fromUtf8(network::http::RedactFormForLog(body))));
    return body;
}

bool CatsDownloadThread::PostRequest(const QByteArray &body, QByteArray &reply)
{
    QScopedPointer<network::http::SyncHttpRequest> post(new network::http::SyncHttpRequest);
    connect(post.data(), &network::http::SyncHttpRequest::DownloadProgressSignals, this,
            &CatsDownloadThread::OnDownloadProgress);
    post->SetBodyLimit(network::http::ReplyLimits::kCategoryReply);
    {
        QMutexLocker lock(&m_mutex);
        // Checked under the same lock that publishes the post: a stop either prevents the request
        // or finds it in m_post.
        if (!m_success)
            return false;
        m_post = post.data();
    }
    emit SetValue(1);
    // A stop that came before the post was under way found nothing to abort;
    // this runs once the post waits for its reply and aborts it then.
    network::http::SyncHttpRequest *started = post.data();
    QMetaObject::invokeMethod(
        started,
        [this, started] {
            if (!IsRunning())
                started->Abort();
        },
        Qt::QueuedConnection);
    const network::http::HTTP_RETURN_RESULT result =
        post->Post(network::config::NetworkConfig::Instance()->GetServerUrl(), body, kPostTimeOutMs, true);
    {
        QMutexLocker lock(&m_mutex);
        // Progress signals still queued find 20 here and cannot pull the bar back.
        m_transfer = 20;
        m_post = nullptr;
    }
    emit SetValue(20);
    post.reset();
    reply = result.body;
    // A good reply opens with the version number, while one opening with a brace is taken as an
    // error object. The empty check must come first, as at(0) needs a byte to read.
    if (result.statusCode == 200 && !reply.isEmpty() && reply.at(0) != '{')
        return true;
    Fail(tr("类目数据请求失败"));
    ZLOG_INFO("ware", tr("类目数据请求失败status=%1, result=%2").arg(result.statusCode).arg(ReplyExcerptForLog(reply)));
    return false;
}

// A full download replaces the old set in one transaction: whatever fails
// on the way leaves the stored categories as they were.
bool CatsDownloadThread::StoreReply(const QByteArray &reply, bool full)
{
    QSqlDatabase db;
    if (full) {
        // The order matters: the transaction must be open before the tables are cleared, or a
        // later rollback could not bring the old rows back.
        if (!database::WareDbConnection::Open(QStringLiteral("Category"), db)
            || !database::CategoryListsWriter::BeginTransaction(db)
            || !database::WareDBMgr::Instance()->GetCategoryDb()->ClearAll()) {
            if (db.isOpen())
                db.rollback();
            Fail(tr("岚港类目相关数据库表清理失败"));
            ZLOG_INFO("ware", tr("类目相关表清理失败"));
            return false;
        }
    }
    qint64 version = 0;
    bool ok = ReadReply(reply, version);
    if (full && ok && !db.commit()) {
        Fail(tr("类目数据保存失败"));
        ZLOG_ERROR("ware", tr("类目数据保存失败"));
        ok = false;
    }
    if (full && !ok)
        db.rollback();
    // After a failure the version becomes 0, so the next incremental run asks for everything. Such
    // a run has no transaction around it and may have stored part of its records, which the old
    // version number would no longer describe.
    WriteVersion(ok ? version : 0);
    return ok;
}

bool CatsDownloadThread::ReadReply(const QByteArray &reply, qint64 &version)
{
    CategoryReplyReader reader(reply);
    if (!reader.ReadHead()) {
        Fail(reader.ErrorText());
        return false;
    }
    // No records means nothing to store; the run succeeds and the new version is still passed on.
    if (reader.RecordCount() > 0 && !StoreRecords(reader))
        return false;
    version = reader.Version();
    return true;
}

// Each record is stored as soon as it is read.
bool CatsDownloadThread::StoreRecords(CategoryReplyReader &reader)
{
    database::CategoryListsWriter writer;
    // A store that cannot open fails at the first category, as a refused write does.
    writer.Open();
    const CategoryReplyReader::BrandValues brandValues = [this](qint64 aid, QList<QVariant> &values) {
        return ReadBrandValues(aid, values);
    };
    CategoryReplyReader::Record record;
    const int count = reader.RecordCount();
    for (int i = 0; i < count; ++i) {
        if (!IsRunning())
            return false;
        if (!reader.ReadRecord(record, brandValues)) {
            // A refused brand request has failed the run already.
            if (!reader.ErrorText().isEmpty())
                Fail(reader.ErrorText());
            return false;
        }
        // Asked again because reading a record may include slow brand requests; a stop during them
        // leaves the record unsaved.
        if (!IsRunning() || !SaveRecord(writer, record))
            return false;
        // Storing fills the bar from 20 to 98: four records give 39, 59, 78 and 98. The rest is
        // left for the shop categories.
        emit SetValue(20 + 78 * (i + 1) / count);
    }
    return true;
}

bool CatsDownloadThread::SaveRecord(database::CategoryListsWriter &writer, const CategoryReplyReader::Record &record)
{
    if (writer.Save(record.category, record.attributes, record.values, record.groups))
        return true;
    const QString text = tr("类目cid=%1信息保存失败").arg(record.category->GetId());
    Fail(text);
    ZLOG_ERROR("ware", text);
    return false;
}

bool CatsDownloadThread::ReadBrandValues(qint64 aid, QList<QVariant> &values)
{
    // Made at the first brand attribute, in the worker thread, and reused for the later ones.
    if (!m_brandValues)
        m_brandValues.reset(new request::ZekWareAttvalueGet);
    m_brandValues->attributeId = aid;
    if (!m_brandValues->StartSyncRequest(kBrandTimeOutMs, *m_exchange)) {
        Fail(m_brandValues->GetErrorMsg());
        ZLOG_INFO("ware", tr("品牌属性值下载失败：%1").arg(m_brandValues->GetErrorMsg()));
        return false;
    }
    values = m_brandValues->attValues;
    return true;
}

bool CatsDownloadThread::UpdateSellerCats()
{
    // The categories and their version are already stored at this point. A failure here marks the
    // whole run as failed but does not undo them.
    m_sellerCats.reset(new request::ZekSellerCatsGet);
    bool result = m_sellerCats->StartSyncRequest(kSellerCatsTimeOutMs, *m_exchange);
    if (!result) {
        Fail(m_sellerCats->GetErrorMsg());
        ZLOG_INFO("ware", tr("店铺分内更新失败"));
    } else if (!(result = StoreSellerCats(m_sellerCats->shopCats))) {
        Fail(SellerCatsNotStoredText());
    }
    m_sellerCats.reset();
    return result;
}

} // namespace ware
} // namespace Zentrova
