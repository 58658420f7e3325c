#include "vActivityWeb.h"

#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VUiServices.h"
#include "vWebLobby.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kActivityWebTopHeight = 45;

QWidget* activityWebPart(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

vActivityWeb::vActivityWeb(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("activityWebWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(684, 557);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame{border-radius: 4px;background-color: rgba(0, 0, 0, 50%);}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    grid->addWidget(frame, 0, 0);

    auto* column = new QVBoxLayout(frame);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_top = activityWebPart(frame, "widget_top");
    m_top->setFixedHeight(kActivityWebTopHeight);
    auto* topRow = new QHBoxLayout(m_top);
    topRow->setObjectName(QStringLiteral("horizontalLayout"));
    topRow->setSpacing(0);
    topRow->setContentsMargins(6, 6, 12, 6);
    auto* main = activityWebPart(frame, "widget_main");
    auto* row = new QHBoxLayout(main);
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    m_left = activityWebPart(main, "widget_left");
    m_left->setMinimumWidth(50);
    m_left->setMaximumWidth(100);
    m_web = new vWebLobby(main);
    m_web->setObjectName(QStringLiteral("activityWeb"));
    m_right = activityWebPart(main, "widget_right");
    m_right->setMinimumWidth(50);
    m_right->setMaximumWidth(100);
    row->addWidget(m_left);
    row->addWidget(m_web);
    row->addWidget(m_right);
    m_bottom = activityWebPart(frame, "widget_bottom");
    m_bottom->setMinimumHeight(50);
    column->addWidget(m_top);
    column->addWidget(main);
    column->addWidget(m_bottom);

    connect(
        m_web, &QWebEngineView::loadFinished, this,
        [this](bool ok) {
            if (ok)
                emit sigLoadFinished();
        },
        Qt::UniqueConnection);
    connect(m_web, &vWebLobby::sigReceiveFromWebPage, this, &vActivityWeb::onPageText, Qt::UniqueConnection);
}

vActivityWeb::~vActivityWeb() = default;

QUrl vActivityWeb::activityPageUrl(const QString& url)
{
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    return url.isEmpty() ? QUrl() : h5ServerPage(url, server);
}

void vActivityWeb::applySizes(const QSize& left, const QSize& right, const QSize& camera)
{
    m_left->setFixedWidth(left.width());
    m_right->setFixedWidth(right.width());
    m_bottom->setFixedHeight(std::max(0, height() - m_top->height() - camera.height()));
    m_web->setFixedSize(camera);
}

void vActivityWeb::loadWeb(const QString& url)
{
    QUrl page = activityPageUrl(url);
    if (!page.isValid()) {
        qInfo().noquote() << "vActivityWeb::loadWeb refused: not a page of the H5 server"
                          << VHttpComm::safeUrlText(QUrl(url));
        return;
    }
    VUiServices::buildH5Url(page);
    qInfo().noquote() << " weburl: " << VHttpComm::safeUrlText(page);
    m_web->load(page);
}

// {"action":0} closes the dialog; every other text is ignored.
void vActivityWeb::onPageText(const QString& text)
{
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue action = json.value(QStringLiteral("action"));
    if (action.isDouble() && action.toInt(-1) == 0)
        close();
}
