#include "vPayment.h"

#include "VInstanceOwner.h"

#include <QDebug>

namespace {

constexpr int kOtherPaymentPage = 2;

} // namespace

vPayment* vPayment::getInstance()
{
    return VInstanceOwner::instance<vPayment>();
}

vPayment::vPayment() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("vPayment"));
    setWindowTitle(QStringLiteral("充值"));
}

vPayment::~vPayment() = default;

void vPayment::showPayment(int page)
{
    m_page = page == 1 ? 1 : kOtherPaymentPage;
    qInfo() << "vPayment::showPayment" << m_page;
    show();
    raise();
    activateWindow();
}
