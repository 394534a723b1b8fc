/*
 * Turns amounts and dates into display text. Amounts are rounded and grouped by
 * Currency::toString, and NumeroExibido then passes the result through SemZerosNoFim.
 */
#include "core/util/Exibicao.h"

namespace vx {

QString DinheiroExibido(Currency valor)
{
    return valor.toString(2, true);
}

QString DinheiroSemMilhar(Currency valor)
{
    return valor.toString(2, false);
}

QString NumeroExibido(Currency valor, int maximo, int minimo)
{
    return SemZerosNoFim(valor.toString(maximo, true), u',', minimo);
}

QString SemZerosNoFim(QString numero, QChar separador, int minimo)
{
    const qsizetype separadorEm = numero.indexOf(separador);
    // A text such as "100" must leave here, since its zeros are not decimals.
    if (separadorEm < 0)
        return numero;
    // With "12,5000" and a minimo of 2 the loop stops at five characters, leaving "12,50".
    while (numero.size() > separadorEm + 1 + minimo && numero.endsWith(u'0'))
        numero.chop(1);
    if (numero.endsWith(separador))
        numero.chop(1);
    return numero;
}

QString DiaLongo(const QDate &dia)
{
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString DiaLongo(const QDateTime &momento)
{
    return momento.isValid() ? DiaLongo(momento.date()) : QString();
}

QString DiaCurto(const QDate &dia)
{
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString DiaCurto(const QDateTime &momento)
{
    return momento.isValid() ? DiaCurto(momento.date()) : QString();
}

} // namespace vx
