/*
 * Refuses both CNAB layouts by throwing, and builds the printed fields and the barcode's free
 * field for Cora and Asaas. The base class keeps the texts of the refusal, which the two banks
 * hand to its constructor. Both free fields end in the wallet checked by carteiraDoCampoLivre, so
 * a wallet of the wrong form stops the barcode with an error.
 */
#include "boleto/banks/SemRemessa.h"

#include "boleto/engine/Boleto.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

BancoSemRemessa::BancoSemRemessa(const Boleto &boleto, PerfilDoBanco perfil, QString classe, QString remessa240,
                                 QString remessa400)
    : BankRules(boleto, std::move(perfil)), m_classe(std::move(classe)), m_remessa240(std::move(remessa240)),
      m_remessa400(std::move(remessa400))
{
}

QString BancoSemRemessa::MensagemDeLayoutRecusado(LayoutRemessa layout) const
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside a class name would
    // not be expanded again.
    return QStringLiteral("ESSE METODO %1 %2 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE")
        .arg(m_classe, layout == LayoutRemessa::c240 ? m_remessa240 : m_remessa400);
}

void BancoSemRemessa::GerarRegistroHeader400(int, Remessa &)
{
    throw Error(MensagemDeLayoutRecusado(LayoutRemessa::c400));
}

void BancoSemRemessa::GerarRegistroHeader240(int, Remessa &)
{
    throw Error(MensagemDeLayoutRecusado(LayoutRemessa::c240));
}

QString BancoSemRemessa::carteiraDoCampoLivre(const Titulo &t) const
{
    const QString carteira = t.Carteira();
    // isDigit() also accepts digits of other scripts, hence the bound of 128. "1", "1A" and an
    // empty wallet are refused.
    bool digitosSo = carteira.size() == 2;
    for (QChar c : carteira)
        digitosSo = digitosSo && c.isDigit() && c.unicode() < 128;
    if (!digitosSo)
        throw Error(QStringLiteral("A carteira do %1 (\"%2\") deve ter dois dígitos para o código de barras do %3.")
                        .arg(t.identificacao(), carteira, Nome()));
    return carteira;
}

Cora::Cora(const Boleto &boleto, PerfilDoBanco perfil)
    : BancoSemRemessa(boleto, std::move(perfil), QStringLiteral("TVIVoBancoCora"), QStringLiteral("Remessa 240"),
                      QStringLiteral("Remessa 400"))
{
}

QString Cora::MontarCampoNossoNumero(const Titulo &t) const
{
    return digitos(cedente().CNPJCPF()).left(8) + t.NossoNumero();
}

QString Cora::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const QString raiz = digitos(cedente().CNPJCPF()).left(8);
    // Printing accepts a shorter document, the barcode does not: with a ten-digit own number the
    // parts give 5 + 8 + 10 + 2 = 25 digits, the length of the free field.
    if (raiz.size() != 8)
        throw Error(QStringLiteral("O CNPJ ou CPF do beneficiário deve estar informado para o código de barras do %1.")
                        .arg(t.identificacao()));
    return QStringLiteral("00000") + MontarCampoNossoNumero(t) + carteiraDoCampoLivre(t);
}

QString Cora::MontarCampoCodigoCedente(const Titulo &) const
{
    return cedente().Agencia();
}

Asaas::Asaas(const Boleto &boleto, PerfilDoBanco perfil)
    : BancoSemRemessa(boleto, std::move(perfil), QStringLiteral("TVIVoBancoAsaas"), QStringLiteral("Remessa CNAB240"),
                      QStringLiteral("Remessa CNAB400"))
{
}

QString Asaas::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const int tamanho = perfil().TamanhoMaximoNossoNum;
    // Zeros and own number share 20 places, so 3 + 20 + 2 = 25. With a maximum size of 8, "123"
    // becomes twelve zeros and "00000123".
    return QStringLiteral("111") + QString(20 - tamanho, u'0') + t.NossoNumero().trimmed().rightJustified(tamanho, u'0')
           + carteiraDoCampoLivre(t);
}

QString Asaas::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero();
}

QString Asaas::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    QString conta = c.Conta();
    // Stops at the last character: "00123" prints as "123" and "000" as "0".
    while (conta.size() > 1 && conta.startsWith(u'0'))
        conta.remove(0, 1);
    return c.Agencia() + QStringLiteral(" / ") + conta + u'-' + c.ContaDigito;
}

} // namespace vx::boleto
