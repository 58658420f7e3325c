#include "VAsynLabel.h"

#include "kxUtility.h"

#include <QDebug>
#include <QSize>

VAsynLabel::VAsynLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
    , m_owner(this)
{
}

void VAsynLabel::sltSetPixmap(QLabel* pObject, const QString& strPath)
{
    if (pObject != m_owner || strPath.isEmpty())
        return;
    if (!kxUtility::checkImageSize(strPath, QSize(128, 128))) {
        qInfo() << "VAsynLabel图片不存在" << strPath;
        return;
    }
    qInfo() << "VAsynLabel图片加载" << strPath;
    QPixmap picture(strPath);
    if (m_scaled)
        picture = picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(picture);
}
