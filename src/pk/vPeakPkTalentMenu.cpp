#include "vPeakPkTalentMenu.h"

#include "FlowLayout.h"
#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "ui_vPeakPkTalentMenu.h"
#include "VKitStyleFile.h"
#include "vPeakPkTalentItem.h"
#include "VProtoBufMessage.h"
#include "VRoomRect.h"

#include <QDebug>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QtPromise>

namespace {

const QString kPeakMenuTitle = QStringLiteral("提示");

void peakMenuInfo(const QString& text)
{
    MyMessageBox::information(nullptr, kPeakMenuTitle, text, false);
}

} // namespace

vPeakPkTalentMenu::vPeakPkTalentMenu(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vPeakPkTalentMenu>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_flow = new FlowLayout(0, 5, 8);
    m_flow->setContentsMargins(10, 6, 10, 10);
    ui->widget_list->setLayout(m_flow);
    VKitStyleFile::styleSingleBar(ui->scrollArea->verticalScrollBar(), QStringLiteral("whiteScrollbar.qss"));
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_comit, &QPushButton::clicked, this, &vPeakPkTalentMenu::sltSetPeakPkTalent);
    setWindowTitle(QStringLiteral("巅峰PK项目选择"));
    hide();
}

vPeakPkTalentMenu::~vPeakPkTalentMenu() = default;

void vPeakPkTalentMenu::clearItems()
{
    for (vPeakPkTalentItem* item : qAsConst(m_items)) {
        m_flow->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
}

void vPeakPkTalentMenu::requestPrankInfo(const QString& userId)
{
    m_userId = userId;
    m_prankList.clear();
    m_selectedIndex = -1;
    m_selectedPrank.clear();
    clearItems();
    ++m_requests;
    LiveRoomCmd_getPeakedPkPrankInfo()
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != 1) {
                      qInfo() << "LiveRoomCmd_getPeakedPkPrankInfo fail " << promiseErrorMessage(reply) << reply.code;
                      return;
                  }
                  if (!reply.pbMsg) {
                      qInfo() << "LiveRoomCmd_getPeakedPkPrankInfo data is Null " << promiseErrorMessage(reply)
                              << reply.code;
                      peakMenuInfo(QStringLiteral("没有整蛊的项目数据!"));
                      return;
                  }
                  showPrankInfo(*reply.pbMsg);
              })
        .fail([] {});
}

void vPeakPkTalentMenu::showPrankInfo(const VProtoBufMessage& msg)
{
    m_currentPrank = msg.stringValue(QStringLiteral("prank"));
    m_prankList = msg.getRepeatedString(QStringLiteral("prankList"));
    m_selectable = msg.boolValue(QStringLiteral("selectable"), true);
    ui->widget_bottom->setVisible(m_selectable);
    placeCurrentPrank();
    for (int i = 0; i < m_prankList.size(); ++i) {
        auto* item = new vPeakPkTalentItem;
        item->setItemInfo(m_prankList.at(i), i, !m_selectable);
        connect(item, &vPeakPkTalentItem::sigOnePrankItemSelected, this, &vPeakPkTalentMenu::sltOnePrankItemSelected,
                Qt::UniqueConnection);
        connect(this, &vPeakPkTalentMenu::sigHasPrankItemSelected, item, &vPeakPkTalentItem::sltHasPrankItemSelected,
                Qt::UniqueConnection);
        m_flow->addWidget(item);
        m_items << item;
    }
    emit sigPrankInfoLoaded();
    if (m_prankList.isEmpty())
        return;
    centreOnRoomRect(this);
    raise();
    show();
}

// The star sits at the left end of the centred text's background.
void vPeakPkTalentMenu::placeCurrentPrank()
{
    if (m_currentPrank.isEmpty()) {
        ui->widget_select->hide();
        return;
    }
    ui->widget_select->show();
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    ui->label_text->setText(m_currentPrank);
    ui->label_text->setFixedSize(QFontMetrics(font).horizontalAdvance(m_currentPrank) + 60, 28);
    const int x = (ui->widget_selectContent->width() - ui->label_text->width()) / 2;
    ui->label_text->move(x, 24);
    ui->label_icon->move(x, 24);
}

void vPeakPkTalentMenu::sltOnePrankItemSelected(int index, const QString& selectId)
{
    m_selectedIndex = index;
    m_selectedPrank = selectId;
    emit sigHasPrankItemSelected(index);
    emit sigItemSelectedClear(-2, QString());
}

void vPeakPkTalentMenu::sltItemClicked(int)
{
}

// Any reply closes the menu, whatever its code.
void vPeakPkTalentMenu::sltSetPeakPkTalent()
{
    if (m_selectedIndex == -1) {
        peakMenuInfo(QStringLiteral("你还没选想整蛊的项目哦!"));
        return;
    }
    LiveRoomCmd_choosePeakedPkPrank(m_selectedPrank).then(this, [this] { close(); }).fail([] {});
}

void vPeakPkTalentMenu::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    if (y > kDragTop && y < kDragBottom)
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vPeakPkTalentMenu::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vPeakPkTalentMenu::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vPeakPkTalentMenu::closeEvent(QCloseEvent*)
{
}
