// A figure pasted or dropped into a document's box is taken whole or not at
// all: on the purchase, chana, sale and kara invoices (MODIFY), the cash
// paid voucher and the post-dated cheque, a paste (Ctrl+V; a row each for
// Shift+Insert and the context menu) or a drop is read as one figure
// (blanks, a leading currency mark and well-placed thousands separators
// aside). A figure the box's keys would type goes in, the box's rule runs
// when it is left, its totals follow, and MODIFY or SAVE writes exactly
// that figure. Anything else (a fraction into a whole-number box, an
// exponent, a second point, a sign, a tab within, more than the box's
// length) leaves the box as it was with a message naming it; the focus
// stays there, the next key leaves the box without another word, and the
// write keeps the figure the box held. Every ledger stays balanced.

#include "AdminSession.h"
#include "app/Commands.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseTestHelpers.h"
#include "purchase/frmPurchaseChana.h"
#include "purchase/frmPurchaseInvoice.h"
#include "sale/SaleFormDriving.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleInvoiceStore.h"
#include "sale/frmSaleInvoice.h"
#include "sale/frmSaleKara.h"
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

QString refused(const char* caption)
{
    return QStringLiteral("The pasted text is not a figure %1 takes, please enter a number.")
        .arg(QString::fromLatin1(caption));
}

// Puts `text` into `box` by `road` as a user does; a drop lands past the
// box's text, wherever the focus was.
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
        test::fillWorkedInvoice(i, m_day);
        i.vehicleNo = QStringLiteral("LES-123");
        i.setItem({QStringLiteral("01-01-001"), test::kMoongUrdu, 40, QStringLiteral("22-10-001")});
        i.rate = 200;
        i.munshiana = 50;
        const auto refusal =
            sale::SaleInvoiceStore(db(), CurrentUserName, m_day).save(sale::saleInvoiceLoaded(i));
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    // 50 bags of kara at 2400 on 1000 less 5 bags (SaleFormDriving.h).
    void storeKaraInvoice()
    {
        const auto refusal = sale::KaraSaleInvoiceStore(db(), CurrentUserName, m_day)
                                 .save(sale::karaInvoiceLoaded(test::workedKaraInvoice(m_day)));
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
    // the box shows after it and the message ("" when taken); a box its
    // rule or total changed once the box is left; after MODIFY / SAVE the
    // last message and the stored figure ("" for no row written).
    void pastedFigureIsWholeOrRefused_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("follows");  // "box=text"
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        const QString purchaseModified = QStringLiteral("Purchase Invoice has modified successfully");
        const QString saleModified = QStringLiteral("Sale Invoice has modified successfully");
        const QString karaModified = QStringLiteral("Sale Kara Invoice has modified successfully");
        const QString voucherSaved = QStringLiteral("Voucher has saved successfully");
        const QString noVoucherAmount = QStringLiteral("Amount is missing, please enter amount");
        const QString noChequeAmount = QStringLiteral("Amount is missing, please enter proper amount");
        const QString chequeSaved = QStringLiteral("Post dated cheque has saved successfully.");
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        // The worked purchase invoice: 22 bags at 2500 on 1104, bardana and
        // vibration 6 by default: net weight 1098. QUANTITY and RATE are
        // whole numbers of 5 at most, WEIGHT takes a point and 10.
        row("purchase WEIGHT, a separator") << "purchase" << "txtWeight" << "ctrl+v" << "1,104.5" << "1104.5" << ""
                                            << "txtNetWeight=1098.5" << purchaseModified << "1104.5";
        row("purchase WEIGHT, a point dropped past it") << "purchase" << "txtWeight" << "drop" << ".5" << "1104.5"
                                                        << "" << "txtNetWeight=1098.5" << purchaseModified << "1104.5";
        row("purchase WEIGHT, PKR and its point") << "purchase" << "txtWeight" << "ctrl+v" << "PKR.500" << "500"
                                                  << "" << "txtNetWeight=494" << purchaseModified << "500";
        row("purchase WEIGHT, pkr. and a blank") << "purchase" << "txtWeight" << "menu" << "pkr. 1,104.5" << "1104.5"
                                                 << "" << "txtNetWeight=1098.5" << purchaseModified << "1104.5";
        row("purchase WEIGHT, an exponent") << "purchase" << "txtWeight" << "ctrl+v" << "2.5e3" << "1104"
                                            << refused("WEIGHT") << "txtNetWeight=1098" << purchaseModified << "1104";
        row("purchase WEIGHT, a second point dropped")
            << "purchase" << "txtWeight" << "drop" << "1.2.3" << "1104" << refused("WEIGHT") << "" << purchaseModified
            << "1104";
        row("purchase QUANTITY, a fraction into a whole number")
            << "purchase" << "txtQuantity" << "ctrl+v" << "1,104.5" << "22" << refused("QUANTITY") << "txtBardana=2"
            << purchaseModified << "22";
        row("purchase QUANTITY, a separator") << "purchase" << "txtQuantity" << "ctrl+v" << "1,100" << "1100" << ""
                                              << "txtBardana=125" << purchaseModified << "1100";
        row("purchase QUANTITY, past its length") << "purchase" << "txtQuantity" << "ctrl+v" << "123,456" << "22"
                                                  << refused("QUANTITY") << "" << purchaseModified << "22";
        row("purchase RATE, Rs and a separator by Shift+Insert")
            << "purchase" << "txtRate" << "shift+insert" << "Rs 2,600" << "2600" << "" << "txtTotal=71370"
            << purchaseModified << "2600";
        row("purchase RATE, dropped past it beyond its length") << "purchase" << "txtRate" << "drop" << "Rs 2,600"
                                                                << "2500" << refused("RATE") << "" << purchaseModified
                                                                << "2500";
        // The worked chana: 10 bags at 80 on 500, kacher 1 a bag,
        // munshiana 10 (a whole number of 35 at most).
        row("chana WEIGHT, blanks around") << "chana" << "txtWeight" << "ctrl+v" << " 520.25\t" << "520.25" << ""
                                           << "" << purchaseModified << "520.25";
        row("chana KACHER, a second point by the menu") << "chana" << "txtKacher" << "menu" << "1.2.3" << "1"
                                                        << refused("KACHER") << "" << purchaseModified << "1";
        row("chana QUANTITY, a sign dropped") << "chana" << "txtQuantity" << "drop" << "-5" << "10"
                                              << refused("QUANTITY") << "" << purchaseModified << "10";
        row("chana MUNSHIANA, 40 digits") << "chana" << "txtMunshiana" << "ctrl+v" << QString(40, u'9') << "10"
                                          << refused("MUNSHIANA") << "" << purchaseModified << "10";
        // The sale invoice: 50 bags of moong at 200 on 1000, bardana 5,
        // munshiana 50; QUANTITY, RATE and MUNSHIANA whole numbers of 10.
        row("sale QUANTITY, a fraction into a whole number")
            << "sale" << "txtQuantity" << "ctrl+v" << "1,104.5" << "50" << refused("QUANTITY") << "" << saleModified
            << "50";
        row("sale QUANTITY, a separator") << "sale" << "txtQuantity" << "ctrl+v" << "1,104" << "1104" << ""
                                          << "" << saleModified << "1104";
        row("sale WEIGHT, a tab within") << "sale" << "txtWeight" << "ctrl+v" << "11\t04" << "1000"
                                         << refused("WEIGHT") << "txtNetWeight=995" << saleModified << "1000";
        row("sale WEIGHT, a separator") << "sale" << "txtWeight" << "ctrl+v" << "1,010.5" << "1010.5" << ""
                                        << "txtNetWeight=1005.5" << saleModified << "1010.5";
        row("sale RATE, Rs.") << "sale" << "txtRate" << "ctrl+v" << "Rs. 210" << "210" << "" << "" << saleModified
                              << "210";
        row("sale MUNSHIANA, two points dropped") << "sale" << "txtMunshiana" << "drop" << "12.5.3" << "50"
                                                  << refused("MUNSHIANA") << "" << saleModified << "50";
        row("sale MUNSHIANA, a digit dropped past it") << "sale" << "txtMunshiana" << "drop" << "0" << "500" << ""
                                                       << "" << saleModified << "500";
        // The kara invoice: 50 bags at 2400 on 1000; QUANTITY and RATE
        // whole numbers of 5 at most.
        row("kara QUANTITY, a fraction into a whole number")
            << "kara" << "txtQuantity" << "ctrl+v" << "1,104.5" << "50" << refused("QUANTITY") << "" << karaModified
            << "50";
        row("kara QUANTITY, past its length") << "kara" << "txtQuantity" << "ctrl+v" << "123456" << "50"
                                              << refused("QUANTITY") << "" << karaModified << "50";
        row("kara RATE, Rs and a separator") << "kara" << "txtRate" << "ctrl+v" << "Rs 2,500" << "2500" << "" << ""
                                             << karaModified << "2500";
        row("kara WEIGHT, a separator") << "kara" << "txtWeight" << "ctrl+v" << "1,000.5" << "1000.5" << ""
                                        << "txtNetWeight=995.5" << karaModified << "1000.5";
        row("kara WEIGHT, an exponent dropped") << "kara" << "txtWeight" << "drop" << "2.5e3" << "1000"
                                                << refused("WEIGHT") << "" << karaModified << "1000";
        // The cash paid voucher: AMOUNT holds "0" and takes 11 characters.
        row("voucher AMOUNT, a separator") << "voucher" << "txtAmount" << "ctrl+v" << "1,500.75" << "1500.75" << ""
                                           << "" << voucherSaved << "1500.75";
        row("voucher AMOUNT, Rs dropped over the 0") << "voucher" << "txtAmount" << "drop" << "Rs 15,000.50"
                                                     << "15000.50" << "" << "" << voucherSaved << "15000.5";
        row("voucher AMOUNT, a sign") << "voucher" << "txtAmount" << "ctrl+v" << "-5" << "0" << refused("AMOUNT")
                                      << "" << noVoucherAmount << "";
        row("voucher AMOUNT, past its length") << "voucher" << "txtAmount" << "ctrl+v" << "123,456,789.50" << "0"
                                               << refused("AMOUNT") << "" << noVoucherAmount << "";
        // The post-dated cheque: AMOUNT takes 11 characters.
        row("cheque AMOUNT, PKR dropped") << "cheque" << "txtAmount" << "drop" << "PKR 12,000.50" << "12000.50"
                                          << "" << "" << chequeSaved << "12000.5";
        row("cheque AMOUNT, Rs.") << "cheque" << "txtAmount" << "ctrl+v" << "Rs.750" << "750" << "" << ""
                                  << chequeSaved << "750";
        row("cheque AMOUNT, PKR. and its point") << "cheque" << "txtAmount" << "ctrl+v" << "PKR.500" << "500" << ""
                                                 << "" << chequeSaved << "500";
        row("cheque AMOUNT, an exponent") << "cheque" << "txtAmount" << "ctrl+v" << "2.5e3" << "" << refused("AMOUNT")
                                          << "" << noChequeAmount << "";
    }
    void pastedFigureIsWholeOrRefused()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, road);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        QFETCH(QString, follows);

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
        } else if (form == QLatin1String("kara")) {
            storeKaraInvoice();
            auto& f = open<frmSaleKara>("mnuModifySaleKara");
            load(f.findChild<QLineEdit*>(QStringLiteral("txtInvoiceNo")), f.mskDate);
            window = &f;
            write = f.cmdModify;
            storedSql = QStringLiteral("SELECT %1 AS Figure FROM tblSaleInvoice WHERE InvoiceNo = 1 AND Type = 'KARA'")
                            .arg(box.mid(3));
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

        // A paste is made in the box as a user enters it, its text selected;
        // a drop enters it from wherever the focus was.
        if (road != QLatin1String("drop")) {
            target->setFocus();
            target->selectAll();
            test::settle();
        }
        put(target, road, pasted);
        QCOMPARE(target->text(), kept);
        QCOMPARE(shown(), message);
        QCOMPARE(QApplication::focusWidget(), target);

        // One press leaves it, without another word; its rule has run.
        QTest::keyClick(target, Qt::Key_Tab);
        test::settle();
        QCOMPARE(shown(), QString());
        QVERIFY(QApplication::focusWidget() != target);
        QCOMPARE(target->text(), kept);
        if (!follows.isEmpty()) {
            const QString name = follows.section(u'=', 0, 0);
            QCOMPARE(window->findChild<QLineEdit*>(name)->text(), follows.section(u'=', 1));
        }

        // The write.
        if (form == QLatin1String("voucher")) {
            auto* f = static_cast<frmJournalVoucher*>(window);
            QCOMPARE(QApplication::focusWidget(), f->cmbDBCR);
            QTest::keyClick(f->cmbDBCR, Qt::Key_Tab);
            test::settle();
            if (QApplication::focusWidget() == f->cmdNew) {
                QTest::keyClick(f->cmdNew, Qt::Key_Space);
                QCOMPARE(m_shown->last(), QStringLiteral("Party has Debited/Credited successfully"));
                QCOMPARE(Decimal::parse(f->txtTotalDebit->text()), Decimal::parse(kept));
                write = f->cmdModifyVoucher;
                write->setFocus();
                QTest::keyClick(write, Qt::Key_Space);
            }
        } else {
            if (form != QLatin1String("cheque"))
                test::tabThrough(write);
            QTest::mouseClick(write, Qt::LeftButton);
        }
        test::settle();
        QTEST(m_shown->last(), "written");
        const auto row = db().selectOne(storedSql);
        QTEST(row ? row->decimal(QStringLiteral("Figure")).toString() : QString(), "stored");
        test::verifyLedgerBalanced(db());
    }
};

QTEST_MAIN(TestPastedFigures)
#include "tst_pastedfigures.moc"
