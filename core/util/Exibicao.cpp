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
    QString t = valor.toString(maximo, true);
    const qsizetype virgula = t.indexOf(u',');
    if (virgula < 0)
        return t;
    while (t.size() > virgula + 1 + minimo && t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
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
