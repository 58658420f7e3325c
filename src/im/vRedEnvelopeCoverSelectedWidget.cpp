/*
 * Offers the three envelope kinds as picture buttons and remembers the one picked. One table
 * supplies the texts, names and positions from which buildForm makes the widgets, and the button
 * group's ids equal the kinds' type numbers, which ties a click to its entry in typeInfos. A click
 * on an unlocked kind stores the type and closes the dialog; the resulting hide emits sigHide, and
 * getSelectedType then gives the choice. Clicks have no effect until setTypeInfos has supplied the
 * kinds.
 */
#include "vRedEnvelopeCoverSelectedWidget.h"

#include "LabelToast.h"
#include "vBroGroupForms.h"
#include "vRedEnvelopeLabels.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// One column of the dialog. The button, frame, description and name texts become object names,
// which the style sheet can address. The picture is a file stem: "bg_hbxq_cy" turns into
// kCoverPictures + "bg_hbxq_cy.png".
struct CoverKind
{
    int type;
    const char* button;
    const char* frame;
    const char* description;
    const char* name;
    const char* picture;
    QRect buttonRect;
    QRect descriptionRect;
    QRect nameRect;
    // The grab scope shown under the picture.
    QString scope;
};

// The order of the rows matters, because buildForm assigns the member pointers by position:
// member, conspicuous, all over the world.
const QVector<CoverKind>& coverKinds()
{
    static const QVector<CoverKind> kinds = {
        { 1, "pushButton_member", "frame_member", "label_description", "label_name", "bg_hbxq_cy",
          QRect(11, 61, 112, 154), QRect(17, 200, 100, 25), QRect(46, 242, 42, 16),
          QStringLiteral("仅限本兄弟群可见") },
        { 2, "pushButton_conspicuous", "frame_conspicuous", "label_description_2", "label_name_2", "bg_hbxq_xy",
          QRect(131, 61, 112, 154), QRect(137, 200, 100, 21), QRect(166, 242, 42, 16),
          QStringLiteral("仅限本兄弟成员可领取") },
        { 3, "pushButton_allOverTheWorld", "frame_allOverTheWorld", "label_description_3", "label_name_3",
          "bg_hbxq_qsj", QRect(251, 61, 112, 154), QRect(257, 200, 100, 21), QRect(279, 242, 56, 16),
          QStringLiteral("全服兄弟人可领取") },
    };
    return kinds;
}

const char kCoverPictures[] = ":/BroGroup/BroGroup/redEnvelope/editor/";

QLabel* padlock(QWidget* parent, const char* name, const QRect& rect)
{
    QLabel* lock = vBroGroupForms::label(parent, name, rect, QString());
    lock->setPixmap(QPixmap(QLatin1String(kCoverPictures) + QStringLiteral("ic_suo.png")));
    lock->setScaledContents(true);
    return lock;
}

} // namespace

vRedEnvelopeCoverSelectedWidget::vRedEnvelopeCoverSelectedWidget(QWidget* parent)
    : QDialog(parent)
{
    // buildForm has to run before the buttons are added to the group, as it creates them.
    buttonGroup = new QButtonGroup(this);
    buildForm();
    connect(buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vRedEnvelopeCoverSelectedWidget::sltButtonClicked);
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowFlag(Qt::Dialog, false);
    buttonGroup->setExclusive(true);
    // The ids are the kind types, so a button's id can be used directly as a key into typeInfos.
    buttonGroup->addButton(pushButton_member, 1);
    buttonGroup->addButton(pushButton_conspicuous, 2);
    buttonGroup->addButton(pushButton_allOverTheWorld, 3);
    // Matches the initial selectedType of 1.
    drawSelection(pushButton_member);
    // The frames cover the buttons exactly and lie above them, so without this they would take the
    // clicks.
    for (QFrame* frame : { frame_member, frame_conspicuous, frame_allOverTheWorld })
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The dialog filters its own events to notice when its window loses activation.
    installEventFilter(this);
}

// Builds in stacking order: buttons at the bottom, then names and padlocks, then the selection
// frames and the scope texts on top.
void vRedEnvelopeCoverSelectedWidget::buildForm()
{
    setObjectName(QStringLiteral("vRedEnvelopeCoverSelectedWidget"));
    setWindowTitle(QStringLiteral("兄弟团红包"));
    setFixedSize(375, 286);
    QVector<QPushButton*> buttons;
    for (const CoverKind& kind : coverKinds()) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(kind.button));
        button->setGeometry(kind.buttonRect);
        button->setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1%2.png); border: none;}")
                                  .arg(QLatin1String(kCoverPictures), QLatin1String(kind.picture)));
        buttons.append(button);
    }
    pushButton_member = buttons.at(0);
    pushButton_conspicuous = buttons.at(1);
    pushButton_allOverTheWorld = buttons.at(2);
    for (const CoverKind& kind : coverKinds())
        vBroGroupForms::label(this, kind.name, kind.nameRect, QString(), vRedEnvelopeLabels::editionName(kind.type),
                              Qt::AlignCenter);
    label_title = vBroGroupForms::label(this, "label_title", QRect(0, 11, 375, 21), QString(),
                                        QStringLiteral("红包领取对象"), Qt::AlignCenter);
    // Each padlock sits 9 pixels inside its picture's top right corner: 131 + 112 is 243, and the
    // lock ends at 219 + 15, which is 234.
    label_conspicuousLock = padlock(this, "label_conspicuousLock", QRect(219, 70, 15, 14));
    label_allOverTheWorldLock = padlock(this, "label_allOverTheWorldLock", QRect(339, 70, 15, 14));
    QVector<QFrame*> frames;
    // A second pass over the table, because a frame made together with its button would end up
    // below the padlocks.
    for (const CoverKind& kind : coverKinds()) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(kind.frame));
        frame->setGeometry(kind.buttonRect);
        frames.append(frame);
        vBroGroupForms::label(this, kind.description, kind.descriptionRect, QString(), kind.scope, Qt::AlignCenter);
    }
    frame_member = frames.at(0);
    frame_conspicuous = frames.at(1);
    frame_allOverTheWorld = frames.at(2);
    setStyleSheet(QStringLiteral(
        "QDialog#vRedEnvelopeCoverSelectedWidget{background: #152034; border: 1px solid #212F47; border-radius: 6px;}"
        "QLabel{font-family: \"微软雅黑\"; background: transparent; color: white; font-size: 14px;}"
        "QLabel#label_title{font-weight: bold;}"
        "QLabel#label_description, QLabel#label_description_2, QLabel#label_description_3{font-size: 9px;"
        " color: #2E180A; border-image: url(:/BroGroup/BroGroup/redEnvelope/editor/bq.png);}"));
}

// Restyles all three frames, so at most one stays outlined. The others keep a transparent border
// of the same width. selectedType is left to the callers.
void vRedEnvelopeCoverSelectedWidget::drawSelection(QAbstractButton* chosen)
{
    const QVector<QPair<QFrame*, QAbstractButton*>> pairs = { { frame_member, pushButton_member },
                                                              { frame_conspicuous, pushButton_conspicuous },
                                                              { frame_allOverTheWorld, pushButton_allOverTheWorld } };
    for (const auto& pair : pairs) {
        pair.first->setStyleSheet(
            QStringLiteral("QFrame{\tborder-radius: 8px;\tborder: 2px solid %1;}")
                .arg(pair.second == chosen ? QStringLiteral("#01EEC3") : QStringLiteral("transparent")));
    }
}

// Preselects a kind without closing or emitting. A type without a button, such as 4, changes
// nothing, and a locked kind is accepted because locks are checked only on a click.
void vRedEnvelopeCoverSelectedWidget::setSelectedType(int type)
{
    QAbstractButton* button = buttonGroup->button(type);
    if (!button)
        return;
    drawSelection(button);
    selectedType = type;
}

// Indexing inserts a default entry for a missing key, so kinds 2 and 3 exist afterwards even if
// infos lacked them. Kind 1 has no padlock label, though a click on it still checks its lock.
void vRedEnvelopeCoverSelectedWidget::setTypeInfos(const RedEnvelopeTypeMap& infos)
{
    typeInfos = infos;
    label_conspicuousLock->setVisible(typeInfos[2].isLock);
    label_allOverTheWorldLock->setVisible(typeInfos[3].isLock);
}

void vRedEnvelopeCoverSelectedWidget::sltButtonClicked(QAbstractButton* btn)
{
    const int type = buttonGroup->id(btn);
    const auto found = typeInfos.constFind(type);
    if (found == typeInfos.constEnd())
        return;
    // A locked kind leaves both the dialog and the previous choice in place. A levelLimit of 5
    // shows as "LV.5" in the toast.
    if (found->isLock) {
        LabelToast::popup(QStringLiteral("兄弟团不满LV.%1等级,未解锁该功能").arg(found->levelLimit), QRect());
        return;
    }
    // The type has to be stored before close(): closing hides the dialog, and hideEvent emits
    // sigHide right away, so a slot calling getSelectedType would otherwise read the old choice.
    selectedType = type;
    drawSelection(btn);
    close();
}

// Closes after losing activation, but from the event loop, so that the deactivation is fully
// delivered first. The event is passed on, not consumed. If a choice has already hidden the
// dialog, the second close causes no further hide.
bool vRedEnvelopeCoverSelectedWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, &QWidget::close);
    return QDialog::eventFilter(watched, event);
}

// Runs for each hide, whatever its cause, so sigHide does not prove that a choice was made;
// without one, getSelectedType still gives the earlier type.
void vRedEnvelopeCoverSelectedWidget::hideEvent(QHideEvent* event)
{
    emit sigHide();
    QDialog::hideEvent(event);
}
