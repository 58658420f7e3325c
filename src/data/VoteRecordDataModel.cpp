/*
 * Passes votes to the base's id-keyed rows and reads back the last id, guarding last() against an
 * empty list.
 */
#include "VoteRecordDataModel.h"

VoteRecordDataModel::VoteRecordDataModel() = default;

VoteRecordDataModel::~VoteRecordDataModel() = default;

void VoteRecordDataModel::appendData(VoteRecordData record)
{
    appendId(record.voteId, record);
}

QString VoteRecordDataModel::lastId() const
{
    return m_ids.isEmpty() ? QString() : m_ids.last();
}
