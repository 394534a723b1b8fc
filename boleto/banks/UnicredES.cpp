/*
 * Adapts the inherited Unicred RS rules to a second Unicred bank by replacing the own-number digit
 * base, the headers and the CNAB 400 detail. The CNAB 240 detail reuses the parent's value table,
 * overrides a few entries and then lets the parent write the segments. Lot version 944 changes
 * what both headers send, and the 400 header does this by renaming the bank in the shared profile
 * for the length of one call. Pledge and negativation codes are worked out here and used by both
 * detail formats.
 */
#include "boleto/banks/UnicredES.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

// Leaves out the two wallet characters the parent puts first, so the same own number has the same
// digit in every wallet.
QString UnicredES::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero();
}

QString UnicredES::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

// The CNAB 240 detail also uses this code to decide which day count to send: 1 and 2 take the
// protest days, 4 and 5 the negativation days, and the rest none. A new code here needs a matching
// branch there.
QString UnicredES::DefineCodigoNegativacao(const Titulo &t) const
{
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido: return QStringLiteral("1");
    case CodigoNegativacao::cnProtestarUteis: return QStringLiteral("2");
    case CodigoNegativacao::cnNaoProtestar: return QStringLiteral("3");
    case CodigoNegativacao::cnNegativar: return QStringLiteral("4");
    case CodigoNegativacao::cnNegativarUteis: return QStringLiteral("5");
    case CodigoNegativacao::cnNaoNegativar: return QStringLiteral("6");
    default: return QStringLiteral("0");
    }
}

QString UnicredES::DefineCaucionada(const Titulo &t) const
{
    // The layout is tested first, so on other layouts neither the kind nor the pledge setting has
    // any effect.
    if (perfil().Numero != 136 || perfil().LayoutVersaoArquivo != 85)
        return QStringLiteral(" ");
    const QString especie = t.EspecieDoc.trimmed();
    // These kinds win over the title's own setting: a title of kind "31" marked as pledged still
    // yields "N".
    if (especie == u"31" || especie == u"CC")
        return QStringLiteral("N");
    return t.caracTitulo == CaracTitulo::tcCaucionada ? QStringLiteral("S") : QStringLiteral("N");
}

void UnicredES::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    if (!versao944()) {
        UnicredRS::GerarRegistroHeader400(numeroRemessa, r);
        return;
    }
    // The parent's header method is reused unchanged, so the name is swapped in the profile around
    // the call. The old name has to come back on both paths, because later code reading the
    // profile would otherwise see "UNICRED".
    const QString nome = perfil().Nome;
    perfilAjustavel().Nome = QStringLiteral("UNICRED");
    try {
        UnicredRS::GerarRegistroHeader400(numeroRemessa, r);
    } catch (...) {
        // Restores the name before passing the error on, so a failed header leaves the profile as
        // it was.
        perfilAjustavel().Nome = nome;
        throw;
    }
    perfilAjustavel().Nome = nome;
}

void UnicredES::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    Cedente &c = cedenteParaHeader();
    // A two-character account digit also supplies the agency-account digit: "12" gives "2". A
    // digit already filled in is kept. This runs before the header values are collected and writes
    // through the reference, so the change stays in the beneficiary that cedenteParaHeader()
    // returned.
    if (c.ContaDigito.size() > 1 && c.DigitoVerificadorAgenciaConta.trimmed().isEmpty())
        c.DigitoVerificadorAgenciaConta = c.ContaDigito.right(1);
    Valores v = valoresDoHeader240(numeroRemessa, r);
    // Only the text sent for the lot version changes from 944 to 44. The profile keeps 944, which
    // versao944() has to go on finding.
    v.insert({
        {QStringLiteral("agencia_digitos"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), DefineDigitoAgencia()},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente.trimmed()},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), DefineDigitoConta()},
        {QStringLiteral("nome_banco"), versao944() ? QStringLiteral("UNICRED") : Nome()},
        {QStringLiteral("versao_lote"), versao944() ? 44 : perfil().LayoutVersaoLote},
        {QStringLiteral("densidade"), perfil().DensidadeGravacao},
    });
    r.adicionarHeaders240(v);
}

// Builds the whole detail here instead of extending the parent's, sharing only the fine amount and
// the payer's fields. It adds a single record per title and, unlike the parent, no message record
// after it.
void UnicredES::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    // A fixed fine is an amount whatever code the title carries.
    const CodigoMulta codigo = t.MultaValorFixo ? CodigoMulta::cmValorFixo : t.codigoMulta;
    // The absence of a fine is tested first, so a title with a fine type but a zero rate is sent
    // as code 3. valorDaMulta then returns "0" for that code.
    const QString codigoMulta = t.PercentualMulta <= 0              ? QStringLiteral("3")
                                : codigo == CodigoMulta::cmValorFixo  ? QStringLiteral("1")
                                : codigo == CodigoMulta::cmPercentual ? QStringLiteral("2")
                                                                      : QStringLiteral("3");
    // Code 5 stands for no interest and also for interest types outside the switch. Monthly
    // amounts have their own code 3 here, whereas the inherited mapping used by CNAB 240 gives
    // them 5.
    QString codigoMora = QStringLiteral("5");
    if (t.ValorMoraJuros != 0) {
        switch (t.CodigoMoraJuros) {
        case CodigoJuros::cjValorDia: codigoMora = QStringLiteral("1"); break;
        case CodigoJuros::cjTaxaMensal: codigoMora = QStringLiteral("2"); break;
        case CodigoJuros::cjValorMensal: codigoMora = QStringLiteral("3"); break;
        case CodigoJuros::cjTaxaDiaria: codigoMora = QStringLiteral("4"); break;
        default: break;
        }
    }
    const bool protesto = t.DataProtesto().isValid() && t.DiasDeProtesto() > 0;
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // The rebate is sent only with movement "04" and is zero for any other movement. Discount
    // dates before the year 2000 are left blank, as are invalid ones. Protest days are zero unless
    // the title has both a valid protest date and a positive day count.
    Valores v{
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("conta"), digitos(c.Conta()).rightJustified(7, u'0')},
        {QStringLiteral("digito_conta"), c.ContaDigito},
        {QStringLiteral("carteira"), comoNumero(t.Carteira().trimmed())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("codigo_multa"), codigoMulta},
        {QStringLiteral("valor_multa"), valorDaMulta(t, codigoMulta)},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("caucionada"), DefineCaucionada(t)},
        {QStringLiteral("movimento"), movimento},
        {QStringLiteral("vencimento"), t.Vencimento()},
        {QStringLiteral("valor_documento"), QVariant::fromValue(t.ValorDocumento())},
        {QStringLiteral("codigo_desconto"), t.codigoDesconto == CodigoDesconto::cdValorFixo ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("data_documento"), t.DataDocumento},
        {QStringLiteral("codigo_protesto"), protesto ? DefineCodigoNegativacao(t) : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesto ? t.DiasDeProtesto() : 0},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto_antecipado"), QVariant::fromValue(t.ValorDescontoAntDia)},
        {QStringLiteral("nosso_numero_digito"), nn.numero + nn.digito},
        {QStringLiteral("valor_abatimento"), QVariant::fromValue(movimento == u"04" ? t.ValorAbatimento : Currency())},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    acrescentarPagador400(v, t);
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

void UnicredES::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    Valores v = valores240(t);
    // Inserts after valores240() replace what the parent stored under the same key, so these
    // overrides must stay between that call and the writing of the segments.
    v.insert(QStringLiteral("caucionada"), DefineCaucionada(t));
    // The inherited table copies any positive interest amount whatever its code. A title with a
    // monthly amount maps to code 5 here, so its amount is cleared to agree with the code.
    if (DefineCodigoMoraJuros(t) == u"5")
        v.insert(QStringLiteral("valor_mora"), 0.0);
    const QString protesto = DefineCodigoNegativacao(t);
    int dias = 0;
    // The code and the day count must agree, so a code that starts a protest or negativation with
    // fewer than one day stops the title. Codes 0, 3 and 6 go out with zero days.
    if (protesto == u"1" || protesto == u"2") {
        if (t.DiasDeProtesto() < 1)
            throw Error(QStringLiteral("Informar a propriedade DiasDeProtesto !"));
        dias = t.DiasDeProtesto();
    } else if (protesto == u"4" || protesto == u"5") {
        if (t.DiasDeNegativacao() < 1)
            throw Error(QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
        dias = t.DiasDeNegativacao();
    }
    v.insert(QStringLiteral("codigo_protesto"), protesto);
    v.insert(QStringLiteral("dias_protesto"), dias);
    // Beneficiaries in Santa Catarina send the first ten characters of the
    // document number right-aligned; the title itself keeps its number.
    if (cedente().UF.trimmed() == u"SC")
        v.insert(QStringLiteral("numero_documento"), t.NumeroDocumento.left(10).rightJustified(15, u' '));
    adicionarSegmentos240(t, v, r);
}

} // namespace vx::boleto
