#include "VSearchResult.h"

#include "VKitStyleFile.h"
#include "VProtoBufMessage.h"
#include "VSearchReco.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString kSearchResultStyle = QStringLiteral(
    "#VSearchResult > #widget_bg{background-color:rgb(75,81,94);border-radius:6px;}"
    "QLabel#label,QLabel#label_2{font:75 14px \"微软雅黑\";color:rgba(255,255,255,0.5);background:transparent;}"
    "QLabel#label_noFindContent{font:75 10px \"微软雅黑\";color:rgba(255,255,255,0.5);}"
    "QScrollArea,#scrollAreaWidgetContents_searchResult,#scrollAreaWidgetContents_area,#widget_noFind"
    "{background:transparent;}");

QLabel* searchResultTitle(QWidget* parent, const char* name, const QString& text)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QString::fromLatin1(name));
    title->setFixedHeight(20);
    return title;
}
} // namespace

VSearchResult::VSearchResult(QWidget* lobby)
    : QWidget(lobby)
{
    setObjectName(QStringLiteral("VSearchResult"));
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    installEventFilter(this);
    show();
    setFixedSize(0, 0);
    scrollArea_area->setFrameShape(QFrame::NoFrame);
    scrollArea_area->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss")));
    scrollArea_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void VSearchResult::buildForm()
{
    setStyleSheet(kSearchResultStyle);
    QVBoxLayout* sections = makePopupFrame(this, widget_sanjiaoarea, label_sanjiao, widget_bg);
    sections->setContentsMargins(0, 8, 0, 8);
    label = searchResultTitle(widget_bg, "label", QStringLiteral("    直播间"));
    scrollArea_searchResult
        = makeScrollArea(widget_bg, "scrollArea_searchResult", scrollAreaWidgetContents_searchResult,
                         "scrollAreaWidgetContents_searchResult");
    label_2 = searchResultTitle(widget_bg, "label_2", QStringLiteral("    地标"));
    scrollArea_area
        = makeScrollArea(widget_bg, "scrollArea_area", scrollAreaWidgetContents_area, "scrollAreaWidgetContents_area");
    scrollArea_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (QWidget* part : std::initializer_list<QWidget*> { label, scrollArea_searchResult, label_2, scrollArea_area })
        sections->addWidget(part);
    buildNoFind();
}

void VSearchResult::buildNoFind()
{
    widget_noFind = new QWidget(scrollAreaWidgetContents_searchResult);
    widget_noFind->setObjectName(QStringLiteral("widget_noFind"));
    widget_noFind->setMinimumHeight(137);
    label_noFindIcon = new QLabel(widget_noFind);
    label_noFindIcon->setObjectName(QStringLiteral("label_noFindIcon"));
    label_noFindIcon->setGeometry(78, 16, 81, 60);
    label_noFindIcon->setScaledContents(true);
    label_noFindIcon->setPixmap(QPixmap(QStringLiteral(":/ic_bg_qsy.png")));
    label_noFindContent = new QLabel(QStringLiteral("无本地搜索结果，请确认输入的内容"), widget_noFind);
    label_noFindContent->setObjectName(QStringLiteral("label_noFindContent"));
    label_noFindContent->setGeometry(24, 85, 190, 10);
    label_noFindContent->setAlignment(Qt::AlignCenter);
    // The live-room rows follow the notice in the same top-aligned column.
    auto* rows = new QVBoxLayout(scrollAreaWidgetContents_searchResult);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setAlignment(Qt::AlignTop);
    rows->addWidget(widget_noFind);
}

QVBoxLayout* VSearchResult::makePopupFrame(QWidget* popup, QWidget*& strip, QLabel*& pointer, QWidget*& bg)
{
    auto* verticalLayout = new QVBoxLayout(popup);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    strip = makePointerStrip(popup, pointer);
    verticalLayout->addWidget(strip);
    bg = new QWidget(popup);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setAttribute(Qt::WA_StyledBackground);
    verticalLayout->addWidget(bg);
    auto* inner = new QVBoxLayout(bg);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    return inner;
}

QHBoxLayout* VSearchResult::makeBackgroundRow(QWidget* owner, QWidget*& bg, int spacing, const QMargins& margins)
{
    auto* horizontalLayout = new QHBoxLayout(owner);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    bg = new QWidget(owner);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setAttribute(Qt::WA_StyledBackground);
    horizontalLayout->addWidget(bg);
    auto* row = new QHBoxLayout(bg);
    row->setSpacing(spacing);
    row->setContentsMargins(margins);
    return row;
}

void VSearchResult::makeSearchBoxRow(QHBoxLayout* row, int height, int lead, int editHeight, QLabel*& icon,
                                     QLineEdit*& edit, QPushButton*& go)
{
    QWidget* bg = row->parentWidget();
    row->addItem(new QSpacerItem(lead, height, QSizePolicy::Fixed, QSizePolicy::Minimum));
    icon = new QLabel(bg);
    icon->setObjectName(QStringLiteral("label_search"));
    icon->setFixedSize(24, 24);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/Audience/Audience/yyjy_ssxl_icon.png")));
    edit = new QLineEdit(bg);
    edit->setObjectName(QStringLiteral("lineEdit_search"));
    edit->setFixedHeight(editHeight);
    go = new QPushButton(QStringLiteral("确定"), bg);
    go->setObjectName(QStringLiteral("pushButton_go"));
    go->setFixedSize(54, height);
    go->setEnabled(false);
    go->setCursor(Qt::PointingHandCursor);
    go->setFlat(true);
    row->addWidget(icon);
    row->addWidget(edit);
    row->addWidget(go);
}

QScrollArea* VSearchResult::makeScrollArea(QWidget* parent, const char* name, QWidget*& contents,
                                           const char* contentsName)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    contents = new QWidget;
    contents->setObjectName(QString::fromLatin1(contentsName));
    area->setWidget(contents);
    return area;
}

QWidget* VSearchResult::makePointerStrip(QWidget* popup, QLabel*& label)
{
    auto* strip = new QWidget(popup);
    strip->setObjectName(QStringLiteral("widget_sanjiaoarea"));
    strip->setFixedHeight(7);
    auto* pointerRow = new QHBoxLayout(strip);
    pointerRow->setSpacing(0);
    pointerRow->setContentsMargins(0, 0, 0, 0);
    pointerRow->addItem(new QSpacerItem(36, 7, QSizePolicy::Fixed, QSizePolicy::Minimum));
    label = new QLabel(strip);
    label->setObjectName(QStringLiteral("label_sanjiao"));
    label->setFixedSize(17, 7);
    label->setPixmap(QPixmap(QStringLiteral(":/Audience/Audience/sanjiao_search.png")));
    pointerRow->addWidget(label);
    pointerRow->addStretch(1);
    return strip;
}

QList<VSearchEntry> VSearchResult::readEntries(VProtoBufMessage& message, const QString& field)
{
    QList<VSearchEntry> entries;
    for (const VProtoMsgPtr& item : message.getMutableRepeatedPtrField(field)) {
        VSearchEntry entry;
        entry.anchorId = item->stringValue(QStringLiteral("anchorId"));
        entry.roomId = item->stringValue(QStringLiteral("roomId"));
        entry.nickName = VSearchReco::decodedNickName(item->stringValue(QStringLiteral("nickName")));
        entry.headUrl = item->stringValue(QStringLiteral("headUrl"));
        entry.headFrameId = item->stringValue(QStringLiteral("headFramId"));
        entry.unionId = item->stringValue(QStringLiteral("unionId"));
        entry.location = item->stringValue(QStringLiteral("location"));
        entries.append(entry);
    }
    return entries;
}

bool VSearchResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}
