/*
 * Turns a title into what Banese needs: the own number with its check digit, the body of the
 * barcode key, and the header and detail records of CNAB 400 and CNAB 240 remittances. The key and
 * the CNAB 400 detail both take the own number from MontarCampoNossoNumero, so its length check
 * guards both, while the CNAB 240 detail reads the title's number directly. The record methods
 * gather named values and hand them to the Remessa, which assembles and collects the records. The
 * class adds no state of its own that lasts from one title to the next.
 */
#include "boleto/banks/Banese.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Pads with zeros on the left but never cuts, so an account of more than eight digits comes out at
// its full length.
QString contaComoNumero(const Cedente &c)
{
    return comoNumero(c.Conta().trimmed()).rightJustified(8, u'0');
}

} // namespace

QString Banese::oitoDigitos(const Titulo &t) const
{
    QString numero = t.NossoNumero().trimmed();
    // Zeros are dropped only while the text is too long: "0012345678" shrinks to "12345678", but
    // "000123" is left alone here and padded to "00000123" below.
    while (numero.size() > 8 && numero.startsWith(u'0'))
        numero.remove(0, 1);
    // Still too long means that significant digits would be lost, as with "123456789". Cutting
    // them could give two titles the same number, so the title is refused instead.
    if (numero.size() > 8)
        throw Error(QStringLiteral("O nosso número do %1 (\"%2\") passa dos oito dígitos que o Banese aceita com o "
                                   "seu dígito.")
                        .arg(t.identificacao(), t.NossoNumero()));
    return numero.rightJustified(8, u'0');
}

// Modulo 11 over the agency, taken to three digits, followed by the last eight characters of the
// own number. The agency is part of the sum, so the same own number can get another digit at
// another agency.
QString Banese::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito modulo;
    modulo.CalculoPadrao();
    modulo.Documento = zeros(cedente().Agencia(), 3) + t.NossoNumero().right(8);
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one position, so both become
    // "0". Otherwise a remainder of 2 gives 9 and a remainder of 10 gives 1.
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

// Nine characters: eight of number and one check digit. The key reserves exactly this width, so a
// change of length here must be matched there.
QString Banese::MontarCampoNossoNumero(const Titulo &t) const
{
    return oitoDigitos(t) + CalcularDigitoVerificador(t);
}

QString Banese::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    return c.Agencia() + u'/' + contaComoNumero(c) + c.ContaDigito;
}

// The widths add up to 23: 2 for the agency, 8 for the account, 1 for its digit, 9 for the own
// number with its check digit and 3 for the bank. The order of the fields is the order in the key.
// The bank number is zero-filled, so 47 goes in as "047".
QString Banese::CorpoDaChaveASBACE(const Titulo &t) const
{
    const Cedente &c = cedente();
    // The account read as a number: its significant digits, zero-filled to eight.
    QString conta = c.Conta().trimmed();
    // An account stored with padding, such as "0000012345", would overrun the eight positions if
    // its zeros stayed. The size test keeps one character, so an account of zeros ends as "0" and
    // not as empty text.
    while (conta.size() > 1 && conta.startsWith(u'0'))
        conta.remove(0, 1);
    return montarCorpoDaChave({{QStringLiteral("Agência do beneficiário"), c.Agencia().trimmed(), 2, false},
                               {QStringLiteral("Conta do beneficiário"), conta, 8, true},
                               {QStringLiteral("Dígito da conta do beneficiário"), c.ContaDigito.trimmed(), 1, false},
                               {QStringLiteral("Nosso número"), MontarCampoNossoNumero(t), 9, false},
                               {QStringLiteral("Número do banco"), QString::number(Numero()), 3, true}},
                              t, Nome());
}

QString Banese::movimento400(TipoOcorrencia tipo) const
{
    using T = TipoOcorrencia;
    switch (tipo) {
    case T::toRemessaBaixar: return QStringLiteral("02");
    case T::toRemessaConcederAbatimento: return QStringLiteral("04");
    case T::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case T::toRemessaAlterarVencimento: return QStringLiteral("06");
    case T::toRemessaProtestar: return QStringLiteral("09");
    case T::toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("20");
    case T::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case T::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case T::toRemessaOutrasOcorrencias: return QStringLiteral("31");
    // Registration has no case of its own and takes this branch. So does any occurrence not listed
    // above, which means that a new command needs its own case or it goes out with the code of a
    // registration.
    default: return QStringLiteral("01");
    }
}

// The remittance number is left unnamed because this header carries none. The account is cut to
// eleven characters before its digits are picked out, so punctuation counts towards the eleven;
// the detail record repeats the same expression and the two should stay alike.
void Banese::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("conta"), digitos(c.Conta().trimmed().left(11))},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_geracao"), r.agora().date()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Banese::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    Valores v = valoresDoTitulo(t);
    // The own number gets a closing "0" after its check digit, ten characters in all. The penalty
    // goes out in hundredths and is rounded, not truncated: 1.15 times 100 is slightly under 115
    // in floating point and would otherwise become 114. A discount date before 2000 is treated as
    // no date. Payers that are neither a person nor a company get "99".
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("conta"), digitos(c.Conta().trimmed().left(11))},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), MontarCampoNossoNumero(t) + u'0'},
        {QStringLiteral("multa"), t.PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("percentual_multa"), QString::number(qint64(std::nearbyint(t.PercentualMulta * 100)))},
        {QStringLiteral("tipo_inscricao_avalista"), tipoDoAvalista400(t)},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("carteira"), comoNumero(t.Carteira().trimmed()).left(1)},
        {QStringLiteral("movimento"), movimento400(t.OcorrenciaOriginal.Tipo)},
        {QStringLiteral("emissao_bloco"), codigoDeEmissao(t, QStringLiteral("00501"), QStringLiteral("00000"), QStringLiteral("00000"), QStringLiteral("00501"))},
        {QStringLiteral("emissao_codigo"), codigoDeEmissao(t, QStringLiteral("01"), QStringLiteral("21"), QStringLiteral("21"), QStringLiteral("01"))},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucoes"), instrucoesOuProtestoP6(t)},
        {QStringLiteral("codigo_juros"), t.ValorMoraJuros > 0 ? QStringLiteral("0") : QStringLiteral("9")},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99")},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacado(v, s, s.Logradouro + s.Numero, cepDoRegistro(s.CEP, t));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

// Starts from the shared CNAB 240 header values and adds the beneficiary's agreement, agency and
// account. The test or production text follows the component's Homologacao switch, so it applies
// to the whole file.
void Banese::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("ambiente"), componente().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO")},
    });
    r.adicionarHeaders240(v);
}

void Banese::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    // The bank's CNAB 240 has a code for registrations only: anything else
    // would reach it as a new title.
    if (t.OcorrenciaOriginal.Tipo != TipoOcorrencia::toRemessaRegistrar)
        throw Error(QStringLiteral("A remessa CNAB 240 do Banese só registra títulos; a ocorrência %1 do %2 deve ir "
                                   "numa remessa CNAB 400.")
                        .arg(nomeDaOcorrencia(t.OcorrenciaOriginal.Tipo), t.identificacao()));
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const bool mora = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    // Both conditions are needed: a protest date with zero days counts as no protest, and then
    // code "3" goes out with 0 days.
    const bool protesto = t.DataProtesto().isValid() && t.DiasDeProtesto() > 0;
    // The date must be strictly after the due date. Due on the 10th with a write-off on the 25th
    // gives 15 days; a write-off on the due date itself does not count, and 60 is written instead.
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    // Together with the line above this picks the write-off code: "2" is sent only when a protest
    // date falls after the due date and no later write-off date is set. Every other combination
    // sends "1".
    const bool semProtestoDepois = !t.DataProtesto().isValid() || !(t.DataProtesto() > t.Vencimento());
    const bool multa = t.PercentualMulta > 0;
    QString endereco = s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento;
    Valores v = valoresDoTitulo(t);
    // A mora code set on the title wins, cut to its first character; without one, "1" or "3"
    // follows from whether there is a mora value. The dates of mora and discount stay empty when
    // their amount is zero, even if the title holds a date. A penalty without a date of its own
    // starts on the day after the due date.
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("nosso_numero"), digitos(t.NossoNumero()).mid(2, 17)},
        {QStringLiteral("especie"), especieFebraban(t.EspecieDoc, 25, true)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), !t.CodigoMora().isEmpty() ? t.CodigoMora().left(1) : mora ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("data_mora"), mora && t.DataMoraJuros.isValid() ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_mora"), mora ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), desconto ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("data_desconto"), desconto && t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(desconto ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesto ? t.DiasDeProtesto() : 0},
        {QStringLiteral("codigo_baixa"), semProtestoDepois || baixa ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("dias_baixa"), baixa ? int(t.Vencimento().daysTo(t.DataBaixa)) : 60},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("tipo_inscricao_avalista"), a.NomeAvalista.isEmpty() ? QStringLiteral("0") : a.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_multa"), !multa ? QStringLiteral("0") : t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("data_multa"), !multa ? QDate() : t.DataMulta.isValid() ? t.DataMulta : t.Vencimento().addDays(1)},
        {QStringLiteral("valor_multa"), multa ? QString::number(qint64(std::nearbyint(t.PercentualMulta * 100))) : QString()},
    });
    inserirSacado(v, s, endereco, cepDoRegistro(s.CEP, t));
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}, v, t);
}

} // namespace vx::boleto
