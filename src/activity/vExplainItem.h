#pragma once

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;

// One red-envelope rain of the room's explanation list.
struct stHongBaoExplainInfo
{
    QString hongbaoId;
    QStringList texts; // from three on: the user, the anchor, the title
    int level = 0;
};

// One row of the explanation list: "<user> 为 <anchor> 召唤 <title>" on a
// translucent bar, the level badge at its right end. Texts shown as text.
class vExplainItem : public QWidget
{
    Q_OBJECT
public:
    explicit vExplainItem(QWidget* parent = nullptr);
    ~vExplainItem() override;

    void setData(const QString& hongbaoId, const QStringList& texts, int level);

    QString userText() const;
    QString anchorText() const;
    QString titleText() const;
    QString badgeStyle() const;
    QLabel* badge() const { return label_image; }

private:
    void setupUi();

    QLabel* label_image = nullptr;
    QFrame* frame_ex = nullptr;
    QLabel* label_e1 = nullptr;
    QLabel* label_e2 = nullptr;
    QLabel* label_e3 = nullptr;
};
