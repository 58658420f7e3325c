/*
 * Lists the configured bubbles as radio buttons in a grid and applies the one the user confirms.
 * loadBubbles builds the rows from the config table and the user manager's data; each button
 * carries its bubble id as a property, which sltConfirm reads back to decide between closing,
 * applying, offering an upgrade or refusing. Applying is asynchronous: the window stays open until
 * sigSetBubbleConfig brings the result. Every message goes through showMessage, which covers the
 * window with a mask and runs a callback once the box is finished.
 */
#include "NobilityBubble.h"

#include "MyMessageBox.h"
#include "VBubbleConfigMgr.h"
#include "VKitStyleFile.h"
#include "VLiveMgr.h"
#include "VMonLayer.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 4;

QPushButton* bubbleButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                          const QString& style)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(style);
    return button;
}

QLabel* bubbleChild(QWidget* parent, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setScaledContents(true);
    label->setStyleSheet(style);
    return label;
}
} // namespace

NobilityBubble::NobilityBubble(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NobilityBubble"));
    setWindowTitle(QStringLiteral("选择气泡"));
    // Together with the frameless flag this leaves the corners outside the rounded frame
    // see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setFixedSize(484, 370);
    setStyleSheet(QStringLiteral("QRadioButton { background: rgba(234,234,234,1); border-radius: 4px; }"
                                 "QRadioButton:checked { border: 2px solid rgba(78,87,246,1); }"
                                 "QRadioButton::indicator { width: 0px; height: 0px; border-color: transparent; }"
                                 "* { font-family: \"微软雅黑\"; }"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    // The frame and, further down, the mask take rect() as their geometry, so the fixed size has
    // to be set before them.
    frame->setGeometry(rect());
    frame->setStyleSheet(QStringLiteral("#frame { background: rgba(255,255,255,1); border-radius: 10px; }"));
    QPushButton* close = bubbleButton(this, "close", QRect(448, 12, 24, 24), QString(),
                                      QStringLiteral("border-image: url(:/Activity/Annual/guanbi-pindao.png);"));
    auto* title = new QLabel(QStringLiteral("选择气泡"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 16, 484, 21);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 14px; color: rgba(35,33,41,1);"));
    // The title spans the whole width: the close button stands over it.
    close->raise();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollAreaContent"));
    scroll->setGeometry(0, 47, 481, 251);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents widget follows the viewport's width and grows in height with the grid, so its
    // own resize() below is only a starting size.
    scroll->setWidgetResizable(true);
    scroll->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->resize(481, 251);
    m_grid = new QGridLayout(contents);
    m_grid->setObjectName(QStringLiteral("gridLayoutBubble"));
    m_grid->setSpacing(5);
    m_grid->setContentsMargins(10, 5, 5, 0);
    // Packs the items into the top left corner; otherwise a short list would be spread over the
    // whole area.
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(contents);
    QPushButton* cancel = bubbleButton(
        this, "pushButtonCancel", QRect(90, 306, 136, 40), QStringLiteral("取消"),
        QStringLiteral("background: rgba(192,192,192,1); border-radius: 20px; font-size: 16px; color: white;"));
    m_confirm = bubbleButton(
        this, "pushButtonConfirm", QRect(258, 306, 136, 40), QStringLiteral("确定"),
        QStringLiteral("QPushButton { background: rgba(14,242,209,1); border-radius: 20px; font-size: 16px;"
                       " color: rgba(29,30,49,1); }"
                       "QPushButton:disabled { color: white; background: rgb(190,190,190); }"));
    // Stays disabled until the user clicks an item. The group's idClicked does not fire for
    // setChecked(), so preselecting the bubble in use does not enable it.
    m_confirm->setEnabled(false);
    m_mask = new VMonLayer(this);
    m_mask->setGeometry(rect());
    m_mask->hide();
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_confirm, &QPushButton::clicked, this, &NobilityBubble::sltConfirm);
    // Any result the user manager announces arrives here, whichever caller asked for the change.
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigSetBubbleConfig, this,
            &NobilityBubble::sltSetConfigResult);
    connect(&m_group, &QButtonGroup::idClicked, this, &NobilityBubble::sltButtonClicked);
}

NobilityBubble::~NobilityBubble() = default;

void NobilityBubble::loadBubbles()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->requestMyBubbleInfo();
    const QList<VBubbleConfigInfo> table = VBubbleConfigMgr::getInstance().getMessageList();
    // Returning before the clear keeps the items of an earlier load when the table is empty.
    if (table.isEmpty()) {
        qInfo() << "气泡样式配置为空";
        return;
    }
    qInfo() << "贵族气泡样式清除";
    // Deletes the item widgets together with their radio buttons. Deleted buttons leave the group
    // and the grid by themselves, so the same ids and cells can be used again below.
    m_items.clear();
    const QString inUse = users->getBubbleId().bubbleId;
    const QStringList owned = users->getBubbleId().bubbleList;
    // "None" is not in the table. It takes index 0 and id "0" and counts as owned by everyone.
    addItem(0, QStringLiteral("0"), QStringLiteral("无"), true, inUse == QLatin1String("0"));
    for (int i = 0; i < table.size(); ++i) {
        const VBubbleConfigInfo& info = table.at(i);
        // Shifted by one because index 0 is taken: table entry 3 becomes index 4, which is row 1,
        // column 0.
        addItem(i + 1, info.id, info.name, owned.contains(info.id), info.id == inUse);
    }
}

// Builds one cell: a radio button with picture labels on top and the caption below. The index
// serves both as the button's id in the group and as the grid position.
void NobilityBubble::addItem(int index, const QString& bubbleId, const QString& caption, bool owned, bool checked)
{
    auto* item = new QWidget;
    auto* layout = new QVBoxLayout(item);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    // Each radio button has its own parent widget, so Qt's automatic exclusivity among siblings
    // does not link them. Only m_group makes the choice exclusive across items.
    auto* button = new QRadioButton(item);
    button->setFixedSize(104, 80);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("bubbleId", bubbleId);
    if (index == 0) {
        // The labels inside the button do not handle mouse presses, so a click on the picture or
        // the badge still reaches the button.
        bubbleChild(button, QRect(16, 29, 72, 22),
                    QStringLiteral("background:rgba(216,216,216,1);border-radius:11px;"));
    } else {
        bubbleChild(button, QRect(8, 25, 88, 30),
                    QStringLiteral("image:url(%1_thumb_enable);")
                        .arg(VBubbleConfigMgr::getInstance().getImagePathById(bubbleId)));
    }
    if (owned)
        bubbleChild(button, QRect(61, 64, 43, 16), QStringLiteral("image:url(:/Noble/noble/xz_yongyou.png);"))
            ->setObjectName(QStringLiteral("ownedBadge"));
    auto* text = new QLabel(caption, item);
    text->setMinimumHeight(20);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(button, 0, Qt::AlignCenter);
    layout->addWidget(text);
    m_group.addButton(button, index);
    button->setChecked(checked);
    // The handler deletes the item on the next clear(). An item destroyed some other way drops out
    // of the handler first, so it is not deleted twice.
    m_items.add(item);
    m_grid->addWidget(item, index / kColumns, index % kColumns);
}

void NobilityBubble::sltButtonClicked(int)
{
    m_confirm->setEnabled(true);
}

void NobilityBubble::sltConfirm()
{
    QAbstractButton* checked = m_group.checkedButton();
    if (!checked || !checked->property("bubbleId").isValid())
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QString id = checked->property("bubbleId").toString();
    // Choosing the bubble already in use needs no request, so the window just closes.
    if (id.isEmpty() || id == users->getBubbleId().bubbleId) {
        close();
        return;
    }
    const VBubbleConfigInfo info = VBubbleConfigMgr::getInstance().getInfoById(id);
    // Id "0" is tested separately because "none" need not appear in the list of owned bubbles.
    if (users->getBubbleId().bubbleList.contains(id) || id == QLatin1String("0")) {
        // The window does not close here; sltSetConfigResult closes it after the result message.
        users->setUseBubble(id);
        return;
    }
    // A kind that is not a number converts to 0 and so falls through to the general message below.
    if (info.kind.toInt() == 1) {
        showMessage(QStringLiteral("仅限贵族使用哦，开通贵族马上享受气泡哦"), QStringLiteral("立即开通"),
                    [this, id](bool ok) {
                        if (!ok)
                            return;
                        emit VLiveMgr::getInstance()->sigOpenNobleIntroduce(id.toInt(), false);
                        close();
                    });
        return;
    }
    showMessage(QStringLiteral("您还没有获取这个气泡呢"), QString(), [](bool) {});
}

void NobilityBubble::sltSetConfigResult(bool success)
{
    // The chooser closes after a failure as well as after a success, and however the box was
    // dismissed.
    showMessage(success ? QStringLiteral("设置气泡成功") : QStringLiteral("设置气泡失败"), QString(),
                [this](bool) { close(); });
}

void NobilityBubble::showMessage(const QString& text, const QString& okText, std::function<void(bool)> done)
{
    m_mask->show();
    // Items and buttons are siblings of the mask, so it must be raised to cover them.
    m_mask->raise();
    auto* box = new MyMessageBox(this, QString(), text, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    box->setObjectName(QStringLiteral("bubbleMessage"));
    // The box frees itself. open() returns at once, so nothing here could delete it after use.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null if the mask is destroyed before the box finishes, and the check in the callback
    // then skips it.
    QPointer<VMonLayer> mask(m_mask);
    // With this window as context, the connection ends with it, so the callback cannot run on a
    // destroyed chooser. The mask is hidden before done(), which may close the window.
    connect(box, &QDialog::finished, this, [mask, done](int result) {
        if (mask)
            mask->hide();
        // The result is compared with the button value, not with QDialog::Accepted: a box ended by
        // a plain accept() or by reject() counts as not Ok.
        done(result == QDialogButtonBox::Ok);
    });
    box->open();
}

void NobilityBubble::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // Stores the cursor's offset inside the window. With the left edge at 100 and the cursor
        // at 130 the offset is 30, so moving the cursor to 150 places the window at 120.
        m_pressX = event->globalPos().x() - frameGeometry().x();
        m_pressY = event->globalPos().y() - frameGeometry().y();
    }
    QWidget::mousePressEvent(event);
}

void NobilityBubble::mouseMoveEvent(QMouseEvent* event)
{
    // The flag shows that the drag began with a press this window received, and the button test
    // stops a drag whose release never arrived.
    if (m_pressed && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - QPoint(m_pressX, m_pressY));
    QWidget::mouseMoveEvent(event);
}

void NobilityBubble::mouseReleaseEvent(QMouseEvent* event)
{
    // Release of any button ends the drag, not just the left one.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}
