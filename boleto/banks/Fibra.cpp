/*
 * Holds the rules of two banks, Fibra and IndustrialDoBrasil, whose titles may store the carteira
 * either as a short code or as its three-digit number. The boleto side works with the three-digit
 * form and the CNAB 400 detail with the one-character form, so each bank translates on the way out
 * and leaves the title's own value alone. Each GerarRegistroTransacao400 collects the values, adds
 * the detail and then appends the records that depend on it.
 */
#include "boleto/banks/Fibra.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

QString carteiraBoleto(const Titulo &t)
{
    const QString c = t.Carteira();
    return c == u"D" ? QStringLiteral("110") : c == u"6" ? QStringLiteral("121") : c;
}

// The inverse of carteiraBoleto, cut to the single character of the detail: "110" gives "D", "121"
// gives "6", another value keeps its first character, and an empty one becomes "0". The comparison
// is numeric after trimming, so surrounding blanks do not matter.
QString carteiraRemessa(const Titulo &t)
{
    const int n = comoNumero(t.Carteira().trimmed()).toInt();
    const QString c = n == 110 ? QStringLiteral("D") : n == 121 ? QStringLiteral("6") : t.Carteira();
    return c.isEmpty() ? QStringLiteral("0") : c.left(1);
}

} // namespace

// The digit covers seventeen positions: agency 1, carteira "D" and number 123 are read as "0001",
// "110" and "0000000123". Printed number, free field and remittance all call this method, which
// keeps their digits equal; changing a width here changes all three.
QString Fibra::DigitoImpressoDoNossoNumero(const Titulo &t) const
{
    return digitoModulo10(zeros(cedente().Agencia(), 4) + zeros(carteiraBoleto(t), 3) + zeros(t.NossoNumero(), 10), t);
}

Valores Fibra::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    v.insert(QStringLiteral("carteira"), carteiraBoleto(t));
    v.insert(QStringLiteral("digito"), DigitoImpressoDoNossoNumero(t));
    return v;
}

// The number is printed as stored, without the zeros that the digit calculation adds.
QString Fibra::MontarCampoNossoNumero(const Titulo &t) const
{
    return carteiraBoleto(t) + u'/' + t.NossoNumero() + u'-' + DigitoImpressoDoNossoNumero(t);
}

QString Fibra::MontarCampoCodigoCedente(const Titulo &) const
{
    return zeros(cedente().Agencia(), 4) + u'/' + zeros(cedente().Conta(), 9);
}

QString Fibra::DefineEspecieDoc(const Titulo &t) const
{
    return especieDaLista(QStringLiteral("DM=01 NP=02 CQ=03 LC=04 REC=05 AS=08 DS=12 CC=31 OUT=99"), t, true);
}

void Fibra::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    // Amounts and percentages travel as integers with two implied decimals, rounded because a
    // product such as 1.15 * 100 can fall just below 115 and would lose a unit if truncated. Fine
    // days count from the due date: due on the 10th with a fine from the 12th gives 2, and a fine
    // date on or before the due date gives "00". A discount date before 2000 is treated as no
    // date.
    v.insert({
        {QStringLiteral("tipo_inscricao_cedente"), DefineTipoInscricaoCedente()},
        {QStringLiteral("cnpj_cedente"), digitos(c.CNPJCPF())},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("nosso_numero_digito"), t.NossoNumero() + DigitoImpressoDoNossoNumero(t)},
        {QStringLiteral("tipo_multa"), !multa ? QStringLiteral("0") : t.MultaValorFixo ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("valor_multa"), multa ? qint64(std::nearbyint(t.PercentualMulta * 100)) : 0},
        {QStringLiteral("dias_multa"), t.DataMulta.isValid() && t.DataMulta > t.Vencimento()
                                           ? diasDoCampo(t.Vencimento().daysTo(t.DataMulta), 2, QStringLiteral("dias da multa (DataMulta)"), t)
                                           : QStringLiteral("00")},
        {QStringLiteral("carteira"), carteiraRemessa(t)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("instrucoes"), DefineInstrucaoProtestoBaixa(t)},
        {QStringLiteral("valor_mora_juros"), qint64(std::nearbyint(t.ValorMoraJuros * 100))},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("dias_protesto"), diasDoCampo(t.DiasDeProtesto(), 2, QStringLiteral("dias de protesto (DiasDeProtesto)"), t)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacado(v, s, cepDoRegistro(s.CEP, t));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    acrescentarMensagem69(t, r, t.Mensagem, 0, 5);
    acrescentarNotas400(t, r);
    // The guarantor's own record depends on the tax id alone; the name in the detail is filled in
    // either way.
    if (!a.CNPJCPF.isEmpty())
        acrescentarAvalista400(t, r, zeros(DefineTipoInscricaoAvalista(t), 2), false);
}

} // namespace vx::boleto

namespace vx::boleto {

using namespace Texto;

// Accepts "4" as well as "D" for 110, and "6" for 121; other values reach the barcode unchanged.
Valores IndustrialDoBrasil::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    const QString c = t.Carteira();
    v.insert(QStringLiteral("carteira"), c == u"D" || c == u"4" ? QStringLiteral("110") : c == u"6" ? QStringLiteral("121") : c);
    return v;
}

QString IndustrialDoBrasil::MontarCampoNossoNumero(const Titulo &t) const
{
    // Stricter than the free field: the short codes translated there are refused here, because the
    // carteira is printed exactly as stored.
    if (t.Carteira() != u"121" && t.Carteira() != u"110")
        throw Error(QStringLiteral("Carteira Inválida.\r\nUtilize \"121 ou 110\""));
    const Cedente &c = cedente();
    return c.Agencia() + c.AgenciaDigito + u'/' + t.Carteira() + u'/' + zeros(t.NossoNumero(), 10) + u'-'
           + CalcularDigitoVerificador(t);
}

void IndustrialDoBrasil::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // A guarantor with a tax id takes the beneficiary's place in the detail's registration fields,
    // with type "03" for a person and "04" otherwise. The same type goes to the guarantor record
    // below, so the two agree.
    const bool avalista = !a.CNPJCPF.isEmpty();
    const QString tipoAvalista = a.pessoa == Pessoa::pFisica ? QStringLiteral("03") : QStringLiteral("04");

    QString codigoMulta = QStringLiteral("0");
    qint64 valorMulta = 0;
    // A fixed fine is sent as an amount in cents worked out from the percentage. The division by
    // 100 for the percentage and the multiplication by 100 for cents cancel out: 2 percent of
    // 200.00 is 200 * 2 = 400, or 4.00. Otherwise the percentage itself goes out with four implied
    // decimals, 2 becoming 20000.
    if (t.MultaValorFixo) {
        codigoMulta = QStringLiteral("1");
        valorMulta = qint64(std::nearbyint(t.ValorDocumento().toDouble() * t.PercentualMulta));
    } else if (t.PercentualMulta > 0) {
        codigoMulta = QStringLiteral("2");
        valorMulta = qint64(std::nearbyint(t.PercentualMulta * 10000));
    }
    const int carteira = comoNumero(t.Carteira().trimmed()).toInt();
    // Days set on the title win; only when they are zero are they derived from the protest date,
    // so due on the 10th and protest on the 15th gives 5. A protest date before the due date
    // yields a negative count, which the fields below treat as no protest: instruction "10" and
    // "00" days.
    qint64 dias = t.DiasDeProtesto();
    if (dias == 0 && t.DataProtesto().isValid())
        dias = t.Vencimento().daysTo(t.DataProtesto());
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_inscricao"), avalista ? tipoAvalista : c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj_inscricao"), digitos(avalista ? a.CNPJCPF : c.CNPJCPF())},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito"), CalcularDigitoVerificador(t)},
        {QStringLiteral("codigo_multa"), codigoMulta},
        {QStringLiteral("valor_multa"), valorMulta},
        {QStringLiteral("indicador_multa"), valorMulta > 0 ? QStringLiteral("01") : QStringLiteral("00")},
        {QStringLiteral("carteira"), carteira == 4 || carteira == 110 ? QStringLiteral("4") : carteira == 6 || carteira == 121 ? QStringLiteral("6") : QStringLiteral("0")},
        {QStringLiteral("especie"), especieDaLista(QStringLiteral("DM=01 NP=02 CHQ=03 LC=04 RC=05 AS=08 DS=12 CC=31 OUT=99"), t)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), dias > 0 ? QStringLiteral("00") : QStringLiteral("10")},
        {QStringLiteral("valor_mora_juros"), qint64(std::nearbyint(t.ValorMoraJuros * 100))},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("nome_avalista"), a.NomeAvalista.left(30)},
        {QStringLiteral("dias_protesto"), dias > 0 ? diasDoCampo(dias, 2, QStringLiteral("dias de protesto (DiasDeProtesto)"), t) : QStringLiteral("00")},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacadoSemAcentos(v, s, t);
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // The guarantor record comes directly after the detail and before the notes, the reverse of
    // Fibra's order.
    if (avalista)
        acrescentarAvalista400(t, r, tipoAvalista, true);
    acrescentarNotas400(t, r);
}

} // namespace vx::boleto
