#pragma once
// A read-only grid for picking a row, placed on a form as a child and hidden
// until popUp(). The columns have fixed captions and widths (in twips; a
// width of 0 hides a column whose values can still be read); the user can
// neither resize them nor edit a cell. Cells are read by the column caption.
//
// rowActivated(row) is raised on a double-click (anywhere in the grid; the
// row is currentRow(), -1 when the grid is empty) and on a key press as
// setKeyPick() says: Enter only (the default), any character key (letters,
// Space, Enter, Esc, Backspace; arrows only move), or no key at all.
//
// The grid keeps the rows it is given as they are and the view asks only
// for the cells it shows, every row of one height: a list of 50,000 rows is
// shown as quickly as one of fifty.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTableView;

namespace corvans::forms {

class SearchGridModel;

class SearchGrid : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int widthTwips = 0;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    enum class KeyPick { Enter, AnyCharacter, None };

    explicit SearchGrid(QWidget* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    QList<Column> columns() const { return m_columns; }
    // The grid's own caption line above the columns; none when empty.
    void setCaption(const QString& caption);
    QString caption() const;

    // Replaces the rows, each a list of texts in the order of the columns
    // (a missing text reads as ""); the first row becomes the current one.
    void setRows(const QList<QStringList>& rows);
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The text of `row` under the column captioned `caption` (compared
    // without regard to case); empty for a row or caption that is not there.
    QString cellText(int row, const QString& caption) const;

    void setKeyPick(KeyPick pick) { m_keyPick = pick; }
    KeyPick keyPick() const { return m_keyPick; }

    // Shows the grid, brings it to the front and gives it the focus. The grid
    // takes the focus only while it shows: hidden, it gives the focus back to
    // the control that had it before popUp (when that still shows).
    void popUp();

    QTableView* view() const { return m_view; }

signals:
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int columnOf(const QString& caption) const;

    QPointer<QWidget> m_focusBefore;
    Qt::FocusPolicy m_viewFocus = Qt::StrongFocus;

    QList<Column> m_columns;
    KeyPick m_keyPick = KeyPick::Enter;
    QLabel* m_caption;
    QTableView* m_view;
    SearchGridModel* m_model;
};

}  // namespace corvans::forms
