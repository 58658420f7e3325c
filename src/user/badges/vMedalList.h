#pragma once

#include <QObjectCleanupHandler>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
struct stUserMedal;

// One user's level badges and activity medals in one row, in a fixed order,
// in a borderless scroll area that the wheel pages sideways.
class vMedalList : public QWidget
{
public:
    explicit vMedalList(QWidget* parent = nullptr);
    ~vMedalList() override;

    void setUserMedals(const QString& userId);

    void addNobleMedal(int nobleId);
    void addVipMedal(int vipLevel);
    void addFunLevel(int level);
    void addAchieveLevel(int level);
    void addCharmLevel(int level);
    void addPkLevel(int level);
    void addAnchorLevel(int level);
    void addPlatformLevel(int level);
    void addActivityMedal(const stUserMedal& medal, int width);
    int addBroLevel(const QString& iconUrl, const QString& name);

    // The strip's entries, left to right.
    QList<QWidget*> entries() const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void addEntry(QWidget* entry);
    void addMedalsOfType(const QVector<stUserMedal>& medals, int type);

    QScrollArea* m_scroll = nullptr;
    QWidget* m_contents = nullptr;
    QPushButton* m_left = nullptr;
    QPushButton* m_right = nullptr;
    QHBoxLayout* m_strip = nullptr;
    QObjectCleanupHandler m_entries;
};
