// Every amount box of the document forms shows the largest value the
// program accepts in it whole: opened through its menu command in a
// 1366 x 768 main window, each box given that value has room for all of
// its text (the box's font, inside the box's frame and margins).
//
// The largest values: a quantity fits a 32-bit column; an amount the
// document keeps has 15 significant digits and may carry a point; a total
// that may fall below zero (net total, payable, receivable, the brokerage
// nets) is whole, with 15 digits and a sign; the net weight has three
// decimals and may fall below zero.

#include "app/Commands.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "AdminSession.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using namespace corvans;

namespace {

// The largest 32-bit signed integer, so the widest quantity a 32-bit column holds.
const QString kQuantity = QStringLiteral("2147483647");
// Fourteen digits, a point and one more digit: 15 significant digits with a point.
const QString kAmount = QStringLiteral("99999999999999.9");
// Fifteen nines and a minus sign, so the sign costs one more character of width than kAmount's
// point.
const QString kSigned = QStringLiteral("-999999999999999");
// Eleven digits before the point and three after it, with a sign.
const QString kNetWeight = QStringLiteral("-99999999999.999");

// The room a line edit has for its text, as QLineEdit paints it: inside
// its frame and text margins, 2 pixels in from each side.
int roomFor(const QLineEdit* box)
{
    // Builds the same frame option QLineEdit paints with, so that the style reports the contents
    // rectangle the box really draws its text in.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    // A frameless box gets no frame width, so its contents rectangle is not narrowed by a frame it
    // does not draw.
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // Example: a contents rectangle 120 pixels wide with text margins of 3 and 2 leaves 120 - 3 -
    // 2 - 4 = 111 pixels for the text.
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

}  // namespace

class TestAmountBoxes : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void init()
    {
        // Each case starts from a fresh year with the administrator logged on, and cleanup drops
        // it again, so no case sees another's windows or data.
        m_db = test::logOnAdministrator();
    }
    void cleanup() { test::logOff(m_db); }

    // Each row names a menu command and the boxes of the form it opens, each as "name=value", so
    // that the one test function can fill every box of that form with its largest value.
    void largestValueShowsWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("boxes");  // "name=value"
        // Joins each box name to its value with '=', the form the test later splits again with
        // QString::section.
        const auto boxes = [](std::initializer_list<std::pair<const char*, QString>> list) {
            QStringList out;
            for (const auto& [name, value] : list)
                out << QString::fromLatin1(name) + u'=' + value;
            return out;
        };
        QTest::newRow("purchase invoice")
            << "mnuEnterPurchaseInvoice"
            << boxes({{"txtQuantity", kQuantity},          {"txtRate", kAmount},
                      {"txtWeight", kAmount},              {"txtBardana", kAmount},
                      {"txtVibration", kAmount},           {"txtWatta", kAmount},
                      {"txtWattaTotal", kAmount},          {"txtKacher", kAmount},
                      {"txtKacherTotal", kAmount},         {"txtNami", kAmount},
                      {"txtNamiTotal", kAmount},           {"txtNetWeight", kNetWeight},
                      {"txtTotal", kSigned},               {"txtKarayaKanta", kAmount},
                      {"txtNetTotal", kSigned},            {"txtBrokerySeller", kAmount},
                      {"txtBrokerySellerTotal", kAmount},  {"txtDiscount", kAmount},
                      {"txtDiscountTotal", kAmount},       {"txtMunshiana", kAmount},
                      {"txtUnloading", kAmount},           {"txtUnloadingTotal", kAmount},
                      {"txtPayable", kSigned}});
        QTest::newRow("chana purchase invoice")
            << "mnuEnterPurchaseChana"
            << boxes({{"txtQuantity", kQuantity},          {"txtRate", kAmount},
                      {"txtWeight", kAmount},              {"txtNami", kAmount},
                      {"txtNamiTotal", kAmount},           {"txtBardana", kAmount},
                      {"txtVibration", kAmount},           {"txtKundi", kAmount},
                      {"txtKundiTotal", kAmount},          {"txtKacher", kAmount},
                      {"txtKacherTotal", kAmount},         {"txtDamage", kAmount},
                      {"txtDamageTotal", kAmount},         {"txtSabzDana", kAmount},
                      {"txtSabzDanaTotal", kAmount},       {"txtNetWeight", kNetWeight},
                      {"txtTotal", kSigned},               {"txtWatta", kAmount},
                      {"txtWattaTotal", kAmount},          {"txtKarayaKanta", kAmount},
                      {"txtNetTotal", kSigned},            {"txtBrokerySeller", kAmount},
                      {"txtBrokerySellerTotal", kAmount},  {"txtDiscount", kAmount},
                      {"txtDiscountTotal", kAmount},       {"txtMunshiana", kAmount},
                      {"txtUnloading", kAmount},           {"txtUnloadingTotal", kAmount},
                      {"txtTax", kAmount},                 {"txtTaxTotal", kAmount},
                      {"txtPayable", kSigned}});
        QTest::newRow("sale invoice")
            << "mnuEnterSaleInvoice"
            << boxes({{"txtQuantity", kQuantity},          {"txtRate", kAmount},
                      {"txtWeight", kAmount},              {"txtBardana", kAmount},
                      {"txtNetWeight", kNetWeight},        {"txtTotal", kSigned},
                      {"txtBardanaPrice", kAmount},        {"txtBardanaTotal", kAmount},
                      {"txtBrokery", kAmount},             {"txtBrokeryTotal", kAmount},
                      {"txtDiscount", kAmount},            {"txtDiscountTotal", kAmount},
                      {"txtLoading", kAmount},             {"txtLoadingTotal", kAmount},
                      {"txtMunshiana", kAmount},           {"txtReceivable", kSigned}});
        QTest::newRow("kara sale invoice")
            << "mnuSaleKara"
            << boxes({{"txtQuantity", kQuantity},          {"txtRate", kAmount},
                      {"txtWeight", kAmount},              {"txtBardana", kAmount},
                      {"txtNetWeight", kNetWeight},        {"txtTotal", kSigned},
                      {"txtBrokery", kAmount},             {"txtBrokeryTotal", kAmount},
                      {"txtDiscount", kAmount},            {"txtDiscountTotal", kAmount},
                      {"txtLoading", kAmount},             {"txtLoadingTotal", kAmount},
                      {"txtReceivable", kSigned}});
        QTest::newRow("brokerage invoice")
            << "mnuEnterBrokeryInvoice"
            << boxes({{"txtQuantity", kQuantity},          {"txtRate", kAmount},
                      {"txtBrokeryBuyer", kAmount},        {"txtBrokeryBuyerTotal", kAmount},
                      {"txtDiscount", kAmount},            {"txtDiscountTotal", kAmount},
                      {"txtReceivable", kSigned},          {"txtBrokerySeller", kAmount},
                      {"txtBrokerySellerTotal", kAmount},  {"txtPayable", kSigned},
                      {"txtIncome", kSigned}});
    }
    void largestValueShowsWhole()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, boxes);
        test::RecordingMessages shown;
        frmMDICorvans window;
        registerCommands(window);
        window.Load();
        window.resize(1366, 768);
        window.show();
        test::settle();
        // Checked before running, so a command name the window does not know fails here with its
        // name rather than as a missing sub-window below.
        QVERIFY(window.hasCommand(command));
        window.runCommand(command);
        test::settle();
        // The form filled is the active sub-window once the command's events have run.
        QMdiSubWindow* sub = window.mdiArea()->activeSubWindow();
        QVERIFY(sub && sub->widget());
        QWidget* form = sub->widget();

        // Faults are gathered rather than failed one at a time, so one run reports every box that
        // is too narrow on the form.
        QStringList faults;
        for (const QString& setting : boxes) {
            // Everything after the first '=' is the value, so the value may hold any character.
            const QString name = setting.section(u'=', 0, 0);
            const QString value = setting.section(u'=', 1);
            auto* box = form->findChild<QLineEdit*>(name);
            // isVisibleTo judges against the form, so a box the form hides counts as missing even
            // if the window itself is not on screen; a listed box that is absent or hidden is
            // reported as a fault.
            if (!box || !box->isVisibleTo(form)) {
                faults << name + QStringLiteral(": no such box shown");
                continue;
            }
            box->setText(value);
            // One pixel is added for the text cursor drawn after the last character; a box whose
            // room equals the text's width plus one still passes.
            const int needed = box->fontMetrics().horizontalAdvance(value) + 1;  // and the cursor
            if (needed > roomFor(box))
                faults << QStringLiteral("%1 \"%2\" needs %3 pixels, has %4").arg(name, value).arg(needed).arg(
                              roomFor(box));
        }
        // Lets the new texts lay out and paint before the picture below is taken.
        test::settle();
        // For a look by eye: CORVANS_FORM_SHOTS names a folder that gets a
        // picture of the main window with the form so filled.
        if (const QString shots = qEnvironmentVariable("CORVANS_FORM_SHOTS"); !shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("%1 largest.png").arg(command)));
        // All gathered faults are shown together, one per line, when any box is too narrow.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestAmountBoxes)
#include "tst_amountboxes.moc"
