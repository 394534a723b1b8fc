/*
 * Supplies the digit base, free field, codes and detail records that the other Unicred classes
 * inherit and partly replace. A title's wallet is reduced to two characters, which go in front of
 * the own number for the digit and in print. In CNAB 400 the detail comes first and an optional
 * message record follows. In CNAB 240 the work is split into building the values and writing the
 * segments, so that a subclass can change values in between.
 */
#include "boleto/banks/UnicredRS.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

// Padding to three characters lets short and long wallets share one cut: "1" becomes "001" and
// gives "01", "21" becomes "021" and gives "21", and "1234" is first cut to "123" and gives "23".
QString UnicredRS::carteiraDeDois(const Titulo &t)
{
    const QString carteira = t.Carteira().trimmed();
    const QString tres = carteira.size() >= 3 ? carteira.left(3) : carteira.rightJustified(3, u'0');
    return tres.mid(1, 2);
}

QString UnicredRS::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    return carteiraDeDois(t) + t.NossoNumero();
}

// Agency and account take 4 and 10 characters. The own number is used at whatever length the title
// returns, so filling the 25 positions needs ten characters there and a one-character digit.
QString UnicredRS::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    const QString agencia = digitos(c.Agencia()).rightJustified(perfil().TamanhoAgencia, u'0').left(4);
    // The digit is joined before cutting, so it always takes the last place: account "12345" with
    // digit "6" gives "0000123456". An account that is too long loses characters on the left.
    const QString conta = (c.Conta() + c.ContaDigito).right(10).rightJustified(10, u'0');
    return agencia + conta + t.NossoNumero() + CalcularDigitoVerificador(t);
}

QString UnicredRS::MontarCampoNossoNumero(const Titulo &t) const
{
    return carteiraDeDois(t) + u'/' + t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

// Any type outside the three cases, monthly amounts included, falls to code 5. The value table
// still copies a positive amount next to that code.
QString UnicredRS::DefineCodigoMoraJuros(const Titulo &t) const
{
    switch (t.CodigoMoraJuros) {
    case CodigoJuros::cjValorDia: return QStringLiteral("1");
    case CodigoJuros::cjTaxaMensal: return QStringLiteral("2");
    case CodigoJuros::cjTaxaDiaria: return QStringLiteral("4");
    default: return QStringLiteral("5");
    }
}

QString UnicredRS::DefineCodigoDesconto(const Titulo &t) const
{
    // Every discount type other than none is sent as code 1, with no distinction between amounts
    // and rates.
    return t.codigoDesconto == CodigoDesconto::cdSemDesconto ? QStringLiteral("0") : QStringLiteral("1");
}

QString UnicredRS::DefineCodigoMulta(const Titulo &t) const
{
    switch (t.codigoMulta) {
    case CodigoMulta::cmValorFixo: return QStringLiteral("1");
    case CodigoMulta::cmPercentual: return QStringLiteral("2");
    default: return QStringLiteral("3");
    }
}

// The account place of the CNAB 240 header receives the beneficiary code, not the account number.
QString UnicredRS::DefineContaHeader240() const
{
    return cedente().CodigoCedente;
}

// PercentualMulta holds an amount or a rate depending on MultaValorFixo, so the code alone does
// not settle the sum. With code 1, a 2% fine on 150.00 becomes 3.00 and is written "300", and a
// fixed fine of 5.00 is written "500". With code 2, a 2% rate is written "200". Any other code
// gives "0".
QString UnicredRS::valorDaMulta(const Titulo &t, const QString &codigo) const
{
    if (codigo == u"1" && !t.MultaValorFixo)
        return QString::number(qint64(std::nearbyint(t.PercentualMulta / 100.0 * t.ValorDocumento().toDouble() * 100)));
    if (codigo == u"1" || codigo == u"2")
        return QString::number(qint64(std::nearbyint(t.PercentualMulta * 100)));
    return QStringLiteral("0");
}

// Kept apart from the detail so that a subclass with its own detail table can add the same payer
// fields. The address joins street and number only; the complement is not sent.
void UnicredRS::acrescentarPagador400(Valores &v, const Titulo &t) const
{
    const Sacado &s = t.sacado;
    v.insert(QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t));
    v.insert(QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF));
    v.insert(QStringLiteral("nome_sacado"), s.NomeSacado);
    v.insert(QStringLiteral("endereco_sacado"), QString(s.Logradouro + u' ' + s.Numero));
    v.insert(QStringLiteral("bairro_sacado"), s.Bairro);
    // A CEP typed with its dash would lose its last digit in the eight places.
    v.insert(QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t));
    v.insert(QStringLiteral("cidade_sacado"), s.Cidade);
    v.insert(QStringLiteral("uf_sacado"), s.UF);
}

void UnicredRS::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    // Agency and account are padded here because they are also joined into one field, where a
    // short agency would shift the account. Agency "1234" and account "567" give "01234" and
    // "0000567".
    const QString agencia = digitos(c.Agencia()).rightJustified(5, u'0');
    const QString conta = digitos(c.Conta()).rightJustified(7, u'0');
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("agencia"), agencia},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("conta"), conta},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("carteira"), comoNumero(t.Carteira().trimmed())},
        {QStringLiteral("agencia_conta"), agencia + conta + c.ContaDigito},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero_digito"), nn.numero + nn.digito},
        {QStringLiteral("valor_desconto_antecipado"), QVariant::fromValue(t.ValorDescontoAntDia)},
        {QStringLiteral("instrucoes"), DefineInstrucaoProtestoBaixa(t)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("digito_nosso_numero"), nn.digito},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    acrescentarPagador400(v, t);
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // The message record is built after the detail has been added, since the line count passed in
    // must already include it. Swapping the two steps would change that count. Empty text means
    // the title has no message record.
    const QString mensagem = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagem.isEmpty())
        r.adicionarDetalhe(mensagem, t);
}

// Only collects values and writes nothing, so callers may still replace entries before the
// segments are produced.
Valores UnicredRS::valores240(const Titulo &t) const
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    // The discount date is sent only with a positive amount, so a leftover date on a title without
    // discount does not reach the file.
    const bool desconto = t.ValorDesconto > Currency() && t.DataDesconto.isValid();
    // Protest needs both a valid date and a positive day count. Otherwise code 3 is used, and that
    // code in turn forces the days to zero below.
    const QString codigoProtesto = t.DataProtesto().isValid() && t.DiasDeProtesto() > 0 ? DefineCodigoProtesto(t)
                                                                                       : QStringLiteral("3");
    const QString carteira = t.Carteira().trimmed();
    const QString cep = digitos(s.CEP);
    Valores v = valoresDoTitulo(t);
    inserirContaDoCedenteComDigitoDaAgencia(v, c);
    // Negative interest and discounts are sent as zero. A guarantor who is a company gets type 2
    // even without a document; anyone else gets 1 if a document is present and 0 if it is empty,
    // which covers titles with no guarantor.
    v.insert({
        {QStringLiteral("nosso_numero"), nn.numero + nn.digito},
        {QStringLiteral("carteira"), carteira.size() >= 2 ? carteira.left(2) : carteira},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), DefineCodigoMoraJuros(t)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), DefineCodigoDesconto(t)},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), codigoProtesto},
        {QStringLiteral("dias_protesto"), codigoProtesto == u"3" ? 0 : t.DiasDeProtesto()},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("tipo_inscricao_avalista"), a.pessoa == Pessoa::pJuridica ? QStringLiteral("2")
                                                    : !a.CNPJCPF.isEmpty()        ? QStringLiteral("1")
                                                                                  : QStringLiteral("0")},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_multa"), DefineCodigoMulta(t)},
        {QStringLiteral("valor_multa"), valorDaMulta(t, DefineCodigoMulta(t))},
    });
    inserirSacado(v, s, cep);
    return v;
}

void UnicredRS::adicionarSegmentos240(const Titulo &t, Valores &v, Remessa &r) const
{
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q")};
    // The decision rests on the fine's value, not its code: a title with a fine type but a zero
    // rate gets no R segment, although the table holds the fine's keys.
    if (t.PercentualMulta > 0)
        segmentos.append(QStringLiteral("r"));
    r.adicionarSegmentos(segmentos, v, t);
}

void UnicredRS::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    Valores v = valores240(t);
    adicionarSegmentos240(t, v, r);
}

} // namespace vx::boleto
