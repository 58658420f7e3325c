#include "vUnionLiveGrade.h"

#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "VUnionGradeModel.h"
#include "VUnionGradeTitle.h"

#include <QListView>
#include <QPushButton>
#include <QScrollBar>

vUnionLiveGrade::vUnionLiveGrade(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vUnionLiveGrade"));
    buildUnionGradeFrame(this, QStringLiteral("主播等级"));
    setStyleSheet(styleSheet()
                  + QStringLiteral("vUnionLiveGrade { background: white; }"
                                   "QListView { border: none; background: white; }"));
    auto* introduce = new QPushButton(this);
    introduce->setObjectName(QStringLiteral("pushButtonIntroduce"));
    introduce->setGeometry(90, 13, 21, 23);
    introduce->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent;"
                                            " image: url(:/about.png); }"
                                            "QPushButton:hover { image: url(:/about_bright.png); }"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setGeometry(0, 48, 368, 550);
    auto* close = findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    disconnect(close, nullptr, this, nullptr);
    connect(close, &QPushButton::clicked, this, &vUnionLiveGrade::sltClose);
    connect(introduce, &QPushButton::clicked, this, &vUnionLiveGrade::sltIntroduce);
    m_list->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setModel(VLiveSession::room().getUnionGradeModel());
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegate(&m_delegate);
    hide();
}

void vUnionLiveGrade::sltIntroduce()
{
    emit sigOpenGradeIntroduce();
}

void vUnionLiveGrade::sltClose()
{
    close();
}
