#pragma once

#include "common/network/config/UserPluginPaths.h"

#include <QString>

namespace Zentrova {
namespace trade {

// The order plug-in's folder below <app>/users/<uid>/plugin/, ending with a
// separator. Both answer the empty text for a uid that is not one plain folder
// name, so that no caller writes outside the user's folder.

using network::config::CurrentUid;
// Created when missing; empty when it cannot be made.
QString GetTradePluginDir(const QString &uid);
// Creates nothing.
QString GetTradePluginPath(const QString &uid);
// The installed slip templates, <app>/plugin/订单管理/Invoice/; creates nothing.
QString GetSystemInvoiceTemplatesDir();
// The user's slip templates, GetTradePluginDir + "InvoiceTemplates/", made one
// level deep when missing; empty (logged) when it cannot be made, or without
// the plug-in's folder.
QString GetUserInvoiceTemplatesDir(const QString &uid);
// The sender and sorting-centre files in the folder GetTradePluginDir makes;
// empty when it gives nothing.
QString GetSenderInfoIniPath(const QString &uid);
QString GetSortingCenterIniPath(const QString &uid);
// The user's waybill-template folder of a company: the first sub-folder by
// name that begins with the company's name, as a template is named after its
// company, often with a suffix ("顺丰" finds "顺丰快递"). The name is a
// literal prefix; empty when none matches or the name is blank.
QString FindWaybillTemplateFolder(const QString &company, const QString &uid);

} // namespace trade
} // namespace Zentrova
