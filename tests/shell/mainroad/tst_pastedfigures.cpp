// A figure pasted or dropped into a document's box is the figure the
// document keeps: on the purchase, chana and sale invoices, the cash paid
// voucher and the post-dated cheque, a paste (Ctrl+V, Shift+Insert, the
// context menu) or a drop keeps what typing the same keys keeps, the box
// shows it when left, its totals follow, and MODIFY or SAVE writes exactly
// that figure with a balanced ledger. A box left holding no figure (a lone
// point) is refused naming it, keeps the focus, and nothing is written.

#include "AdminSession.h"
#include "app/Commands.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseTestHelpers.h"
#include "purchase/frmPurchaseChana.h"
#include "purchase/frmPurchaseInvoice.h"
#include "sale/SaleFormDriving.h"
#include "sale/SaleInvoiceStore.h"
#include "sale/frmSaleInvoice.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TabThrough.h"
#include "vouchers/frmJournalVoucher.h"
#include "vouchers/frmPostDatedCheque.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace corvans;

namespace {

QString noFigure(const char* caption)
{
    return QString::fromLatin1(caption) + QStringLiteral(" is not a proper figure, please enter a number.");
}

// Puts `text` into `box` by `road` as a user does; a drop lands past the
// box's text.
void put(QLineEdit* box, const QString& road, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QPoint end(box->width() - 3, box->height() / 2);
    if (road == QLatin1String("ctrl+v")) {
        clipboard->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (road == QLatin1String("shift+insert")) {
        clipboard->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (road == QLatin1String("menu")) {
        clipboard->setText(text);
        QContextMenuEvent event(QContextMenuEvent::Mouse, end, box->mapToGlobal(end));
        QCoreApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text().contains(QLatin1String("Paste")))
                action->trigger();
        menu->close();
        // The focus goes back to the box the menu came from, as a desktop
        // gives it back (the offscreen platform leaves it nowhere once the
        // menu's window has gone).
        test::settle();
        if (!QApplication::focusWidget()) {
            QApplication::setActiveWindow(box->window());
            box->setFocus(Qt::PopupFocusReason);
        }
    } else {
        QMimeData data;
        data.setText(text);
        // A drag enters the box before it drops there.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
    }
    test::settle();
}

}  // namespace

class TestPastedFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::RecordingMessages> m_shown;
    std::unique_ptr<frmMDICorvans> m_window;
    QDate m_day;

    db::Database& db() { return m_db->db(); }
    QString shown()
    {
        const QString texts = m_shown->texts().join(u'\n');
        m_shown->clear();
        return texts;
    }
    template <class Form>
    Form& open(const char* command)
    {
        m_window->runCommand(QString::fromLatin1(command));
        test::settle();
        return m_window->childForm<Form>();
    }
    // The number typed and left for the date: the document loads.
    static void load(QLineEdit* number, QWidget* date)
    {
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("1"));
        date->setFocus();
        test::settle();
    }

    void storePurchaseInvoice()
    {
        const auto refusal = purchase::PurchaseInvoiceStore(db()).save(test::workedPurchaseInvoice(db(), 1, m_day),
                                                                       CurrentUserName, m_day);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }
    void storeChana()
    {
        const auto refusal =
            purchase::PurchaseChanaStore(db()).save(test::workedChana(db(), 1, m_day), CurrentUserName, m_day);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }
    // 50 bags of moong at 200 on 1000 less bardana 5.
    void storeSaleInvoice()
    {
        sale::SaleInvoice i;
        i.saleType = sale::kMoong;
        i.invoiceNo = 1;
        i.vDate = m_day;
        i.vehicleNo = QStringLiteral("LES-123");
        i.loaderName = QStringLiteral("اکرم");
        i.buyerCode = QStringLiteral("11-10-001");
        i.buyerName = test::kBuyerUrdu;
        i.brokerCode = QStringLiteral("12-10-001");
        i.brokerName = test::kBrokerUrdu;
        i.incomeCode = QStringLiteral("21-10-001");
        i.incomeName = test::kExpenseUrdu;
        i.setItem({QStringLiteral("01-01-001"), test::kMoongUrdu, 40, QStringLiteral("22-10-001")});
        i.quantity = 50;
        i.rate = 200;
        i.weight = 1000;
        i.bardana = 5;
        i.munshiana = 50;
        const auto refusal =
            sale::SaleInvoiceStore(db(), CurrentUserName, m_day).save(sale::saleInvoiceLoaded(i));
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
        CurrentSessionId = 7;
        m_day = TodayDate;
        test::closeBooksOn(db(), m_day.addYears(-1));
        m_shown = std::make_unique<test::RecordingMessages>();
        m_window = std::make_unique<frmMDICorvans>();
        registerCommands(*m_window);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_shown.reset();
        test::logOff(m_db);
    }

    // Per row: the form, the box, the road and the text put in; the text
    // the box shows once left and a box its rule or total changed; what is
    // stored after MODIFY / SAVE (the stored figure, or the row as it was,
    // "" for none) and the refusal of the box ("" when it takes the figure).
    void pastedFigureIsTheOneKept_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("follows");  // "box=text"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");

        // The worked purchase invoice: 22 bags at 2500 on 1104, bardana
        // and vibration 6 by default: net weight 1098, total 68625.
        QTest::newRow("purchase WEIGHT, thousands separator")
            << "purchase" << "txtWeight" << "ctrl+v" << "1,104.5" << "1104.5" << "txtNetWeight=1098.5" << "1104.5" << "";
        QTest::newRow("purchase QUANTITY, a letter after")
            << "purchase" << "txtQuantity" << "shift+insert" << "30b" << "30" << "txtBardana=3" << "30" << "";
        QTest::newRow("purchase RATE, currency and separator")
            << "purchase" << "txtRate" << "menu" << "Rs2,600" << "2600" << "txtTotal=71370" << "2600" << "";
        QTest::newRow("purchase WEIGHT, a lone point dropped")
            << "purchase" << "txtWeight" << "drop" << "." << "." << "" << "1104" << noFigure("WEIGHT");
        // The worked chana: 10 bags at 80 on 500.
        QTest::newRow("chana WEIGHT, a unit after")
            << "chana" << "txtWeight" << "ctrl+v" << "520kg" << "520" << "" << "520" << "";
        QTest::newRow("chana KACHER, a lone point over the selection")
            << "chana" << "txtKacher" << "ctrl+v" << "." << "." << "" << "1" << noFigure("KACHER");
        // The sale invoice: 50 bags of moong at 200 on 1000, bardana 5.
        QTest::newRow("sale WEIGHT, separator and blanks")
            << "sale" << "txtWeight" << "ctrl+v" << " 1,010 " << "1010" << "txtNetWeight=1005" << "1010" << "";
        QTest::newRow("sale RATE, currency") << "sale" << "txtRate" << "drop" << "Rs 210/-" << "210" << "" << "210"
                                             << "";
        QTest::newRow("sale BARDANA, a lone point")
            << "sale" << "txtBardana" << "menu" << "." << "." << "" << "5" << noFigure("BARDANA");
        QTest::newRow("voucher AMOUNT, separator")
            << "voucher" << "txtAmount" << "ctrl+v" << "1,500.75" << "1500.75" << "" << "1500.75" << "";
        QTest::newRow("voucher AMOUNT, a lone point")
            << "voucher" << "txtAmount" << "shift+insert" << "." << "." << "" << "" << noFigure("AMOUNT");
        QTest::newRow("cheque AMOUNT, currency and separator")
            << "cheque" << "txtAmount" << "drop" << "Rs 12,000.50" << "12000.50" << "" << "12000.5" << "";
        QTest::newRow("cheque AMOUNT, a lone point")
            << "cheque" << "txtAmount" << "ctrl+v" << "." << "." << "" << "" << noFigure("AMOUNT");
    }
    void pastedFigureIsTheOneKept()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, road);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, follows);
        QFETCH(QString, refusal);

        // The form ready for the box, the button that writes, the figure
        // as stored.
        QWidget* window = nullptr;
        QWidget* write = nullptr;
        QString storedSql;
        if (form == QLatin1String("purchase") || form == QLatin1String("chana")) {
            const bool chana = form == QLatin1String("chana");
            purchase::InvoiceFormBase* f = nullptr;
            if (chana) {
                storeChana();
                f = &open<purchase::frmPurchaseChana>("mnuModifyPurchaseChana");
            } else {
                storePurchaseInvoice();
                f = &open<purchase::frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
            }
            load(f->txtInvoiceNo, f->mskDate);
            window = f;
            write = f->buttons.modify;
            storedSql = QStringLiteral("SELECT %1 AS Figure FROM %2 WHERE InvoiceNo = 1")
                            .arg(box.mid(3), chana ? QStringLiteral("tblPurchaseChana") : QStringLiteral("tblPurchaseInvoice"));
        } else if (form == QLatin1String("sale")) {
            storeSaleInvoice();
            auto& f = open<frmSaleInvoice>("mnuModifySaleInvoice");
            load(f.findChild<QLineEdit*>(QStringLiteral("txtInvoiceNo")), f.mskDate);
            window = &f;
            write = f.cmdModify;
            storedSql = QStringLiteral("SELECT %1 AS Figure FROM tblSaleInvoice WHERE InvoiceNo = 1").arg(box.mid(3));
        } else if (form == QLatin1String("voucher")) {
            auto& f = open<frmJournalVoucher>("mnuCashPaidVoucher");
            f.mskDate->setMaskedText(m_day.toString(QStringLiteral("dd/MM/yyyy")));
            QTest::keyClick(f.mskDate, Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), f.cmbVoucherType);
            f.party.name->setFocus();
            f.party.name->setCurrentText(test::kSellerUrdu);
            QTest::keyClick(f.party.name, Qt::Key_Tab);
            QTest::keyClicks(f.description.english, QStringLiteral("PAID"));
            QTest::keyClick(f.description.english, Qt::Key_Tab);
            QTest::keyClick(f.description.urdu, Qt::Key_Tab);
            window = &f;
            write = f.cmdNew;
            storedSql = QStringLiteral("SELECT PartyDR AS Figure FROM tblPartyBalance WHERE VoucherType = 'CP' "
                                       "AND PartyCode = '10-10-001'");
        } else {
            auto& f = open<frmPostDatedCheque>("mnuPostDatedCheque");
            f.party.name->setCurrentText(QStringLiteral("AHMAD TRADERS"));
            f.mskDate->setMaskedText(m_day.toString(QStringLiteral("dd/MM/yyyy")));
            f.mskChequeDate->setMaskedText(m_day.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
            f.txtDesc->setText(QStringLiteral("RENT"));
            f.bank.name->setCurrentText(QStringLiteral("CITY BANK"));
            window = &f;
            write = f.cmdSave;
            storedSql = QStringLiteral("SELECT Amount AS Figure FROM tblPostDatedCheque WHERE VoucherNo = 1");
        }
        QVERIFY(window);
        auto* target = window->findChild<QLineEdit*>(box);
        QVERIFY(target);
        QVERIFY2(shown().isEmpty(), "no message before the paste");

        // Into the box as a user goes: the whole text selected; for a drop,
        // emptied first, the drop landing past its text.
        target->setFocus();
        target->selectAll();
        test::settle();
        if (road == QLatin1String("drop"))
            QTest::keyClick(target, Qt::Key_Backspace);
        put(target, road, pasted);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Tab);
        test::settle();
        QCOMPARE(shown(), refusal);
        QCOMPARE(target->text(), kept);
        QCOMPARE(QApplication::focusWidget() == target, !refusal.isEmpty());
        if (!follows.isEmpty()) {
            const QString name = follows.section(u'=', 0, 0);
            QCOMPARE(window->findChild<QLineEdit*>(name)->text(), follows.section(u'=', 1));
        }

        // The write: a refused box refuses again and nothing is written.
        if (form == QLatin1String("voucher") && refusal.isEmpty()) {
            auto* f = static_cast<frmJournalVoucher*>(window);
            QTest::keyClick(f->cmbDBCR, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f->cmdNew);
            QTest::keyClick(f->cmdNew, Qt::Key_Space);
            QCOMPARE(m_shown->last(), QStringLiteral("Party has Debited/Credited successfully"));
            QCOMPARE(f->txtTotalDebit->text(), kept);
            write = f->cmdModifyVoucher;
            write->setFocus();
            QTest::keyClick(write, Qt::Key_Space);
        } else {
            if (refusal.isEmpty() && form != QLatin1String("cheque"))
                test::tabThrough(write);
            QTest::mouseClick(write, Qt::LeftButton);
        }
        test::settle();
        const QString written = m_shown->last();
        if (!refusal.isEmpty()) {
            QCOMPARE(written, refusal);
            QCOMPARE(QApplication::focusWidget(), target);
            QCOMPARE(target->text(), kept);
        } else {
            const QMap<QString, QString> done = {
                {"purchase", "Purchase Invoice has modified successfully"},
                {"chana", "Purchase Invoice has modified successfully"},
                {"sale", "Sale Invoice has modified successfully"},
                {"voucher", "Voucher has saved successfully"},
                {"cheque", "Post dated cheque has saved successfully."}};
            QCOMPARE(written, done.value(form));
        }
        const auto row = db().selectOne(storedSql);
        QTEST(row ? row->decimal(QStringLiteral("Figure")).toString() : QString(), "stored");
        test::verifyLedgerBalanced(db());
    }
};

QTEST_MAIN(TestPastedFigures)
#include "tst_pastedfigures.moc"
