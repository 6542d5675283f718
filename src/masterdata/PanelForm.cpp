/*
 * Provides the base widget of the master-data child forms and the helpers they build panels with.
 * The constructor postpones the layout until the first showing. At that point the virtual
 * layOutPanel runs, and the form becomes a child window using titleImages and the minimised title.
 * Both panel and titleImages must therefore be filled by the deriving constructor, either through
 * makeChangePanel or directly.
 */
#include "masterdata/PanelForm.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/TabOrder.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvans {

PanelForm::PanelForm(const QString& minimizedTitle, QWidget* parent)
    : QWidget(parent)
{
    // The layout runs from the first showing, not from here, so a deriving class's layOutPanel
    // override is the one called. A virtual call made in this constructor would reach only the
    // base version. minimizedTitle is captured by value because the reference argument does not
    // outlive the constructor.
    forms::onFirstShow(this, [this, minimizedTitle] {
        layOutPanel();
        forms::attachChildWindow(this, titleImages.minimize, titleImages.cancel, minimizedTitle);
    });
}

void PanelForm::makeChangePanel(const forms::PanelNames& names, const QString& caption)
{
    using forms::twipsToPixels;
    // The form is 15000 by 9000 twips, with the minimise and close images 200 and 600 twips from
    // the left edge.
    resize(twipsToPixels(15000), twipsToPixels(9000));
    titleImages = forms::makeTitleImages(this);
    titleImages.minimize->move(twipsToPixels(200), 0);
    titleImages.cancel->move(twipsToPixels(600), 0);

    panel.outer = new QFrame(this);
    panel.outer->setObjectName(names.outer);
    panel.outer->setFrameShape(QFrame::Box);
    panel.title = new QFrame(panel.outer);
    panel.title->setObjectName(names.title);
    panel.title->setFixedHeight(twipsToPixels(810));
    panel.caption = new QLabel(caption, panel.title);
    panel.caption->setObjectName(names.caption);
    panel.caption->setAlignment(Qt::AlignCenter);
    // A body frame is made only when PanelNames names one; otherwise panel.body keeps its value.
    if (!names.body.isEmpty()) {
        panel.body = new QFrame(panel.outer);
        panel.body->setObjectName(names.body);
    }
    panel.buttons = new QFrame(panel.outer);
    panel.buttons->setObjectName(names.buttons);
    panel.buttons->setFixedHeight(twipsToPixels(700));
}

void PanelForm::layOutPanel()
{
    forms::layOutChildForm(this, titleImages, panel);
}

forms::XpButton* panelButton(QWidget* frame, const QString& caption, const QString& name)
{
    auto* button = new forms::XpButton(caption, frame);
    button->setObjectName(name);
    forms::SetButtonColors(button);
    return button;
}

void centreInRow(QWidget* frame, const QList<QWidget*>& widgets)
{
    // Stretches on both sides centre the widgets. The frame gets a new layout here, so it must not
    // have one already.
    auto* row = new QHBoxLayout(frame);
    row->addStretch();
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch();
}

void stackInPanel(const forms::Panel& panel, const QList<QWidget*>& parts)
{
    auto* stack = new QVBoxLayout(panel.outer);
    for (QWidget* part : parts)
        stack->addWidget(part);
    // adjustSize makes the outer frame take the size of the stacked parts.
    panel.outer->adjustSize();
}

void chainTabOrder(const QList<QWidget*>& widgets)
{
    forms::chainTabOrder(widgets);
}

}  // namespace corvans
