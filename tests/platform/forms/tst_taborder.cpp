// A chained Tab order as the keys walk it: Tab and Shift+Tab, pressed on
// the window, visit the chained controls in their order both ways, a list
// and an editable combo box once each and in their places, whatever order
// the controls were made in; of a group of options only the one that is on.

#include "platform/forms/SearchGrid.h"
#include "platform/forms/TabOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace corvans;
using corvans::forms::SearchGrid;

namespace {

// The controls are made in another order than the chain's: the list first,
// the combo box made editable only after the chain was given.
struct Form {
    QWidget window;
    SearchGrid* dgList = new SearchGrid(&window);
    QPushButton* cmdCancel = new QPushButton(QStringLiteral("CANCEL"), &window);
    QLineEdit* txtName = new QLineEdit(&window);
    QComboBox* cmbParty = new QComboBox(&window);
    QRadioButton* optFirst = new QRadioButton(QStringLiteral("FIRST"), &window);
    QRadioButton* optSecond = new QRadioButton(QStringLiteral("SECOND"), &window);
    QPushButton* cmdSave = new QPushButton(QStringLiteral("SAVE"), &window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        const std::pair<QWidget*, const char*> named[] = {
            {dgList, "dgList"},     {cmdCancel, "cmdCancel"}, {txtName, "txtName"}, {cmbParty, "cmbParty"},
            {optFirst, "optFirst"}, {optSecond, "optSecond"}, {cmdSave, "cmdSave"}};
        for (const auto& [w, name] : named) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
        }
        dgList->setColumns({{QStringLiteral("NAME"), 1500}});
        dgList->setRows({{QStringLiteral("AHMAD")}, {QStringLiteral("BILAL")}});
        optSecond->setChecked(true);
        forms::chainTabOrder({txtName, cmbParty, optFirst, optSecond, cmdSave, cmdCancel, dgList});
        cmbParty->setEditable(true);
        forms::keepEditAfterCombo(cmbParty);
        window.show();
        dgList->show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    QString focused() const
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return QStringLiteral("<none>");
    }

    QStringList walk(Qt::Key key, int presses)
    {
        QStringList visited;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(window.windowHandle(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            visited << focused();
        }
        return visited;
    }
};

}  // namespace

class TestTabOrder : public QObject {
    Q_OBJECT
private slots:
    void keysWalkTheChainBothWays()
    {
        Form f;
        f.txtName->setFocus();
        QCOMPARE(f.focused(), QStringLiteral("txtName"));
        QCOMPARE(f.walk(Qt::Key_Tab, 6), (QStringList{"cmbParty", "optSecond", "cmdSave", "cmdCancel", "dgList",
                                                      "txtName"}));
        QCOMPARE(f.walk(Qt::Key_Backtab, 6), (QStringList{"dgList", "cmdCancel", "cmdSave", "optSecond",
                                                          "cmbParty", "txtName"}));
    }

    // Turned on by the program, another option becomes the group's stop.
    void tabReachesTheOptionThatIsOn()
    {
        Form f;
        f.optFirst->setChecked(true);
        f.cmbParty->setFocus();
        QCOMPARE(f.walk(Qt::Key_Tab, 2), (QStringList{"optFirst", "cmdSave"}));
        QCOMPARE(f.walk(Qt::Key_Backtab, 2), (QStringList{"optFirst", "cmbParty"}));
    }
};

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
