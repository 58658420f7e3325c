#pragma once

#include "VDevHttpReply.h"
#include "VDevPayRoutes.h"

#include <QString>

class QUrlQuery;

// The pages of the payment routes, in Chinese: the pay simulator (the
// order's amount and a "确认支付" button posting the order id to
// VDevPayRoutes::kConfirmPath), its result, the Alipay auto-submit form, the
// demo shop and the recharge activity page. Every value from a request is
// HTML-escaped.
class VDevPayPages
{
public:
    // A form posting orderId to the simulator page and the script submitting it.
    static QString autoSubmitForm(const QString& httpBase, const QString& orderId);
    // 404 for an unknown order (empty orderId).
    static VDevHttpReply simulator(const VDevPayRoutes::Order& order);
    static VDevHttpReply confirmed(VDevPayRoutes::PayResult result);
    // "platform" 1 京东 / 2 淘宝, "type" 1 晶豆 / 2 diamonds, "value" yuan.
    static VDevHttpReply shop(const QUrlQuery& query);
    static VDevHttpReply activity();
};
