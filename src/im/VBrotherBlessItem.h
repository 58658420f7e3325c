#pragma once

#include "vBroGroupForms.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

// The level-up card of a brothers-group conversation: the congratulation
// line sized to its text and the button that opens the level-up poster.
class VBrotherBlessItem : public QWidget
{
    Q_OBJECT
public:
    explicit VBrotherBlessItem(const QString& jsonText, QWidget* parent = nullptr);

    QString groupId() const { return m_groupId; }
    int level() const { return m_level; }
    int beforeLevel() const { return m_beforeLevel; }

signals:
    void sigBroGroupUp(const QString& brogroupId, int beforeLevel, int level);

private:
    void buildForm();
    void initData(const QString& jsonText);
    // The texts of the pieces are escaped into their formats.
    void adjustContent(const QVector<vBroGroupForms::LinePiece>& pieces);

    QLabel* label_welcome = nullptr;
    QPushButton* pushButton = nullptr;
    QString m_groupId;
    int m_level = 0;
    int m_beforeLevel = 0;
};
