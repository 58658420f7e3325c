#include "vUnionGradeIntroduce.h"

#include "VDataTableMgr.h"
#include "VGlobalConfig.h"
#include "VUiServices.h"
#include "VUnionGradeTitle.h"
#include "vWebLobbyPage.h"

#include <QUrl>
#include <QWebEngineView>

namespace {
constexpr int kSystemConfigTable = 1;
constexpr int kAnchorLevelTable = 8;
} // namespace

vUnionGradeIntroduce::vUnionGradeIntroduce(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vUnionGradeIntroduce"));
    buildUnionGradeFrame(this, QStringLiteral("主播等级介绍"));
    setStyleSheet(styleSheet() + QStringLiteral("vUnionGradeIntroduce { background: white; }"));
    webEngineView = new QWebEngineView(this);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    webEngineView->setPage(new vWebLobbyPage(webEngineView));
    webEngineView->setGeometry(0, 48, 368, 550);
    webEngineView->setContextMenuPolicy(Qt::NoContextMenu);
    webEngineView->setUrl(QUrl(QStringLiteral("about:blank")));
    hide();
}

QUrl vUnionGradeIntroduce::helpPageUrl()
{
    const VDataTableMgr* tables = VDataTableMgr::getInstance();
    QUrl url(QStringLiteral("%1/h5/anchorLevel/index.html?SystemConfig=%2&AnchorLevel=%3")
                 .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")))
                 .arg(tables->getTableVersion(kSystemConfigTable))
                 .arg(tables->getTableVersion(kAnchorLevelTable)));
    VUiServices::buildH5Url(url);
    return url;
}

void vUnionGradeIntroduce::showEvent(QShowEvent* event)
{
    const QUrl url = helpPageUrl();
    webEngineView->load(url);
    QWidget::showEvent(event);
}
