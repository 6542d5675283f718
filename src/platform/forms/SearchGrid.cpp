/*
 * Shows caller-given rows read-only in a fixed-width table for picking one. SearchGridModel keeps
 * the row lists as they are and answers only the cells the view asks for. SearchGrid stacks an
 * optional caption over a QTableView, turns twip widths into pixels and hides columns of width 0
 * or less. The view's focus policy is saved at construction and set to NoFocus whenever the grid
 * hides; showEvent restores it, and hideEvent returns the focus to the widget popUp recorded. One
 * event filter on the view and its viewport turns double-clicks and the chosen keys into
 * rowActivated().
 */
#include "platform/forms/SearchGrid.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace corvans::forms {

// The rows as the grid was given them. A new list of rows replaces the old
// one in one reset: nothing is done per row or per cell until the view asks
// for a cell it shows.
class SearchGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps the rows; a column added or dropped leaves the other columns,
    // their widths and what is hidden as they were.
    void setColumns(const QList<SearchGrid::Column>& columns)
    {
        // Inserting or removing only the columns beyond the common count keeps the header sections
        // of the columns that stay, with their widths and hidden state. Going from 3 to 5 columns
        // inserts columns 3 and 4 only.
        const int before = int(m_columns.size());
        const int after = int(columns.size());
        if (after > before) {
            beginInsertColumns({}, before, after - 1);
            m_columns = columns;
            endInsertColumns();
        } else if (after < before) {
            beginRemoveColumns({}, after, before - 1);
            m_columns = columns;
            endRemoveColumns();
        } else {
            m_columns = columns;
        }
        // Captions and alignments may change even when the count does not, so headers and every
        // shown cell are refreshed.
        if (after > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, after - 1);
            if (!m_rows.isEmpty())
                emit dataChanged(index(0, 0), index(rowCount() - 1, after - 1));
        }
    }

    void setRows(QList<QStringList> rows)
    {
        // A reset drops the view's current index, which is why SearchGrid::setRows sets it again.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    // QStringList::value gives "" for a column past the end of a short row. The row index must be
    // in range, and callers check it.
    QString text(int row, int column) const { return m_rows.at(row).value(column); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            // The column's alignment is returned as an int for the view's text layout.
            return int(m_columns.at(index.column()).alignment.toInt());
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only horizontal display captions within range come from the columns; everything else
        // falls back to the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
            && section < m_columns.size())
            return m_columns.at(section).caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // There is no ItemIsEditable, so no cell can be edited from the model side either.
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

private:
    QList<SearchGrid::Column> m_columns;
    QList<QStringList> m_rows;
};

SearchGrid::SearchGrid(QWidget* parent)
    : QWidget(parent),
      m_caption(new QLabel(this)),
      m_view(new QTableView(this)),
      m_model(new SearchGridModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->hide();

    // The model is a child of the grid, so it is deleted with it.
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of moving from cell to cell.
    m_view->setTabKeyNavigation(false);
    // Every row one height: nothing is measured per row.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed sections keep the user from resizing columns; setColumns sets the widths.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionsMovable(false);
    // Without stretching, the last column keeps its given width.
    m_view->horizontalHeader()->setStretchLastSection(false);
    // Key presses arrive at the view and double-clicks at its viewport, so both are filtered.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    // Focusing the grid focuses the view.
    setFocusProxy(m_view);

    // Shown only when a search asks for it; hidden, it takes no focus.
    m_viewFocus = m_view->focusPolicy();
    // The policy is saved first so showEvent can restore the view's original one.
    m_view->setFocusPolicy(Qt::NoFocus);
    hide();
}

void SearchGrid::setColumns(const QList<Column>& columns)
{
    m_columns = columns;
    m_model->setColumns(columns);
    QHeaderView* header = m_view->horizontalHeader();
    for (int c = 0; c < columns.size(); ++c) {
        // A hidden column stays in the model, so cellText still reads it.
        m_view->setColumnHidden(c, columns[c].widthTwips <= 0);
        // At 96 DPI, 1500 twips come to 100 px.
        if (columns[c].widthTwips > 0)
            header->resizeSection(c, twipsToPixels(columns[c].widthTwips));
    }
}

void SearchGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

QString SearchGrid::caption() const
{
    return m_caption->text();
}

void SearchGrid::setRows(const QList<QStringList>& rows)
{
    m_model->setRows(rows);
    // An empty list leaves no current row, so currentRow() reads -1.
    setCurrentRow(rows.isEmpty() ? -1 : 0);
}

int SearchGrid::rowCount() const
{
    return m_model->rowCount();
}

int SearchGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SearchGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->setCurrentIndex({});
        return;
    }
    // The current cell goes to the first shown column, but the search stops at the last column.
    // With widths 0, 1200 and 800, column 1 is chosen.
    int column = 0;
    while (column < m_columns.size() - 1 && m_view->isColumnHidden(column))
        ++column;
    m_view->setCurrentIndex(m_model->index(row, column));
}

QString SearchGrid::cellText(int row, const QString& caption) const
{
    // The first column whose caption matches without regard to case is used, so "name" finds
    // "Name".
    const int column = columnOf(caption);
    if (row < 0 || row >= m_model->rowCount() || column < 0)
        return {};
    return m_model->text(row, column);
}

void SearchGrid::popUp()
{
    QWidget* before = QApplication::focusWidget();
    // A popUp while the grid already has the focus keeps the earlier record. m_focusBefore is a
    // QPointer and reads null if that widget is deleted.
    if (before && before != m_view && !isAncestorOf(before))
        m_focusBefore = before;
    show();
    raise();
    m_view->setFocus(Qt::OtherFocusReason);
}

void SearchGrid::showEvent(QShowEvent* event)
{
    // The view can take the focus again only while the grid shows.
    m_view->setFocusPolicy(m_viewFocus);
    QWidget::showEvent(event);
}

void SearchGrid::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The focus is handed back only when the view held it and the recorded widget still shows and
    // is enabled. The record is cleared either way, so a later hide does not reuse it.
    const bool hadFocus = m_view->hasFocus();
    m_view->setFocusPolicy(Qt::NoFocus);
    if (hadFocus && m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
}

bool SearchGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click anywhere in the viewport, even below the last row, reports the current
        // row (-1 when there is none). It is consumed, so the view does no double-click handling
        // of its own.
        emit rowActivated(currentRow());
        return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int keyAscii = keyAsciiOf(static_cast<QKeyEvent*>(event));
        // In None mode no key matches. Keys that do not pick a row, such as the arrows, reach the
        // view and move the current row.
        const bool picks = (m_keyPick == KeyPick::Enter && keyAscii == keys::Enter)
                           || (m_keyPick == KeyPick::AnyCharacter && keyAscii != 0);
        if (picks) {
            emit rowActivated(currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int SearchGrid::columnOf(const QString& caption) const
{
    // With duplicate captions, the lower index wins.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].caption.compare(caption, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

}  // namespace corvans::forms
