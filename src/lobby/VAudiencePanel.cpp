#include "VAudiencePanel.h"

#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "VLoginHooks.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
QPushButton* lobbyTitleButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

VAudiencePanel::VAudiencePanel(QWidget* parent) : QWidget(parent)
{
    buildForm();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->audiencePanel = this;
    if (live->trayEnabled)
        setUpTray();
    loadHallPage();
}

VAudiencePanel::~VAudiencePanel() = default;

void VAudiencePanel::buildForm()
{
    setObjectName(QStringLiteral("VAudiencePanel"));
    setWindowTitle(QStringLiteral("Corvale直播"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    resize(1200, 760);
    auto* refresh = new QRadioButton(QStringLiteral("刷新"), this);
    refresh->setObjectName(QStringLiteral("radioButton_refresh"));
    auto* minimise = lobbyTitleButton(this, "pushButton_min", QStringLiteral("最小化"));
    auto* maximise = lobbyTitleButton(this, "pushButton_max", QStringLiteral("最大化"));
    auto* close = lobbyTitleButton(this, "pushButton_close", QStringLiteral("关闭"));
    auto* title = new QHBoxLayout;
    title->addWidget(refresh);
    title->addStretch();
    for (QPushButton* button : {minimise, maximise, close})
        title->addWidget(button);
    m_hall = new QWebEngineView(this);
    m_hall->setObjectName(QStringLiteral("webEngineView"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(m_hall, 1);
    connect(refresh, &QRadioButton::clicked, m_hall, &QWebEngineView::reload);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(maximise, &QPushButton::clicked, this, [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(close, &QPushButton::clicked, this, &VAudiencePanel::sltClose);
}

void VAudiencePanel::setUpTray()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QMenu* menu = live->getTrayMenu();
    QSystemTrayIcon* tray = live->getTrayIcon();
    if (!menu || !tray)
        return;
    menu->clear();
    QAction* open = menu->addAction(QStringLiteral("打开主窗口"));
    QAction* quit = menu->addAction(QIcon(QStringLiteral(":/ic_tc.png")), QStringLiteral("退出"));
    connect(open, &QAction::triggered, this, &VAudiencePanel::sltTrayOpen);
    connect(quit, &QAction::triggered, this, &VAudiencePanel::sltTrayExit);
    tray->setIcon(QIcon(QStringLiteral(":/CsLogo.ico")));
    tray->setToolTip(QStringLiteral("Corvale直播"));
    tray->setContextMenu(menu);
    connect(tray, &QSystemTrayIcon::activated, this, &VAudiencePanel::sltTrayActivated);
    tray->show();
}

void VAudiencePanel::loadHallPage()
{
    QUrl hall(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + QStringLiteral("hall.html"));
    VLiveMgr::buildH5Url(hall);
    m_hall->load(hall);
}

// Closing the lobby hides it to the tray; without a tray it ends the client.
void VAudiencePanel::sltClose()
{
    QSystemTrayIcon* tray = VLiveMgr::getInstance()->getTrayIcon();
    if (tray && tray->isVisible()) {
        hide();
        return;
    }
    exitClient();
}

void VAudiencePanel::sltTrayExit()
{
    exitClient();
}

void VAudiencePanel::sltTrayOpen()
{
    showNormal();
    raise();
    activateWindow();
}

void VAudiencePanel::sltTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        sltTrayOpen();
}

void VAudiencePanel::exitClient()
{
    qInfo() << "VAudiencePanel: 退出";
    hide();
    VLiveMgr::getInstance()->stopLive_Exit();
    const auto end = [] { VLoginHooks::getInstance()->exitProcess(0); };
    VLoginOutMgr::getInstance()->logout().then(this, end, end);
}
