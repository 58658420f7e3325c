#pragma once

#include <QSet>
#include <QWidget>

class QLabel;

// Privileges that have a preview picture.
extern const QSet<int> previewPrivileges;

// One privilege tile of the nobility gallery: icon, name and description,
// and a preview mark for the privileges that have a preview.
class vNobleImageItem : public QWidget
{
    Q_OBJECT

public:
    vNobleImageItem(int privilegeId, QWidget* parent = nullptr);

    // Fills the tile for a level; true when the level has the privilege.
    bool setNobleLevel(const QString& level);
    int getPrivilegeId() const { return privilegeId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();

    int privilegeId = 0;
    QLabel* label_text = nullptr;
    QLabel* label = nullptr;
    QLabel* label_icon = nullptr;
};
