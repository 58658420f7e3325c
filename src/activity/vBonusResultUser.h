#pragma once

#include <QWidget>

class GIFLabel;
class QLabel;
struct stBonusResultUser;

// One winner row of the red-envelope result; its colours follow the skin.
// Names show as plain text.
class vBonusResultUser : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusResultUser(QWidget* parent = nullptr);
    ~vBonusResultUser() override;

    // The row styles of the configured skin; other skin values keep the form's.
    void applySkin();
    void setInfo(const stBonusResultUser& user);

private:
    GIFLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_diamond = nullptr;
};
