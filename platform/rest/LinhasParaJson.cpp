/*
 * Turns database rows into JSON objects for the platform and converts dates between the database,
 * JSON and Qt. ColunasParaEnvio chooses the columns, ListaDeColunas writes them into the SELECT,
 * and LinhasParaJson reads the result by position, so one and the same list must serve all three.
 * Dates read from text end up in local time.
 */
#include "platform/rest/LinhasParaJson.h"

#include "core/net/OrderedJson.h"

#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <QJsonDocument>
#include <QSqlQuery>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace vx::platform {

// An unknown table gives an empty list, and an empty permitidas means no restriction. Hidden
// columns, long texts and names that NomeSensivel flags are left out even when permitidas names
// them.
QList<ColunaParaEnvio> ColunasParaEnvio(const QString &tabela, const QStringList &permitidas)
{
    QList<ColunaParaEnvio> r;
    const TabelaDoEsquema *t = EsquemaBase::Tabela(tabela);
    if (!t)
        return r;
    for (const orm::ColumnDef &c : t->definicao(Dialect::of(Dialect::Engine::SQLite)).columns) {
        const QString nome = c.bareColumnName();
        if (c.isHidden() || NomeSensivel(nome) || c.sql.kind == orm::SqlKind::LongText)
            continue;
        if (!permitidas.isEmpty() && !permitidas.contains(nome, Qt::CaseInsensitive))
            continue;
        r << ColunaParaEnvio{nome, c.sql.kind};
    }
    return r;
}

QString ListaDeColunas(const QList<ColunaParaEnvio> &colunas, const QString &prefixo)
{
    QStringList nomes;
    for (const ColunaParaEnvio &c : colunas)
        nomes << prefixo + c.nome;
    return nomes.join(u", "_s);
}

// Milliseconds and the time zone are not written.
QString FormatarDataHoraJson(const QDateTime &valor)
{
    return valor.toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

// Accepts what drivers may return: a date-time, a date (taken as midnight) or text. Null, blank or
// unreadable values give an invalid QDateTime, which callers must test.
QDateTime LerDataHora(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    QString s = valor.toString().trimmed();
    if (s.isEmpty())
        return {};
    // "2024-05-01 10:20:30" becomes ISO form with a T before parsing.
    s.replace(u' ', u'T');
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    // As a last resort the first ten characters are read as a date, at the start of that day.
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    if (d.isValid() && d.timeSpec() != Qt::LocalTime)
        d = d.toLocalTime();
    return d;
}

// Stricter than LerDataHora: text whose time part cannot be read is invalid instead of falling
// back to its date.
QDateTime LerDataHoraIso(const QString &texto)
{
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    if (d.isValid() && d.timeSpec() != Qt::LocalTime)
        d = d.toLocalTime();
    return d;
}

// SQLite gets text in the very form its datetime() function returns, so that comparing it with
// ExpressaoDeData, which is a comparison of texts, follows the order of time.
QVariant ParametroDeData(const QDateTime &valor, const Dialect &dialect)
{
    if (dialect.isSQLite())
        return valor.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    return valor;
}

QString ExpressaoDeData(const QString &expressao, const Dialect &dialect)
{
    return dialect.isSQLite() ? u"datetime(%1)"_s.arg(expressao) : expressao;
}

QDateTime DataHoraServidor(Session &session)
{
    const QVariant v = session.scalar(u"SELECT "_s + session.dialect().now());
    const QDateTime d = LerDataHora(v);
    // The local clock stands in when the server's answer cannot be read as a date.
    return d.isValid() ? d : QDateTime::currentDateTime();
}

QJsonValue CampoParaJson(const QVariant &valor, orm::SqlKind tipo)
{
    if (valor.isNull())
        return QJsonValue::Null;
    switch (tipo) {
    case orm::SqlKind::Integer:
    case orm::SqlKind::SmallInt:
    case orm::SqlKind::BigInt:
        return QJsonValue(valor.toLongLong());
    case orm::SqlKind::Boolean: {
        // Covers booleans given as a number, a word or a letter: 1, true and t are true, and other
        // non-null values are false.
        const QString t = valor.toString().trimmed();
        return QJsonValue(t == u"1"_s || t.compare(u"true"_s, Qt::CaseInsensitive) == 0
                          || t.compare(u"t"_s, Qt::CaseInsensitive) == 0);
    }
    case orm::SqlKind::Numeric:
        return QJsonValue(valor.toDouble());
    case orm::SqlKind::DateTime:
    case orm::SqlKind::Date:
    case orm::SqlKind::Time: {
        const QDateTime d = LerDataHora(valor);
        return d.isValid() ? QJsonValue(FormatarDataHoraJson(d)) : QJsonValue(QJsonValue::Null);
    }
    default:
        return QJsonValue(valor.toString());
    }
}

// Reads at most maximo rows, or all that remain when it is zero or less; an empty list means the
// cursor is at its end.
QList<QByteArray> LinhasParaJson(QSqlQuery &consulta, const QList<ColunaParaEnvio> &colunas, int maximo)
{
    QList<QByteArray> linhas;
    // The limit is tested before next(), so the row after a full chunk is not consumed and the
    // following call starts with it.
    while ((maximo <= 0 || linhas.size() < maximo) && consulta.next()) {
        OrderedJson o;
        for (int i = 0; i < colunas.size(); ++i)
            o.add(colunas.at(i).nome.toUpper(), CampoParaJson(consulta.value(i), colunas.at(i).tipo));
        linhas.append(o.toJson());
    }
    return linhas;
}

QByteArray JsonEmAscii(const QJsonObject &objeto)
{
    return JsonEmAscii(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

QByteArray JsonEmAscii(const QByteArray &json)
{
    const QString texto = QString::fromUtf8(json);
    QByteArray r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            r.append(char(c.unicode()));
        else
            r.append("\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0'));
    }
    return r;
}

} // namespace vx::platform
