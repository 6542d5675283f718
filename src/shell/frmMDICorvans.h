#pragma once
// The main window: an MDI frame holding every entry, report-parameter and
// administration form as a child window, with the menu bar built from the
// menu table and the left panel of shortcut labels.
//
// Every menu command and every label runs through one dispatcher, so the two
// can never differ. A command without a handler yet stays disabled.
//
// The menu's shortcut keys (Ctrl+A, Ctrl+C, F1) belong to the window: they
// run their commands from wherever the focus is in the window or its child
// forms, a text, combo or masked box included, which would otherwise keep
// Ctrl+A and Ctrl+C as select-all and copy. A command switched off leaves its
// key doing nothing. Select-all and copy stay on a box's context menu, and
// Ctrl+Insert and Shift+Insert still copy and paste.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSet>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace corvans {

class frmMDICorvans : public QMainWindow {
    Q_OBJECT
public:
    using Command = std::function<void()>;

    explicit frmMDICorvans(QWidget* parent = nullptr);
    ~frmMDICorvans() override;

    // The window's Load: caption, ReportZoom, TodayDate, the left panel for
    // the user's type and the two fixed menu rules. Runs when the window is
    // first shown after log-on, before ApplyUserRights.
    void Load();

    QMdiArea* mdiArea() const { return m_mdi; }
    QWidget* picLeft() const { return m_picLeft; }
    QAction* menuAction(const QString& name) const;
    // Whether `key` is the shortcut of a menu command.
    bool isMenuKey(QKeyCombination key) const { return m_menuKeys.contains(key); }

    // Gives a command its handler and enables it.
    void setCommand(const QString& name, Command command);
    bool hasCommand(const QString& name) const { return m_commands.contains(name); }
    // Runs a command as its menu entry does; a switched-off command does nothing.
    void runCommand(const QString& name);
    // Forms that one business area opens for another by name, apart from
    // the menu: the command leading there has already passed its own checks
    // (MODIFY BALANCE asks for the password first). openForm does nothing and
    // returns false while no area offers the form.
    void setFormOpener(const QString& name, Command open);
    bool openForm(const QString& name);
    // A click on a left-panel label. A label is on exactly while its
    // command is (and the panel is): it looks switched off and does nothing
    // while its command has no handler yet or is denied.
    void clickLabel(const QString& labelName);

    // Shows a child form inside the main window (Show, then ZOrder); a
    // minimised one is restored first.
    void showChild(QWidget* form);
    // The one instance of a child form, created (loaded) on first use and
    // again after it was unloaded (its sub-window closed). A form that was
    // only hidden keeps what was typed in it.
    template <class Form>
    Form& childForm()
    {
        QPointer<QWidget>& slot = m_forms[std::type_index(typeid(Form))];
        if (!slot) {
            auto* form = new Form();
            adoptChild(form);
            slot = form;
        }
        return *static_cast<Form*>(slot.data());
    }
    // A command that shows the one instance of a child form; `prepare`,
    // when given, first sets what the command chooses on it (an option, a
    // frame, a caption).
    template <class Form>
    void setFormCommand(const QString& name, std::function<void(Form&)> prepare = {})
    {
        setCommand(name, [this, prepare = std::move(prepare)] {
            Form& form = childForm<Form>();
            if (prepare)
                prepare(form);
            showChild(&form);
        });
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildLeftPanel();
    void adoptChild(QWidget* form);

    QMdiArea* m_mdi = nullptr;
    QWidget* m_picLeft = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, Command> m_commands;
    // Entries hidden in the menu as designed: Qt reads a hidden action as
    // off, yet their commands run when they are given.
    QSet<QString> m_hiddenEntries;
    QList<QKeyCombination> m_menuKeys;
    QHash<QString, Command> m_openers;
    std::unordered_map<std::type_index, QPointer<QWidget>> m_forms;
};

// The main window of the run (null before log-on): forms reach the menu
// commands through it, e.g. an ADD A/C button runs "mnuCreateAccount".
frmMDICorvans* MainWindow();

// Applies the logged-on user's row of tblUserRights: every menu command it
// names (exact, case-sensitive) is switched off.
void ApplyUserRights(frmMDICorvans& window);

// The zoom of every report viewer: the screen width in twips / 130, rounded
// half to even.
int reportZoomForScreenWidth(int widthPixels, int twipsPerPixel = 15);

// The program's version, from the build.
QString programVersion();

// What the About box tells about the run, for the user to pass on to
// support: the version, the open year, the user and the data folder
// (SQLite) or server (PostgreSQL). Lines whose value is unknown are left out.
QStringList aboutRunDetails();

// The About box.
class frmAboutCorvansSoft : public QWidget {
    Q_OBJECT
public:
    explicit frmAboutCorvansSoft(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace corvans
