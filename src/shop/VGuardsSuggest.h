#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QRadioButton;

// The guard purchase card of the room's anchor.
class VGuardsSuggest : public QWidget
{
    Q_OBJECT
public:
    using AnchorSource = std::function<QString()>;
    using AnchorsSource = std::function<QStringList()>;

    explicit VGuardsSuggest(QWidget* parent = nullptr);

    // Where the card reads the current anchor and the current room's anchors.
    void setAnchorSources(AnchorSource currentAnchor, AnchorsSource roomAnchors);
    // Fills the card for the current anchor; false when there is none or it
    // is not an anchor of the current room (the card is then not shown).
    bool setOpenInfo();
    // Checks the duration button 0 to 3; other indexes are ignored.
    void selectDuration(int index);

    QString anchorId() const { return m_anchorId; }
    int selectedDuration() const;

signals:
    void sigGuardsHelp();

private:
    AnchorSource m_currentAnchor;
    AnchorsSource m_roomAnchors;
    QString m_anchorId;
    QLabel* m_anchorLabel = nullptr;
    QVector<QRadioButton*> m_durations;
};
