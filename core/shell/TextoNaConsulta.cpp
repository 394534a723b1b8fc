#include "core/shell/TextoNaConsulta.h"

#include "core/db/ValoresSql.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

// Trailing zeros of the four decimals say nothing; two stay.
QString semZerosAlemDeDois(QString t)
{
    while (t.endsWith(u'0') && t.indexOf(u',') >= 0 && t.size() - t.indexOf(u',') > 3)
        t.chop(1);
    return t;
}

// A decimal column as either engine hands it back (exact text, an integer
// or a double), read exactly: never through a double when it is text.
QString textoDoDecimal(const QVariant &valor)
{
    Currency exato;
    try {
        exato = Currency::fromVariant(valor);
    } catch (const Error &) {
        return valor.toString();
    }
    if (exato.raw() % Currency::Scale == 0)
        return QString::number(exato.raw() / Currency::Scale);
    return semZerosAlemDeDois(exato.toString(Currency::Decimals));
}

// An amount in a display format ",0.00" (thousands grouped, as many
// decimals as the format has zeros after the point, up to four).
QString textoDoValor(const QVariant &valor, int casas)
{
    try {
        return Currency::fromVariant(valor).toString(casas);
    } catch (const Error &) {
        return valor.toString();
    }
}

} // namespace

QString TextoNaConsulta(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return valor.toDate().toString(u"dd/MM/yyyy"_s);
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        return d.time() == QTime(0, 0) ? d.date().toString(u"dd/MM/yyyy"_s) : d.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return semZerosAlemDeDois(brasil.toString(valor.toDouble(), 'f', 4));
    default:
        return valor.toString();
    }
}

QString TextoNaConsulta(const QVariant &valor, TipoDaColuna tipo, const QString &formato)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    using T = TipoDaColuna;
    switch (tipo) {
    case T::Decimal:
        if (formato.startsWith(u",0."_s) && formato.size() <= 3 + Currency::Decimals)
            return textoDoValor(valor, int(formato.size()) - 3);
        return textoDoDecimal(valor);
    case T::Data:
    case T::Momento: {
        const QDateTime momento = sql::lerMomento(valor);
        if (!momento.isValid())
            break;
        if (!formato.isEmpty())
            return momento.toString(formato);
        return tipo == T::Data ? TextoNaConsulta(QVariant(momento.date())) : TextoNaConsulta(QVariant(momento));
    }
    case T::Hora: {
        QTime hora = valor.typeId() == QMetaType::QTime ? valor.toTime()
                                                         : QTime::fromString(valor.toString().trimmed(), Qt::ISODate);
        if (!hora.isValid())
            hora = sql::lerMomento(valor).time();
        if (!hora.isValid())
            break;
        return hora.toString(formato.isEmpty() ? u"hh:mm:ss"_s : formato);
    }
    case T::Texto:
    case T::Inteiro:
    case T::Outro:
        break;
    }
    return TextoNaConsulta(valor);
}

} // namespace vx::shell
