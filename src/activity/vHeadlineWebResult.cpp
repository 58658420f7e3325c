#include "vHeadlineWebResult.h"

#include <QDebug>

vHeadlineWebResult::vHeadlineWebResult(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadlineWebResult"));
}

vHeadlineWebResult::~vHeadlineWebResult() = default;

void vHeadlineWebResult::requestResult(const QString& targetId)
{
    qInfo() << "vHeadlineWebResult::requestResult" << targetId;
}
