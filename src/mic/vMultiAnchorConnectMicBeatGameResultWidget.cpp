#include "vMultiAnchorConnectMicBeatGameResultWidget.h"

vMultiAnchorConnectMicBeatGameResultWidget::vMultiAnchorConnectMicBeatGameResultWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("击鼓传花结果"));
    setFixedSize(375, 464);
    hide();
}
