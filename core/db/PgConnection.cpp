#include "core/db/PgConnection.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QUuid>

#include <libpq-fe.h>

#include <cmath>

namespace vx::pg {

namespace {

namespace Oid {
constexpr unsigned Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Regproc = 24, Text = 25, ObjectId = 26,
                   Xid = 28, Cid = 29, Float4 = 700, Float8 = 701, Date = 1082, Time = 1083, Timestamp = 1114,
                   TimestampTz = 1184, TimeTz = 1266, Numeric = 1700;
}

Param textParam(const QByteArray &value, unsigned type = 0)
{
    Param p;
    p.value = value;
    p.type = type;
    return p;
}

QByteArray arrayLiteral(const QVariantList &items)
{
    // {"a","b",NULL}: every element quoted, so commas, braces and blanks in
    // a text are data, never structure.
    QByteArray out = "{";
    for (int i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        const Param p = paramOf(items.at(i));
        if (p.null) {
            out += "NULL";
            continue;
        }
        if (p.binary)
            throw Error(QStringLiteral("Uma lista de valores não pode conter dados binários."));
        out += '"';
        for (char c : p.value) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}

QByteArray number(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

// "HH:MM:SS[.ffffff]" and what follows it (a zone, for timetz and
// timestamptz); fractions below the millisecond are cut, as Qt did.
QTime parseTime(const char *s, const char **rest)
{
    int h = 0, m = 0, sec = 0, ms = 0;
    const char *p = s;
    auto digits = [&p](int count) {
        int v = 0;
        for (int i = 0; i < count && *p >= '0' && *p <= '9'; ++i)
            v = v * 10 + (*p++ - '0');
        return v;
    };
    h = digits(2);
    if (*p == ':')
        ++p;
    m = digits(2);
    if (*p == ':')
        ++p;
    sec = digits(2);
    if (*p == '.') {
        ++p;
        int scale = 100;
        while (*p >= '0' && *p <= '9') {
            ms += (*p - '0') * scale;
            scale /= 10;
            ++p;
        }
    }
    if (rest)
        *rest = p;
    if (h == 24 && m == 0 && sec == 0)
        return QTime(23, 59, 59, 999);
    return QTime(h, m, sec, ms);
}

// "+HH[:MM[:SS]]" or "-…" in seconds east of UTC.
int parseOffset(const char *p)
{
    const int sign = *p == '-' ? -1 : 1;
    ++p;
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && *p; ++i) {
        while (*p >= '0' && *p <= '9')
            parts[i] = parts[i] * 10 + (*p++ - '0');
        if (*p == ':')
            ++p;
    }
    return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

QDateTime parseTimestamp(const char *s, bool withZone)
{
    const QDate date = QDate::fromString(QString::fromLatin1(s, qMin<qsizetype>(10, qstrlen(s))), Qt::ISODate);
    if (!date.isValid() || qstrlen(s) < 19)
        return {};
    const char *rest = nullptr;
    const QTime time = parseTime(s + 11, &rest);
    if (!time.isValid())
        return {};
    if (!withZone || !rest || (*rest != '+' && *rest != '-'))
        return QDateTime(date, time);
    return QDateTime(date, time, QTimeZone(parseOffset(rest))).toLocalTime();
}

const char *firstWordEnd(const char *p)
{
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
        ++p;
    return p;
}

} // namespace

Param paramOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        Param p;
        p.null = true;
        return p;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return textParam(value.toBool() ? "true" : "false", Oid::Bool);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return textParam(QByteArray::number(value.toInt()), Oid::Int4);
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return textParam(QByteArray::number(value.toLongLong()), Oid::Int8);
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        return textParam(QByteArray::number(v), v > qulonglong(std::numeric_limits<qint64>::max()) ? Oid::Numeric
                                                                                                   : Oid::Int8);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return textParam(number(value.toDouble()), Oid::Numeric);
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? textParam(d.toString(Qt::ISODate).toLatin1()) : paramOf(QVariant());
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? textParam(t.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1()) : paramOf(QVariant());
    }
    case QMetaType::QDateTime: {
        // An instant, as Qt's driver sent it: a column without a zone keeps
        // the server's local time of it.
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return paramOf(QVariant());
        return textParam(QLocale::c().toString(dt.toUTC(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1() + 'Z',
                         Oid::TimestampTz);
    }
    case QMetaType::QByteArray: {
        Param p;
        p.value = value.toByteArray();
        p.type = Oid::Bytea;
        p.binary = true;
        return p;
    }
    case QMetaType::QString:
    case QMetaType::QChar:
        return textParam(value.toString().toUtf8());
    case QMetaType::QUuid:
        return textParam(value.toUuid().toString(QUuid::WithoutBraces).toLatin1());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return textParam(arrayLiteral(value.toList()));
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<Currency>())
        return textParam(value.value<Currency>().toInvariantString().toLatin1(), Oid::Numeric);
    if (value.canConvert<QString>())
        return textParam(value.toString().toUtf8());
    throw Error(QStringLiteral("Valor de tipo %1 não pode ser gravado no banco de dados.")
                    .arg(QString::fromLatin1(value.typeName())));
}

Statement scan(const QString &text, bool numberPlaceholders)
{
    Statement st;
    const QByteArray in = text.toUtf8();
    QByteArray &out = st.sql;
    out.reserve(in.size() + 16);
    const qsizetype n = in.size();
    bool sawStatement = false; // something other than blanks and comments
    bool afterSemicolon = false;
    QByteArray firstWord;
    for (qsizetype i = 0; i < n;) {
        const char c = in[i];
        auto copyUntil = [&](qsizetype end) {
            out.append(in.constData() + i, end - i);
            i = end;
        };
        if (c == '-' && i + 1 < n && in[i + 1] == '-') {
            const qsizetype eol = in.indexOf('\n', i);
            copyUntil(eol < 0 ? n : eol);
            continue;
        }
        if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            int depth = 0;
            qsizetype j = i;
            do {
                if (j + 1 < n && in[j] == '/' && in[j + 1] == '*') {
                    ++depth;
                    j += 2;
                } else if (j + 1 < n && in[j] == '*' && in[j + 1] == '/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            } while (depth > 0 && j < n);
            copyUntil(j);
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (!blank && c != ';') {
            if (afterSemicolon)
                st.several = true;
            if (!sawStatement && c != '(') {
                const char *end = firstWordEnd(in.constData() + i);
                firstWord = QByteArray(in.constData() + i, end - (in.constData() + i)).toUpper();
            }
            if (c != '(')
                sawStatement = true;
        }
        if (c == ';') {
            afterSemicolon = sawStatement;
            out += c;
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            // A quoted text or name: a doubled quote stays inside; E'…' also
            // takes backslash escapes.
            const bool escapes = c == '\'' && i > 0 && (in[i - 1] == 'E' || in[i - 1] == 'e');
            qsizetype j = i + 1;
            while (j < n) {
                if (escapes && in[j] == '\\') {
                    j += 2;
                    continue;
                }
                if (in[j] == c) {
                    if (j + 1 < n && in[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j, n));
            continue;
        }
        if (c == '$' && i + 1 < n && !(in[i + 1] >= '0' && in[i + 1] <= '9')) {
            // $tag$ … $tag$, the body of a function.
            qsizetype j = i + 1;
            while (j < n && (std::isalnum(uchar(in[j])) || in[j] == '_'))
                ++j;
            if (j < n && in[j] == '$') {
                const QByteArray tag = in.mid(i, j - i + 1);
                const qsizetype close = in.indexOf(tag, j + 1);
                copyUntil(close < 0 ? n : close + tag.size());
                continue;
            }
        }
        if (c == '?' && numberPlaceholders) {
            out += '$';
            out += QByteArray::number(++st.placeholders);
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    static const QList<QByteArray> cacheable = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES", "TABLE"};
    st.cacheable = !st.several && cacheable.contains(firstWord);
    return st;
}

QMetaType metaTypeOf(unsigned type)
{
    switch (type) {
    case Oid::Bool:
        return QMetaType::fromType<bool>();
    case Oid::Int8:
        return QMetaType::fromType<qlonglong>();
    case Oid::Int2:
    case Oid::Int4:
        return QMetaType::fromType<int>();
    case Oid::Numeric:
    case Oid::Float4:
    case Oid::Float8:
        return QMetaType::fromType<double>();
    case Oid::Date:
        return QMetaType::fromType<QDate>();
    case Oid::Time:
    case Oid::TimeTz:
        return QMetaType::fromType<QTime>();
    case Oid::Timestamp:
    case Oid::TimestampTz:
        return QMetaType::fromType<QDateTime>();
    case Oid::Bytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QVariant valueOf(const pg_result *result, int row, int column, QSql::NumericalPrecisionPolicy policy)
{
    const unsigned type = PQftype(result, column);
    if (PQgetisnull(result, row, column))
        return QVariant(metaTypeOf(type));
    const char *v = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case Oid::Bool:
        return QVariant(v[0] == 't');
    case Oid::Int8:
        return QVariant(QByteArray::fromRawData(v, length).toLongLong());
    case Oid::Int2:
    case Oid::Int4:
        return QVariant(QByteArray::fromRawData(v, length).toInt());
    case Oid::Numeric:
    case Oid::Float4:
    case Oid::Float8: {
        if (type == Oid::Numeric && policy == QSql::HighPrecision)
            return QVariant(QString::fromLatin1(v, length));
        const double d = QByteArray::fromRawData(v, length).toDouble();
        switch (policy) {
        case QSql::LowPrecisionInt32:
            return QVariant(int(d));
        case QSql::LowPrecisionInt64:
            return QVariant(qlonglong(d));
        default:
            return QVariant(d);
        }
    }
    case Oid::Date:
        return QVariant(QDate::fromString(QString::fromLatin1(v, length), Qt::ISODate));
    case Oid::Time:
    case Oid::TimeTz:
        return QVariant(parseTime(v, nullptr));
    case Oid::Timestamp:
    case Oid::TimestampTz:
        return QVariant(parseTimestamp(v, type == Oid::TimestampTz));
    case Oid::Bytea: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &size);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default:
        return QVariant(QString::fromUtf8(v, length));
    }
}

int columnCount(const pg_result *result)
{
    return result ? PQnfields(result) : 0;
}

int rowCount(const pg_result *result)
{
    return result ? PQntuples(result) : 0;
}

qint64 rowsAffected(const pg_result *result)
{
    if (!result)
        return 0;
    const QByteArray tuples(PQcmdTuples(const_cast<pg_result *>(result)));
    if (!tuples.isEmpty())
        return tuples.toLongLong();
    return PQresultStatus(result) == PGRES_TUPLES_OK ? PQntuples(result) : 0;
}

Statement Connection::scanned(const QString &sql, bool numberPlaceholders)
{
    QHash<QString, Statement> &scans = m_scans[numberPlaceholders ? 1 : 0];
    const auto it = scans.constFind(sql);
    if (it != scans.constEnd())
        return it.value();
    if (scans.size() >= ScanCapacity)
        scans.clear();
    return scans.insert(sql, scan(sql, numberPlaceholders)).value();
}

Connection::~Connection()
{
    close();
}

bool Connection::open(const Settings &settings, QString *error)
{
    close();
    m_settings = settings;
    // The session's settings travel in the start-up message, so they cost no
    // round trip; PGOPTIONS (which an explicit "options" would hide) is
    // kept in front of them.
    QByteArray options = qgetenv("PGOPTIONS");
    options += " -c client_min_messages=warning -c DateStyle=ISO -c bytea_output=hex";
    const QByteArray host = settings.host.toUtf8(), port = settings.port > 0 ? QByteArray::number(settings.port) : "",
                     db = settings.database.toUtf8(), user = settings.user.toUtf8(),
                     password = settings.password.toUtf8(), timeout = QByteArray::number(settings.connectTimeout);
    std::vector<const char *> keys, values;
    auto add = [&](const char *k, const QByteArray &v) {
        if (!v.isEmpty()) {
            keys.push_back(k);
            values.push_back(v.constData());
        }
    };
    add("host", host);
    add("port", port);
    add("dbname", db);
    add("user", user);
    add("password", password);
    add("connect_timeout", timeout);
    add("client_encoding", "UTF8");
    add("options", options.trimmed());
    add("application_name", "Vendrix");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        if (error)
            *error = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()
                            : QStringLiteral("sem memória para a conexão");
        close();
        return false;
    }
    // Notices (a WARNING of the server) are not errors; the caller never
    // sees them, as with Qt's driver.
    PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    m_lost = false;
    return true;
}

void Connection::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_lost = false;
    m_deferred.clear();
    m_unprepare.clear();
    m_lru.clear();
    m_cache.clear();
}

bool Connection::reopen(QString *error)
{
    const QList<QByteArray> deferred = m_deferred;
    const Settings settings = m_settings;
    if (!open(settings, error))
        return false;
    m_deferred = deferred;
    return true;
}

bool Connection::isAlive()
{
    if (!m_conn || m_lost)
        return false;
    // Takes in what the server sent while the connection sat idle; a
    // server that went away (restart, cut) left an end of file there.
    if (PQstatus(m_conn) == CONNECTION_BAD || !PQconsumeInput(m_conn) || PQstatus(m_conn) == CONNECTION_BAD)
        m_lost = true;
    return !m_lost;
}

bool Connection::dropDeferred()
{
    if (m_deferred.isEmpty())
        return false;
    m_deferred.removeLast();
    return true;
}

Result Connection::takeResult()
{
    PGresult *r = PQgetResult(m_conn);
    return r ? Result(r, &PQclear) : Result();
}

void Connection::lost(Failure &failure, const char *fallback)
{
    m_lost = m_lost || !m_conn || PQstatus(m_conn) == CONNECTION_BAD;
    if (failure.message.isEmpty()) {
        const QString text = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QString();
        failure.message = text.isEmpty() ? QString::fromLatin1(fallback) : text;
    }
    failure.connectionLost = m_lost;
}

QByteArray Connection::cached(const QByteArray &key)
{
    const auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd())
        return {};
    m_lru.splice(m_lru.begin(), m_lru, it.value());
    return it.value()->name;
}

void Connection::remember(const QByteArray &key, const QByteArray &name)
{
    if (m_cache.contains(key))
        return;
    m_lru.push_front({key, name});
    m_cache.insert(key, m_lru.begin());
    while (int(m_lru.size()) > CacheCapacity) {
        m_unprepare << m_lru.back().name;
        m_cache.remove(m_lru.back().key);
        m_lru.pop_back();
    }
}

void Connection::forget(const QByteArray &name)
{
    for (auto it = m_lru.begin(); it != m_lru.end(); ++it) {
        if (it->name == name) {
            m_unprepare << name;
            m_cache.remove(it->key);
            m_lru.erase(it);
            return;
        }
    }
}

bool Connection::run(const std::vector<Step> &steps, std::vector<Result> &results, Failure &failure)
{
    const bool idleBefore = m_conn && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
    const QList<QByteArray> deferred = m_deferred;
    bool stalePlan = false;
    if (runOnce(steps, results, failure, stalePlan))
        return true;
    // A statement prepared before a column was added or dropped refuses to
    // run ("cached plan must not change result type"); it is prepared again
    // once, when nothing of the caller's transaction is lost by it: outside
    // one, or when this round trip opened it.
    if (!stalePlan || !idleBefore || m_lost)
        return false;
    m_deferred = deferred;
    if (deferred.contains("BEGIN"))
        m_deferred.prepend("ROLLBACK");
    failure = {};
    return runOnce(steps, results, failure, stalePlan);
}

bool Connection::runOnce(const std::vector<Step> &steps, std::vector<Result> &results, Failure &failure,
                         bool &stalePlan)
{
    results.assign(steps.size(), Result());
    stalePlan = false;
    if (!m_conn || m_lost) {
        lost(failure, "a conexão com o servidor foi perdida");
        return false;
    }
    // What was sent, in order, to read its answers back in the same order.
    enum class Kind { Control, Prepare, Execute, Unprepare };
    struct Sent
    {
        Sent(Kind k, int s = -1, QByteArray keyOf = {}, QByteArray nameOf = {}, bool wasCached = false)
            : kind(k), step(s), key(std::move(keyOf)), name(std::move(nameOf)), reused(wasCached)
        {
        }
        Kind kind;
        int step;
        QByteArray key, name;
        bool reused;
    };
    std::vector<Sent> sent;
    // An aborted transaction refuses everything but its end.
    const bool canUnprepare = PQtransactionStatus(m_conn) != PQTRANS_INERROR;
    const QList<QByteArray> deferred = m_deferred;
    m_deferred.clear();

    if (!PQenterPipelineMode(m_conn)) {
        lost(failure, "a conexão não aceitou os comandos");
        return false;
    }
    bool ok = true;
    for (const QByteArray &command : deferred) {
        ok = ok && PQsendQueryParams(m_conn, command.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        sent.emplace_back(Kind::Control);
    }
    QHash<QByteArray, QByteArray> preparedNow;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    std::vector<unsigned> types;
    for (size_t i = 0; ok && i < steps.size(); ++i) {
        const Step &step = steps[i];
        const int count = int(step.params.size());
        values.resize(count);
        lengths.resize(count);
        formats.resize(count);
        types.resize(count);
        for (int p = 0; p < count; ++p) {
            const Param &param = step.params[size_t(p)];
            values[p] = param.null ? nullptr : param.value.constData();
            lengths[p] = int(param.value.size());
            formats[p] = param.binary ? 1 : 0;
            types[p] = param.type;
        }
        if (!step.statement.cacheable) {
            ok = PQsendQueryParams(m_conn, step.statement.sql.constData(), count, types.data(), values.data(),
                                   lengths.data(), formats.data(), 0);
            sent.emplace_back(Kind::Execute, int(i));
            continue;
        }
        QByteArray key = step.statement.sql;
        key += '\0';
        key.append(reinterpret_cast<const char *>(types.data()), qsizetype(types.size() * sizeof(unsigned)));
        QByteArray name = cached(key);
        const bool reused = !name.isEmpty();
        if (name.isEmpty())
            name = preparedNow.value(key);
        if (name.isEmpty()) {
            name = "vx_" + QByteArray::number(++m_nextName);
            ok = PQsendPrepare(m_conn, name.constData(), step.statement.sql.constData(), count, types.data());
            sent.emplace_back(Kind::Prepare, int(i), key, name);
            preparedNow.insert(key, name);
        }
        ok = ok && PQsendQueryPrepared(m_conn, name.constData(), count, values.data(), lengths.data(),
                                       formats.data(), 0);
        sent.emplace_back(Kind::Execute, int(i), key, name, reused);
    }
    // Statements pushed out of the cache go last: a failure before them
    // leaves them waiting for the next round trip.
    const QList<QByteArray> unprepare = canUnprepare ? m_unprepare : QList<QByteArray>();
    for (const QByteArray &name : unprepare) {
        ok = ok && PQsendQueryParams(m_conn, ("DEALLOCATE " + name).constData(), 0, nullptr, nullptr, nullptr,
                                     nullptr, 0);
        sent.emplace_back(Kind::Unprepare, -1, QByteArray(), name);
    }
    ok = ok && PQpipelineSync(m_conn);
    if (!ok) {
        lost(failure, "não foi possível enviar os comandos ao servidor");
        PQexitPipelineMode(m_conn);
        return false;
    }

    bool failed = false;
    for (const Sent &s : sent) {
        Result first;
        while (Result r = takeResult()) {
            if (!first)
                first = r;
        }
        if (!first || PQstatus(m_conn) == CONNECTION_BAD) {
            lost(failure, "a conexão com o servidor foi perdida");
            PQexitPipelineMode(m_conn);
            return false;
        }
        const ExecStatusType status = PQresultStatus(first.get());
        const bool good = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (status == PGRES_FATAL_ERROR && !failed) {
            failed = true;
            failure.message = QString::fromUtf8(PQresultErrorMessage(first.get())).trimmed();
            failure.sqlState = QString::fromLatin1(PQresultErrorField(first.get(), PG_DIAG_SQLSTATE));
            if (s.kind == Kind::Execute && s.reused && failure.sqlState == QLatin1String("0A000")) {
                stalePlan = true;
                forget(s.name);
            }
        }
        switch (s.kind) {
        case Kind::Prepare:
            if (good)
                remember(s.key, s.name);
            break;
        case Kind::Execute:
            if (good)
                results[size_t(s.step)] = first;
            break;
        case Kind::Unprepare:
            if (good)
                m_unprepare.removeOne(s.name);
            break;
        case Kind::Control:
            break;
        }
    }
    Result sync = takeResult();
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || PQstatus(m_conn) == CONNECTION_BAD) {
        lost(failure, "a conexão com o servidor foi perdida");
        PQexitPipelineMode(m_conn);
        return false;
    }
    PQexitPipelineMode(m_conn);
    return !failed;
}

bool Connection::runScript(const QByteArray &sql, Result &result, Failure &failure)
{
    if (!m_conn || m_lost) {
        lost(failure, "a conexão com o servidor foi perdida");
        return false;
    }
    QByteArray text;
    for (const QByteArray &command : std::as_const(m_deferred))
        text += command + "; ";
    m_deferred.clear();
    text += sql;
    PGresult *r = PQexec(m_conn, text.constData());
    result = r ? Result(r, &PQclear) : Result();
    if (!r || PQstatus(m_conn) == CONNECTION_BAD) {
        lost(failure, "a conexão com o servidor foi perdida");
        return false;
    }
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return true;
    failure.message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    failure.sqlState = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    return false;
}

bool Connection::control(const QList<QByteArray> &commands, QList<QByteArray> &tags, Failure &failure)
{
    std::vector<Step> steps;
    for (const QByteArray &c : commands) {
        Step s;
        s.statement.sql = c;
        steps.push_back(std::move(s));
    }
    std::vector<Result> results;
    bool stalePlan = false;
    if (!runOnce(steps, results, failure, stalePlan))
        return false;
    tags.clear();
    for (const Result &r : results)
        tags << QByteArray(r ? PQcmdStatus(r.get()) : "");
    return true;
}

} // namespace vx::pg
