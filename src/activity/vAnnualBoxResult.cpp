#include "vAnnualBoxResult.h"

#include <QDebug>

vAnnualBoxResult::vAnnualBoxResult(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBoxResult"));
}

vAnnualBoxResult::~vAnnualBoxResult() = default;

void vAnnualBoxResult::requestResult(const QString& id)
{
    qInfo() << "vAnnualBoxResult::requestResult" << id;
}
