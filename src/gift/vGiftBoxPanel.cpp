/*
 * Shows the contents of one gift box or lucky bag by filtering a model that holds rows under many
 * ids. The mode selects the source model behind one shared proxy, view and delegate; showContents
 * then sets the filter to the id and picks the background. A background that is not on disk is
 * downloaded, and the finished signal applies it if that id is still the current one. Mouse input
 * on the list is taken over by an event filter, which turns it into sideways scrolling.
 */
#include "vGiftBoxPanel.h"

#include "GiftBaseInfo.h"
#include "ui_vGiftBoxPanel.h"
#include "vGfitBoxHelperPanel.h"
#include "vGiftBoxDelegate.h"
#include "vGiftBoxModel.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "vLuckyBagModel.h"
#include "VPagePort.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kGiftBoxMode = 0;
constexpr int kGiftBoxLuckyBagMode = 1;
constexpr int kGiftBoxHelpGap = 6;
} // namespace

vGiftBoxPanel::vGiftBoxPanel(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , ui(std::make_unique<Ui::vGiftBoxPanel>())
{
    setAttribute(Qt::WA_TranslucentBackground);
    ui->setupUi(this);
    // The bar is hidden but stays in use: dragging scrolls the strip by setting its value.
    QScrollBar* bar = ui->listView->horizontalScrollBar();
    bar->hide();
    bar->setStyleSheet(QStringLiteral("QScrollBar:horizontal{height:0px;}"));
    // Mouse events of an item view arrive at its viewport, not at the view itself, so the filter
    // sits there.
    ui->listView->viewport()->installEventFilter(this);

    m_giftBoxModel = new vGiftBoxModel(ui->listView);
    m_proxy = new QSortFilterProxyModel(ui->listView);
    // Rows are filtered by the id of the box they belong to, not by the text they display.
    m_proxy->setFilterRole(GiftBaseKeyRole);
    // The list view must be the parent: the delegate repaints its parent when a picture is ready.
    m_delegate = new vGiftBoxDelegate(ui->listView);
    m_proxy->setSourceModel(m_giftBoxModel);
    ui->listView->setModel(m_proxy);
    ui->listView->setItemDelegate(m_delegate);
    prepareLuckyBagImage();

    // Taken from the source model, not from the proxy, so the indexes the delegate gets belong to
    // the gift box model.
    connect(m_giftBoxModel, &QAbstractItemModel::dataChanged, m_delegate, &vGiftBoxDelegate::sltResetItemResources);
    connect(ui->pushButton_help, &QPushButton::clicked, this, &vGiftBoxPanel::sltHelpBtnClicked);
    connect(this, &vGiftBoxPanel::sigDownloadFinished, this, &vGiftBoxPanel::sltDownloadFinished);
    hide();
}

vGiftBoxPanel::~vGiftBoxPanel() = default;

void vGiftBoxPanel::setMode(int mode)
{
    // Setting the same mode again keeps the source model and the decoded pictures.
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_delegate->clearImageCache();
    if (mode == kGiftBoxLuckyBagMode) {
        if (!m_luckyBagModel)
            m_luckyBagModel = new vLuckyBagModel(this);
        // The proxy keeps its filter here, so the rows shown fit the new mode only after the next
        // showContents.
        m_proxy->setSourceModel(m_luckyBagModel);
    } else if (mode == kGiftBoxMode) {
        m_proxy->setSourceModel(m_giftBoxModel);
    }
}

void vGiftBoxPanel::showContents(const QString& id, const QString& name, int count)
{
    if (m_mode == kGiftBoxMode)
        showBoxContents(id, name, count);
    else if (m_mode == kGiftBoxLuckyBagMode)
        showLuckyBagContents(id);
}

void vGiftBoxPanel::showBoxContents(const QString& id, const QString& name, int count)
{
    // Set before the background is chosen, because hasTabBackground() looks at the current id and
    // takes none itself.
    m_currentId = id;
    ui->label_name->setText(name);
    ui->label_num->setText(QStringLiteral("%1款礼物").arg(count));
    // Only the rows of this box pass: the whole key, not a part of it.
    m_proxy->setFilterRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(id)));
    showTabBackground(id);
}

void vGiftBoxPanel::showLuckyBagContents(const QString& id)
{
    m_currentId = id;
    ui->label_name->setText(QStringLiteral("可能拆出"));
    ui->label_num->setText(QStringLiteral("直接打赏"));
    // The model exists here: this method runs only in mode 1, and setMode creates the model on
    // entering that mode.
    m_luckyBagModel->updateLuckyBag(id);
    m_proxy->setFilterRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(id)));
    // A bag without a picture address of its own gets the shared picture, which the empty id
    // stands for.
    if (VGiftListMgr::getInstance()->getGiftShowTabIconUrlById(id).isEmpty())
        applyBackground(QString());
    else
        showTabBackground(id);
}

// The local picture at once; otherwise the previous one stays until the download ends.
void vGiftBoxPanel::showTabBackground(const QString& id)
{
    if (hasTabBackground())
        applyBackground(id);
    else
        downloadTabBackground(id);
}

bool vGiftBoxPanel::hasTabBackground() const
{
    const QString path = VGiftListMgr::getInstance()->getGiftShowTabIconPathById(m_currentId);
    return !path.isEmpty() && QFileInfo::exists(path);
}

void vGiftBoxPanel::applyBackground(const QString& id)
{
    // The shared path is set in the constructor, before its file has necessarily arrived.
    const QString picture
        = id.isEmpty() ? m_luckyBagImagePath : VGiftListMgr::getInstance()->getGiftShowTabIconPathById(id);
    // Replaces the list's whole sheet, so colours, border and padding have to be repeated with
    // every picture.
    ui->listView->setStyleSheet(QStringLiteral("QListView{color: #FFFFFF;background-color: transparent;border: none;"
                                               "border-image: url(%1) stretch;padding-left:90px;padding-right:2px;}")
                                    .arg(picture));
}

void vGiftBoxPanel::sltDownloadFinished(const QString& id)
{
    // Downloads may end after the user has moved on to another box. A late one is not shown, but
    // its file is kept and is found the next time that box is opened.
    if (id == m_currentId)
        applyBackground(id);
}

void vGiftBoxPanel::sltHelpBtnClicked()
{
    if (m_mode == kGiftBoxLuckyBagMode)
        openLuckyBagHelp();
    else if (m_mode == kGiftBoxMode)
        showBoxHelp();
}

// The bag's description page, only when it is a page of the H5 server.
void vGiftBoxPanel::openLuckyBagHelp()
{
    const QString address = VGiftListMgr::getInstance()->getGiftInfoById(m_currentId).descUrl;
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = h5ServerPage(address, server);
    if (!page.isValid()) {
        qInfo() << "vGiftBoxPanel: lucky-bag help page is no page of the H5 server, dropped:" << m_currentId << address;
        return;
    }
    VLiveSession::pages().openBrowser(page.toString(), false, false);
}

void vGiftBoxPanel::showBoxHelp()
{
    // Made on first use and then reused; as a child it is deleted with this panel.
    if (!m_helpPanel)
        m_helpPanel = new vGfitBoxHelperPanel(this);
    const QRect area = geometry();
    // Right-aligned above the strip, in screen coordinates as the strip is a window. For a strip
    // at (300, 500) and 400 wide, topRight().x() is 699, so a 167 x 122 help popup goes to x = 532
    // and y = 500 - 6 - 122 = 372.
    m_helpPanel->move(area.topRight().x() - m_helpPanel->width(), area.top() - kGiftBoxHelpGap - m_helpPanel->height());
    m_helpPanel->show();
}

bool vGiftBoxPanel::event(QEvent* event)
{
    // The signal waits for the next turn of the event loop, so listeners run after this event has
    // been handled. It is dropped if the panel is destroyed before then.
    if (event->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    return QWidget::event(event);
}

bool vGiftBoxPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here; whatever dragFilter declines takes the normal way.
    if (watched == ui->listView->viewport() && dragFilter(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Presses, moves and releases on the strip scroll it with the left button.
bool vGiftBoxPanel::dragFilter(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Global positions are used, so the step measured does not depend on where the widget
            // is.
            m_pressX = mouse->globalX();
            m_pressY = mouse->globalY();
        }
        // Presses of any button are swallowed, so the list never starts a selection or a drag of
        // its own.
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A move without the left button held is swallowed too, but scrolls nothing.
        if (!(mouse->buttons() & Qt::LeftButton))
            return true;
        // The step since the last move, not since the press, as the stored position advances each
        // time. Going from x = 500 to 480 gives dx = -20 and raises the bar's value by 20, so the
        // contents follow the pointer.
        const int dx = mouse->globalX() - m_pressX;
        m_pressX = mouse->globalX();
        m_pressY = mouse->globalY();
        QTimer::singleShot(0, this, [this, dx] {
            QScrollBar* bar = ui->listView->horizontalScrollBar();
            // setValue() keeps the value within the bar's range, so dragging past either end just
            // stops there.
            bar->setValue(bar->value() - dx);
        });
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressX = 0;
        m_pressY = 0;
        return true;
    default:
        // Other events, such as paint and wheel, go on to the list.
        return false;
    }
}
