/*
 * Builds the free field, the printed own number and the CNAB 400 records of a bank whose details
 * carry more than the common fields. The small functions at the top turn title data into what
 * those extra fields expect: dates from 2000 on, amounts in cents or blanks, interest as an amount
 * per day and the fine as a percentage. GerarRegistroTransacao400 gathers their results over the
 * common values, adds the detail and, if the title has further message lines, a second record with
 * the next sequence number.
 */
#include "boleto/banks/Pefisa.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// A missing date and one before 1 January 2000 both come back as a null date; that day itself is
// kept.
QDate desde2000(const QDate &data)
{
    return data.isValid() && data >= QDate(2000, 1, 1) ? data : QDate();
}

QString dataOuBrancos(const QDate &data)
{
    // The same limit as desde2000, but already as text for fields that must stay blank: 15 March
    // 2024 gives 150324, an earlier date than 2000 gives an empty text.
    return data.isValid() && data >= QDate(2000, 1, 1) ? data.toString(QStringLiteral("ddMMyy")) : QString();
}

QString centavosOuBrancos(double valor)
{
    // 12,50 becomes 0000000001250. Zero gives an empty text rather than thirteen zeros, so an
    // unused discount leaves its field blank.
    return valor > 0 ? QString::number(qint64(std::nearbyint(valor * 100))).rightJustified(13, u'0') : QString();
}

// The minimum or maximum of a partial payment: the amount, else the
// percentage; blanks without an amount.
QString limiteDoPagamento(const Currency &valor, const Currency &percentual)
{
    if (valor == Currency())
        return {};
    const double v = valor > Currency() ? valor.toDouble() : percentual.toDouble();
    return QString::number(qint64(std::nearbyint(v * 100))).rightJustified(13, u'0');
}

double moraDiaria(const Titulo &t)
{
    // The record has one field for interest, an amount per day, so each kind of rate is converted
    // here. On a title of 1000,00, a monthly rate of 3 % gives 1000 * (3 / 30) / 100 = 1,00 a day;
    // a monthly amount of 30,00 and a daily rate of 0,1 % give 1,00 too.
    if (t.ValorMoraJuros <= 0)
        return 0;
    const double documento = t.ValorDocumento().toDouble();
    switch (t.CodigoMoraJuros) {
    case CodigoJuros::cjTaxaMensal: return ArredondaABNT(documento * (t.ValorMoraJuros / 30) / 100);
    case CodigoJuros::cjValorMensal: return ArredondaABNT(t.ValorMoraJuros / 30);
    case CodigoJuros::cjTaxaDiaria: return ArredondaABNT(documento * t.ValorMoraJuros / 100);
    // An amount per day needs no conversion and is returned as it stands.
    case CodigoJuros::cjValorDia:
    case CodigoJuros::cjIsento: break;
    }
    return t.ValorMoraJuros;
}

double percentualDaMulta(const Titulo &t)
{
    // A fixed fine arrives in PercentualMulta as an amount and is turned into a share of the
    // title: 20,00 on 1000,00 is 2 %. This is why the detail can use the percentage code for both
    // kinds. A title of zero gives 0 and avoids the division.
    if (!t.MultaValorFixo)
        return t.PercentualMulta;
    const double documento = t.ValorDocumento().toDouble();
    return documento > 0 ? t.PercentualMulta / documento * 100 : 0;
}

QString codigoTipoPagamento(TipoPagamento tipo)
{
    switch (tipo) {
    case TipoPagamento::tpAceita_Qualquer_Valor: return QStringLiteral("1");
    case TipoPagamento::tpAceita_Valores_entre_Minimo_Maximo: return QStringLiteral("2");
    case TipoPagamento::tpSomente_Valor_Minimo: return QStringLiteral("4");
    // Refusing a different amount shares code 3 with values the switch does not list, so that is
    // the default.
    case TipoPagamento::tpNao_Aceita_Valor_Divergente: break;
    }
    return QStringLiteral("3");
}

} // namespace

Valores Pefisa::ValoresDoCampoLivre(const Titulo &t) const
{
    // The base fills the map first; the two inserts then add what this bank's free field needs.
    // The beneficiary code is reduced to its digits, since punctuation has no place in a barcode.
    Valores v = BankRules::ValoresDoCampoLivre(t);
    v.insert(QStringLiteral("codigo_cedente"), digitos(cedente().CodigoCedente));
    v.insert(QStringLiteral("emissao"), cedente().responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("4") : QStringLiteral("3"));
    return v;
}

QString Pefisa::MontarCampoNossoNumero(const Titulo &t) const
{
    // Wallet 1, own number 0000000123 and digit P print as 010000000123 P, with a fixed zero in
    // front.
    return u'0' + t.Carteira() + t.NossoNumero() + u' ' + CalcularDigitoVerificador(t);
}

QString Pefisa::DefineEspecieDoc(const Titulo &t) const
{
    return especieDaLista(QStringLiteral("DM=01 DS=02 NP=03 NS=04 REC=05 LC=06 FC=07 CN=08 CT=09 CQ=10 CS=11 MS=12 ND=13 "
                                         "DD=15 CPS=17 FT=31 OUT=99"),
                          t, true);
}

void Pefisa::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    r.adicionar(semAcentos(r.montar(QStringLiteral("header"), valoresDoHeader400(numeroRemessa, r), nullptr)),
                QStringLiteral("header"));
}

void Pefisa::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // The two references stand in for each other: if just one is filled in, both fields carry it.
    // documento is used again in the message record, so both records of a title name the same
    // document.
    const QString referencia = t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero;
    const QString documento = t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento;
    const bool limites = t.ValorMinPagamento != Currency() && t.ValorMaxPagamento != Currency();
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_inscricao_cedente"), DefineTipoInscricaoCedente()},
        {QStringLiteral("cnpj_cedente"), digitos(c.CNPJCPF())},
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("seu_numero"), referencia},
        {QStringLiteral("nosso_numero_remessa"), u'0' + t.NossoNumero() + CalcularDigitoVerificador(t)},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("numero_documento"), documento},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("instrucoes"), DefineInstrucaoProtestoBaixa(t)},
        {QStringLiteral("mora_dia"), moraDiaria(t)},
        {QStringLiteral("data_desconto"), desde2000(t.DataDesconto)},
        {QStringLiteral("data_multa"), desde2000(t.DataMulta)},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")},
        {QStringLiteral("percentual_multa"), qint64(std::nearbyint(percentualDaMulta(t)))},
        {QStringLiteral("data_mora"), desde2000(t.DataMoraJuros)},
        {QStringLiteral("dias_protesto"), diasDoCampo(t.DiasDeProtesto(), 2, QStringLiteral("dias de protesto (DiasDeProtesto)"), t)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
        {QStringLiteral("email_sacado"), s.Email},
        {QStringLiteral("data_desconto2"), dataOuBrancos(t.DataDesconto2)},
        {QStringLiteral("valor_desconto2"), centavosOuBrancos(t.ValorDesconto2.toDouble())},
        {QStringLiteral("data_desconto3"), dataOuBrancos(t.DataDesconto3)},
        {QStringLiteral("valor_desconto3"), centavosOuBrancos(t.ValorDesconto3.toDouble())},
        {QStringLiteral("tipo_pagamento"), codigoTipoPagamento(t.tipoPagamento)},
        {QStringLiteral("tipo_valor_pagamento"), !limites ? QString() : t.PercentualMinPagamento > Currency() ? QStringLiteral("P") : QStringLiteral("V")},
        {QStringLiteral("minimo_pagamento"), limiteDoPagamento(t.ValorMinPagamento, t.PercentualMinPagamento)},
        {QStringLiteral("maximo_pagamento"), limiteDoPagamento(t.ValorMaxPagamento, t.PercentualMaxPagamento)},
        {QStringLiteral("parcelas"), t.QtdePagamentoParcial == 0 ? QString() : diasDoCampo(t.QtdePagamentoParcial, 2, QStringLiteral("pagamentos parciais (QtdePagamentoParcial)"), t)},
    });
    inserirSacado(v, s, cepDoRegistro(s.CEP, t));
    inserirEnderecoDoCedente(v, c);
    // Upper case first, then the accents go, as the bank reads the file.
    r.adicionarDetalhe(semAcentos(maiusculasAscii(r.montar(QStringLiteral("detalhe1"), v, &t))), t);
    if (t.Mensagem.size() < 2)
        return;
    Valores m{
        {QStringLiteral("numero_documento"), documento},
        {QStringLiteral("vencimento"), t.Vencimento()},
        {QStringLiteral("valor_documento"), QVariant::fromValue(t.ValorDocumento())},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    // Fields count from 1 and the list from 0, so mensagem2 takes item 1. value() gives an empty
    // text past the end: with three lines, mensagem4 and mensagem5 are blank.
    for (int i = 2; i <= 5; ++i)
        m.insert(QStringLiteral("mensagem%1").arg(i), t.Mensagem.value(i - 1));
    r.adicionarDetalhe(semAcentos(maiusculasAscii(r.montar(QStringLiteral("mensagem"), m, &t))), t);
}

} // namespace vx::boleto
