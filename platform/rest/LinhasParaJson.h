#pragma once

#include "core/orm/TableDef.h"
#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx::platform {

// One column that a row sent to the platform carries.
struct ColunaParaEnvio
{
    QString nome;
    orm::SqlKind tipo = orm::SqlKind::Varchar;
};

// The columns of a table that may leave the shop: with an allow-list only
// those named in it; without one every column of the table's schema. Either
// way no password, secret, token, hash or certificate column, and no long
// text (a free text may hold anything a user typed).
QList<ColunaParaEnvio> ColunasParaEnvio(const QString &tabela, const QStringList &permitidas = {});
// "A, B, C" for a SELECT.
QString ListaDeColunas(const QList<ColunaParaEnvio> &colunas, const QString &prefixo = {});

// "2024-05-01T13:45:00": local time, seconds, no fraction, no zone.
QString FormatarDataHoraJson(const QDateTime &valor);
// A date-time as either engine returns it (QDateTime, or text on SQLite).
QDateTime LerDataHora(const QVariant &valor);
// An ISO 8601 text from the platform, as local time.
QDateTime LerDataHoraIso(const QString &texto);
// The form a date-time is bound in, so that comparisons with stored values
// hold on both engines.
QVariant ParametroDeData(const QDateTime &valor, const Dialect &dialect);
// The expression compared with ParametroDeData values.
QString ExpressaoDeData(const QString &expressao, const Dialect &dialect);
// The database server's current time.
QDateTime DataHoraServidor(Session &session);

QJsonValue CampoParaJson(const QVariant &valor, orm::SqlKind tipo);
// From the query's next row on, at most `maximo` rows (0: all), each the
// JSON text of an object with one member per column (upper-case names) in
// the order of the columns.
QList<QByteArray> LinhasParaJson(QSqlQuery &consulta, const QList<ColunaParaEnvio> &colunas, int maximo);

// The compact JSON text with every character outside printable ASCII
// written as a \u escape, so that the body is plain ASCII.
QByteArray JsonEmAscii(const QByteArray &json);
QByteArray JsonEmAscii(const QJsonObject &objeto);

} // namespace vx::platform
