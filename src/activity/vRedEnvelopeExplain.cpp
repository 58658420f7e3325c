#include "vRedEnvelopeExplain.h"

#include <QDebug>

vRedEnvelopeExplain::vRedEnvelopeExplain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeExplain"));
}

vRedEnvelopeExplain::~vRedEnvelopeExplain() = default;

void vRedEnvelopeExplain::requestHongBaoList(int type)
{
    qInfo() << "vRedEnvelopeExplain::requestHongBaoList" << type;
}
