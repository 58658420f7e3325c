#include "reportImageItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

reportImageItem::reportImageItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reportImgItem"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(104, 104);
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(4, 4, 4, 4);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(96, 96);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout->addWidget(frame);

    pushButton_add = new QPushButton(frame);
    pushButton_add->setObjectName(QStringLiteral("pushButton_add"));
    pushButton_add->setGeometry(0, 0, 96, 96);
    pushButton_add->setCursor(Qt::PointingHandCursor);
    pushButton_add->setStyleSheet(QStringLiteral("border-image: url(:/jietu_tianjia.png);"));
    pushButton_add->setIconSize(QSize(80, 80));

    widget_img = new QWidget(frame);
    widget_img->setObjectName(QStringLiteral("widget_img"));
    widget_img->setGeometry(0, 0, 96, 96);
    label_img = new QLabel(widget_img);
    label_img->setObjectName(QStringLiteral("label_img"));
    label_img->setGeometry(0, 0, 96, 96);
    label_img->setScaledContents(true);
    pushButton_delete = new QPushButton(widget_img);
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    pushButton_delete->setGeometry(76, 5, 16, 16);
    pushButton_delete->setCursor(Qt::PointingHandCursor);
    pushButton_delete->setStyleSheet(QStringLiteral("border-image: url(:/ic_shanchu.png);"));
    widget_img->hide();

    connect(pushButton_delete, &QPushButton::clicked, this, &reportImageItem::sltDeleImageClicked);
    connect(pushButton_add, &QPushButton::clicked, this, &reportImageItem::sigUploadClicked);
}

void reportImageItem::setImage(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    m_pixmap = pixmap;
    label_img->setPixmap(pixmap);
    widget_img->show();
}

bool reportImageItem::hasImage() const
{
    return !widget_img->isHidden();
}

// The stored picture stays: the next setImage replaces it.
void reportImageItem::sltDeleImageClicked()
{
    widget_img->hide();
    emit sigDeleteImage(m_pixmap, this);
}
