// The recharge window the send-envelope dialog opens.
#include "VLiveMgr.h"
#include "vPayment.h"

void VLiveMgr::showPayment(int page)
{
    vPayment::getInstance()->showPayment(page);
}
