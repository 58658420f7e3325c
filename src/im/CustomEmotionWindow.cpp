#include "CustomEmotionWindow.h"

#include <QDebug>

CustomEmotionWindow::CustomEmotionWindow(QWidget* parent) : QWidget(parent)
{
    resize(400, 260);
}

void CustomEmotionWindow::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    qInfo() << "CustomEmotionWindow::prepare: no custom emotions yet";
}
