/*
 * Keeps a phrase list that loadListTable() fills from a table file and getRandWelcome() draws from
 * at random, so the same phrase can come up twice running.
 */
#include "VGroupWelcomelMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <QRandomGenerator>

VGroupWelcomelMgr* VGroupWelcomelMgr::getInstance()
{
    return VInstanceOwner::instance<VGroupWelcomelMgr>();
}

VGroupWelcomelMgr::VGroupWelcomelMgr(QObject* parent)
    : QObject(parent)
{
}

QString VGroupWelcomelMgr::getRandWelcome() const
{
    // bounded() needs a limit above zero, so an empty list has to return first. With 3 phrases the
    // index is 0, 1 or 2.
    if (m_phrases.isEmpty())
        return QString();
    return m_phrases.at(QRandomGenerator::global()->bounded(m_phrases.size()));
}

bool VGroupWelcomelMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::GroupWelcome, rows, "VGroupWelcomelMgr:");
    // The old phrases go whether or not the read succeeded.
    m_phrases.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const QString text = VTableRow(value.toObject()).text("text");
        if (!text.isEmpty())
            m_phrases.append(text);
    }
    return ok;
}

void VGroupWelcomelMgr::clear()
{
    m_phrases.clear();
}
