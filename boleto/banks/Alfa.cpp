/*
 * Supplies what sets Alfa apart from the shared Bradesco model: the string its check digit is
 * computed from, the number and digit pair for the remittance, the barcode values, the document
 * codes and the printed fields. The barcode values take their number and digit from the remittance
 * pair, so a title issued by the bank carries zeros in both places.
 */
#include "boleto/banks/Alfa.h"

#include "boleto/engine/Boleto.h"
#include "core/util/Error.h"

namespace vx::boleto {

QString Alfa::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    static const QStringList semCarteira{QStringLiteral("11"), QStringLiteral("21"), QStringLiteral("31"), QStringLiteral("41")};
    // Pads only; a number longer than the profile's maximum stays whole and lengthens the base.
    const QString numero = t.NossoNumero().rightJustified(perfil().TamanhoMaximoNossoNum, u'0');
    return (semCarteira.contains(t.Carteira()) ? QStringLiteral("00") : t.Carteira()) + numero;
}

void Alfa::AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const
{
    // Agency, wallet and own number as numbers, the digit, the account with its digit.
    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    v.insert(QStringLiteral("agencia"), numeroEm(c.Agencia(), 4, QStringLiteral("a agência (Agencia)"), t));
    v.insert(QStringLiteral("carteira"), numeroEm(t.Carteira(), 2, QStringLiteral("a carteira (Carteira)"), t));
    v.insert(QStringLiteral("nosso_numero"), numeroEm(nn.numero, 10, QStringLiteral("o nosso número (NossoNumero)"), t));
    v.insert(QStringLiteral("digito"), nn.digito);
    // Keeps the rightmost seven characters, digit included: account "123456" with digit "7" gives
    // "1234567".
    v.insert(QStringLiteral("conta"), (c.Conta() + c.ContaDigito).right(7));
}

NossoNumeroRemessa Alfa::DefineNossoNumeroDigitoRemessa(const Titulo &t) const
{
    // When the bank issues the title, the number is all zeros and the digit is a fixed "0", not a
    // calculated one.
    if (cedente().responEmissao == ResponEmissao::tbBancoEmite)
        return {QString(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), QString()), u'0'), QStringLiteral("0")};
    return {Texto::zeros(t.NossoNumero(), 11), CalcularDigitoVerificador(t)};
}

QString Alfa::DefineEspecieDoc(const Titulo &t) const
{
    static const QHash<QString, QString> codigos{{QStringLiteral("DM"), QStringLiteral("01")},
                                                 {QStringLiteral("NP"), QStringLiteral("02")},
                                                 {QStringLiteral("RC"), QStringLiteral("03")},
                                                 {QStringLiteral("NS"), QStringLiteral("04")},
                                                 {QStringLiteral("CH"), QStringLiteral("05")}};
    return codigos.value(t.EspecieDoc.trimmed(), QStringLiteral("99"));
}

QString Alfa::MontarCampoNossoNumero(const Titulo &t) const
{
    QString d = Texto::digitos(t.NossoNumero());
    // Drops only leading zeros beyond ten positions, so "01234567890" becomes "1234567890" and a
    // significant digit is never lost.
    while (d.size() > 10 && d.startsWith(u'0'))
        d.remove(0, 1);
    return d.rightJustified(10, u'0') + u'-' + CalcularDigitoVerificador(t);
}

QString Alfa::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    auto numero = [](const QString &v, int largura) {
        QString d = Texto::digitos(v);
        // As in the own number, only surplus zeros go: account "00012345" prints as "0012345".
        while (d.size() > largura && d.startsWith(u'0'))
            d.remove(0, 1);
        return d.rightJustified(largura, u'0');
    };
    return numero(c.Agencia(), 4) + u'/' + numero(c.Conta(), 7) + c.ContaDigito;
}

} // namespace vx::boleto
