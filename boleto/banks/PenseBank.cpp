/*
 * Puts 000 before the own number composed or printed by BancoBrasil and prints account and wallet
 * its own way, leaving what it does not override to that class.
 */
#include "boleto/banks/PenseBank.h"

#include "boleto/engine/Boleto.h"

namespace vx::boleto {

QString PenseBank::ComporNossoNumero(const Titulo &t) const
{
    return QStringLiteral("000") + composicaoBB(t);
}

QString PenseBank::MontarCampoNossoNumero(const Titulo &t) const
{
    return QStringLiteral("000") + BancoBrasil::MontarCampoNossoNumero(t);
}

QString PenseBank::MontarCampoCodigoCedente(const Titulo &) const
{
    bool ok = false;
    // Going through a number drops leading zeros: 000123 prints as 123. A text that is not a
    // number prints as 0.
    const qint64 conta = cedente().Conta().toLongLong(&ok);
    return cedente().Agencia().trimmed() + u'/' + QString::number(ok ? conta : 0);
}

QString PenseBank::MontarCampoCarteira(const Titulo &t) const
{
    return t.Carteira();
}

} // namespace vx::boleto
