#include "masterdata/PanelForm.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/PictureButton.h"

#include <QShowEvent>

namespace corvans {

PanelForm::PanelForm(const QString& minimizedTitle, QWidget* parent)
    : QWidget(parent), m_minimizedTitle(minimizedTitle)
{
}

void PanelForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    layOutPanel();
    forms::attachChildWindow(this, titleImages.minimize, titleImages.cancel, m_minimizedTitle);
}

void PanelForm::layOutPanel()
{
    forms::layOutChildForm(this, titleImages, panel);
}

}  // namespace corvans
