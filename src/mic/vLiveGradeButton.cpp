#include "vLiveGradeButton.h"

#include "vSignalsMgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <algorithm>

namespace {
constexpr int kTopGrade = 10;
constexpr int kLastFlashGrade = 9;
} // namespace

vLiveGradeButton::vLiveGradeButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &vLiveGradeButton::sigUnionGrade);
}

void vLiveGradeButton::setGrade(int level)
{
    const QString path = QStringLiteral("%1/levels/liveLevel/44px/%2.png")
                             .arg(m_imageRoot)
                             .arg(std::min(level, kTopGrade));
    if (QFileInfo::exists(path)) {
        m_iconPath = path;
        setIcon(QIcon(path));
    }
    if (level > kLastFlashGrade)
        emit vSignalsMgr::getInstance()->sigCloseRoomTopFlash();
    else
        emit vSignalsMgr::getInstance()->sigShowRoomTopFlash();
}

void vLiveGradeButton::setProgress(int value, int maximum)
{
    qInfo() << "vLiveGradeButton::setProgress" << value << maximum;
}

void vLiveGradeButton::expand()
{
    qInfo() << "vLiveGradeButton::expand";
}

void vLiveGradeButton::collapse()
{
    qInfo() << "vLiveGradeButton::collapse";
}

void vLiveGradeButton::reset()
{
    m_iconPath.clear();
    setIcon(QIcon());
}
