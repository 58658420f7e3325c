/*
 * Builds and drives the window that finds users by id or nickname. A search starts in
 * sltCheckSensitiveWord, goes through a word check unless the text is all digits, and ends in
 * searchUser, which asks the live session for the first rows. The rows are read from the session's
 * search model; the promise only reports that a request is done. sltUpdateUserInfoList then
 * chooses between list and empty page, and scrolling to the bottom requests more rows for the same
 * key. The constructor leaves both pages unhidden, so resetSearch has to run before the window is
 * shown.
 */
#include "vAddFri.h"

#include "MyMessageBox.h"
#include "VCheckPort.h"
#include "VImPort.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VSearchUserInfoModel.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kAddFriSourceType = 5001;
// Both sheets select by the object name widget_searchLine, so renaming that widget would lose the
// background. The highlighted one repeats background and radius because setStyleSheet replaces the
// earlier sheet as a whole.
const char kAddFriLineNormal[] = "#widget_searchLine\n{\n\tbackground: #4B515E;\n\tborder-radius: 16px;\n}";
const char kAddFriLineHighlight[]
    = "#widget_searchLine{background: #4B515E;border-radius: 16px;border: 1px solid rgba(14, 242, 209, 0.5);}";

// Creates a named child that its parent owns. The default QSize() is (-1, -1) and so not valid,
// which leaves the child resizable; the object name is what the style sheet selectors match.
template <class T> T* addFriChild(QWidget* parent, const char* name, const QSize& fixedSize = QSize())
{
    auto* child = new T(parent);
    child->setObjectName(QLatin1String(name));
    if (fixedSize.isValid())
        child->setFixedSize(fixedSize);
    return child;
}

// The geometry lasts only for a label outside a layout. label_search sits in one, which places it
// anew, so that label also gets a fixed size.
QLabel* addFriLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = addFriChild<QLabel>(parent, name);
    label->setGeometry(geometry);
    return label;
}

QPushButton* addFriButton(QWidget* parent, const char* name, const QSize& size)
{
    auto* button = addFriChild<QPushButton>(parent, name, size);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Needs widget_search to exist already. It fills the line itself but leaves adding
// widget_searchLine to the outer row to setupUi.
void addFriSearchLine(vAddFriForm& f)
{
    // The row is 534 wide with margins of 20, which leaves 494: 428 for this line, 12 of spacing
    // and 54 for the search button. Widening one part means narrowing another.
    f.widget_searchLine = addFriChild<QWidget>(f.widget_search, "widget_searchLine", QSize(428, 32));
    f.widget_searchLine->setAttribute(Qt::WA_StyledBackground);
    f.widget_searchLine->setStyleSheet(QLatin1String(kAddFriLineNormal));
    f.horizontalLayout_line = new QHBoxLayout(f.widget_searchLine);
    f.horizontalLayout_line->setContentsMargins(12, 0, 12, 0);
    f.horizontalLayout_line->setSpacing(6);
    f.label_search = addFriLabel(f.widget_searchLine, "label_search", QRect(0, 0, 24, 24));
    f.label_search->setFixedSize(24, 24);
    f.label_search->setScaledContents(true);
    f.label_search->setPixmap(QPixmap(QStringLiteral(":/Audience/Audience/yyjy_ssxl_icon.png")));
    f.lineEdit_search = addFriChild<QLineEdit>(f.widget_searchLine, "lineEdit_search");
    f.lineEdit_search->setFixedHeight(30);
    f.lineEdit_search->setPlaceholderText(QStringLiteral("请输入ID或昵称"));
    f.lineEdit_search->setStyleSheet(QStringLiteral(
        "QLineEdit{font-size:14px;color:rgba(255, 255, 255, 0.45);background:transparent;border:none;}"));
    f.pushButton_clear = addFriButton(f.widget_searchLine, "pushButton_clear", QSize(16, 16));
    f.pushButton_clear->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/messageIcon/ic_gb.png);}"
                                                     "QPushButton:hover{border-image:url(:/messageIcon/ic_gb1.png);}"));
    f.horizontalLayout_line->addWidget(f.label_search);
    f.horizontalLayout_line->addWidget(f.lineEdit_search);
    f.horizontalLayout_line->addWidget(f.pushButton_clear);
}

// Needs widget_main. The list and the empty page have the same size because they take turns in the
// same place of the column.
void addFriResultArea(vAddFriForm& f)
{
    f.listView = addFriChild<QListView>(f.widget_main, "listView", QSize(534, 360));
    f.listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.listView->setCursor(Qt::PointingHandCursor);
    f.listView->setStyleSheet(QStringLiteral(
        "QListView{background:rgba(59,66,79,1);border:none;outline:none;}"
        "QListView::item:selected,QListView::item:hover{background:rgba(0, 0, 0, 0.06);margin:3px 0px 3px 0px;}"));
    f.widget_noStyle = addFriChild<QWidget>(f.widget_main, "widget_noStyle", QSize(534, 360));
    f.label_image = addFriLabel(f.widget_noStyle, "label_image", QRect(187, 100, 160, 117));
    f.label_image->setPixmap(QPixmap(QStringLiteral(":/messageIcon/ic_qst_08.png")));
    f.label_image->setScaledContents(true);
    f.label_text = addFriLabel(f.widget_noStyle, "label_text", QRect(0, 227, 534, 17));
    f.label_text->setAlignment(Qt::AlignCenter);
    f.label_text->setStyleSheet(QStringLiteral("font-size:12px;color:rgba(255, 255, 255, 0.5);"));
    f.label_text->setText(QStringLiteral("请输入ID或者昵称进行搜索"));
}
} // namespace

// Builds from the outside in, since each helper takes its parent from a field set earlier. The
// fields are plain pointers; the widgets belong to the window through their parents.
void vAddFriForm::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("addFriWidget"));
    // The frame's 534 x 500 plus a margin of 2 on each side gives 538 x 504; the three sizes have
    // to change together.
    window->setFixedSize(538, 504);
    window->setStyleSheet(QStringLiteral("#frame\n{\n\tbackground:rgba(59,66,79,1);\n\tborder-radius:4px;\n}"));
    gridLayout = new QGridLayout(window);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    frame = addFriChild<QFrame>(window, "frame", QSize(534, 500));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    gridLayout->addWidget(frame, 0, 0);

    label_top = addFriLabel(frame, "label_top", QRect(0, 0, 534, 52));
    label_top->setText(QStringLiteral("查找"));
    label_top->setStyleSheet(
        QStringLiteral("font-size:16px;color:rgba(255, 255, 255, 0.85);padding-left:20px;background:#4B515E;"
                       "border-top-left-radius:4px;border-top-right-radius:4px;"));
    pushButton_close = addFriButton(frame, "pushButton_close", QSize(24, 24));
    pushButton_close->move(498, 15);
    pushButton_close->setToolTip(QStringLiteral("关闭"));
    pushButton_close->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/panel_close.png);}"
                                                   "QPushButton:hover{background:rgba(255, 255, 255, 0.1);}"));

    widget_main = addFriChild<QWidget>(frame, "widget_main");
    // Starts below the 52 pixel title label. Search row 32, spacing 14 and one page of 360 make
    // 406 of the 420; with both pages visible the column would need 780.
    widget_main->setGeometry(0, 52, 534, 420);
    verticalLayout = new QVBoxLayout(widget_main);
    verticalLayout->setSpacing(14);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_search = addFriChild<QWidget>(widget_main, "widget_search", QSize(534, 32));
    horizontalLayout = new QHBoxLayout(widget_search);
    horizontalLayout->setContentsMargins(20, 0, 20, 0);
    horizontalLayout->setSpacing(12);
    addFriSearchLine(*this);
    pushButton_search = addFriButton(widget_search, "pushButton_search", QSize(54, 32));
    pushButton_search->setText(QStringLiteral("搜索"));
    pushButton_search->setStyleSheet(QStringLiteral(
        "QPushButton{background:rgb(14, 242, 209);color:rgb(29, 30, 49);font-size:14px;border-radius:16px;}"
        "QPushButton:disabled{background:rgba(255, 255, 255, 0.33);color:white;}"));
    horizontalLayout->addWidget(widget_searchLine);
    horizontalLayout->addWidget(pushButton_search);
    verticalLayout->addWidget(widget_search);
    addFriResultArea(*this);
    verticalLayout->addWidget(listView);
    verticalLayout->addWidget(widget_noStyle);
    verticalLayout->addStretch();
}

vAddFri::vAddFri(QWidget* parent)
    : QWidget(parent)
    , maskLayer(nullptr)
{
    // Comes first because the fields of ui are null until it has run, and everything below uses
    // them.
    ui.setupUi(this);
    setWindowFlags(Qt::WindowFlags(0x6800));
    // Lets what lies behind show through at the frame's rounded corners and in the 2 pixel margin
    // around it.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("添加好友"));
    ui.lineEdit_search->installEventFilter(this);

    connect(ui.pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.lineEdit_search, &QLineEdit::textChanged, this, &vAddFri::sltSetAddFirButtonEnabled);
    connect(ui.pushButton_search, &QPushButton::clicked, this, &vAddFri::sltCheckSensitiveWord);
    connect(ui.pushButton_clear, &QPushButton::clicked, this, &vAddFri::sltClearLineEdit);
    connect(ui.listView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &vAddFri::sltGetSearchUserListByScrollBar);
    connect(VLiveSession::getInstance(), &VLiveSession::sigUpdateSearchNoStyle, this, &vAddFri::sltUpdateUserInfoList);

    // The view does not take ownership of the model. It belongs to the session, so rows cleared or
    // added here change for its other users too.
    ui.listView->setModel(VLiveSession::im().getSearchUserInfoModel());
    ui.listView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.listView->setUpdatesEnabled(true);
    ui.listView->setItemDelegate(&rowDelegate);
    ui.listView->setMouseTracking(true);
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (!barStyle.isEmpty())
        ui.listView->verticalScrollBar()->setStyleSheet(barStyle);

    // A result's avatar arrives after its row: repaint the rows.
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, ui.listView,
            [this](const QString&, const QString&, E_LoadImageType type) {
                if (type == E_LoadImage_Avatar)
                    ui.listView->viewport()->update();
            });

    // The mask is a member and also a child of the frame. It is destroyed before the QWidget base
    // deletes the frame, and leaves the frame's child list then, so it is not deleted twice. The
    // frame's size is fixed and therefore right before the first layout pass.
    maskLayer.setParent(ui.frame);
    maskLayer.setGeometry(QRect(QPoint(0, 0), ui.frame->size()));
    maskLayer.hide();
    // textChanged has not fired for the field's initial empty text, so the slot is called by hand
    // to disable the search button and hide the clear button.
    sltSetAddFirButtonEnabled(QString());
}

vAddFri::~vAddFri()
{
    // The view lets go of the delegate before the member goes.
    ui.listView->setItemDelegate(nullptr);
}

bool vAddFri::isMaskShown() const
{
    // isVisible is true only while the window itself is visible too, so a hidden window reports no
    // mask.
    return maskLayer.isVisible();
}

void vAddFri::resetSearch()
{
    searchKey.clear();
    // The cast gives null when the view has no model or one of another class; the clearing is then
    // skipped.
    if (VSearchUserInfoModel* model = qobject_cast<VSearchUserInfoModel*>(ui.listView->model()))
        model->clear();
    ui.listView->hide();
    showEmptyPage(QStringLiteral("还没有搜索结果哦～"));
    ui.lineEdit_search->clear();
    // clear() emits textChanged only if there was text to remove. These two lines set the same
    // button state for a field that was already empty.
    ui.pushButton_clear->hide();
    ui.pushButton_search->setEnabled(false);
    ui.lineEdit_search->setFocus();
    // Matches the focus just given, and lets the user's first press reach the field, because
    // eventFilter swallows a press only while the line is not highlighted.
    setLineHighlighted(true);
}

// Runs on every text change, including those made by clear(). Editing the text therefore also
// enables the search button again after searchUser has disabled it.
void vAddFri::sltSetAddFirButtonEnabled(QString text)
{
    ui.pushButton_search->setEnabled(!text.isEmpty());
    ui.pushButton_clear->setVisible(!text.isEmpty());
}

void vAddFri::sltCheckSensitiveWord()
{
    const QString text = ui.lineEdit_search->text().trimmed();
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    // Plain digits are searched without the word check: "10086" goes straight to searchUser,
    // "10086a" is checked first. The text is already trimmed, so surrounding spaces do not matter.
    if (digitsOnly.match(text).hasMatch())
        return searchUser(text);
    // The text is captured by value, so the search uses what was checked even if the field is
    // edited meanwhile. A failed check ends quietly, with neither a search nor a message.
    VLiveSession::checks()
        .checkSensitiveWord(text, kAddFriSourceType)
        .then(this,
              [this, text](bool refused) {
                  if (refused)
                      showRefusedText();
                  else
                      searchUser(text);
              })
        .fail([] {});
}

void vAddFri::showRefusedText()
{
    // The mask covers the frame while the information call runs and goes as soon as it returns.
    // raise() puts it above siblings created after it or raised since.
    maskLayer.show();
    maskLayer.raise();
    MyMessageBox::information(this, QStringLiteral("提示"), QStringLiteral("没找到相关内容，请重新填写"), true);
    maskLayer.hide();
}

void vAddFri::searchUser(const QString& text)
{
    ui.listView->scrollToTop();
    // Set before the model is emptied and the request is sent, so that scroll bar changes during
    // the search cannot request a further page.
    searching = true;
    ui.pushButton_search->setEnabled(false);
    // The key is kept apart from the field: later pages continue this search although the user may
    // already be typing another. The delegate gets the same key, so rows and paging agree.
    searchKey = text;
    rowDelegate.setSearchKey(text);
    if (VSearchUserInfoModel* model = qobject_cast<VSearchUserInfoModel*>(ui.listView->model()))
        model->clear();
    QtPromise::QPromise<void> request = VLiveSession::im().getRecommendUserInfoList(QString(), text, 1, 10, true);
    setLineHighlighted(false);
    // A failed search leaves searching set: no further page until a search succeeds.
    request
        .then(this,
              [this] {
                  searching = false;
                  ui.pushButton_search->setEnabled(true);
              })
        .fail([] {});
}

// Runs on the session's signal, not on the promise of searchUser, and judges only by the rows now
// in the model. A missing model counts as no result.
void vAddFri::sltUpdateUserInfoList()
{
    const QAbstractItemModel* model = ui.listView->model();
    if (!model || model->rowCount() == 0) {
        ui.listView->hide();
        showEmptyPage(QStringLiteral("没有找到符合条件的用户～"));
        return;
    }
    ui.listView->show();
    ui.widget_noStyle->hide();
}

void vAddFri::sltGetSearchUserListByScrollBar(int value)
{
    // Only the very bottom loads more. The flag drops further signals while a search or page
    // request is running, so one stretch of rows is not requested twice.
    if (value != ui.listView->verticalScrollBar()->maximum() || searching)
        return;
    const QAbstractItemModel* model = ui.listView->model();
    if (!model)
        return;
    searching = true;
    // Read before the request, because the reply may change the row count. With 10 rows loaded the
    // call passes 11 and 19; the first search passes 1 and 10, and true as its last argument
    // instead of false.
    const int loaded = model->rowCount();
    VLiveSession::im()
        .getRecommendUserInfoList(QString(), searchKey, loaded + 1, loaded + 9, false)
        .then(this,
              [this, loaded] {
                  qInfo() << "正在拉取搜索用户列表..." << loaded;
                  searching = false;
              })
        .fail([] {});
}

void vAddFri::sltClearLineEdit()
{
    // The textChanged this emits disables the search button and hides the clear button. The
    // results and searchKey stay, so the old list can still be paged.
    ui.lineEdit_search->clear();
    setLineHighlighted(false);
}

void vAddFri::showEmptyPage(const QString& text)
{
    ui.label_text->setText(text);
    ui.widget_noStyle->show();
}

void vAddFri::setLineHighlighted(bool on)
{
    // Sheet and flag change together here; eventFilter relies on the flag to know which sheet is
    // showing.
    ui.widget_searchLine->setStyleSheet(QLatin1String(on ? kAddFriLineHighlight : kAddFriLineNormal));
    lineHighlighted = on;
}

bool vAddFri::eventFilter(QObject* watched, QEvent* event)
{
    // The first press on a line that is not highlighted only highlights it: returning true keeps
    // the press from the field's own handler. The next press places the cursor as usual. A search
    // or the clear button removes the highlight, and the cycle starts again.
    if (watched == ui.lineEdit_search && event->type() == QEvent::MouseButtonPress && !lineHighlighted) {
        setLineHighlighted(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void vAddFri::mousePressEvent(QMouseEvent* event)
{
    // The title strip drags the window.
    const int y = event->pos().y();
    // The position is in window coordinates. A press on the title label arrives here because
    // QLabel ignores mouse presses, while the close button handles its own left press, which
    // therefore starts no drag.
    if (y >= 1 && y <= 51)
        drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vAddFri::mouseReleaseEvent(QMouseEvent* event)
{
    // Called for a release anywhere, whether or not the press began a drag.
    drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vAddFri::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
