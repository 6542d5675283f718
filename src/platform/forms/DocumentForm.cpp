/*
 * Builds a document form as an outer frame holding a title frame, a grid of captioned fields and a
 * button frame, and carries out the form's mode protocol and button actions. Fields go into the
 * grid one row each, in declared order, and `finishLayout` chains them and the button row into the
 * tab order before sizing the outer frame. `arrangeFieldTable` can later rebuild that grid into
 * several columns. `setMode` shows one mode button and sets the number box's lock, but buttons are
 * only positioned once the first `showEvent` has laid the form out. Each show then watches
 * child-window activation so that `activated()` runs once per activation.
 */
#include "platform/forms/DocumentForm.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace corvans::forms {

namespace {

// Sizes in twips.
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 450;
constexpr int kRowHeight = 330;  // rows stand 360 apart
constexpr int kButtonFrameHeight = 700;
constexpr int kColumnGap = 300;  // between one column's fields and the next column's captions

int px(int twips)
{
    return twipsToPixels(twips);
}

}  // namespace

ModeView modeView(DocumentMode mode, NumberLock lock)
{
    ModeView view;
    view.okay = mode == DocumentMode::Enter;
    view.modify = mode == DocumentMode::Modify;
    view.remove = mode == DocumentMode::Delete;
    // The lock needs both conditions: with `NumberLock::Never` the box is never read-only, and
    // with `InEnterMode` it is read-only in ENTER only, so MODIFY and DELETE unlock it.
    view.numberLocked = lock == NumberLock::InEnterMode && mode == DocumentMode::Enter;
    return view;
}

DocumentForm::DocumentForm(const QString& formName, const QString& title)
    : m_title(title)
{
    setObjectName(formName);
    setWindowTitle(title);

    makeTitleImages(this, imgMinimize, imgCancel);

    frOuter = new QFrame(this);
    frOuter->setObjectName(QStringLiteral("frOuter"));
    frOuter->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(frOuter);

    frTitle = titleFrame(QStringLiteral("frTitle"), lblTitle, QStringLiteral("lblTitle"), title, frOuter);
    frTitle->setFrameShape(QFrame::NoFrame);
    outer->addWidget(frTitle);

    auto* fields = new QWidget(frOuter);
    m_grid = new QGridLayout(fields);
    // The spacing is 360 - 330 = 30 twips, so each row's top stands 360 twips below the last.
    m_grid->setVerticalSpacing(px(360 - kRowHeight));
    outer->addWidget(fields);

    frButton = new QWidget(frOuter);
    frButton->setObjectName(QStringLiteral("frButton"));
    frButton->setFixedHeight(px(kButtonFrameHeight));
    outer->addWidget(frButton);
}

void DocumentForm::addField(const QString& caption, QWidget* field, EnterKey enter)
{
    field->setFixedHeight(px(kRowHeight));
    // The post-increment gives each field the next free row: the first field goes to row 0 and the
    // second to row 1.
    addFieldRow(m_grid, m_rows++, caption, field);
    attachHighlight(field);
    if (enter == EnterKey::MovesOn)
        attachEnterToTab(field);
    // `finishLayout` builds the tab order from this list, so its order is the declaration order.
    m_fields << field;
}

XpButton* DocumentForm::addButton(const QString& name, const QString& caption)
{
    auto* button = new XpButton(caption, frButton);
    button->setObjectName(name);
    button->setFixedSize(px(kButtonWidth), px(kButtonHeight));
    SetButtonColors(button);
    return button;
}

XpButton* DocumentForm::addCancelButton()
{
    XpButton* button = addButton(QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    // Because the connection's context is the form itself, the connection goes when the form is
    // deleted.
    connect(button, &QAbstractButton::clicked, this, [this] { unload(); });
    return button;
}

void DocumentForm::setModeButtons(XpButton* okay, XpButton* modify, XpButton* remove)
{
    m_okay = okay;
    m_modify = modify;
    m_remove = remove;
}

void DocumentForm::setNumberBox(QLineEdit* box, NumberLock lock)
{
    m_numberBox = box;
    m_lock = lock;
}

void DocumentForm::setMode(DocumentMode mode)
{
    m_mode = mode;
    const ModeView view = modeView(mode, m_lock);
    if (m_okay)
        m_okay->setVisible(view.okay);
    if (m_modify)
        m_modify->setVisible(view.modify);
    if (m_remove)
        m_remove->setVisible(view.remove);
    if (m_numberBox)
        m_numberBox->setReadOnly(view.numberLocked);
    // Before the first show the button row is not placed yet and `layOutOnFirstShow` places it.
    // After that, each mode change places it again, because the hidden buttons give up their
    // place.
    if (m_laidOut)
        placeButtons();
}

void DocumentForm::refuse(const Refusal& refusal)
{
    showRefusal(this, refusal);
}

void DocumentForm::declareAction(XpButton* button, const QList<Check>& checks,
                                 std::function<void()> act)
{
    // Whether the button is MODIFY or DELETE is asked when it is pressed:
    // the mode buttons may be named after the actions are declared.
    auto passes = [this, button, checks] {
        QList<Check> all;
        // `documentMissing()` is put first, so a missing document is refused before any of the
        // form's own checks run.
        if (button == m_modify || button == m_remove)
            all << [this] { return documentMissing(); };
        all << checks;
        bool passed = false;
        // If a check throws, `runGuarded` handles the failure and `passed` stays false, so the
        // action is not run.
        runGuarded([&] { passed = checksPass(this, all); });
        return passed;
    };
    attachGuardedAction(button, std::move(passes), [act = std::move(act)] { runGuarded(act); });
}

void DocumentForm::declareReportingAction(XpButton* button, std::function<bool()> passes,
                                          std::function<void()> act)
{
    attachGuardedAction(button, std::move(passes), [act = std::move(act)] { runGuarded(act); });
}

void DocumentForm::finishLayout(const QList<XpButton*>& buttonRow, int inset)
{
    m_buttonRow = buttonRow;
    m_inset = inset;
    QList<QWidget*> order = m_fields;
    for (XpButton* b : buttonRow)
        order << b;
    // Each widget is chained to the one before it, so n widgets need n - 1 calls: the fields
    // first, then the buttons left to right.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    fitOuterFrame();
}

// The outer frame takes the size its content asks for.
void DocumentForm::fitOuterFrame()
{
    // Clearing the previous fixed size lets `sizeHint` both grow and shrink after a rebuild.
    frOuter->setMinimumSize(0, 0);
    frOuter->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The field grid may just have been rebuilt: its size goes up first.
    m_grid->invalidate();
    m_grid->activate();
    m_grid->parentWidget()->updateGeometry();
    if (QLayout* content = frOuter->layout()) {
        content->invalidate();
        content->activate();
    }
    // The frame stands 150 twips from the left and 600 from the top. The window adds 300 twips of
    // width (150 on each side) and 750 of height (600 above, 150 below).
    frOuter->setFixedSize(frOuter->sizeHint());
    frOuter->move(px(150), px(600));
    resize(frOuter->width() + px(300), frOuter->height() + px(750));
}

void DocumentForm::arrangeFieldTable(const QList<FieldColumn>& columns)
{
    // Each field with its caption, in the declared order.
    QList<std::pair<QWidget*, QLabel*>> fields;
    // The grid is read row by row, with the caption in column 0 and the field in column 1. A row
    // that lacks either one is skipped.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QLayoutItem* caption = m_grid->itemAtPosition(r, 0);
        QLayoutItem* field = m_grid->itemAtPosition(r, 1);
        if (caption && field && field->widget())
            fields << std::make_pair(field->widget(), qobject_cast<QLabel*>(caption->widget()));
    }
    const auto find = [&fields](const QString& name) -> qsizetype {
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].first->objectName() == name)
                return i;
        return -1;
    };
    QList<FieldColumn> table = columns;
    // With no columns given, one empty column is created, so every field ends up there in its own
    // row.
    if (table.isEmpty())
        table << FieldColumn();
    QList<bool> placed(fields.size(), false);
    for (const FieldColumn& column : std::as_const(table))
        for (const QStringList& row : column)
            for (const QString& name : row)
                if (const qsizetype i = find(name); i >= 0)
                    placed[i] = true;
    // Fields the table never names are appended to the last column as single-field rows, in
    // declared order.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (!placed[i])
            table.last() << QStringList{fields[i].first->objectName()};

    // A fresh grid: the old one keeps the rows it had, empty or not.
    QWidget* holder = m_grid->parentWidget();
    const int rowSpacing = m_grid->verticalSpacing();
    // Deleting a layout does not delete its widgets. They stay children of `holder` and are added
    // to the new grid below.
    delete m_grid;
    m_grid = new QGridLayout(holder);
    m_grid->setVerticalSpacing(rowSpacing);
    // The outer frame keeps its own margin around the table.
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(px(60));
    for (int c = 0; c < table.size(); ++c) {
        // Each table column takes three grid columns: a gap column, then the caption, then the
        // line of fields. For c = 1, the caption goes to grid column 3, the line to 4, and column
        // 2 gets a minimum width of 150 twips.
        const int column = c * 3;
        // Rows of two boxes leave little room: half the usual gap.
        if (column > 0)
            m_grid->setColumnMinimumWidth(column - 1, px(kColumnGap / 2));
        for (int r = 0; r < table[c].size(); ++r) {
            auto* line = new QHBoxLayout;
            line->setSpacing(px(60));
            QLabel* caption = nullptr;
            for (const QString& name : table[c][r]) {
                const qsizetype i = find(name);
                if (i < 0)
                    continue;
                line->addWidget(fields[i].first);
                QLabel* label = fields[i].second;
                if (!label)
                    continue;
                // Only the first label with text is shown. Every later label, and any label with
                // empty text, is hidden.
                if (!caption && !label->text().isEmpty()) {
                    caption = label;
                    label->show();
                } else {
                    label->hide();
                }
            }
            // The stretch keeps the fields packed to the left of their cell.
            line->addStretch();
            if (caption) {
                // Fixing the minimum width at the hinted width stops the grid from squeezing the
                // caption.
                caption->setMinimumWidth(caption->sizeHint().width());
                m_grid->addWidget(caption, r, column);
            }
            m_grid->addLayout(line, r, column + 1);
        }
    }
    fitOuterFrame();
}

void DocumentForm::placeBelowField(QWidget* control, QWidget* field)
{
    for (int i = 0; i < m_grid->count(); ++i) {
        // The field stands in the grid alone, or in its row's line.
        QLayoutItem* item = m_grid->itemAt(i);
        // If `field` is in no item of the grid, the loop ends without placing the control.
        if (item->widget() != field && !(item->layout() && item->layout()->indexOf(field) >= 0))
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        m_grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // The control goes in the row just under the item's span, in the item's first column.
        m_grid->addWidget(control, row + rowSpan, column, Qt::AlignLeft | Qt::AlignVCenter);
        fitOuterFrame();
        return;
    }
}

void DocumentForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout runs only once, and `m_laidOut` also tells `setMode` that the buttons may now be
    // placed.
    if (!m_laidOut) {
        m_laidOut = true;
        layOutOnFirstShow();
    }
    watchActivation();
}

void DocumentForm::layOutOnFirstShow()
{
    FitFormToMainWindowWithClose(this, imgCancel);
    CenterOuterFrame(this, frOuter);
    FormatTitleLabel(lblTitle, frTitle);
    imgCancel->resize(imgCancel->sizeHint());
    imgMinimize->resize(imgMinimize->sizeHint());
    // Only a form that is not in a child window places its close image here, 150 twips in from the
    // right edge and from the top. The minimise image always goes 60 twips to the left of the
    // close image.
    if (!subWindowOf(this))
        imgCancel->move(width() - imgCancel->width() - px(150), px(150));
    imgMinimize->move(imgCancel->x() - imgMinimize->width() - px(60), imgCancel->y());
    placeButtons();
    attachChildWindow(this, imgMinimize, imgCancel, m_title);
}

// The visible buttons of the row, side by side in the middle of the frame:
// the mode buttons that are hidden take no place, so the one that shows
// stands where the other two would.
void DocumentForm::placeButtons()
{
    QList<QWidget*> shown;
    for (XpButton* b : m_buttonRow)
        if (!b->isHidden())
            shown << b;
    placeButtonRow(frButton, shown, m_inset);
}

void DocumentForm::watchActivation()
{
    QMdiSubWindow* sub = subWindowOf(this);
    // Without a window area, the form counts as active on its first show. Since the flag stays
    // true, later shows do not call `activated()` again.
    if (!sub || !sub->mdiArea()) {
        if (!m_activeChild) {
            m_activeChild = true;
            becameActive();
        }
        return;
    }
    // The signal is connected once per form, however often the form is shown.
    if (!m_watching) {
        m_watching = true;
        m_activeChild = false;
        // Activation of this window triggers `activated()` only after another child window has
        // been active in between. A null window (the focus went outside the area, for example to a
        // message box) leaves the flag set, so coming back is no new activation.
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
            if (w == sub) {
                if (!m_activeChild) {
                    m_activeChild = true;
                    becameActive();
                }
            } else if (w) {
                m_activeChild = false;
            }
        });
    }
    // The window may already be active before the signal is connected, so the current state is
    // checked directly.
    if (sub->mdiArea()->activeSubWindow() == sub && !m_activeChild) {
        m_activeChild = true;
        becameActive();
    }
}

void DocumentForm::becameActive()
{
    // The call runs inside `runGuarded`, so a failure in `activated()` is shown rather than passed
    // on to the show or activation.
    runGuarded([this] { activated(); });
}

void DocumentForm::unload()
{
    unloadChildForm(this);
}

}  // namespace corvans::forms
