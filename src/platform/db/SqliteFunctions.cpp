#include "platform/db/SqliteFunctions.h"

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringView>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>
#include <sqlite3.h>
#include <type_traits>

namespace corvans::db {

namespace {

// --- reading a value as the decimal that was written ----------------------

// A double's 15-significant-digit form ("%.15g", without the C library's
// locale): the decimal of up to 15 digits that was stored, and for a value
// left by binary arithmetic (0.30000000000000004) the decimal it stands for.
Decimal decimalOfReal(double value)
{
    char text[32];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    if (r.ec != std::errc())
        throw std::range_error("decimal_sum: a REAL value cannot be written out");
    char16_t wide[sizeof text];
    const std::size_t n = std::size_t(r.ptr - text);
    for (std::size_t i = 0; i < n; ++i)
        wide[i] = char16_t(static_cast<unsigned char>(text[i]));
    const std::optional<Decimal> d = Decimal::parse(QStringView(wide, qsizetype(n)));
    if (!d)  // inf, or far beyond any amount
        throw std::range_error("decimal_sum: a REAL value is out of the decimal range");
    return *d;
}

Decimal decimalOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Decimal(static_cast<long long>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return decimalOfReal(sqlite3_value_double(value));
    default: {
        // Text (or a blob) as it stands; what is no number counts as its
        // leading number, or 0, the way SQLite's SUM reads text.
        const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
        if (!text)
            return Decimal();
        const QStringView view(text, qsizetype(sqlite3_value_bytes16(value) / 2));
        if (const std::optional<Decimal> d = Decimal::parse(view))
            return *d;
        return Decimal::val(view);
    }
    }
}

// --- decimal_sum ------------------------------------------------------------

// Nearly every amount is an INTEGER or a REAL of a few decimals, and reading
// each through its text and adding 128-bit decimals costs more than the rest
// of a balance query. Such a value is added instead as a whole number of
// ten-thousandths to a 64-bit running total (kept apart and moved into the
// decimal total before it could overflow); any other value goes the general
// way above. Both give the same exact sum.
constexpr int kFastScale = 4;
constexpr long long kFastUnit = 10000;  // 10^kFastScale

// The value as a count of ten-thousandths, when it is exactly that count's
// decimal and the count is below 10^18 in size.
std::optional<long long> fastUnits(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 whole = sqlite3_value_int64(value);
        if (whole <= -100'000'000'000'000LL || whole >= 100'000'000'000'000LL)
            return std::nullopt;
        return whole * kFastUnit;
    }
    case SQLITE_FLOAT: {
        // The decimal a REAL stands for is its 15-significant-digit form. A
        // decimal d of at most 15 significant digits comes back unchanged
        // from the nearest double to it, so when `real` is the nearest
        // double to n / 10^k (n below 10^15 in size, the division a correctly
        // rounded one) its decimal is exactly n / 10^k.
        const double real = sqlite3_value_double(value);
        const double size = std::fabs(real);
        int decimals;
        double scale;
        if (size < 1e11) {
            decimals = 4;
            scale = 1e4;
        } else if (size < 1e13) {
            decimals = 2;
            scale = 1e2;
        } else if (size < 1e14) {
            decimals = 0;
            scale = 1;
        } else {
            return std::nullopt;  // also inf and NaN
        }
        const long long n = std::llround(real * scale);
        if (double(n) / scale != real)
            return std::nullopt;
        long long units = n;
        for (int i = decimals; i < kFastScale; ++i)
            units *= 10;
        return units;
    }
    default:
        return std::nullopt;
    }
}

// SQLite's aggregate memory is zero-filled and only 8-byte aligned, so the
// general total (a 128-bit integer inside) is kept as bytes and copied.
static_assert(std::is_trivially_copyable_v<Decimal>);

struct SumState {
    int seen;              // 0 until the first non-NULL value
    long long fastTotal;   // ten-thousandths of the values added the fast way
    unsigned char total[sizeof(Decimal)];  // the values added the general way
};

Decimal loadTotal(const SumState& state)
{
    Decimal total;
    std::memcpy(static_cast<void*>(&total), state.total, sizeof total);
    return total;
}

void storeTotal(SumState& state, const Decimal& total)
{
    std::memcpy(state.total, static_cast<const void*>(&total), sizeof total);
}

Decimal fromFastUnits(long long units)
{
    static const Decimal unit = *Decimal::parse(u"0.0001");
    return Decimal(units) * unit;
}

// The whole sum: the general total and the fast one.
Decimal sumOf(const SumState& state)
{
    return loadTotal(state) + fromFastUnits(state.fastTotal);
}

void sumStep(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
        return;
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, sizeof(SumState)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    state->seen = 1;
    try {
        if (const std::optional<long long> units = fastUnits(args[0])) {
            long long fast;
            if (__builtin_add_overflow(state->fastTotal, *units, &fast)) {
                storeTotal(*state, sumOf(*state));
                fast = *units;
            }
            state->fastTotal = fast;
            return;
        }
        storeTotal(*state, loadTotal(*state) + decimalOf(args[0]));
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

void resultDecimal(sqlite3_context* context, const Decimal& value)
{
    if (value.isInteger()) {
        if (const std::optional<long long> whole = value.toInt64()) {
            sqlite3_result_int64(context, *whole);
            return;
        }
    }
    // The nearest double to the exact decimal text: its 15-digit form is
    // that text again whenever the text has no more than 15 digits.
    const QByteArray text = value.toString().toLatin1();
    double real = 0;
    const std::from_chars_result r = std::from_chars(text.constData(), text.constData() + text.size(), real);
    if (r.ec != std::errc()) {
        sqlite3_result_error(context, "decimal_sum: the sum is out of the REAL range", -1);
        return;
    }
    sqlite3_result_double(context, real);
}

void sumFinal(sqlite3_context* context)
{
    // No memory asked for: no step saw a value.
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->seen) {
        sqlite3_result_null(context);
        return;
    }
    try {
        resultDecimal(context, sumOf(*state));
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

sqlite3* handleOf(const QString& connectionName)
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    const QVariant handle = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("%1 is not an SQLite connection").arg(connectionName));
    sqlite3* result = *static_cast<sqlite3* const*>(handle.constData());
    if (!result)
        throw DbError(QStringLiteral("the SQLite connection %1 is not open").arg(connectionName));
    return result;
}

// Waits for another connection's lock by trying again every half millisecond
// until `timeoutMs` has passed. SQLite's own busy timeout backs off to a try
// every 100 ms, so a writer among several that save without a pause can lose
// its turn again and again; trying often gives it the lock soon after it is
// free.
int pollWhileBusy(void* timeoutMs, int count)
{
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point start;  // one wait at a time per thread
    const Clock::time_point now = Clock::now();
    if (count == 0)
        start = now;
    if (now - start >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(timeoutMs)))
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    return 1;
}

}  // namespace

void setSqliteBusyWait(const QString& connectionName, int timeoutMs)
{
    sqlite3* handle = handleOf(connectionName);
    const int rc = timeoutMs > 0
        ? sqlite3_busy_handler(handle, &pollWhileBusy, reinterpret_cast<void*>(std::intptr_t(timeoutMs)))
        : sqlite3_busy_timeout(handle, 0);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("the busy wait cannot be set: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))),
                      QString::number(rc));
}

void registerSqliteFunctions(const QString& connectionName)
{
    sqlite3* handle = handleOf(connectionName);
    // Deterministic and free of side effects: usable in views and indexes
    // whatever the connection's trusted_schema setting.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const int rc = sqlite3_create_function_v2(handle, "decimal_sum", 1, flags, nullptr, nullptr, &sumStep,
                                              &sumFinal, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("decimal_sum cannot be registered: %1")
                          .arg(QString::fromUtf8(sqlite3_errstr(rc))),
                      QString::number(rc));
}

}  // namespace corvans::db
