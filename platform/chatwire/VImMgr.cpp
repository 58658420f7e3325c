#include "VImMgr.h"

#include "VInstanceOwner.h"

#include <QDebug>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {
const QString kImMgrTag = QStringLiteral("chatwire:");
}

VImMgr::VImMgr(QObject* parent)
    : VImClient(parent)
{
}

VImMgr& VImMgr::getInstance()
{
    return *VInstanceOwner::instance<VImMgr>();
}

void VImMgr::sltPlaySound(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        qWarning().noquote() << kImMgrTag << "no sound file to play:" << path;
        return;
    }
    if (info.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0) {
        qInfo().noquote() << kImMgrTag << "no player for this sound format:" << path;
        return;
    }
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_effect->play();
    qInfo().noquote() << kImMgrTag << "playing sound" << path;
}
