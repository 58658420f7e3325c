#pragma once

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QWidget>

#include <functional>

class QGridLayout;
class QPushButton;
class QRadioButton;
class VMonLayer;

// The chat-bubble chooser: every bubble of the bubble table and "none";
// choosing an owned one (or none) asks the server to use it.
class NobilityBubble : public QWidget
{
    Q_OBJECT
public:
    explicit NobilityBubble(QWidget* parent = nullptr);
    ~NobilityBubble() override;

    // Rebuilds the items from the table and the user's bubbles known so far.
    void loadBubbles();
    QButtonGroup* buttonGroup() { return &m_group; }
    QPushButton* confirmButton() const { return m_confirm; }

public slots:
    void sltConfirm();
    void sltButtonClicked(int index);
    void sltSetConfigResult(bool success);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void addItem(int index, const QString& bubbleId, const QString& caption, bool owned, bool checked);
    // A message over the mask; done(true) when the user pressed Ok.
    void showMessage(const QString& text, const QString& okText, std::function<void(bool)> done);

    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
    QObjectCleanupHandler m_items;
    QButtonGroup m_group;
    VMonLayer* m_mask = nullptr;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_confirm = nullptr;
};
