// corvans-bench-lists: the lists beside the name boxes on a large year.
//
// Generates a year database of N accounts and N items with English and Urdu
// names built from common words (so that a few letters match thousands of
// names), opens the main window as a user logged on sees it, and drives by
// keys, as a clerk would:
//   - ITEM CODING and MODIFY ITEM CODING: an item name typed letter by
//     letter into ITEM NAME, then Backspace until the box is empty;
//   - MODIFY ACCOUNTS: the same with an account name in PARTY NAME;
//   - the Esc search of the emptied OLD PARTY NAME box of MODIFY ACCOUNTS
//     (every account listed in the search grid);
//   - on PURCHASE INVOICE, SALE INVOICE and JOURNAL VOUCHER: the Esc search
//     of the emptied account name box, an Urdu name typed into it letter by
//     letter and erased, the first opening of its drop-down, and the form
//     brought forward by its menu command after a second connection saved
//     an account or an item, with the first key typed after it;
// and prints per form the most rows listed, the median and worst time of a
// keystroke (from the key to the list refreshed and painted), the time the
// form took to open the first time and again after another form was in
// front, and a last line with the worst keystroke of all.
//
// SQLite by default, in a temporary folder; PostgreSQL with --pg HOST:PORT
// and --pg-user USER (the password, if any, from PGPASSWORD).

#include "BenchSupport.h"
#include "admin/YearDatabase.h"
#include "app/Commands.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace corvans;

namespace {

constexpr int kRowsPerInsert = 200;

struct Word {
    const char* english;
    const char* urdu;
};

// Account names: a first name, a family name and a kind of business.
const Word kFirstNames[] = {
    {"AHMAD", "احمد"},     {"BILAL", "بلال"},     {"RASHID", "رشید"},    {"ZAHID", "زاہد"},     {"KHALID", "خالد"},
    {"TARIQ", "طارق"},     {"NASIR", "ناصر"},     {"ASIF", "آصف"},       {"IMRAN", "عمران"},    {"FAISAL", "فیصل"},
    {"HAMID", "حامد"},     {"SAJID", "ساجد"},     {"JAVED", "جاوید"},    {"ARSHAD", "ارشد"},    {"SHAHID", "شاہد"},
    {"WAQAR", "وقار"},     {"YOUSAF", "یوسف"},    {"ILYAS", "الیاس"},    {"IQBAL", "اقبال"},    {"AKRAM", "اکرم"},
    {"ASLAM", "اسلم"},     {"AZHAR", "اظہر"},     {"BABAR", "بابر"},     {"DANISH", "دانش"},    {"FAROOQ", "فاروق"},
    {"GHULAM", "غلام"},    {"HAIDER", "حیدر"},    {"IRFAN", "عرفان"},    {"JAMIL", "جمیل"},     {"KAMRAN", "کامران"},
    {"LIAQAT", "لیاقت"},   {"MAJID", "ماجد"},     {"NADEEM", "ندیم"},    {"UMAR", "عمر"},       {"PERVAIZ", "پرویز"},
    {"QAISER", "قیصر"},    {"RIAZ", "ریاض"},      {"SALEEM", "سلیم"},    {"TAHIR", "طاہر"},     {"USMAN", "عثمان"},
    {"WASEEM", "وسیم"},    {"YASIR", "یاسر"},     {"ZAFAR", "ظفر"},      {"ABBAS", "عباس"},     {"ANWAR", "انور"},
    {"BASHIR", "بشیر"},    {"HANIF", "حنیف"},     {"LATIF", "لطیف"},     {"MUNIR", "منیر"},     {"NAEEM", "نعیم"},
};
const Word kFamilyNames[] = {
    {"KHAN", "خان"},        {"BUTT", "بٹ"},          {"SHEIKH", "شیخ"},      {"CHAUDHRY", "چوہدری"}, {"MALIK", "ملک"},
    {"QURESHI", "قریشی"},   {"MIRZA", "مرزا"},       {"RANA", "رانا"},       {"AWAN", "اعوان"},      {"JUTT", "جٹ"},
    {"ANSARI", "انصاری"},   {"SIDDIQUI", "صدیقی"},   {"HASHMI", "ہاشمی"},    {"GILANI", "گیلانی"},   {"BHATTI", "بھٹی"},
    {"CHEEMA", "چیمہ"},     {"GONDAL", "گوندل"},     {"WARRAICH", "وڑائچ"},  {"BAJWA", "باجوہ"},     {"SANDHU", "سندھو"},
    {"RAJPUT", "راجپوت"},   {"ARAIN", "آرائیں"},     {"MEMON", "میمن"},      {"BALOCH", "بلوچ"},     {"DURRANI", "درانی"},
    {"NIAZI", "نیازی"},     {"LODHI", "لودھی"},      {"TAREEN", "ترین"},     {"KHOKHAR", "کھوکھر"},  {"MUGHAL", "مغل"},
    {"JAFRI", "جعفری"},     {"NAQVI", "نقوی"},       {"RIZVI", "رضوی"},      {"ZAIDI", "زیدی"},      {"KAZMI", "کاظمی"},
    {"ABBASI", "عباسی"},    {"SHAH", "شاہ"},         {"SYED", "سید"},        {"KIANI", "کیانی"},     {"SATTI", "ستی"},
};
const Word kBusinesses[] = {
    {"TRADERS", "ٹریڈرز"},           {"BROTHERS", "برادرز"},        {"MILLS", "ملز"},
    {"COMPANY", "کمپنی"},            {"ENTERPRISES", "انٹرپرائزز"}, {"AGENCY", "ایجنسی"},
    {"STORE", "سٹور"},               {"CORPORATION", "کارپوریشن"},  {"DAL MILLS", "دال ملز"},
    {"FLOUR MILLS", "فلور ملز"},     {"RICE MILLS", "رائس ملز"},    {"COMMISSION SHOP", "کمیشن شاپ"},
    {"GRAIN MARKET", "غلہ منڈی"},    {"KARYANA STORE", "کریانہ سٹور"}, {"GOODS TRANSPORT", "گڈز ٹرانسپورٹ"},
    {"SONS", "سنز"},                 {"AND CO", "اینڈ کو"},         {"INDUSTRIES", "انڈسٹریز"},
    {"IMPEX", "امپیکس"},             {"ASSOCIATES", "ایسوسی ایٹس"}, {"DEALERS", "ڈیلرز"},
    {"SUPPLIERS", "سپلائرز"},        {"GROUP", "گروپ"},             {"HOUSE", "ہاؤس"},
    {"CENTRE", "سینٹر"},
};

// Item names: a commodity, its grade, where it comes from and its packing.
const Word kCommodities[] = {
    {"MOONG", "مونگ"},         {"CHANA", "چنا"},           {"MASH", "ماش"},           {"MASOOR", "مسور"},
    {"DAL", "دال"},             {"RICE", "چاول"},           {"WHEAT", "گندم"},         {"MAIZE", "مکئی"},
    {"BAJRA", "باجرہ"},        {"JOWAR", "جوار"},          {"SUGAR", "چینی"},         {"GUR", "گڑ"},
    {"RED CHILLI", "لال مرچ"}, {"TURMERIC", "ہلدی"},       {"CORIANDER", "دھنیا"},    {"CUMIN", "زیرہ"},
    {"SESAME", "تل"},           {"MUSTARD", "سرسوں"},       {"COTTON SEED", "بنولہ"},  {"GRAM", "چنے"},
    {"KABULI CHANA", "کابلی چنا"}, {"BLACK CHANA", "کالا چنا"}, {"LOBIA", "لوبیا"},   {"RAJMA", "راجماہ"},
    {"PEAS", "مٹر"},            {"BARLEY", "جو"},           {"OATS", "جئی"},           {"GROUNDNUT", "مونگ پھلی"},
    {"ALMOND", "بادام"},       {"WALNUT", "اخروٹ"},        {"DATES", "کھجور"},        {"RAISIN", "کشمش"},
    {"BASMATI", "باسمتی"},     {"SELLA", "سیلا"},          {"FLOUR", "آٹا"},          {"BRAN", "چوکر"},
    {"OIL CAKE", "کھل"},        {"GHEE", "گھی"},            {"TEA", "چائے"},           {"SALT", "نمک"},
};
const Word kGrades[] = {
    {"SUPER", "سپر"},      {"FINE", "فائن"},        {"SPECIAL", "سپیشل"},  {"EXTRA", "ایکسٹرا"},
    {"BOLD", "بولڈ"},      {"MEDIUM", "میڈیم"},     {"SMALL", "چھوٹا"},    {"LARGE", "بڑا"},
    {"WASHED", "دھلا"},    {"POLISHED", "پالش"},    {"CLEANED", "صاف"},    {"SORTED", "چھانٹی"},
    {"NEW", "نیا"},        {"OLD", "پرانا"},        {"A GRADE", "اے گریڈ"}, {"B GRADE", "بی گریڈ"},
    {"C GRADE", "سی گریڈ"}, {"PREMIUM", "پریمیم"},  {"STANDARD", "سٹینڈرڈ"}, {"ECONOMY", "اکانومی"},
};
const Word kOrigins[] = {
    {"PUNJAB", "پنجاب"},     {"SINDH", "سندھ"},           {"THAL", "تھل"},           {"LAYYAH", "لیہ"},
    {"BHAKKAR", "بھکر"},     {"JHANG", "جھنگ"},           {"OKARA", "اوکاڑہ"},       {"SAHIWAL", "ساہیوال"},
    {"MULTAN", "ملتان"},     {"BAHAWALPUR", "بہاولپور"},  {"SARGODHA", "سرگودھا"},   {"FAISALABAD", "فیصل آباد"},
    {"GUJRANWALA", "گوجرانوالہ"}, {"SIALKOT", "سیالکوٹ"}, {"HYDERABAD", "حیدرآباد"}, {"SUKKUR", "سکھر"},
    {"LARKANA", "لاڑکانہ"},  {"DERA ISMAIL KHAN", "ڈیرہ اسماعیل خان"}, {"KARACHI", "کراچی"}, {"QUETTA", "کوئٹہ"},
    {"AUSTRALIA", "آسٹریلیا"}, {"CANADA", "کینیڈا"},      {"BURMA", "برما"},         {"IRAN", "ایران"},
    {"AFGHAN", "افغانی"},
};
const Word kPackings[] = {{"BAG", "بوری"}, {"KATTA", "کٹا"}, {"LOOSE", "کھلا"}};

template <std::size_t N>
constexpr int countOf(const Word (&)[N])
{
    return int(N);
}

// The name made of one word of each list, picked by the digits of `i` in
// the lists' mixed radix; past the last combination a number tells the
// names apart.
struct Name {
    QString english, urdu;
};
Name combined(long long i, std::initializer_list<std::pair<const Word*, int>> lists)
{
    long long combinations = 1;
    for (const auto& [words, count] : lists)
        combinations *= count;
    // Consecutive codes get unrelated names.
    long long rest = i % combinations * 7919 % combinations;
    QStringList english, urdu;
    for (const auto& [words, count] : lists) {
        const Word& w = words[rest % count];
        rest /= count;
        english << QString::fromUtf8(w.english);
        urdu << QString::fromUtf8(w.urdu);
    }
    if (i >= combinations) {
        english << QString::number(i / combinations);
        urdu << QString::number(i / combinations);
    }
    return {english.join(u' '), urdu.join(u' ')};
}

Name accountName(long long i)
{
    return combined(i, {{kFirstNames, countOf(kFirstNames)},
                        {kFamilyNames, countOf(kFamilyNames)},
                        {kBusinesses, countOf(kBusinesses)}});
}

Name itemName(long long i)
{
    return combined(i, {{kCommodities, countOf(kCommodities)},
                        {kGrades, countOf(kGrades)},
                        {kOrigins, countOf(kOrigins)},
                        {kPackings, countOf(kPackings)}});
}

// "##-##-###", serials 001 to 999 (no group heading).
QString code(long long i)
{
    return QStringLiteral("%1-%2-%3")
        .arg(10 + i / 89910 % 90, 2, 10, QLatin1Char('0'))
        .arg(10 + i / 999 % 90, 2, 10, QLatin1Char('0'))
        .arg(i % 999 + 1, 3, 10, QLatin1Char('0'));
}

// Rows inserted in batches of kRowsPerInsert through one prepared statement
// per batch length, in the caller's transaction.
class BatchInsert {
public:
    BatchInsert(db::Database& db, QString head, int columns) : m_db(db), m_head(std::move(head)), m_columns(columns) {}
    ~BatchInsert() { flush(); }

    void add(const QVariantList& row)
    {
        m_batch << row;
        if (++m_rows == kRowsPerInsert)
            flush();
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        QSqlQuery& query = m_rows == kRowsPerInsert ? prepared(m_full) : prepared(m_tail);
        for (int i = 0; i < m_batch.size(); ++i)
            query.bindValue(i, m_batch.at(i));
        if (!query.exec())
            qFatal("insert: %s", qPrintable(query.lastError().text()));
        m_batch.clear();
        m_rows = 0;
    }

private:
    QSqlQuery& prepared(std::unique_ptr<QSqlQuery>& query)
    {
        if (!query || m_rows != kRowsPerInsert) {
            const QString one = QStringLiteral("(") + QStringList(m_columns, QStringLiteral("?")).join(u',') + u')';
            query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_db.connectionName()));
            if (!query->prepare(m_head + QStringList(m_rows, one).join(u',')))
                qFatal("prepare: %s", qPrintable(query->lastError().text()));
        }
        return *query;
    }

    db::Database& m_db;
    QString m_head;
    int m_columns;
    QVariantList m_batch;
    int m_rows = 0;
    std::unique_ptr<QSqlQuery> m_full, m_tail;
};

void makeYear(db::Database& db, long long rows, const QDate& today)
{
    const bool sqlite = db.engine() == db::Engine::SQLite;
    const QVariant entryDate = sqlite ? QVariant(today.toString(Qt::ISODate)) : QVariant(today);
    const QString user = QStringLiteral("ADMINISTRATOR");
    db::Transaction tx(db);
    {
        BatchInsert accounts(db,
                             QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, City, "
                                            "UserName, EntryDate) VALUES "),
                             6);
        for (long long i = 0; i < rows; ++i) {
            const Name name = accountName(i);
            accounts.add({code(i), name.english, name.urdu, QStringLiteral("MULTAN"), user, entryDate});
        }
    }
    {
        BatchInsert items(db,
                          QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                         "AccountCode, UserName, EntryDate) VALUES "),
                          7);
        const int weights[] = {40, 100, 50, 37};
        for (long long i = 0; i < rows; ++i) {
            const Name name = itemName(i);
            items.add({code(i), name.english, name.urdu, weights[i % 4], code(i * 13 % rows), user, entryDate});
        }
    }
    // Documents may be dated after it.
    const QDate closed = today.addYears(-1);
    db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"),
            {sqlite ? QVariant(closed.toString(Qt::ISODate)) : QVariant(closed)});
    tx.commit();
    // The planner's figures, as a year that has been used has them.
    db.execUnprepared(QStringLiteral("ANALYZE"));
}

// The messages a form shows, counted instead of waiting for a click: a
// clerk's box would stop the clock.
class CountedMessages : public MessageService {
public:
    QStringList shown;
    void critical(const QString& text) override { shown << text; }
    void information(const QString& text) override { shown << text; }
    bool question(const QString& text) override
    {
        shown << text;
        return false;
    }
};

// Lets what a key or a command posted run: layouts, focus moves, paints.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The time from the key to the list refreshed and painted: the events the
// key posted are run (the window's layout and paint among them); a list
// whose paint did not come then is painted before the clock stops.
double timeKey(QAbstractItemView* list, const std::function<void()>& press)
{
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    press();
    settle();
    if (list->isVisible() && counter.paints == 0)
        list->viewport()->repaint();
    const double ms = msSince(timer);
    list->viewport()->removeEventFilter(&counter);
    return ms;
}

struct Figures {
    QString form;
    int rows = 0;  // the most listed after one key
    std::vector<double> keys;
    QStringList detail;  // each key: what it was, its time and the rows listed
    double open = 0;
    double again = 0;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

class Clerk {
public:
    explicit Clerk(frmMDICorvans& window) : m_window(window) {}

    // Runs the menu command; the time until its form is shown and painted.
    QWidget* open(const QString& command, double* ms)
    {
        QElapsedTimer timer;
        timer.start();
        m_window.runCommand(command);
        settle();
        *ms = msSince(timer);
        QMdiSubWindow* sub = m_window.mdiArea()->activeSubWindow();
        if (!sub)
            qFatal("%s showed no form", qPrintable(command));
        return sub->widget();
    }

    // The box's text selected, then `typed` letter by letter, then Backspace
    // until the box is empty, `runs` times; each key timed.
    void typeName(QLineEdit* box, forms::SearchGrid* grid, const QString& typed, int runs, Figures& figures)
    {
        for (int run = 0; run < runs; ++run) {
            box->setFocus();
            settle();
            box->selectAll();
            for (const QChar c : typed)
                key(grid, QString(c), [&] { QTest::keyClick(box, c.toLatin1()); }, figures);
            while (!box->text().isEmpty())
                key(grid, QStringLiteral("Bksp"), [&] { QTest::keyClick(box, Qt::Key_Backspace); }, figures);
        }
    }

    // Esc in the emptied name box, `runs` times.
    void searchEmpty(QComboBox* nameBox, forms::SearchGrid* grid, int runs, Figures& figures)
    {
        for (int run = 0; run < runs; ++run) {
            nameBox->setFocus();
            nameBox->setEditText(QString());
            settle();
            key(grid, QStringLiteral("Esc"), [&] { QTest::keyClick(nameBox, Qt::Key_Escape); }, figures);
            if (!grid->isVisible())
                qFatal("Esc showed no search grid");
            grid->hide();
            settle();
        }
    }

    // The phonetic keys of an Urdu name typed letter by letter into an
    // account name box (the box completes each from its list), then taken
    // away as a clerk does in an Urdu box, which drops Backspace: Delete
    // (the completion), Shift+Home and Delete (the letters); `runs` times.
    void typeUrdu(QComboBox* box, const QString& typed, int runs, Figures& figures)
    {
        QAbstractItemView* list = box->view();
        auto rows = [box] { return box->count(); };
        for (int run = 0; run < runs; ++run) {
            box->setFocus();
            settle();
            box->lineEdit()->selectAll();
            for (const QChar c : typed)
                key(list, QString(c), rows, [&] { QTest::keyClick(box, c.toLatin1()); }, figures);
            figures.detail << QStringLiteral("(typed: %1)").arg(box->currentText());
            key(list, QStringLiteral("Del"), rows, [&] { QTest::keyClick(box, Qt::Key_Delete); }, figures);
            key(list, QStringLiteral("Shift+Home"), rows,
                [&] { QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier); }, figures);
            key(list, QStringLiteral("Del"), rows, [&] { QTest::keyClick(box, Qt::Key_Delete); }, figures);
            if (!box->currentText().isEmpty())
                qFatal("%s still holds %s", qPrintable(box->objectName()), qPrintable(box->currentText()));
        }
    }

    // One letter typed into the box (the first key after the form came to
    // the front), then taken away again.
    void typeFirstKey(QComboBox* box, QChar letter, Figures& figures)
    {
        auto rows = [box] { return box->count(); };
        key(box->view(), QString(letter), rows, [&] { QTest::keyClick(box, letter.toLatin1()); }, figures);
        box->setEditText(QString());
        settle();
    }

    // The drop-down of an account name box opened by a click on its arrow
    // (on the left of an Urdu box), timed to its list shown and painted,
    // then closed.
    double openDropDown(QComboBox* box)
    {
        box->setFocus();
        settle();
        const int x = box->layoutDirection() == Qt::RightToLeft ? 4 : box->width() - 4;
        const double ms = timeKey(box->view(), [&] {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
        });
        if (!box->view()->isVisible())
            qFatal("the drop-down of %s did not open", qPrintable(box->objectName()));
        box->hidePopup();
        settle();
        return ms;
    }

private:
    void key(QAbstractItemView* list, const QString& name, const std::function<int()>& rows,
             const std::function<void()>& press, Figures& figures)
    {
        const double ms = timeKey(list, press);
        figures.keys.push_back(ms);
        figures.rows = std::max(figures.rows, rows());
        figures.detail << QStringLiteral("%1 %2 ms (%3 rows)").arg(name).arg(ms, 0, 'f', 1).arg(rows());
    }

    void key(forms::SearchGrid* grid, const QString& name, const std::function<void()>& press, Figures& figures)
    {
        const double ms = timeKey(grid->view(), press);
        figures.keys.push_back(ms);
        figures.rows = std::max(figures.rows, grid->rowCount());
        figures.detail << QStringLiteral("%1 %2 ms (%3 rows)").arg(name).arg(ms, 0, 'f', 1).arg(grid->rowCount());
    }

    frmMDICorvans& m_window;
};

// What a clerk waits on that is not one key: each time in ms.
struct Waits {
    QString road;
    std::vector<double> times;
};

// A document form with an account name box and its search grid.
struct DocumentRoad {
    const char* title;
    const char* command;
    const char* nameBox;
    const char* grid;
};
const DocumentRoad kDocumentRoads[] = {
    {"PURCHASE INVOICE", "mnuEnterPurchaseInvoice", "utSellerName", "dgSearch"},
    {"SALE INVOICE", "mnuEnterSaleInvoice", "utBuyerName", "dgSearch"},
    {"JOURNAL VOUCHER", "mnujournalvoucher", "utPartyName", "dgSearch"},
};

// "rxyd": رشید on the phonetic keyboard, the first name of about one
// account in fifty.
const QString kUrduKeys = QStringLiteral("rxyd");

// Another clerk's save: a new account or a new item, on a connection of
// its own.
void saveByAnotherClerk(db::Database& other, long long serial, bool account)
{
    const bool sqlite = other.engine() == db::Engine::SQLite;
    const QDate today = QDate::currentDate();
    const QVariant entryDate = sqlite ? QVariant(today.toString(Qt::ISODate)) : QVariant(today);
    const QString user = QStringLiteral("ADMINISTRATOR");
    if (account) {
        const Name name = accountName(serial);
        other.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, City, UserName, "
                                  "EntryDate) VALUES (?, ?, ?, ?, ?, ?)"),
                   {code(serial), name.english + QStringLiteral(" NEW"), name.urdu + QStringLiteral(" نیا"),
                    QStringLiteral("MULTAN"), user, entryDate});
    } else {
        const Name name = itemName(serial);
        other.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                  "AccountCode, UserName, EntryDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {code(serial), name.english + QStringLiteral(" NEW"), name.urdu + QStringLiteral(" نیا"), 40,
                    code(1), user, entryDate});
    }
}

template <class T>
T* child(QWidget* form, const char* name)
{
    T* w = form->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no %s on %s", name, qPrintable(form->objectName()));
    return w;
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::paintOffscreenUnlessAsked();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"rows", "accounts and items", "N", "50000"});
    parser.addOption({"runs", "times each name is typed and erased", "R", "3"});
    bench::addServerOptions(parser);
    parser.addOption({"keys", "print every key's time"});
    parser.addOption({"folder", "make the SQLite year database in this folder", "dir"});
    parser.addOption({"keep", "keep the year database (SQLite: with --folder)"});
    parser.process(app);
    const long long rows = parser.value("rows").toLongLong();
    const int runs = std::max(1, parser.value("runs").toInt());

    QTemporaryDir folder;
    // The program's settings stay untouched.
    if (!qEnvironmentVariableIsSet("CORVANS_SETTINGS"))
        qputenv("CORVANS_SETTINGS", QFile::encodeName(folder.filePath(QStringLiteral("bench.ini"))));
    std::unique_ptr<db::Database> db;
    QString sqliteFile;
    const QString name = QStringLiteral("CorvanBenchLists");
    const std::optional<db::PgServer> server = bench::serverOption(parser);
    const bool pg = server.has_value();
    if (pg) {
        bench::freshDatabase(*server, name);
        db = db::Database::openPostgres(*server, name);
    } else {
        const QString dir = parser.isSet("folder") ? parser.value("folder") : folder.path();
        sqliteFile = db::sqliteFilePath(dir, name);
        QFile::remove(sqliteFile);
        db = db::Database::openSqlite(sqliteFile, true);
    }
    const QDate today = QDate::currentDate();
    createYearSchema(*db);
    seedYearDatabase(*db, QStringLiteral("bench"), today, false);
    QElapsedTimer timer;
    timer.start();
    makeYear(*db, rows, today);
    std::printf("engine %s: %lld accounts and %lld items generated in %.1f s\n", pg ? "PostgreSQL" : "SQLite", rows,
                rows, timer.elapsed() / 1000.0);

    auto* counted = new CountedMessages;
    setMessageService(std::unique_ptr<MessageService>(counted));
    DbConnection = db.get();
    CurrentUserName = QStringLiteral("ADMINISTRATOR");
    CurrentUserType = QStringLiteral("ADMINISTRATOR");
    TodayDate = today;
    std::vector<Figures> all;
    std::vector<Waits> waits;
    {
        frmMDICorvans window;
        registerCommands(window);
        window.Load();
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the main window did not show");
        settle();
        Clerk clerk(window);

        Figures itemCoding{QStringLiteral("ITEM CODING")};
        QWidget* form = clerk.open(QStringLiteral("mnuEnterItemCoding"), &itemCoding.open);
        clerk.typeName(child<QLineEdit>(form, "txtItemName"), child<forms::SearchGrid>(form, "dgInfo"),
                       QStringLiteral("MOONG"), runs, itemCoding);

        Figures modifyItem{QStringLiteral("MODIFY ITEM CODING")};
        form = clerk.open(QStringLiteral("mnuModifyItemCoding"), &modifyItem.open);
        clerk.typeName(child<QLineEdit>(form, "txtItemName"), child<forms::SearchGrid>(form, "dgInfo"),
                       QStringLiteral("CHANA"), runs, modifyItem);

        Figures modifyAccount{QStringLiteral("MODIFY ACCOUNTS")};
        form = clerk.open(QStringLiteral("mnuModifyAccount"), &modifyAccount.open);
        clerk.typeName(child<QLineEdit>(form, "txtPartyName"), child<forms::SearchGrid>(form, "dgPartyInfo"),
                       QStringLiteral("RASHID"), runs, modifyAccount);

        Figures search{QStringLiteral("Esc search, empty name (MODIFY ACCOUNTS)")};
        search.open = modifyAccount.open;
        clerk.searchEmpty(child<QComboBox>(form, "cmbPartyName"), child<forms::SearchGrid>(form, "dgSearch"),
                          3 * runs, search);

        // Each form again, after another was in front.
        clerk.open(QStringLiteral("mnuEnterItemCoding"), &itemCoding.again);
        clerk.open(QStringLiteral("mnuModifyItemCoding"), &modifyItem.again);
        clerk.open(QStringLiteral("mnuModifyAccount"), &modifyAccount.again);
        search.again = modifyAccount.again;
        all = {itemCoding, modifyItem, modifyAccount, search};

        // The document forms' account name boxes.
        for (const DocumentRoad& road : kDocumentRoads) {
            const QString title = QString::fromLatin1(road.title);
            Figures escape{title + QStringLiteral(": Esc search, empty name")};
            Figures typing{title + QStringLiteral(": Urdu name typed")};
            Waits dropDown{title + QStringLiteral(": drop-down opened (first, again)")};
            form = clerk.open(QString::fromLatin1(road.command), &escape.open);
            typing.open = escape.open;
            auto* box = child<QComboBox>(form, road.nameBox);
            auto* grid = child<forms::SearchGrid>(form, road.grid);
            clerk.searchEmpty(box, grid, 3 * runs, escape);
            clerk.typeUrdu(box, kUrduKeys, runs, typing);
            dropDown.times.push_back(clerk.openDropDown(box));
            dropDown.times.push_back(clerk.openDropDown(box));
            all.push_back(escape);
            all.push_back(typing);
            waits.push_back(dropDown);
        }
        // Each brought forward again by its menu command after another
        // clerk saved an account or an item: from the command to its first
        // key handled; that key is timed beside the others too. Then the
        // drop-down filled anew opened.
        std::unique_ptr<db::Database> other = pg ? db::Database::openPostgres(*server, name)
                                                 : db::Database::openSqlite(sqliteFile, false);
        Figures firstKeys{QStringLiteral("first key after a save elsewhere")};
        Waits forward{QStringLiteral("brought forward after a save elsewhere, to its first key")};
        Waits refilled{QStringLiteral("drop-down opened after a save elsewhere")};
        long long serial = rows;
        for (int run = 0; run < 2 * runs; ++run) {
            for (const DocumentRoad& road : kDocumentRoads) {
                saveByAnotherClerk(*other, serial, serial % 2 == 0);
                ++serial;
                QElapsedTimer wait;
                wait.start();
                double ms = 0;
                form = clerk.open(QString::fromLatin1(road.command), &ms);
                auto* box = child<QComboBox>(form, road.nameBox);
                box->setFocus();
                clerk.typeFirstKey(box, kUrduKeys.at(0), firstKeys);
                forward.times.push_back(msSince(wait));
                if (run == 0)
                    refilled.times.push_back(clerk.openDropDown(box));
            }
        }
        waits.push_back(forward);
        waits.push_back(refilled);
        all.push_back(firstKeys);
    }
    DbConnection = nullptr;

    double worstOfAll = 0;
    std::printf("%-46s %7s %5s %10s %9s %9s %9s\n", "form", "rows", "keys", "median ms", "worst ms", "open ms",
                "again ms");
    for (const Figures& f : all) {
        std::printf("%-46s %7d %5zu %10.1f %9.1f %9.1f %9.1f\n", qPrintable(f.form), f.rows, f.keys.size(),
                    median(f.keys), worst(f.keys), f.open, f.again);
        worstOfAll = std::max(worstOfAll, worst(f.keys));
    }
    if (parser.isSet("keys"))
        for (const Figures& f : all)
            std::printf("%s: %s\n", qPrintable(f.form), qPrintable(f.detail.join(QStringLiteral(", "))));
    double worstWait = 0;
    std::printf("\n%-60s %5s %10s %9s\n", "what the clerk waits on (not one key)", "times", "median ms", "worst ms");
    for (const Waits& w : waits) {
        std::printf("%-60s %5zu %10.1f %9.1f\n", qPrintable(w.road), w.times.size(), median(w.times), worst(w.times));
        worstWait = std::max(worstWait, worst(w.times));
    }
    if (!counted->shown.isEmpty())
        std::printf("messages shown: %s\n", qPrintable(counted->shown.join(QStringLiteral("; "))));
    std::printf("targets: worst keystroke <= 50 ms; opening a form, a drop-down, a form brought forward to its "
                "first key <= 500 ms\n");
    std::printf("worst opening or bringing forward: %.0f ms\n", worstWait);
    std::printf("worst keystroke: %.0f ms\n", worstOfAll);
    db.reset();
    if (parser.isSet("keep"))
        std::printf("kept: %s\n", qPrintable(name));
    else if (pg)
        db::dropPostgresDatabase(*server, name);
    else
        QFile::remove(sqliteFile);
    return 0;
}
