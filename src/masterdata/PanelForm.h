#pragma once
// A master-data child form: its panel and the minimise and close images of
// its title, laid out on the first showing and made a child window of the
// main window under its minimised title.

#include "platform/forms/FormTypes.h"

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

    void showEvent(QShowEvent* event) override;
    // The layout of the first showing, before the form becomes a child
    // window: by default the panel centred as layOutChildForm places it.
    virtual void layOutPanel();

private:
    QString m_minimizedTitle;
    bool m_laidOut = false;
};

}  // namespace corvans
