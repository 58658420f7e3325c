#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// One bought item of the success dialog; an empty id leaves its side as it is.
struct LoveCardItem
{
    QString id;
    QString name;
    QString pictureName; // file name of the declaration picture
    int count = 0;
};

// The declaration-card purchase success: up to two bought items side by side,
// "立即宣言" opening the declaration page and "查看包裹" closing it.
class LoveCardPaySuc : public QDialog
{
    Q_OBJECT
public:
    explicit LoveCardPaySuc(QWidget* parent = nullptr);

    void showCards(const LoveCardItem& left, const LoveCardItem& right);

    static constexpr int kDeclarationPageDefine = 24;

public slots:
    void sltButtonConfirm();
    void sltHyperLinkClicked(const QString& link);

private:
    void showSide(const LoveCardItem& item, QLabel* countLabel, QLabel* imageLabel);

    QLabel* m_countLeft = nullptr;
    QLabel* m_countRight = nullptr;
    QLabel* m_imageLeft = nullptr;
    QLabel* m_imageRight = nullptr;
};
