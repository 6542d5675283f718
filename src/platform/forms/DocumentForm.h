#pragma once
// The base of the document forms (cheques, vouchers, deals, invoices): a
// child window with the title frame (title, minimise and close images), the
// fields declared in order, the button row, and the mode protocol of the
// document commands.
//
// A form only declares:
//   - its fields, in order (addField): each gets its caption, the focus
//     colours and, unless told otherwise, Enter as Tab; the tab order
//     follows the declaration, then the button row;
//   - its buttons (addButton) and which of them are OKAY, MODIFY and DELETE
//     (setModeButtons), its number box (setNumberBox);
//   - its actions with their checks (declareAction): the checks run when
//     the button receives the focus and again on the click, the first
//     refusal is shown with the focus on its field, and nothing is done;
//     the action runs guarded, so a database error is shown and the form
//     keeps its fields;
//   - what it does when it becomes the active window (activated()).
//
// The mode protocol: a menu command puts the form into ENTER, MODIFY or
// DELETE mode; exactly that mode's button shows. The number box of an
// invoice form is never locked; that of a deal book is locked in ENTER mode
// only (the proposed number stands) and unlocked in the other two. A mode
// change keeps every field.

#include "platform/forms/FormTypes.h"
#include "platform/forms/GuardedAction.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace corvans::forms {

enum class DocumentMode { Enter, Modify, Delete };

// Whether the number box follows the mode: never locked (invoices), or
// locked in ENTER mode only (a deal book).
enum class NumberLock { Never, InEnterMode };

// What a mode shows: one of OKAY / MODIFY / DELETE, and the number lock.
struct ModeView {
    bool okay = false;
    bool modify = false;
    bool remove = false;
    bool numberLocked = false;

    bool operator==(const ModeView&) const = default;
};
ModeView modeView(DocumentMode mode, NumberLock lock);

class DocumentForm : public QWidget {
    Q_OBJECT
public:
    // One column of a field table: its rows, each the fields (by object
    // name) that stand side by side.
    using FieldColumn = QList<QStringList>;
    QFrame* frOuter = nullptr;
    QFrame* frTitle = nullptr;
    QLabel* lblTitle = nullptr;
    TitleImage* imgMinimize = nullptr;
    TitleImage* imgCancel = nullptr;
    QWidget* frButton = nullptr;

    // Shows the mode's button, hides the other two, locks or unlocks the
    // number box; the fields stay as they are.
    void setMode(DocumentMode mode);
    DocumentMode mode() const { return m_mode; }

    // Shows the refusal and puts the focus on its field.
    void refuse(const Refusal& refusal);

    // Close image and CANCEL: the form and what it holds go.
    void unload();

protected:
    DocumentForm(const QString& formName, const QString& title);

    enum class EnterKey { MovesOn, Stays };
    // Adds a captioned field below the others: focus colours, Enter as Tab
    // unless it stays, its place in the tab order.
    void addField(const QString& caption, QWidget* field, EnterKey enter = EnterKey::MovesOn);
    QGridLayout* fieldGrid() const { return m_grid; }

    // A button of the form's button row, in the program's colours.
    XpButton* addButton(const QString& name, const QString& caption);
    // CANCEL (cmdCancel): unloads the form.
    XpButton* addCancelButton();
    // The buttons the mode protocol shows and hides (any may be null).
    void setModeButtons(XpButton* okay, XpButton* modify, XpButton* remove);
    void setNumberBox(QLineEdit* box, NumberLock lock);

    // `act` runs on a click once every check passed; the checks run first
    // when the button receives the focus. A failure in a check or in the
    // action is shown and the form keeps its fields. On MODIFY and DELETE
    // (setModeButtons) documentMissing() comes before the checks.
    void declareAction(XpButton* button, const QList<Check>& checks, std::function<void()> act);
    // The document MODIFY and DELETE act on: nothing while one is loaded,
    // else the refusal that says its number was not found.
    virtual std::optional<Refusal> documentMissing() { return std::nullopt; }
    // The same with one check that shows its own refusal and returns false
    // (the shared date and account procedures do).
    void declareReportingAction(XpButton* button, std::function<bool()> passes,
                                std::function<void()> act);

    // Fixes the outer frame's size and the tab order: the fields as
    // declared, then `buttonRow` (the buttons in their row, left to right).
    // `inset`: twips the outer buttons of the row move inwards.
    void finishLayout(const QList<XpButton*>& buttonRow, int inset = 0);
    // For a form with more fields than one column can show: lays the
    // captioned fields out in the columns given, left to right, and refits
    // the outer frame. Each row shows the caption of its first field that
    // has one, then its fields side by side (a per-unit box and its total);
    // the other captions of the row are not shown. A field the table does
    // not name stands in a row of its own below the last column. The tab
    // order stays as declared.
    void arrangeFieldTable(const QList<FieldColumn>& columns);
    // A control that is no field (an option without behaviour) in the row
    // below `field`'s, in the same column, and the outer frame refitted.
    // It takes no caption, no field behaviour and no place among the
    // fields' tab stops: the form gives it its place.
    void placeBelowField(QWidget* control, QWidget* field);

    // Runs each time the form becomes the active child window, its first
    // showing included; coming back from a window outside the main window's
    // area (a message box, a report viewer) is not an activation.
    virtual void activated() {}

    void showEvent(QShowEvent* event) override;

private:
    void fitOuterFrame();
    void layOutOnFirstShow();
    void placeButtons();
    void watchActivation();
    void becameActive();

    QString m_title;
    QGridLayout* m_grid = nullptr;
    int m_rows = 0;
    QList<QWidget*> m_fields;
    QList<XpButton*> m_buttonRow;
    int m_inset = 0;
    XpButton* m_okay = nullptr;
    XpButton* m_modify = nullptr;
    XpButton* m_remove = nullptr;
    QLineEdit* m_numberBox = nullptr;
    NumberLock m_lock = NumberLock::Never;
    DocumentMode m_mode = DocumentMode::Enter;
    bool m_laidOut = false;
    bool m_watching = false;
    bool m_activeChild = false;
};

}  // namespace corvans::forms
