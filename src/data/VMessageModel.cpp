#include "VMessageModel.h"

VMessageModel::VMessageModel() = default;

VMessageModel::~VMessageModel() = default;

void VMessageModel::appendData(MessageInfo info)
{
    appendRow(info);
}

void VMessageModel::clear()
{
    clearRows();
}
