#pragma once

#include "VDialogDrag.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMap>

class QFrame;
class QLabel;

// Common part of the titled message boxes: the first line of the text is the
// title row, the rest the message, in which known words become links.
class VTitledMessageBox : public QDialog
{
    Q_OBJECT
public:
    ~VTitledMessageBox() override;

    void setText(const QString& text);
    // The setText form of a plain text (outside text): title and message
    // both shown as text.
    static QString fromPlainText(const QString& text);
    QString titleText() const;
    QString text() const;
    void setDefaultButton(QPushButton* button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);
    QAbstractButton* button(QDialogButtonBox::StandardButton which) const;
    QAbstractButton* clickedButton() const;
    QDialogButtonBox::StandardButton standardButton(QAbstractButton* button) const;

protected slots:
    void onButtonClicked(QAbstractButton* button);
    void on_pushButtonClose_clicked();
    void sltLinkActivated(const QString& link);

protected:
    explicit VTitledMessageBox(QWidget* parent);

    // The form's parts; called once by the subclass right after its setupUi.
    void attachForm(QLabel* titleLabel, QLabel* textLabel, QFrame* frame);
    QDialogButtonBox* box() const { return buttonBox; }
    // Runs when a button was clicked, before the dialog finishes.
    virtual void beforeFinish(QDialogButtonBox::StandardButton) { }

    template <class Box>
    static int runInformation(QWidget* parent, const QString& title, const QString& text, bool modal,
                              const QString& okText);
    template <class Box>
    static int runQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                           const QString& noText);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The application's active modal widget when it is a titled box.
    static VTitledMessageBox* runningBox();
    bool shows(const QString& title, const QString& text) const;
    void placeBy(QWidget* parent);
    int resultOf(int execResult) const;
    QString linkWords(const QString& text) const;

    QDialogButtonBox* buttonBox = nullptr;
    QAbstractButton* clicked = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* textLabel = nullptr;
    QMap<QString, QString> linkMap; // link word -> address
    VDialogDrag drag { VDialogDrag::Hold::LeftAmongOthers };
};

template <class Box>
int VTitledMessageBox::runInformation(QWidget* parent, const QString& title, const QString& text, bool modal,
                                      const QString& okText)
{
    VTitledMessageBox* running = runningBox();
    if (running && running->metaObject() == &Box::staticMetaObject && running->shows(title, text))
        return QDialogButtonBox::NoButton;
    if (!modal) {
        auto* heapBox
            = new Box(parent, title, text, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        heapBox->setAttribute(Qt::WA_DeleteOnClose);
        heapBox->placeBy(parent);
        heapBox->setModal(false);
        heapBox->show();
        return QDialogButtonBox::NoButton;
    }
    Box localBox(parent, title, text, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    localBox.placeBy(parent);
    return localBox.resultOf(localBox.exec());
}

template <class Box>
int VTitledMessageBox::runQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                                   const QString& noText)
{
    Box localBox(parent, title, text, yesText, noText, QDialogButtonBox::Yes | QDialogButtonBox::No,
                 QDialogButtonBox::NoButton);
    localBox.placeBy(parent);
    return localBox.resultOf(localBox.exec());
}
