/*
 * Writes Banco C6's CNAB 400 header, title detail and optional message record, and supplies the
 * bar code free field and printed codes. GerarRegistroTransacao400 drives each title: it converts
 * mora to a daily amount, keeps the start of the messages for the detail and leaves the remainder
 * in t.Mensagem. MontaInstrucoesCNAB400 then reads that remainder, so the split has to come before
 * the call. The CNAB 240 header throws instead of writing.
 */
#include "boleto/banks/C6.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Dates before 2000 stand for "not set" in this bank's records.
bool definida(const QDate &d)
{
    // The limit is inclusive: 1 January 2000 itself counts as set.
    return d.isValid() && d >= QDate(2000, 1, 1);
}

// The amount is rounded to cents before the integer division, which then drops nothing but zeros:
// 12.34 gives "0000000001234". Zero and negative amounts give an empty string rather than thirteen
// zeros.
QString centavosOuBrancos(Currency valor)
{
    return valor > Currency() ? QString::number(valor.roundedHalfEven(2).raw() / (Currency::Scale / 100)).rightJustified(13, u'0')
                              : QString();
}

} // namespace

// ModuloFinal is already the remainder here, so no further division is made. A remainder of 4
// gives "7"; 1 would give 10, which does not fit one position, hence "P".
QString C6::ObterDigitoFinalModulo(const CalcDigito &modulo) const
{
    const int resto = modulo.ModuloFinal;
    if (resto == 1)
        return QStringLiteral("P");
    return resto == 0 ? QStringLiteral("0") : QString::number(11 - resto);
}

// With a ten-digit own number and a two-digit wallet this makes 12 + 10 + 2 + 1 = 25 positions.
// The last digit tells who issues the slip: "4" for the client, "3" for every other setting.
QString C6::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    return zeros(digitos(cedente().CodigoCedente), 12) + t.NossoNumero() + t.Carteira()
           + (cedente().responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("4") : QStringLiteral("3"));
}

// The printed number carries no check digit; the digit still goes to the bank in the detail as
// "nosso_numero_digito".
QString C6::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero();
}

// The code passes through a number to lose its leading zeros: "000123" prints as 123. Text that is
// not a number prints as 0 and raises no error.
QString C6::MontarCampoCodigoCedente(const Titulo &) const
{
    bool ok = false;
    const qint64 codigo = cedente().CodigoCedente.trimmed().toLongLong(&ok);
    return cedente().Agencia() + QStringLiteral(" / ") + QString::number(ok ? codigo : 0);
}

// Any kind without its own case, tpNao_Aceita_Valor_Divergente included, is sent as "3".
QString C6::CodigoTipoPagamento(TipoPagamento tipo)
{
    switch (tipo) {
    case TipoPagamento::tpAceita_Qualquer_Valor: return QStringLiteral("1");
    case TipoPagamento::tpAceita_Valores_entre_Minimo_Maximo: return QStringLiteral("2");
    case TipoPagamento::tpSomente_Valor_Minimo: return QStringLiteral("4");
    default: return QStringLiteral("3");
    }
}

void C6::GerarRegistroHeader240(int, Remessa &)
{
    throw Error(QStringLiteral("Não permitido para o layout deste banco."));
}

// Modality "2" leaves the account positions of the header empty. The file date comes from
// r.agora(), so it follows the remittance's clock and not a separate reading of the system date.
void C6::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("conta_header"), c.Modalidade == u"2" ? QString() : c.Conta() + c.ContaDigito},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

// Returns an empty string when there is no text, which tells the caller to write no record.
// numeroRegistro is the count of lines already in the remittance, so with two lines there this
// record gets sequence 3.
QString C6::MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r)
{
    const QString texto = t.Mensagem.join(u' ');
    if (texto.isEmpty())
        return {};
    Valores v{
        {QStringLiteral("numero_documento"), t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento},
        {QStringLiteral("vencimento"), t.Vencimento()},
        {QStringLiteral("valor_documento"), QVariant::fromValue(t.ValorDocumento())},
        {QStringLiteral("sequencia"), numeroRegistro + 1},
    };
    // The text is cut every 80 characters without regard to words. A text of 100 fills the first
    // field and puts 20 in the second; mid() past the end gives empty strings, and anything after
    // character 320 is not sent.
    for (int i = 0; i < 4; ++i)
        v.insert(QStringLiteral("mensagem%1").arg(i + 1), texto.mid(i * 80, 80));
    return r.montar(QStringLiteral("mensagem"), v, &t);
}

void C6::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const double documento = t.ValorDocumento().toDouble();
    // The detail wants mora as an amount per day. On a title of 1000.00, a monthly rate of 3 gives
    // 1000 * (3 / 30) / 100 = 1.00, and a monthly amount of 45.00 gives 1.50. Without a positive
    // value it stays 0.
    double moraDia = 0;
    if (t.ValorMoraJuros > 0) {
        switch (t.CodigoMoraJuros) {
        case CodigoJuros::cjValorDia:
        case CodigoJuros::cjIsento: moraDia = t.ValorMoraJuros; break;
        case CodigoJuros::cjTaxaMensal: moraDia = ArredondaABNT(documento * (t.ValorMoraJuros / 30.0) / 100.0); break;
        case CodigoJuros::cjValorMensal: moraDia = ArredondaABNT(t.ValorMoraJuros / 30.0); break;
        case CodigoJuros::cjTaxaDiaria: moraDia = ArredondaABNT(documento * t.ValorMoraJuros / 100.0); break;
        }
    }
    // The first 30 characters go in the detail, the rest in the message
    // record; the writer works on a copy, so the caller's title keeps them.
    QString curta;
    if (!t.Mensagem.isEmpty()) {
        QStringList linhas;
        for (const QString &l : std::as_const(t.Mensagem))
            linhas.append(l.trimmed());
        // Lines are trimmed and joined by one space before the cut, so 45 characters become 30 in
        // the detail and 15 in the message record. When nothing remains the list is emptied, and
        // no message record follows.
        const QString junto = linhas.join(u' ');
        curta = junto.left(30);
        const QString resto = junto.mid(30);
        t.Mensagem = resto.isEmpty() ? QStringList() : QStringList{resto};
    }
    // The number of partial payments is left blank both when it is zero and when the title refuses
    // differing amounts, even if a number was typed.
    const bool parcialEmBranco =
        t.QtdePagamentoParcial == 0 || t.tipoPagamento == TipoPagamento::tpNao_Aceita_Valor_Divergente;
    bool carteiraOk = false;
    const int carteira = t.Carteira().trimmed().toInt(&carteiraOk);
    QString tipoValor;
    // The type of limit is sent only when both the minimum and the maximum are non-zero; a minimum
    // percentage above zero selects "P", otherwise it is "V".
    if (t.ValorMinPagamento != Currency() && t.ValorMaxPagamento != Currency())
        tipoValor = t.PercentualMinPagamento > Currency() ? QStringLiteral("P") : QStringLiteral("V");
    auto limite = [](Currency valor, Currency percentual) {
        if (valor == Currency())
            return QString();
        return centavosOuBrancos(valor > Currency() ? valor : percentual).rightJustified(13, u'0');
    };
    // The wallet was parsed as a number so that "20" and "020" both select "336"; any other
    // wallet, or one that is not a number, sends "000". The first discount date goes out only
    // together with a non-zero discount.
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("conta"), c.Conta() + c.ContaDigito},
        {QStringLiteral("seu_numero"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("nosso_numero_digito"), CalcularDigitoVerificador(t)},
        {QStringLiteral("banco_carteira"), carteiraOk && carteira == 20 ? QStringLiteral("336") : QStringLiteral("000")},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("numero_documento"), t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("instrucoes"), DefineInstrucaoProtestoBaixa(t)},
        {QStringLiteral("mora_dia"), moraDia},
        {QStringLiteral("data_desconto"), definida(t.DataDesconto) && t.ValorDesconto != Currency()
                                              ? t.DataDesconto.toString(QStringLiteral("ddMMyy"))
                                              : QString()},
        {QStringLiteral("data_multa"), definida(t.DataMulta) ? t.DataMulta : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("mensagem_curta"), curta},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")},
        // A figure that does not fit the two positions is refused, not cut.
        {QStringLiteral("multa"), QString::number(qint64(std::nearbyint(CalcularPadraoMulta(t))))},
        {QStringLiteral("data_mora"), definida(t.DataMoraJuros) ? t.DataMoraJuros : QDate()},
        {QStringLiteral("dias_protesto"), t.DiasDeProtesto()},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
        {QStringLiteral("email_sacado"), s.Email},
        {QStringLiteral("data_desconto2"), definida(t.DataDesconto2) ? t.DataDesconto2.toString(QStringLiteral("ddMMyy")) : QString()},
        {QStringLiteral("valor_desconto2"), centavosOuBrancos(t.ValorDesconto2)},
        {QStringLiteral("data_desconto3"), definida(t.DataDesconto3) ? t.DataDesconto3.toString(QStringLiteral("ddMMyy")) : QString()},
        {QStringLiteral("valor_desconto3"), centavosOuBrancos(t.ValorDesconto3)},
        {QStringLiteral("tipo_pagamento"), CodigoTipoPagamento(t.tipoPagamento)},
        {QStringLiteral("tipo_valor_pagamento"), tipoValor},
        {QStringLiteral("valor_minimo"), limite(t.ValorMinPagamento, t.PercentualMinPagamento)},
        {QStringLiteral("valor_maximo"), limite(t.ValorMaxPagamento, t.PercentualMaxPagamento)},
        {QStringLiteral("parcial"), parcialEmBranco ? QString() : QString::number(t.QtdePagamentoParcial).rightJustified(2, u'0')},
    });
    inserirSacado(v, s, digitos(s.CEP));
    inserirEnderecoDoCedente(v, c);
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // The detail has to be added before the lines are counted, otherwise the message record would
    // be numbered one too low.
    const QString mensagem = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagem.isEmpty())
        r.adicionarDetalhe(mensagem, t);
}

} // namespace vx::boleto
