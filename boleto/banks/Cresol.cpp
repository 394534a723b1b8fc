/*
 * Adapts the Bradesco collection model to Cresol in two layers. CresolSCRS supplies the agency
 * reading, the beneficiary line and a species table; Cresol inherits these and adds its own
 * printed number, a second species table and the CNAB 240 adjustments. Both CNAB 240 overrides
 * prepare state and then hand the writing to the base class: the header swaps a name in the shared
 * bank profile for the length of the call, and the detail completes the title itself.
 * AcrescentarValoresDoDetalhe reads the mora code that GerarRegistroTransacao240 may have filled
 * in, so that preparation has to come before the base call.
 */
#include "boleto/banks/Cresol.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

void CresolSCRS::AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const
{
    // The agency read from its digits: the row's agency has five positions and the field four.
    v.insert(QStringLiteral("agencia"), numeroEm(cedente().Agencia(), 4, QStringLiteral("a agência (Agencia)"), t));
}

// Reads the agency through the same four-position rule as the free field, so the printed line and
// the barcode show the same agency. The account is printed as stored: agency 1234-5 with account
// 6789-0 gives "1234-5/6789-0".
QString CresolSCRS::MontarCampoCodigoCedente(const Titulo &t) const
{
    const Cedente &c = cedente();
    return numeroEm(c.Agencia(), 4, QStringLiteral("a agência (Agencia)"), t) + u'-' + c.AgenciaDigito + u'/' + c.Conta()
           + u'-' + c.ContaDigito;
}

QString CresolSCRS::DefineEspecieDoc(const Titulo &t) const
{
    static const QHash<QString, QString> codigos{
        {QStringLiteral("CH"), QStringLiteral("01")},  {QStringLiteral("DM"), QStringLiteral("02")},
        {QStringLiteral("DS"), QStringLiteral("04")},  {QStringLiteral("DR"), QStringLiteral("06")},
        {QStringLiteral("LC"), QStringLiteral("07")},  {QStringLiteral("NP"), QStringLiteral("12")},
        {QStringLiteral("RC"), QStringLiteral("17")},  {QStringLiteral("ND"), QStringLiteral("19")},
        {QStringLiteral("WR"), QStringLiteral("26")},  {QStringLiteral("DE"), QStringLiteral("27")},
        {QStringLiteral("DAM"), QStringLiteral("28")}, {QStringLiteral("DU"), QStringLiteral("29")},
        {QStringLiteral("EC"), QStringLiteral("30")},  {QStringLiteral("OU"), QStringLiteral("99")},
    };
    // A species missing from the table passes through trimmed, so a title may already carry a
    // numeric code such as "02".
    return codigos.value(t.EspecieDoc.trimmed(), t.EspecieDoc.trimmed());
}

QString Cresol::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

QString Cresol::DefineEspecieDoc(const Titulo &t) const
{
    // Outside CNAB 240 the inherited table applies. The two differ: "DAM" is "28" there and "99"
    // here, while "DMI", "DSI" and "BDP" are known only here.
    if (componente().layoutRemessa != LayoutRemessa::c240)
        return CresolSCRS::DefineEspecieDoc(t);
    static const QHash<QString, QString> codigos{
        {QStringLiteral("CH"), QStringLiteral("01")}, {QStringLiteral("DM"), QStringLiteral("02")},
        {QStringLiteral("DMI"), QStringLiteral("02")}, {QStringLiteral("DS"), QStringLiteral("04")},
        {QStringLiteral("DSI"), QStringLiteral("04")}, {QStringLiteral("DR"), QStringLiteral("06")},
        {QStringLiteral("LC"), QStringLiteral("07")}, {QStringLiteral("NP"), QStringLiteral("12")},
        {QStringLiteral("RC"), QStringLiteral("17")}, {QStringLiteral("ND"), QStringLiteral("19")},
        {QStringLiteral("BDP"), QStringLiteral("32")},
    };
    return codigos.value(t.EspecieDoc, QStringLiteral("99"));
}

QString Cresol::DefineCodigoMulta(const Titulo &t) const
{
    return t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("1");
}

void Cresol::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    // The headers name the confederation; the rules keep their own name.
    struct NomeDuranteOHeader
    {
        // The declaration order matters: perfil is bound first and antes then copies the name from
        // it. The destructor puts the name back even when the base header throws, so the guard has
        // to exist before Nome is changed below.
        PerfilDoBanco &perfil;
        QString antes = perfil.Nome;
        ~NomeDuranteOHeader() { perfil.Nome = antes; }
    } guarda{perfilAjustavel()};
    perfilAjustavel().Nome = QStringLiteral("CRESOL CONFEDERAÇÃO");
    CresolSCRS::GerarRegistroHeader240(numeroRemessa, r);
}

// Eleven digits (a CPF) give pFisica and fourteen (a CNPJ) give pJuridica; punctuation does not
// count, and an empty tax id falls under pFisica. Whatever kind the title had before is
// overwritten.
void Cresol::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    // The writer's copy of the title takes the payer's kind from its tax id
    // and the mora code from the mora kind.
    t.sacado.pessoa = Texto::digitos(t.sacado.CNPJCPF).size() < 12 ? Pessoa::pFisica : Pessoa::pJuridica;
    // A mora code already on the title wins, and a title without interest keeps its empty code.
    // With interest and no code, only a daily value or a monthly rate can be translated; another
    // kind stops the title here.
    if (t.CodigoMora().isEmpty() && t.ValorMoraJuros > 0) {
        if (t.CodigoMoraJuros == CodigoJuros::cjValorDia)
            t.setCodigoMora(QStringLiteral("1"));
        else if (t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal)
            t.setCodigoMora(QStringLiteral("2"));
        else
            throw Error(QStringLiteral("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !"));
    }
    CresolSCRS::GerarRegistroTransacao240(t, r);
}

void Cresol::AcrescentarValoresDoDetalhe(Valores &v, const Titulo &t) const
{
    const QString numero = t.NossoNumero();
    // True when the number consists of zeros alone, and also when it is empty, since zero equals
    // zero. Such a number goes out without a check digit; "00000000012" gets one appended.
    const bool zerado = Texto::digitos(numero).count(u'0') == numero.size();
    const bool protesta = t.DiasDeProtesto() > 0;
    v.insert(QStringLiteral("nosso_numero_com_digito"), zerado ? numero : numero + CalcularDigitoVerificador(t));
    v.insert(QStringLiteral("carteira_inicial"), t.Carteira().left(1));
    v.insert(QStringLiteral("emissao_cresol"),
             codigoDeEmissao(t, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")));
    v.insert(QStringLiteral("distribuicao_cresol"), DefineCodigoDistribuicao(t));
    // The field takes one character, and a title without a mora code sends "0".
    v.insert(QStringLiteral("codigo_mora_cresol"), t.CodigoMora().isEmpty() ? QStringLiteral("0") : t.CodigoMora().left(1));
    v.insert(QStringLiteral("data_mora_cresol"), t.ValorMoraJuros > 0 ? t.DataMoraJuros : QDate());
    v.insert(QStringLiteral("tipo_desconto"), QString::number(int(t.tipoDesconto)));
    v.insert(QStringLiteral("data_desconto_cresol"), t.ValorDesconto > Currency() ? t.DataDesconto : QDate());
    // Code and days move together: 5 protest days give "1" and 5, while zero or negative days give
    // "3" and 0.
    v.insert(QStringLiteral("codigo_protesto_cresol"), protesta ? QStringLiteral("1") : QStringLiteral("3"));
    v.insert(QStringLiteral("dias_protesto_cresol"), protesta ? t.DiasDeProtesto() : 0);
    v.insert(QStringLiteral("tipo_desconto2"), QString::number(int(t.TipoDesconto2)));
    v.insert(QStringLiteral("tipo_desconto3"), QString::number(int(t.TipoDesconto3)));
}

} // namespace vx::boleto
