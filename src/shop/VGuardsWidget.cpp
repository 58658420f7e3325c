/*
 * Shows the guard group of the current anchor: its name, its member count, a list of its members
 * and a button to the purchase page. Updates arrive as a session signal, after which
 * guardDataUpdated reads the data again, while the list draws from a model owned by the session
 * and asks for another page when scrolled to its end. The group's name can be edited in place:
 * startRename opens the editor, endEdit has the text checked, and rename sends it and shows it
 * once accepted. A mouse press on the panel or the pointer leaving it ends the edit.
 */
#include "VGuardsWidget.h"

#include "QMyLabel.h"
#include "VCheckPort.h"
#include "VFansModel.h"
#include "VGuardForm.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int kGuardNameSource = 2024;
// Rows asked for at a time: an empty list asks for 1 to 99, a list of 99 rows for 100 to 198.
constexpr int kGuardPageRows = 99;
// The most characters the name editor accepts.
constexpr int kGuardNameLength = 2;

// Rules apply by object name, so they depend on the names given in buildForm and, for nameLabel,
// in the constructor.
const char kPanelStyle[]
    = "#label { border-top-left-radius: 4px; border-top-right-radius: 4px; background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(176, 125, 238, 255), stop:1 rgba(248, 112, 194, 255)); }\n"
      "#label_t { background: #FFFFFF; border-top-left-radius: 12px; border-top-right-radius: 12px; "
      "border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; font: 12px \"微软雅黑\"; color: #222324; "
      "padding-left: 16px; }\n"
      "#label_fansNum { font: 20px \"微软雅黑\"; color: #FFFFFF; }\n"
      "#label_s { font: 10px \"微软雅黑\"; color: rgba(255, 255, 255, 0.7); }\n"
      "#label_icon { border-image: url(:/live_ic_love1-56); }\n"
      "#label_name { font: 14px \"微软雅黑\"; color: #FFFFFF; }\n"
      "#widget { background: #FFFFFF; border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }\n"
      "#listView_fans { background: #FFFFFF; border: none; border-radius: 4px; }\n"
      "#listView_fans::item:hover, #listView_fans::item:selected { background: #EDEFF2; border-radius: 8px; "
      "margin: 2px 4px 2px 4px; }\n"
      "#label_defaulttext { font: 13px \"微软雅黑\"; color: rgba(34, 35, 36, 0.5); }\n"
      "#pushButton_defaulticon { border: none; border-radius: 4px; font: 14px \"微软雅黑\"; color: #FFFFFF; "
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #AE6BFF, stop:1 #F870C2); }\n"
      "#label_2 { border-image: url(:/new_mainpaint/mainpanel/fansBottom.png); }\n"
      "#nameLabel { font: 16px \"微软雅黑\"; color: #FFFFFF; }\n";

} // namespace

// Widgets that are used again after buildForm. Their Qt parents own them; the Form only points to
// them.
struct VGuardsWidget::Form
{
    QLabel* fansNum = nullptr;
    QListView* list = nullptr;
    QWidget* emptyArea = nullptr;
    QPushButton* openButton = nullptr;
    QLabel* arrow = nullptr;
};

// The name label and editor are created before the form's own widgets and would lie beneath the
// banner. That is why the label is raised here and the editor in startRename.
VGuardsWidget::VGuardsWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Form>())
{
    nameLabel = new QMyLabel(this);
    nameEdit = new QLineEdit(this);
    buildForm();
    setMouseTracking(true);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setGeometry(80, 60, 34, 22);
    nameLabel->setFixedSize(34, 22);
    // The group name is free text, so any markup in it is shown literally.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->raise();
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    // The editor covers the label exactly, so the name seems to be edited in place.
    nameEdit->setGeometry(nameLabel->geometry());
    nameEdit->setMaxLength(kGuardNameLength);
    // The editor's visibility doubles as the sign that an edit is open; endEdit and
    // guardDataUpdated both test it.
    nameEdit->hide();
    connect(nameLabel, &QMyLabel::Mypressed, this, &VGuardsWidget::startRename);
    connect(VLiveSession::getInstance(), &VLiveSession::sigUpdateGuardsNum, this,
            [this](int flag) { guardDataUpdated(flag); });
    // The click does the same whether the button offers opening or viewing the guard; only its
    // text changes.
    connect(ui->openButton, &QPushButton::clicked, this, [] { VLiveSession::pages().showGuardsPay(1); });
    QScrollBar* bar = ui->list->verticalScrollBar();
    const QString scrollStyle = guardScrollbarStyle("blackScrollbar.qss");
    if (!scrollStyle.isEmpty())
        bar->setStyleSheet(scrollStyle);
    connect(bar, &QScrollBar::valueChanged, this, &VGuardsWidget::sltGetFansList);
    ui->list->setModel(VLiveSession::getInstance()->getFansModel());
    ui->list->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, and this one is a member of the panel, so
    // the destructor has to detach it.
    ui->list->setItemDelegate(&delegate);
}

VGuardsWidget::~VGuardsWidget()
{
    // The model outlives the panel and the delegate goes before the view.
    ui->list->setItemDelegate(nullptr);
    ui->list->setModel(nullptr);
}

// Later siblings lie above earlier ones, so the order of creation matters: the hint covers the
// list, and the bottom picture covers the list's last 40 pixels (348 to 388) beneath the button.
void VGuardsWidget::buildForm()
{
    setObjectName(QStringLiteral("VGuardsWidget"));
    setWindowTitle(QStringLiteral("我的守护团"));
    resize(347, 590);
    setFixedWidth(347);
    setStyleSheet(QLatin1String(kPanelStyle));
    guardFormLabel(this, "label", QRect(0, 10, 347, 152))->setFixedSize(347, 152);
    guardFormLabel(this, "label_t", QRect(0, 105, 347, 58), QStringLiteral("守护粉丝榜"));
    ui->fansNum = guardFormLabel(this, "label_fansNum", QRect(241, 54, 91, 16));
    ui->fansNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    guardFormLabel(this, "label_s", QRect(311, 74, 24, 11), QStringLiteral("成员"))->setFixedSize(24, 11);
    guardFormLabel(this, "label_icon", QRect(16, 50, 56, 50))->setFixedSize(56, 50);
    guardFormLabel(this, "label_name", QRect(16, 20, 70, 14), QStringLiteral("守护团"))->setFixedSize(70, 14);
    QWidget* area = guardStyledPart(this, "widget");
    area->setGeometry(0, 150, 347, 440);
    area->setMinimumSize(347, 440);
    ui->list = guardFormChild<QListView>(area, "listView_fans", QRect(0, 0, 347, 388));
    ui->list->setFixedSize(347, 388);
    ui->list->viewport()->setCursor(Qt::PointingHandCursor);
    ui->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->emptyArea = guardFormChild<QWidget>(area, "widget_defaulticon", QRect(108, 110, 130, 162));
    QLabel* emptyIcon = guardFormLabel(ui->emptyArea, "label_defaulticon", QRect(0, 0, 130, 130));
    emptyIcon->setPixmap(QPixmap(QStringLiteral(":/qsy_sh.png")));
    emptyIcon->setScaledContents(true);
    guardFormLabel(ui->emptyArea, "label_defaulttext", QRect(0, 142, 130, 20), QStringLiteral("快来成为首位守护吧~"));
    guardFormLabel(area, "label_2", QRect(0, 348, 347, 88));
    ui->openButton = guardFormChild<QPushButton>(area, "pushButton_defaulticon", QRect(16, 392, 315, 40));
    ui->openButton->setText(QStringLiteral("开通守护"));
    // Fills the 10 pixels left free above the banner, which starts at y = 10.
    ui->arrow = guardFormLabel(this, "label_jiantou", QRect(0, 0, 16, 10));
    ui->arrow->setFixedSize(16, 10);
    ui->arrow->setPixmap(QPixmap(QStringLiteral(":/bg_sj_sh.png")));
}

// Lays the hint for an empty group over the list; the list itself stays visible and keeps its
// model.
void VGuardsWidget::showOpenGuard()
{
    ui->emptyArea->show();
}

// The returned widget stays owned by the panel.
QWidget* VGuardsWidget::openGuardArea() const
{
    return ui->emptyArea;
}

void VGuardsWidget::sltExistGuards()
{
    ui->emptyArea->hide();
}

// Moves the arrow sideways only, with x in the panel's own coordinates.
void VGuardsWidget::moveIndicator(int x)
{
    ui->arrow->move(x, 0);
}

QLabel* VGuardsWidget::indicator() const
{
    return ui->arrow;
}

// Flag 1 (the guard data reloaded) also drops an edit and shows the name.
void VGuardsWidget::guardDataUpdated(int flag)
{
    // The signal brings only a flag, so the values are read from the session at each update.
    const FansGroupData data = VLiveSession::room().guardData();
    if (flag == 1) {
        // Hides the editor directly instead of calling endEdit, so the typed text is dropped and
        // not sent.
        if (nameEdit->isVisible())
            nameEdit->hide();
        nameLabel->setText(data.fansGroupName);
        m_groupName = data.fansGroupName;
        if (isVisible()) {
            emit vSignalsMgr::getInstance()->sigGuardsWidgetShow();
            ui->list->viewport()->update();
        }
    }
    // The count and the button text follow each update, whatever its flag.
    ui->fansNum->setText(QStringLiteral("%1").arg(data.fansGroupCount));
    ui->openButton->setText(data.myOvertime > 0 ? QStringLiteral("查看守护") : QStringLiteral("开通守护"));
}

// One page at a time; a failed page is asked again at the next end of the list.
void VGuardsWidget::sltGetFansList(int value)
{
    // Loads only at the very end of the list, and not while a page is pending. Otherwise further
    // scrolling would request the same rows again, because the row count has not grown yet.
    if (value != ui->list->verticalScrollBar()->maximum() || m_pageLoading)
        return;
    m_pageLoading = true;
    const QString anchorId = VLiveSession::room().currentAnchorId(nullptr);
    // The rows already in the model decide where the next page begins, so no page number has to be
    // kept.
    const int rows = ui->list->model() ? ui->list->model()->rowCount() : 0;
    // The reply may arrive after the panel is destroyed; the guarded pointer is null then, and the
    // flag is left alone.
    const QPointer<VGuardsWidget> self(this);
    VLiveSession::room()
        .getFansGroupList(anchorId, rows + 1, rows + kGuardPageRows)
        .finally([self, rows] {
            // Runs after success and failure alike. If the flag were cleared only on success, one
            // failed page would block all later loading.
            qInfo() << "正在拉取守护团列表..." << rows;
            if (self)
                self->m_pageLoading = false;
        })
        .fail([] {});
}

// Opens the editor only when the current anchor is the user and inRoom is not set; otherwise the
// press on the name does nothing.
void VGuardsWidget::startRename()
{
    bool isSelf = false;
    VLiveSession::room().currentAnchorId(&isSelf);
    if (VLiveSession::getInstance()->inRoom || !isSelf)
        return;
    // Starts from the stored name, so that endEdit can recognise an edit that changed nothing.
    nameEdit->setText(m_groupName);
    nameEdit->show();
    nameEdit->raise();
}

// An unchanged name ends the edit without a request; any other text, the
// empty one too, goes to the check (the server judges the name).
void VGuardsWidget::endEdit()
{
    // Called for each press on the panel and each time the pointer leaves, mostly with no edit
    // open; without this test an old text in the hidden editor could be sent again.
    if (!nameEdit->isVisible())
        return;
    // Copied because the check is answered later, when the editor may already hold another text.
    const QString text = nameEdit->text();
    if (text != m_groupName) {
        VLiveSession::checks()
            .checkSensitiveWord(text, kGuardNameSource)
            .then(this,
                  [this, text](bool refused) {
                      if (refused)
                          emit VLiveSession::getInstance()->sigShowToast(QStringLiteral("没找到相关内容，请重新填写"));
                      else
                          rename(text);
                  })
            .fail([] {});
    }
    // Closes the editor without waiting for the check. The label keeps the old name until the
    // rename has succeeded, so a refusal needs no undoing.
    nameEdit->hide();
}

// Only the newest edit's text is sent; a rename that lands after a room
// change is not shown.
void VGuardsWidget::rename(const QString& name)
{
    // The hidden editor keeps its text until the next startRename. If another edit has replaced it
    // by the time the check answers, the older name is dropped here.
    if (nameEdit->text() != name)
        return;
    VLiveSession::room()
        .setFansGroupName(name)
        .then(this,
              [this, name] {
                  // Asked again because the current anchor may have changed while the request was
                  // under way; the name must not end up on another anchor's group.
                  bool isSelf = false;
                  VLiveSession::room().currentAnchorId(&isSelf);
                  if (!isSelf) {
                      qInfo() << "修改守护团名称成功，已经切换其他主播";
                      return;
                  }
                  VLiveSession::room().storeGroupName(name);
                  nameLabel->setText(name);
                  // Becomes the name that the next edit starts from and is compared with.
                  m_groupName = name;
                  ui->list->viewport()->update();
                  qInfo() << "修改守护团名称成功";
              })
        .fail(this, [] { qInfo() << "修改守护团名称失败"; });
}

// The press ends an edit and is not passed on to the window beneath.
void VGuardsWidget::mousePressEvent(QMouseEvent* event)
{
    endEdit();
    event->accept();
}

// Only announces that the pointer is over the panel; what follows is up to the listeners.
void VGuardsWidget::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}

void VGuardsWidget::leaveEvent(QEvent* event)
{
    // Must come before hide(): a child of a hidden panel no longer counts as visible, so endEdit
    // would return early and the typed name would be lost.
    endEdit();
    hide();
    QWidget::leaveEvent(event);
}
