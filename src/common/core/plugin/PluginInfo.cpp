/*
 * Writes and reads a plug-in record as 21 stream items: nine through the identity helpers, then
 * twelve listed in the operators, three of them reserved. A field added, dropped or moved on one
 * side needs the same change on the other, or every later item is read from the wrong place.
 */
#include "common/core/plugin/PluginInfo.h"

namespace Zentrova {
namespace core {
namespace plugin {

namespace {

// The reserved items once carried fields the host no longer reads; they are
// still written so that the positions of the items after them stay put.
struct ReservedItems
{
    bool flag = false;
    QString first = QStringLiteral("");
    QString second = QStringLiteral("");
};

void WriteIdentity(QDataStream &out, const PluginInfo &info)
{
    out << qint32(info.id) << qint32(info.sort_index) << qint32(info.category_id) << info.name << info.icon_url
        << info.sp_nick << qint32(info.dev_type) << qint32(info.show_type) << info.nplogin_flag;
}

void ReadIdentity(QDataStream &in, PluginInfo &info)
{
    // Mirrors the qint32 casts in WriteIdentity, which pin each number to four bytes.
    qint32 id = 0;
    qint32 sortIndex = 0;
    qint32 categoryId = 0;
    qint32 devType = 0;
    qint32 showType = 0;
    in >> id >> sortIndex >> categoryId >> info.name >> info.icon_url >> info.sp_nick >> devType >> showType
        >> info.nplogin_flag;
    info.id = id;
    info.sort_index = sortIndex;
    info.category_id = categoryId;
    info.dev_type = devType;
    info.show_type = showType;
}

} // namespace

QDataStream &operator<<(QDataStream &out, const PluginInfo &info)
{
    WriteIdentity(out, info);
    const ReservedItems reserved;
    // An empty ordered_url goes out as reserved.first, so a null and an empty one produce the same
    // bytes.
    out << info.start_url << info.download_url << info.call_back_url << info.app_key << info.app_secret_key
        << reserved.flag << reserved.first << reserved.second << info.describe << info.plugin_version
        << info.server_code << (info.ordered_url.isEmpty() ? reserved.first : info.ordered_url);
    return out;
}

QDataStream &operator>>(QDataStream &in, PluginInfo &info)
{
    PluginInfo read;
    // The stream does not carry introduce; without this copy the assignment below would wipe the
    // caller's text.
    read.introduce = info.introduce;
    ReservedItems reserved;
    ReadIdentity(in, read);
    in >> read.start_url >> read.download_url >> read.call_back_url >> read.app_key >> read.app_secret_key
        >> reserved.flag >> reserved.first >> reserved.second >> read.describe >> read.plugin_version
        >> read.server_code >> read.ordered_url;
    // The status keeps the first failure, so one check after the last item covers all the reads
    // above.
    if (in.status() == QDataStream::Ok)
        info = read;
    return in;
}

} // namespace plugin
} // namespace core
} // namespace Zentrova
