/*
 * Builds the CARE OF form: a grid of recorded persons above two 15-character boxes, with SAVE and
 * CANCEL buttons beneath them. Each change to the name runs the search again. SAVE is attached
 * together with checkEntry, and a successful insert empties the boxes. CANCEL unloads the child
 * form.
 */
#include "masterdata/frmCareOf.h"

#include "masterdata/AccountFormParts.h"
#include "masterdata/CareOfStore.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvans {

namespace {
// The same text serves as the minimised title, the window title and the panel caption.
const QString kTitle = QStringLiteral("CARE OF");
}

frmCareOf::frmCareOf(QWidget* parent) : PanelForm(kTitle, parent)
{
    setObjectName(QStringLiteral("frmCareOf"));
    setWindowTitle(kTitle);

    // The title images are made here because this form builds its panel with makePanel rather than
    // makeChangePanel. The first-showing layout of PanelForm needs them.
    titleImages = forms::makeTitleImages(this);

    panel = forms::makePanel(this, {"frOuterCareOf", "frCareOf", "lblCareOf", "Frame6", "frButton"}, kTitle);
    dgCareOf = new forms::SearchGrid(panel.outer);
    dgCareOf->setObjectName(QStringLiteral("dgCareOf"));
    dgCareOf->setColumns({{QStringLiteral("NAME"), 2050}, {QStringLiteral("DESIGNATION"), 2100}});
    dgCareOf->setKeyPick(forms::SearchGrid::KeyPick::None);
    dgCareOf->setMinimumSize(forms::twipsToPixels(4600), forms::twipsToPixels(3000));
    dgCareOf->show();

    txtName = new QLineEdit(panel.body);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(15);
    txtDesignation = new QLineEdit(panel.body);
    txtDesignation->setObjectName(QStringLiteral("txtDesignation"));
    txtDesignation->setMaxLength(15);
    auto* fields = new QGridLayout(panel.body);
    fields->addWidget(new QLabel(QStringLiteral("NAME:"), panel.body), 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("DESIGNATION:"), panel.body), 1, 0);
    fields->addWidget(txtDesignation, 1, 1);

    cmdSave = panelButton(panel.buttons, QStringLiteral("SAVE"), QStringLiteral("cmdSave"));
    cmdCancel = panelButton(panel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdCancel"));
    centreInRow(panel.buttons, {cmdSave, cmdCancel});
    // The grid is stacked between the title and the fields, so the list stands above the boxes.
    stackInPanel(panel, {panel.title, dgCareOf, panel.body, panel.buttons});
    chainTabOrder({txtName, txtDesignation, cmdSave, cmdCancel, dgCareOf});

    for (QLineEdit* box : {txtName, txtDesignation}) {
        forms::attachHighlight(box);
        forms::attachKeyFilter(box, forms::UpperCaseNoQuotes);
        forms::attachAutoAdvance(box);
    }
    connect(txtName, &QLineEdit::textChanged, this, [this] { searchByName(); });
    // checkEntry is passed as the check that goes with the save action.
    forms::attachGuardedAction(cmdSave, [this] { return checkEntry(); }, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
}

bool frmCareOf::checkEntry()
{
    // The result is true only when no refusal is returned. On a refusal the message is shown and
    // the refused field takes the focus. A database error shows its message. Both cases return
    // false.
    try {
        const auto refusal = careof::checkEntry(connection(), txtName->text(), txtDesignation->text());
        if (!refusal)
            return true;
        messages().critical(refusal->message);
        (refusal->field == careof::Field::Name ? txtName : txtDesignation)->setFocus();
    } catch (const db::DbError& e) {
        messages().critical(e.message());
    }
    return false;
}

void frmCareOf::save()
{
    const auto insert = [&] {
        return careof::insertCareOf(connection(), txtName->text(), txtDesignation->text(), CurrentUserName);
    };
    // When the write is refused, the boxes keep their text so the entry can be corrected.
    if (!accounts::writeOrRefuse(insert, careof::text::NameExists, txtName))
        return;
    messages().information(careof::text::Created);
    // Emptying the name box lists every person again.
    txtName->clear();
    txtDesignation->clear();
    txtName->setFocus();
}

void frmCareOf::searchByName()
{
    // The grid is refilled on every keystroke of the name, with the typed text as the search.
    forms::runGuarded([&] { dgCareOf->setRows(careof::searchCareOf(connection(), txtName->text())); });
}

}  // namespace corvans
