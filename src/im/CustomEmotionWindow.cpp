/*
 * Fills a tabbed picker with stickers, emoji and kaomoji and reports the user's choice by signal.
 * initEmotions() builds one tab per sticker group that has pictures, then the emoji and the
 * kaomoji tab; addTab() ties a table and its radio button together by one id, which
 * sltButtonClicked() uses to switch pages. A click on a cell reaches sltItemSelected(), which
 * reads the kind stored on the table and emits the matching signal. Filling lets events run in
 * between, so the code has to cope with the window being deleted midway.
 */
#include "CustomEmotionWindow.h"

#include "SharedTables.h"
#include "VDoutuMgr.h"
#include "vFriendChatManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

namespace {
constexpr int kTabButtonWidth = 60;
constexpr int kTabButtonHeight = 48;
constexpr int kTabBarStep = 48;
// Tab ids count from 0, so five tabs, 5 x 60 = 300 px, go without arrows and the sixth, id 5,
// brings them up.
constexpr int kLastTabWithoutArrows = 4;
const char kEmotionTypeProperty[] = "EmotionType";
const char kCellHoverStyle[] = "QLabel:hover{border: 1px solid rgb(111, 156, 207);                                "
                               "background: rgba(255, 255, 255, 200);}";

// Emoji i at 24 x 24 of the 32-pixel cell. The file's "@3x" gives the
// picture a pixel ratio of 3: it is scaled in device pixels for the screen's.
QPixmap emojiFace(int i, qreal ratio)
{
    QPixmap face = QPixmap(QStringLiteral(":/emoji/%1@3x.png").arg(i))
                       .scaled(QSize(24, 24) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // At ratio 2 the face has 48 x 48 device pixels and is drawn at 24 x 24. This has to follow
    // the scaling, because the loaded picture carries the ratio of its file.
    face.setDevicePixelRatio(ratio);
    return face;
}

// The second picture takes over when updateArrows() disables the button at the end of the tab bar.
QPushButton* arrowButton(QWidget* parent, const char* name, const QString& enabled, const QString& disabled)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    button->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(%1);}QPushButton:disabled{border-image: url(%2);}")
            .arg(enabled, disabled));
    return button;
}
} // namespace

void CustomEmotionWindowClass::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("CustomEmotionWindowClass"));
    window->resize(374, 271);
    stackedWidget = new QStackedWidget(window);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 374, 217);
    stackedWidget->setStyleSheet(QStringLiteral(
        "#stackedWidget\n{\n  "
        "\tbackground:white;\n\tborder-top-left-radius:10px;\n\tborder-top-right-radius:10px;\n}\n\n"
        "QTableWidget\n{\n\tborder-top-left-radius:10px;\n\tborder-top-right-radius:10px;\n  \tbackground:#FFFFFF;\n"
        "\tpadding-left: 5px;\n\tpadding-top: 5px;\n}"));
    frame_view = new QFrame(window);
    frame_view->setObjectName(QStringLiteral("frame_view"));
    frame_view->setGeometry(0, 217, 374, 48);
    frame_view->setFixedHeight(48);
    frame_view->setFrameShape(QFrame::StyledPanel);
    frame_view->setFrameShadow(QFrame::Raised);
    frame_view->setStyleSheet(QStringLiteral("#frame_view\n{\n\tbackground:rgb(235,235,235);\n\tborder:none;\n"
                                             "\tborder-bottom-left-radius:8px;\n\tborder-bottom-right-radius:8px;\n}"));
    horizontalLayout = new QHBoxLayout(frame_view);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 8, 0);
    scrollArea = new QScrollArea(frame_view);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea { border:none; background: transparent; }\nQScrollArea > QWidget > QWidget { background: "
        "transparent; }\nQScrollArea > QWidget > QScrollBar { background: palette(base); }"));
    // The arrow buttons trigger single steps of this hidden scroll bar, so this is the distance of
    // one click.
    scrollArea->horizontalScrollBar()->setSingleStep(kTabBarStep);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 304, 48);
    layoutButtons = new QHBoxLayout(scrollAreaWidgetContents);
    layoutButtons->setObjectName(QStringLiteral("layoutButtons"));
    layoutButtons->setContentsMargins(0, 0, 0, 0);
    layoutButtons->setSpacing(0);
    layoutButtons->setAlignment(Qt::AlignLeft);
    // setWidget() takes ownership of the contents, which were made without a parent; Qt wants
    // their layout in place before this call.
    scrollArea->setWidget(scrollAreaWidgetContents);
    horizontalLayout->addWidget(scrollArea);
    frameScroll = new QFrame(frame_view);
    frameScroll->setObjectName(QStringLiteral("frameScroll"));
    frameScroll->setFixedWidth(62);
    frameScroll->setStyleSheet(QStringLiteral("background: transparent;"));
    horizontalLayout_2 = new QHBoxLayout(frameScroll);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    pushButtonLeft = arrowButton(frameScroll, "pushButtonLeft", QStringLiteral(":/ic_bq_wq_1.png"),
                                 QStringLiteral(":/ic_bq_wq_2.png"));
    pushButtonRight = arrowButton(frameScroll, "pushButtonRight", QStringLiteral(":/ic_bq_wh_1.png"),
                                  QStringLiteral(":/ic_bq_wh_2.png"));
    horizontalLayout_2->addWidget(pushButtonLeft);
    horizontalLayout_2->addWidget(pushButtonRight);
    horizontalLayout->addWidget(frameScroll);
    frameScroll->hide();
    label = new QLabel(window);
    label->setObjectName(QStringLiteral("label"));
    // The strip below the panel: 217 + 48 = 265 is where the tab bar ends, and 6 px more make the
    // window height of 271.
    label->setGeometry(10, 265, 15, 6);
    label->setPixmap(QPixmap(QStringLiteral(":/Mask Copy.png")));
}

CustomEmotionWindow::CustomEmotionWindow(QWidget* parent)
    : QWidget(parent)
    , buttonGroup(nullptr)
{
    qRegisterMetaType<E_EmotionType>("E_EmotionType");
    ui.setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(vFriendChatManager::styleFileText(QStringLiteral("blackScrollbar.qss"))
                  + QStringLiteral("QRadioButton::indicator\n{\n\tborder-color:none;\n}\n\nQRadioButton\n{\n\t"
                                   "background-color: rgb(235, 235, 235);\n}\n\nQRadioButton:checked\n{\n\t"
                                   "background-color: white;\n}"));
    connect(&buttonGroup, &QButtonGroup::idClicked, this, &CustomEmotionWindow::sltButtonClicked);
    connect(qApp, &QApplication::focusChanged, this, &CustomEmotionWindow::sltFocusChanged);
    connect(VDoutuMgr::getInstance(), &VDoutuMgr::sigDownloadImages, this, &CustomEmotionWindow::initEmotions);
    QScrollBar* tabBar = ui.scrollArea->horizontalScrollBar();
    connect(ui.pushButtonLeft, &QPushButton::clicked, this,
            [tabBar] { tabBar->triggerAction(QAbstractSlider::SliderSingleStepSub); });
    connect(ui.pushButtonRight, &QPushButton::clicked, this,
            [tabBar] { tabBar->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
    connect(tabBar, &QScrollBar::valueChanged, this, &CustomEmotionWindow::updateArrows);
}

void CustomEmotionWindow::initEmotions()
{
    if (loaded)
        return;
    // Set before the building starts: the tabs process events while they fill, and a
    // sigDownloadImages arriving then would otherwise start a second build inside the first.
    loaded = true;
    ui.frameScroll->hide();
    tabHolder.clear();
    // Held as a copy, so the iterators stay valid even if the manager's map changes while events
    // run.
    const QMap<int, QVector<VDoutuInfo>> groups = VDoutuMgr::getInstance()->getMessageMap();
    // Cells are added with the events running: the picker may go meanwhile.
    QPointer<CustomEmotionWindow> self(this);
    for (auto it = groups.cbegin(); it != groups.cend() && self; ++it) {
        if (!it.value().isEmpty())
            addStickerTab(it.key(), it.value().size());
    }
    if (self)
        addEmojiTab();
    if (self)
        addKaomojiTab();
}

QTableWidget* CustomEmotionWindow::addTab(int cellWidth, int cellHeight, int cellCount, QString iconPath)
{
    auto* table = new QTableWidget;
    tabHolder.add(table);
    connect(table, &QTableWidget::itemClicked, this, &CustomEmotionWindow::sltItemSelected);
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAutoScroll(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setDefaultSectionSize(cellWidth);
    table->verticalHeader()->setDefaultSectionSize(cellHeight);
    // The 374 px stack gives 6 columns for 60 px stickers, 11 for 32 px emoji and 5 for 70 px
    // kaomoji. The cell must not be wider than the stack: 0 columns would make the next division
    // fail.
    const int columns = ui.stackedWidget->width() / cellWidth;
    table->setColumnCount(columns);
    // Rounded up: 20 cells in 6 columns make 3 full rows and one of 2, so 4 rows.
    table->setRowCount(cellCount / columns + (cellCount % columns ? 1 : 0));
    // The page index doubles as the button's id, and sltButtonClicked() hands that id straight
    // back to the stack. Inserting or removing a page before others would shift the indexes away
    // from the ids.
    const int id = ui.stackedWidget->addWidget(table);

    auto* button = new QRadioButton;
    tabHolder.add(button);
    button->setFixedSize(kTabButtonWidth, kTabButtonHeight);
    ui.layoutButtons->addWidget(button);
    buttonGroup.addButton(button, id);
    auto* icon = new QLabel(button);
    tabHolder.add(icon);
    // Centred in the button: (60 - 20) / 2 = 20 and (48 - 20) / 2 = 14.
    icon->setGeometry(20, 14, 20, 20);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(iconPath));
    if (id > kLastTabWithoutArrows)
        ui.frameScroll->show();
    // setChecked() does not raise idClicked, and no switch is needed here: the stack already shows
    // its first page.
    if (id == 0)
        button->setChecked(true);
    return table;
}

void CustomEmotionWindow::addStickerTab(int group, int count)
{
    VDoutuMgr* doutu = VDoutuMgr::getInstance();
    QTableWidget* table = addTab(60, 60, count, doutu->getImagePathById(group, 0));
    table->setProperty(kEmotionTypeProperty, int(E_EmotionSticker));
    table->setProperty("group", group);
    const int columns = table->columnCount();
    // The table is deleted with the window, which may happen during processEvents(). The guard
    // then turns null, the loop ends and no member is touched any more.
    QPointer<QTableWidget> guard(table);
    for (int i = 0; i < count && guard; ++i) {
        const QString path = doutu->getImagePathById(group, i);
        // A missing file leaves a gap instead of moving the later pictures up, because
        // sltItemSelected() works out the picture's index from the cell's place. Picture 8 in 6
        // columns sits in row 1, column 2, and 1 x 6 + 2 gives 8 again.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        // itemClicked is raised for cells that hold an item, so an empty one goes in beside the
        // widget. A gap has none and cannot be chosen.
        table->setItem(i / columns, i % columns, new QTableWidgetItem);
        table->setCellWidget(i / columns, i % columns, new MyEmotionItemWidget(path, QSize(48, 48)));
        // Keeps the interface responsive while the pictures load; after this call the table has to
        // be checked again before use.
        QCoreApplication::processEvents();
    }
}

void CustomEmotionWindow::addEmojiTab()
{
    const int count = emotionNameMap.size();
    QTableWidget* table = addTab(32, 32, count, QStringLiteral(":/emoji/0@3x.png"));
    table->setProperty(kEmotionTypeProperty, int(E_EmotionEmoji));
    const int columns = table->columnCount();
    QPointer<QTableWidget> guard(table);
    // Cells follow the numbering of the picture files from 0, and the index emitted on a click is
    // that same number.
    for (int i = 0; i < count && guard; ++i) {
        auto* cell = new QLabel;
        cell->setAlignment(Qt::AlignCenter);
        cell->setPixmap(emojiFace(i, cell->devicePixelRatioF()));
        cell->setProperty("index", i);
        cell->setStyleSheet(QLatin1String(kCellHoverStyle));
        table->setItem(i / columns, i % columns, new QTableWidgetItem);
        table->setCellWidget(i / columns, i % columns, cell);
        QCoreApplication::processEvents();
    }
}

void CustomEmotionWindow::addKaomojiTab()
{
    const int count = kaomojiList.size();
    QTableWidget* table = addTab(70, 50, count, QStringLiteral(":/ywz.png"));
    table->setProperty(kEmotionTypeProperty, int(E_EmotionKaomoji));
    const int columns = table->columnCount();
    // No events are processed in this loop, so unlike the other two it needs no guard.
    for (int i = 0; i < count; ++i) {
        auto* cell = new QLabel(kaomojiList.at(i));
        cell->setAlignment(Qt::AlignCenter);
        cell->setProperty("index", i + 1);
        cell->setStyleSheet(QLatin1String(kCellHoverStyle));
        table->setItem(i / columns, i % columns, new QTableWidgetItem);
        table->setCellWidget(i / columns, i % columns, cell);
    }
}

void CustomEmotionWindow::sltButtonClicked(int id)
{
    ui.stackedWidget->setCurrentIndex(id);
    if (auto* table = qobject_cast<QTableWidget*>(ui.stackedWidget->widget(id)))
        table->scrollToTop();
}

void CustomEmotionWindow::sltFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old)
    if (!isVisible())
        return;
    // now is null when the application loses the focus, which hides the picker too. Focus moving
    // among its own children leaves it open.
    if (!now || !isAncestorOf(now))
        hide();
}

void CustomEmotionWindow::sltItemSelected(QTableWidgetItem* item)
{
    if (!item || !item->tableWidget())
        return;
    QTableWidget* table = item->tableWidget();
    const int index = item->row() * table->columnCount() + item->column();
    bool known = false;
    int kind = table->property(kEmotionTypeProperty).toInt(&known);
    // A table without the property counts as a sticker table.
    if (!known)
        kind = E_EmotionSticker;
    if (kind == E_EmotionSticker) {
        emit sigCustomEmotion(VDoutuMgr::getInstance()->getImagePathById(table->property("group").toInt(), index),
                              false);
        // A sticker ends the choice, while emoji and kaomoji leave the picker open so that several
        // can be picked in a row.
        hide();
    } else if (kind == E_EmotionEmoji) {
        emit sigEmotionIndex(index);
    } else if (kind == E_EmotionKaomoji) {
        // The text is read from the label in the cell, so what is sent is what the user saw.
        if (auto* cell = qobject_cast<QLabel*>(table->cellWidget(item->row(), item->column())))
            emit sigFaceText(cell->text());
    }
}

void CustomEmotionWindow::updateArrows(int value)
{
    // Both are enabled first, then the one at its end is switched off. With a maximum of 0 both
    // tests hold and both go off.
    ui.pushButtonLeft->setEnabled(true);
    ui.pushButtonRight->setEnabled(true);
    if (value == 0)
        ui.pushButtonLeft->setEnabled(false);
    if (value == ui.scrollArea->horizontalScrollBar()->maximum())
        ui.pushButtonRight->setEnabled(false);
}

void CustomEmotionWindow::closeEvent(QCloseEvent* event)
{
    // hideEvent() emits the same signal, so closing a visible window delivers it twice and
    // listeners have to bear that.
    emit sigExit();
    QWidget::closeEvent(event);
}

void CustomEmotionWindow::showEvent(QShowEvent* event)
{
    // Before the first tab exists the current widget is null; the cast passes the null on and
    // nothing is scrolled.
    if (auto* table = qobject_cast<QTableWidget*>(ui.stackedWidget->currentWidget()))
        table->scrollToTop();
    QWidget::showEvent(event);
}

void CustomEmotionWindow::hideEvent(QHideEvent* event)
{
    emit sigExit();
    QWidget::hideEvent(event);
}

MyEmotionItemWidget::MyEmotionItemWidget(QString path, QSize size, QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::Alignment(132));
    setContentsMargins(3, 3, 3, 3);
    m_movie = new QMovie(path, QByteArray(), this);
    // Set before start(), so that the first frame is already read at this size.
    m_movie->setScaledSize(size);
    setMovie(m_movie);
    // Starting and stopping at once leaves the movie loaded but still, until enterEvent() runs it.
    m_movie->start();
    m_movie->stop();
    m_movie->jumpToFrame(0); // the first frame stays visible
    setStyleSheet(
        QStringLiteral("QLabel:hover{ border: 1px solid rgb(111, 156, 207); background: rgba(255, 255, 255, 200); }"));
}

void MyEmotionItemWidget::enterEvent(QEvent* event)
{
    m_movie->start();
    // Against the resting margins of 3 the picture moves one pixel right and up. Left plus right
    // and top plus bottom still make 6, so its room does not change.
    setContentsMargins(4, 2, 2, 4);
    QLabel::enterEvent(event);
}

void MyEmotionItemWidget::leaveEvent(QEvent* event)
{
    // Goes back to the first frame, so the cell rests on the same picture as before the hover and
    // not on the frame just reached.
    m_movie->jumpToFrame(0);
    m_movie->stop();
    setContentsMargins(3, 3, 3, 3);
    QLabel::leaveEvent(event);
}
