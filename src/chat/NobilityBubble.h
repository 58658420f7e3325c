#pragma once

#include <QWidget>

// The chat-bubble chooser.
class NobilityBubble : public QWidget
{
    Q_OBJECT
public:
    explicit NobilityBubble(QWidget* parent = nullptr);

    // Refreshes the chooser's entries.
    void loadBubbles();
};
