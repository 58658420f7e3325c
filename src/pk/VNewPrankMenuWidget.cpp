#include "VNewPrankMenuWidget.h"

#include "FlowLayout.h"
#include "LabelToast.h"
#include "MyMessageBox.h"
#include "PixmapUtils.h"
#include "ui_VNewPrankMenuWidget.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VGuardPromptFail.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "vNewPrankModel.h"
#include "VNewPrankShowItem.h"
#include "VPagePort.h"
#include "VPaintedShape.h"
#include "vPrankList.h"
#include "VPrankLook.h"
#include "VRoomPort.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace {
// System define whose value "0" asks for a bound phone before an order.
constexpr int kPrankPhoneDefine = 84;
constexpr int kPopularList = 1;
constexpr int kRecommendList = 2;
} // namespace

VNewPrankMenuWidget::VNewPrankMenuWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VNewPrankMenu>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The band above the header passes its clicks on.
    vShapeToPaintedOnShow(this);
    ui->label_popular->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label_recommend->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label_recommend->raise();
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->pushButton_explain, &QPushButton::clicked, this, &VNewPrankMenuWidget::sltOpenPrankMenuExplain);
    connect(ui->pushButton_send, &QPushButton::clicked, this, &VNewPrankMenuWidget::sltSendPrankMenu);

    flowLayout = new FlowLayout(0, 8, 12);
    flowLayout->setContentsMargins(20, 6, 20, 24);
    ui->widget_list->setLayout(flowLayout);

    promptFail = new VGuardPromptFail(this);
    promptFail->move(0, 0);
    promptFail->resize(size());
    promptFail->hide();
    connect(promptFail, &VGuardPromptFail::sigPromptChongzhi, this, &VNewPrankMenuWidget::sltPromptChongzhi);

    VPrankLook::styleScrollBar(ui->scrollArea->verticalScrollBar(), 1);

    radioGroup = new QButtonGroup(this);
    radioGroup->addButton(ui->radioButton_popular);
    radioGroup->addButton(ui->radioButton_recommend);
    connect(ui->radioButton_popular, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showListPage(kPopularList);
    });
    connect(ui->radioButton_recommend, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showListPage(kRecommendList);
    });
}

VNewPrankMenuWidget::~VNewPrankMenuWidget() = default;

void VNewPrankMenuWidget::showListPage(int listType)
{
    const bool popular = listType == kPopularList;
    ui->stackedWidget_otherList->setCurrentWidget(popular ? ui->page_popular : ui->page_recommend);
    const int height = popular ? popularListHeight : recommendListHeight;
    ui->widget_widget->setFixedHeight(height + 25);
    ui->widget_otherList->setFixedHeight(height + 50);
}

void VNewPrankMenuWidget::setPrankList(QString userId, const bool& other)
{
    prankUserId = userId;
    menuPranks.clear();
    m_selectedIndex = -1;
    promptFail->hide();
    bOther = other;
    if (bOther) {
        ui->pushButton_send->hide();
        ui->widget_center->setFixedHeight(ui->widget_center->maximumHeight());
        vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
        connect(images, &vUserImageInfoManager::sigDownLoadImageFinsh, this,
                &VNewPrankMenuWidget::sltDownLoadImageFinsh, Qt::UniqueConnection);
        images->downLoadImageBySignals(prankUserId, E_LoadImage_Avatar, true);
    } else {
        ui->pushButton_send->show();
        ui->widget_center->setFixedHeight(ui->widget_center->minimumHeight());
    }
    for (VNewPrankShowItem* tile : qAsConst(showItems)) {
        flowLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    showItems.clear();

    vNewPrankModel* model = VLiveSession::room().getPrankModel();
    const int n = model ? model->count() : 0;
    if (n == 0) {
        ui->stackedWidget->setCurrentWidget(ui->page_default);
        ui->pushButton_send->setEnabled(false);
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_prank);
    ui->pushButton_send->setEnabled(true);
    for (int i = 0; i < n; ++i) {
        const NewPrankInfo row = model->getPrankAt(i);
        auto* tile = new VNewPrankShowItem(nullptr);
        tile->setPrankInfo(row, i, bOther);
        connect(tile, &VNewPrankShowItem::sigOnePrankItemSelected, this, &VNewPrankMenuWidget::sltOnePrankItemSelected,
                Qt::UniqueConnection);
        connect(this, &VNewPrankMenuWidget::sigHasPrankItemSelected, tile, &VNewPrankShowItem::sltHasPrankItemSelected,
                Qt::UniqueConnection);
        connect(tile, &VNewPrankShowItem::sigClicked, this, &VNewPrankMenuWidget::sltItemClicked, Qt::UniqueConnection);
        flowLayout->addWidget(tile);
        showItems.append(tile);
        menuPranks.append(row);
    }
    initOtherList();
    move(VPrankLook::centredOnScreen(size()));
}

void VNewPrankMenuWidget::initOtherList()
{
    listCleanup.clear();
    vNewPrankModel* model = VLiveSession::room().getPrankModel();
    const int p = model->popularList().size();
    const int r = model->recommendList().size();
    const auto build = [this](int type, QVBoxLayout* into) {
        auto* list = new vPrankList(nullptr);
        list->listType = type;
        list->initList(bOther);
        connect(list, &vPrankList::sigItemSelectedHandler, this, &VNewPrankMenuWidget::sltItemSelectedInfo,
                Qt::UniqueConnection);
        connect(this, &VNewPrankMenuWidget::sigItemSelectedClear, list, &vPrankList::sigPrankItemSelectHandler,
                Qt::UniqueConnection);
        connect(list, &vPrankList::sigClicked, this, &VNewPrankMenuWidget::sltItemClicked, Qt::UniqueConnection);
        listCleanup.add(list);
        into->addWidget(list);
        return list->height();
    };
    if (p > 0) {
        popularListHeight = build(kPopularList, ui->verticalLayout_popular);
        ui->widget_popular->show();
        ui->radioButton_popular->setChecked(true);
        ui->stackedWidget_otherList->setCurrentWidget(ui->page_popular);
    } else if (r == 0) {
        ui->widget_otherList->hide();
        return;
    } else {
        ui->widget_popular->hide();
    }
    if (r == 0) {
        ui->widget_recommend->hide();
    } else {
        recommendListHeight = build(kRecommendList, ui->verticalLayout_recommend);
        ui->widget_recommend->show();
        if (p == 0) {
            ui->radioButton_recommend->setChecked(true);
            ui->stackedWidget_otherList->setCurrentWidget(ui->page_recommend);
        }
    }
    const int height = p > 0 ? popularListHeight : recommendListHeight;
    ui->widget_widget->setFixedHeight(height + 25);
    ui->widget_otherList->setFixedHeight(height + 50);
    ui->widget_otherList->show();
}

void VNewPrankMenuWidget::sltOnePrankItemSelected(int index)
{
    m_selectedListType = 0;
    m_selectedIndex = index;
    m_selectedPrankId.clear();
    emit sigHasPrankItemSelected(index);
    emit sigItemSelectedClear(-2, QString());
}

void VNewPrankMenuWidget::sltItemSelectedInfo(int index, QString prankId)
{
    m_selectedListType = index;
    m_selectedPrankId = prankId;
    m_selectedIndex = -2;
    emit sigItemSelectedClear(index, prankId);
    emit sigHasPrankItemSelected(-2);
}

NewPrankInfo VNewPrankMenuWidget::getSelectedPrank() const
{
    if (m_selectedListType != 0) {
        for (const NewPrankInfo& prank : menuPranks) {
            if (prank.id == m_selectedPrankId)
                return prank;
        }
        return NewPrankInfo();
    }
    return m_selectedIndex >= 0 && m_selectedIndex < menuPranks.size() ? menuPranks.at(m_selectedIndex)
                                                                       : NewPrankInfo();
}

void VNewPrankMenuWidget::sltItemClicked(int)
{
    if (!bOther)
        return;
    if (!toast) {
        toast = QSharedPointer<LabelToast>(new LabelToast(this), &QObject::deleteLater);
        toast->setStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;"
                                            "font: 16px Microsoft YaHei;padding-left:20px;padding-right:20px;"));
        toast->hide();
    }
    toast->setFixedSize(350, 60);
    toast->move(rect().center() - toast->rect().center());
    toast->showToast(QStringLiteral("可约定PK结果或到对方直播间点单哦~"));
}

void VNewPrankMenuWidget::hint(const QString& text)
{
    MyMessageBox::information(nullptr, QStringLiteral("提示"), text, false);
}

void VNewPrankMenuWidget::sltSendPrankMenu()
{
    const QString phoneRule = VSystemConfigMgr::getInstance()->getInfoByDefine(kPrankPhoneDefine).value;
    if (phoneRule == QLatin1String("0") && !vUserInfoManager::getInstance()->hasMobile()) {
        VLiveSession::pages().showCertification();
        return;
    }
    const bool chosen = m_selectedListType != 0 ? !m_selectedPrankId.isEmpty()
                                                : m_selectedIndex >= 0 && m_selectedIndex < menuPranks.size();
    if (!chosen)
        return hint(QStringLiteral("你还没选想整蛊的项目哦!"));
    if (prankUserId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        return hint(QStringLiteral("不可以整蛊自己哦!"));
    ui->pushButton_send->setEnabled(false);
    const NewPrankInfo prank = getSelectedPrank();
    const VLiveSession* session = VLiveSession::getInstance();
    const bool valid = VGiftListMgr::getInstance()->checkGiftValid(prank.giftId, session->getServerTime(), true);
    qInfo() << "整蛊发送" << m_selectedIndex << prank.id << prank.prankContent << prank.giftId << prank.giftNum
            << valid;
    if (!valid) {
        hint(QStringLiteral("该礼物已下架"));
        ui->pushButton_send->setEnabled(true);
        return;
    }
    // The room the viewer is in, as the gift panel sends it ("LP" + anchor id).
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const auto sent = VLiveSession::money().sendGift(prankUserId, prank.giftId, 1, roomId, prank.giftNum, prank.id);
    // The gift is paid once the send resolves: the line goes out even when
    // this menu was replaced meanwhile.
    const QString content = prank.prankContent;
    sent.then(
        VLiveSession::getInstance(), [content] { VLiveSession::room().sendPrankMsg(content); }, [] {});
    sent.then(
        this, [this] { close(); }, [this] { ui->pushButton_send->setEnabled(true); });
}

void VNewPrankMenuWidget::sltPromptChongzhi()
{
    qInfo() << "VNewPrankMenuWidget::sltPromptChongzhi";
    VLiveSession::money().openRechargeOnLowBalance();
}

void VNewPrankMenuWidget::sltOpenPrankMenuExplain()
{
    explainWidget.move(VPrankLook::centredOnScreen(size()));
    explainWidget.showExplain(ui->label_logo->isVisible());
    if (explainWidget.isMinimized())
        explainWidget.showNormal();
}

void VNewPrankMenuWidget::sltDownLoadImageFinsh(QString userId, QString, E_LoadImageType type)
{
    if (userId != prankUserId)
        return;
    const QPixmap picture(vUserImageInfoManager::getInstance()->getImagePath(userId, type));
    const QPixmap avatar = generatePixmap(picture, QRect(0, 0, 56, 56), 56, true, 4, Qt::white);
    ui->label_logo->setPixmap(avatar);
    explainWidget.setLogoPixmap(avatar);
}

void VNewPrankMenuWidget::mousePressEvent(QMouseEvent* event)
{
    if (VPrankLook::inDragBand(event))
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VNewPrankMenuWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VNewPrankMenuWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void VNewPrankMenuWidget::closeEvent(QCloseEvent* event)
{
    explainWidget.close();
    QWidget::closeEvent(event);
}
