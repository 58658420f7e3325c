#include "VImageLabel.h"

#include "kxUtility.h"
#include "vUserImageInfoManager.h"

#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QtPromise>

VImageLabel::VImageLabel(QWidget* parent)
    : QLabel(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VImageLabel"));
    resize(94, 74);
    setWindowTitle(QStringLiteral("VImageLabel"));
}

VImageLabel::~VImageLabel() = default;

void VImageLabel::setImageUrl(const QString& url, const QString& name)
{
    const quint64 call = ++m_call;
    QString full = url;
    vUserImageInfoManager::completeUrl(full);
    const QString path = vUserImageInfoManager::getImagePathByUrl(name, full);
    if (QFileInfo::exists(path)) {
        showCircle(path);
        return;
    }
    const QPointer<VImageLabel> guard(this);
    vUserImageInfoManager::downloadImageFile(path, full, true).then(this, [guard, path, call] {
        if (guard && guard->m_call == call && QFileInfo::exists(path))
            guard->showCircle(path);
    });
}

void VImageLabel::showCircle(const QString& path)
{
    const QPixmap source(path);
    const int side = width();
    setPixmap(kxUtility::generatePixmap(source, QSize(side, side), side / 2));
}
