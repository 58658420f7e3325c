/*
 * A frameless, translucent window of 377 by 600 with a close button placed by hand; clearRecords
 * only writes a log line.
 */
#include "vVoteResult.h"

#include <QDebug>
#include <QPushButton>

vVoteResult::vVoteResult(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vVoteResult"));
    setWindowTitle(QStringLiteral("投票记录"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(377, 600);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setGeometry(323, 46, 34, 37);
    // Closing only hides the window, since WA_DeleteOnClose is not set here, so the same object
    // can be shown again.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

vVoteResult::~vVoteResult() = default;

// The rows and their request come with the vote result's own issue.
void vVoteResult::clearRecords()
{
    qInfo() << "vVoteResult::clearRecords";
}
