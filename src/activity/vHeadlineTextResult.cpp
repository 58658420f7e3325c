#include "vHeadlineTextResult.h"

#include <QLabel>
#include <QPushButton>

#include <climits>

vHeadlineTextResult::vHeadlineTextResult(QWidget* parent)
    : vActivityResultPopup(parent, "vHeadlineTextResult", INT_MAX)
{
    resize(329, 183);
    auto* picture = new QLabel(m_main);
    picture->setObjectName(QStringLiteral("label"));
    picture->setGeometry(0, 0, 329, 171);
    picture->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/headlineResultText.png);"));
    QPushButton* ok = addOkButton(
        QRect(96, 126, 131, 57),
        QStringLiteral("border-image: url(:/Activity/Activity/headlineResultWebClose.png); background: transparent;"));
    connect(ok, &QPushButton::clicked, this, &vHeadlineTextResult::closeResult);
    move(492, 332);
}

vHeadlineTextResult::~vHeadlineTextResult() = default;
