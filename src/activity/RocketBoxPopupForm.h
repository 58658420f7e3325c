#pragma once

#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QWidget>

// The ground and the button both rocket-box popups share: a 348 x 390
// frameless window titled "宝箱" with the background picture and the gold
// button at the bottom.
inline QFrame* rocketBoxPopupFrame(QWidget* popup, const char* formName, const QString& background)
{
    popup->setObjectName(QLatin1String(formName));
    popup->resize(348, 390);
    popup->setWindowTitle(QStringLiteral("宝箱"));
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setWindowFlags(popup->windowFlags() | Qt::FramelessWindowHint);
    auto* frame = new QFrame(popup);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 348, 390);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame{border-image: url(%1);}").arg(background));
    return frame;
}

inline QPushButton* rocketBoxPopupButton(QWidget* popup, const QString& text)
{
    auto* button = new QPushButton(popup);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setGeometry(106, 312, 136, 46);
    button->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Annual/button.png);\nfont-size: 16px;\n"
                                         "font-weight: 800;\ncolor: rgba(102,66,34,1);"));
    button->setText(text);
    return button;
}
