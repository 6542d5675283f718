#pragma once
// A master-data child form: its panel and the minimise and close images of
// its title, laid out on the first showing and made a child window of the
// main window under its minimised title.

#include "platform/forms/FormParts.h"
#include "platform/forms/FormTypes.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace corvans {

class PanelForm : public QWidget {
    Q_OBJECT
public:
    forms::Panel panel;
    forms::TitleImages titleImages;

protected:
    PanelForm(const QString& minimizedTitle, QWidget* parent);

    // The panel as the change forms draw it, named as given: the form 15000
    // by 9000 twips with the title images at its top left, the outer frame
    // boxed, the title frame 810 twips high with `caption` centred in it,
    // the body frame (where named) and the button frame 700 twips high. The
    // form lays them out.
    void makeChangePanel(const forms::PanelNames& names, const QString& caption);

    // The layout of the first showing, before the form becomes a child
    // window: by default the panel centred as layOutChildForm places it.
    virtual void layOutPanel();
};

// The steps the master-data forms build their panels with.
// A button of the button frame: named, captioned, in the button colours.
forms::XpButton* panelButton(QWidget* frame, const QString& caption, const QString& name);
// The widgets side by side in the middle of the frame.
void centreInRow(QWidget* frame, const QList<QWidget*>& widgets);
// The parts one above the other in the panel's outer frame, which takes
// their size.
void stackInPanel(const forms::Panel& panel, const QList<QWidget*>& parts);
// The tab order through the widgets, in the order given (forms::chainTabOrder).
void chainTabOrder(const QList<QWidget*>& widgets);

}  // namespace corvans
