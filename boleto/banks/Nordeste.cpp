/*
 * Computes Banco do Nordeste's own-number digit, free field and CNAB 400 records. The wallet has
 * two separate readings: the bar code and the printed slip turn the title's wallet into an
 * operation type, while the detail record derives a one-character wallet from the beneficiary's
 * settings. CalcularDigitoVerificador serves both the bar code and the detail, so a change there
 * alters both.
 */
#include "boleto/banks/Nordeste.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

// A wallet outside the table is returned unchanged, so an operation type entered directly, such as
// "21", passes through. Callers that need two digits must check the length themselves.
QString Nordeste::CarteiraToTipoOperacao(const QString &carteira)
{
    static const QHash<QString, QString> tipos{
        {QStringLiteral("01"), QStringLiteral("21")}, {QStringLiteral("02"), QStringLiteral("41")},
        {QStringLiteral("04"), QStringLiteral("21")}, {QStringLiteral("05"), QStringLiteral("41")},
        {QStringLiteral("06"), QStringLiteral("31")}, {QStringLiteral("I"), QStringLiteral("51")}};
    return tipos.value(carteira, carteira);
}

QString Nordeste::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito modulo;
    modulo.CalculoPadrao();
    // The multiplier limit has to be in place before Calcular runs. The own number alone enters
    // the sum, without agency or account.
    modulo.MultiplicadorFinal = 8;
    modulo.Documento = t.NossoNumero();
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    // A remainder of 3 gives 8. Remainders 0 and 1 would give 11 and 10, too wide for the single
    // digit position, and are written as 0.
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString Nordeste::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    const QString operacao = CarteiraToTipoOperacao(t.Carteira());
    // The bar code has fixed positions, so a type of another length would shift what follows it.
    // Wallet "01" becomes "21" and passes; wallet "1" is not in the table, stays one character
    // long and throws.
    if (operacao.size() != 2)
        throw Error(QStringLiteral("A carteira do %1 (\"%2\") não dá um tipo de operação de dois dígitos para o "
                                   "código de barras do Banco do Nordeste.")
                        .arg(t.identificacao(), t.Carteira()));
    // Agency 4, account 7, account digit 1, own-number digit 1, operation 2 and the closing zeros
    // 3 make 18, so a seven-digit own number completes the 25 positions.
    return zeros(digitos(c.Agencia()), 4) + zeros(digitos(c.Conta()), 7) + zeros(c.ContaDigito, 1).left(1)
           + t.NossoNumero() + CalcularDigitoVerificador(t) + operacao + QStringLiteral("000");
}

QString Nordeste::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    return c.Agencia() + QStringLiteral(" / ") + c.Conta() + u'-' + c.ContaDigito;
}

// Shows the operation type instead of the wallet: "01" appears as "21". Unlike the bar code, it
// accepts a result of any length.
QString Nordeste::MontarCampoCarteira(const Titulo &t) const
{
    return CarteiraToTipoOperacao(t.Carteira());
}

// The file number is left unnamed because this header's values do not include it.
void Nordeste::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("nome_banco"), QStringLiteral("B. DO NORDESTE")},
        {QStringLiteral("data_geracao"), r.agora().date()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Nordeste::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const bool bancoEmite = c.responEmissao == ResponEmissao::tbBancoEmite;
    // "I" stands for every title kind other than simple and linked, whoever issues the slip. A
    // simple title gives "1" when the bank issues it and "4" otherwise; a linked one gives "2" or
    // "5".
    QString carteira = QStringLiteral("I");
    if (c.caracTitulo == CaracTitulo::tcSimples)
        carteira = bancoEmite ? QStringLiteral("1") : QStringLiteral("4");
    else if (c.caracTitulo == CaracTitulo::tcVinculada)
        carteira = bancoEmite ? QStringLiteral("2") : QStringLiteral("5");
    const double documento = t.ValorDocumento().toDouble();
    // With MultaValorFixo the fine is an amount and is turned into a percentage of the document:
    // 5.00 on 200.00 is 2.5, which floor writes as 2 below. A document value of zero gives 0 and
    // avoids the division.
    const double multa = t.MultaValorFixo ? (documento > 0 ? t.PercentualMulta / documento * 100.0 : 0.0) : t.PercentualMulta;
    const QString movimento = movimento400Comum(t.OcorrenciaOriginal.Tipo);
    // This table is separate from the Bradesco-model ones. A species it lacks goes out as its
    // first two characters, so "DMI" is written as "DM".
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")}};
    // Two blank instructions give "0000" directly; if either is filled, both go through zeros with
    // a width of 2.
    const QString instrucoes = t.Instrucao1.trimmed().isEmpty() && t.Instrucao2.trimmed().isEmpty()
                                   ? QStringLiteral("0000")
                                   : zeros(t.Instrucao1.trimmed(), 2) + zeros(t.Instrucao2.trimmed(), 2);
    Valores v = valoresDoTitulo(t);
    inserirContaDoCedente(v, c);
    // A discount date that is invalid or earlier than 1 January 2000 is passed as a null date.
    // Protest days below 1 are written as "99", and other counts go through diasDoCampo with a
    // width of 2. The list is evaluated in order, so the sequence number is requested last, after
    // the other values have been worked out.
    v.insert({
        {QStringLiteral("percentual_multa"), qint64(std::floor(multa))},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito_nosso_numero"), CalcularDigitoVerificador(t)},
        {QStringLiteral("carteira"), carteira},
        {QStringLiteral("movimento"), movimento},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc.trimmed(), t.EspecieDoc.trimmed().left(2))},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("instrucoes"), instrucoes},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + u' ' + s.Numero},
        {QStringLiteral("complemento_sacado"), s.Complemento},
        {QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("dias_protesto"), t.DiasDeProtesto() < 1 ? QStringLiteral("99") : diasDoCampo(t.DiasDeProtesto(), 2, QStringLiteral("dias de protesto"), t)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
