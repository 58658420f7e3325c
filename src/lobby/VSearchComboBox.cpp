#include "VSearchComboBox.h"

#include "VLiveMgr.h"
#include "VSearchReco.h"
#include "VSearchResult.h"

#include <QLineEdit>

VSearchComboBox::VSearchComboBox(QWidget* lobby) : QWidget(lobby)
{
    setObjectName(QStringLiteral("VSearchComboBox"));
    setFixedSize(238, 32);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("lineEdit_search"));
    edit->setPlaceholderText(QStringLiteral("搜索主播昵称/ID"));
    edit->setGeometry(0, 0, 238, 32);
    edit->setStyleSheet(QStringLiteral("border-radius: 16px; padding-left: 12px; background: rgba(255, 255, 255, 0.1);"
                                       "color: white;"));
}

void VSearchComboBox::setSearchPopups(VSearchResult* result, VSearchReco* reco)
{
    m_result = result;
    m_reco = reco;
}
