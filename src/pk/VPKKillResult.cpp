#include "VPKKillResult.h"

#include <QDebug>

VPKKillResult::VPKKillResult(QWidget* parent)
    : QDialog(parent)
{
    setFixedSize(525, 490);
}

void VPKKillResult::closeResult()
{
    qInfo() << "VPKKillResult::closeResult";
    close();
}

void VPKKillResult::applyResult()
{
    qInfo() << "VPKKillResult::applyResult";
}

// The countdown's ticks come with the result panel; its start value is kept.
void VPKKillResult::startCloseCountdown()
{
    qInfo() << "VPKKillResult::startCloseCountdown";
    m_closeSeconds = 5;
}

void VPKKillResult::toSetType(int kind, const QList<stFightUser>& users, int total)
{
    qInfo() << "VPKKillResult::toSetType" << kind << users.size() << total;
    m_kind = kind;
    m_users = users;
    m_total = total;
}

void VPKKillResult::setResult(int kind, const QList<stFightUser>& users, int total)
{
    qInfo() << "VPKKillResult::setResult" << kind << users.size() << total;
    m_kind = kind;
    m_users = users;
    m_total = total;
}

void VPKKillResult::showUnlessParentMinimized()
{
    const QWidget* parent = parentWidget();
    if (parent && parent->window()->isMinimized()) {
        qInfo() << "VPKKillResult::showUnlessParentMinimized: parent minimised";
        return;
    }
    show();
}
