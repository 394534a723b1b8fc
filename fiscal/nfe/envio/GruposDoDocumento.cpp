/*
 * Translates what the company, customer, product and payment registers store into the values and
 * groups of the fiscal document. The functions keep no state between calls, and the lookup tables
 * are constant, so the order of calls is free. Failure is told in three ways: the code lookups
 * answer an empty value, the Problema functions and FormaNaNFCe answer a Portuguese text for the
 * user, and CompraGovernamental throws. Icms, ProblemaDaSituacao and ProblemaDaAliquota cut the
 * same stored code in the same way, so a change to one of them must be carried to the others.
 */
#include "fiscal/nfe/envio/GruposDoDocumento.h"

#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/nfe/model/NFe.h"

#include <QHash>

namespace vx::nfe::GruposDoDocumento {

using vx::dfe::Decimal;
using namespace Qt::StringLiterals;

// The comparison is exact after trimming: a blank REGFISC, or "sn" in lower case, counts as the
// normal regime.
bool Simples(const TT_EMP &empresa) { return empresa.REGFISC().trimmed() == u"SN"_s; }

TCSTIcms CstIcms(const QString &par)
{
    static const QHash<QString, TCSTIcms> tabela{
        {u"00"_s, TCSTIcms::cst00}, {u"10"_s, TCSTIcms::cst10}, {u"20"_s, TCSTIcms::cst20},
        {u"30"_s, TCSTIcms::cst30}, {u"40"_s, TCSTIcms::cst40}, {u"41"_s, TCSTIcms::cst41},
        {u"50"_s, TCSTIcms::cst50}, {u"51"_s, TCSTIcms::cst51}, {u"60"_s, TCSTIcms::cst60},
        {u"90"_s, TCSTIcms::cst90}};
    // The code is looked up untrimmed, so callers pass exactly two characters; an empty or
    // one-digit text ends as cstVazio like an unknown code.
    return tabela.value(par, TCSTIcms::cstVazio);
}

namespace {

TOrigemMercadoria origemDe(const QString &codcst)
{
    // Every origin of the layout (0 to 8) is declared as stored; anything
    // else is a foreign good imported directly.
    const QChar c = codcst.isEmpty() ? QChar() : codcst.at(0);
    // The cast relies on the enum values following the digits: '3' minus '0' gives the value 3.
    if (c >= u'0' && c <= u'8')
        return TOrigemMercadoria(c.unicode() - u'0');
    // An empty code arrives here too, since the null character lies outside '0' to '8'.
    return TOrigemMercadoria::oeEstrangeiraImportacaoDireta;
}

// Upper case without accents, so "Cartão" and "CARTAO" name one modality.
QString dobrado(const QString &texto)
{
    // Form D splits "ã" into "a" and a combining tilde; the loop then drops the mark, so "Cartão"
    // ends as "CARTAO".
    QString s = texto.trimmed().normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : s)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toUpper();
    // Repeated inner spaces shrink to one, so a name typed with two spaces still matches its table
    // entry.
    return out.simplified();
}

} // namespace

bool Csosn(const QString &codigo)
{
    bool ok = false;
    const TCSOSNIcms c = StrToCSOSNIcms(ok, codigo.trimmed());
    // Both tests are needed: a conversion that succeeds with the empty value is still no CSOSN.
    return ok && c != TCSOSNIcms::csosnVazio;
}

IcmsDoItem Icms(const QString &codcst, bool simples)
{
    const QString codigo = codcst.trimmed();
    IcmsDoItem i;
    // This test must come before the code is cut up: "102" would otherwise be read as origin 1 and
    // situation "02". The early return leaves CST empty and the origin national.
    if (simples && Csosn(codigo)) {
        bool ok = false;
        i.CSOSN = StrToCSOSNIcms(ok, codigo);
        return i;
    }
    i.orig = origemDe(codigo);
    // "060" gives origin 0 and situation "60"; a code too short leaves an empty text here and so
    // cstVazio.
    i.CST = CstIcms(codigo.mid(1, 2));
    // Under the Simples regime both fields end up filled: "000" carries cst00 with csosn102, and
    // "060" carries cst60 with csosn500.
    if (simples) {
        const QString par = codigo.mid(1, 2);
        i.CSOSN = par == u"00"_s   ? TCSOSNIcms::csosn102
                  : par == u"40"_s ? TCSOSNIcms::csosn400
                                   : TCSOSNIcms::csosn500;
    }
    return i;
}

QString ProblemaDaSituacao(const QString &codcst, bool simples)
{
    const QString codigo = codcst.trimmed();
    if (codigo.isEmpty())
        return u"Informe a situação tributária (CST/CSOSN) do produto."_s;
    // Mirrors the first test of Icms, so a code that Icms carries unchanged is never reported.
    if (simples && Csosn(codigo))
        return {};
    // The upper bound refuses 9 as an origin. Passing this point guarantees three characters,
    // which the cut below depends on.
    if (codigo.size() != 3 || !codigo.at(0).isDigit() || codigo.at(0) > u'8')
        return simples ? u"A situação tributária \"%1\" não é um CSOSN do Simples Nacional (101, 102, 103, 201, 202, "
                         "203, 300, 400, 500 ou 900) nem uma origem de 0 a 8 seguida de um CST."_s.arg(codigo)
                       : u"A situação tributária \"%1\" deve ser a origem da mercadoria (0 a 8) seguida do CST do "
                         "ICMS, como 000 ou 060."_s.arg(codigo);
    // Under the normal regime "102" reaches this point as origin 1 with the unknown situation
    // "02"; the second Csosn call then chooses the message that explains the mix-up of regimes.
    if (CstIcms(codigo.mid(1, 2)) == TCSTIcms::cstVazio)
        return Csosn(codigo) ? u"A situação tributária \"%1\" é um CSOSN do Simples Nacional, mas a empresa é do "
                               "regime normal: informe a origem seguida do CST do ICMS, como 000 ou 060."_s.arg(codigo)
                             : u"A situação tributária \"%1\" tem um CST do ICMS que a NFC-e não conhece: use 00, 10, "
                               "20, 30, 40, 41, 50, 51, 60 ou 90 depois da origem."_s.arg(codigo);
    return {};
}

QString ProblemaDaAliquota(const QString &codcst, const Currency &aliquota, bool simples)
{
    const QString codigo = codcst.trimmed();
    // A code of the wrong length is left to ProblemaDaSituacao. A zero or negative rate goes on to
    // the switch: "000" at 0 is reported, "040" at 0 is not.
    if (simples || codigo.size() != 3 || aliquota > Currency())
        return {};
    switch (CstIcms(codigo.mid(1, 2))) {
    case TCSTIcms::cst00:
    case TCSTIcms::cst10:
    case TCSTIcms::cst20:
    case TCSTIcms::cst70:
        return u"A situação tributária \"%1\" tributa o ICMS, mas está sem alíquota: informe a alíquota do ICMS "
               "no cadastro da situação tributária."_s.arg(codigo);
    default:
        return {};
    }
}

std::optional<FormaDoPagamento> FormaDoTipo(const QString &modalidade, const QString &tipoDoCartao,
                                            const QString &pix, const QString &descricao)
{
    FormaDoPagamento f;
    const QString m = dobrado(modalidade);
    const QString d = descricao.trimmed();
    // The PIX flag is tried first, so it wins over whatever modality the type also carries.
    if (pix.trimmed().toUpper() == u"S"_s)
        f.tPag = TpcnFormaPagamento::fpPagamentoInstantaneo;
    else if (m == u"DINHEIRO"_s)
        f.tPag = TpcnFormaPagamento::fpDinheiro;
    else if (m == u"CHEQUE"_s)
        f.tPag = TpcnFormaPagamento::fpCheque;
    else if (m == u"CARTAO"_s && dobrado(tipoDoCartao) == u"DEBITO"_s)
        f.tPag = TpcnFormaPagamento::fpCartaoDebito;
    else if (m == u"CARTAO"_s && dobrado(tipoDoCartao) == u"CREDITO"_s)
        f.tPag = TpcnFormaPagamento::fpCartaoCredito;
    else if (m == u"BOLETO"_s)
        f.tPag = TpcnFormaPagamento::fpBoletoBancario;
    else if (m == u"OUTROS"_s || m.isEmpty()) {
        const QString nome = dobrado(d);
        bool achada = false;
        // The search follows the enum's order up to fpPagamentoPosterior; a form declared after
        // that one would not be found by name. An empty description skips the loop.
        for (int i = 0; i <= int(TpcnFormaPagamento::fpPagamentoPosterior) && !nome.isEmpty() && !achada; ++i) {
            const auto forma = TpcnFormaPagamento(i);
            // "Cartão da Loja" names "Cartão da Loja (Private Label)".
            const QString daForma = dobrado(FormaPagamentoToDescricao(forma));
            // fpOutro is left out so that a description "Outros" does not count as a name found:
            // without a modality such a type must still end with no form.
            if (forma != TpcnFormaPagamento::fpOutro
                && (daForma == nome || daForma.section(u" ("_s, 0, 0).trimmed() == nome)) {
                f.tPag = forma;
                achada = true;
            }
        }
        // With the modality "Outros" and no name found, tPag keeps its default fpOutro.
        if (!achada && m.isEmpty())
            return std::nullopt;
    } else {
        // A card of no kind, or a modality the table does not name.
        return std::nullopt;
    }
    // The layout takes 2 to 60 characters in xPag, so a shorter description is replaced and a
    // longer one cut.
    if (f.tPag == TpcnFormaPagamento::fpOutro)
        f.xPag = d.size() >= 2 ? d.left(60) : u"Outros"_s;
    return f;
}

TCSTIBSCBS CstIbsCbs(const QString &codigo)
{
    static const QHash<QString, TCSTIBSCBS> tabela{
        {u"000"_s, TCSTIBSCBS::cst000}, {u"200"_s, TCSTIBSCBS::cst200}, {u"220"_s, TCSTIBSCBS::cst220},
        {u"400"_s, TCSTIBSCBS::cst400}, {u"510"_s, TCSTIBSCBS::cst510}, {u"620"_s, TCSTIBSCBS::cst620}};
    // Spaces around the code are tolerated here, unlike in CstIcms.
    return tabela.value(codigo.trimmed(), TCSTIBSCBS::cstNenhum);
}

QString FormaNaNFCe(const QString &modalidade, const QString &tipoDoCartao, const QString &pix,
                    const QString &descricao)
{
    // Uses the same rule as the document, so the text shown cannot differ from the form chosen.
    const std::optional<FormaDoPagamento> f = FormaDoTipo(modalidade, tipoDoCartao, pix, descricao);
    if (!f) {
        // A card without a form has a kind that is neither debit nor credit, hence its own
        // message.
        if (dobrado(modalidade) == u"CARTAO"_s)
            return u"Na NFC-e: escolha se o cartão é de Crédito ou de Débito; sem isso o valor sai como 01 - "
                   "Dinheiro."_s;
        return u"Na NFC-e: escolha a modalidade do tipo; sem ela o valor sai como 01 - Dinheiro."_s;
    }
    return u"Na NFC-e: %1 - %2"_s.arg(FormaPagamentoToStr(f->tPag), FormaPagamentoToDescricao(f->tPag, f->xPag));
}

void CompraGovernamental(const TT_CLI &cliente, TIde &ide)
{
    const QString orgao = cliente.orgao_do_governo().trimmed();
    if (orgao.isEmpty())
        return;
    static const QHash<QString, TtpEnteGov> entes{{u"UNIAO"_s, TtpEnteGov::tcgUniao},
                                                  {u"ESTADO"_s, TtpEnteGov::tcgEstados},
                                                  {u"MUNICIPIO"_s, TtpEnteGov::tcgMunicipios},
                                                  {u"DISTRITO_FEDERAL"_s, TtpEnteGov::tcgDistritoFederal}};
    // Case is ignored but accents are not: "uniao" is found, while "união" raises the error.
    const auto ente = entes.constFind(orgao.toUpper());
    if (ente == entes.cend())
        throw Error(u"Órgão governamental inválido no cadastro do cliente"_s);
    ide.gCompraGov.tpEnteGov = *ente;
    ide.gCompraGov.pRedutor = Decimal::fromDouble(cliente.perc_red_gov());
    // Any other operation type leaves tpOperGov as it was, without an error.
    const QString tipo = cliente.tipo_op_gov().trimmed();
    if (tipo == u"FORNECIMENTO"_s)
        ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
    else if (tipo == u"RECEBIMENTO"_s)
        ide.gCompraGov.tpOperGov = TtpOperGov::togRecebimentoPag;
}

void Emitente(const TT_EMP &emp, TEmit &e)
{
    e.CNPJCPF = vx::TextFold::digitsOnly(emp.CNPJEMP());
    e.IE = vx::TextFold::digitsOnly(emp.IEEMP());
    e.xNome = emp.DEEMP().trimmed();
    e.xFant = emp.FANTEMP().trimmed();
    // "11" and "3333-4444" give "(11) 3333-4444"; a blank area code drops its brackets too.
    e.EnderEmit.fone = (emp.DDDEMP().trimmed().isEmpty() ? QString() : u'(' + emp.DDDEMP().trimmed() + u')') +
                       u' ' + emp.FONEMP();
    // Held as a number, so leading zeros go: "01234-567" becomes 1234567, and an empty code
    // becomes 0.
    e.EnderEmit.CEP = vx::TextFold::digitsOnly(emp.CEPEMP()).toInt();
    e.EnderEmit.xLgr = emp.ENDEMP().trimmed();
    e.EnderEmit.nro = emp.NUMEMP().trimmed();
    e.EnderEmit.xBairro = emp.BAIEMP().trimmed();
    e.EnderEmit.UF = emp.ESTEMP().trimmed();
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = u"BRASIL"_s;
    e.IEST.clear();
}

void RegimeDoEmitente(const TT_EMP &empresa, const TT_CLI &cliente, TEmit &emitente)
{
    const QString crt = empresa.CRT().trimmed();
    const bool simples = Simples(empresa);
    // When no branch applies, as for a Simples company with blank CRT whose customer has
    // CalcularIcmsST "S", the issuer keeps the CRT it came with.
    if (crt.isEmpty() && simples && cliente.CalcularIcmsST() != u"S"_s)
        emitente.CRT = TpcnCRT::crtSimplesNacional;
    else if (crt.isEmpty() && !simples)
        emitente.CRT = TpcnCRT::crtRegimeNormal;
    else if (!crt.isEmpty() && simples) {
        if (crt == u"crtSimplesNacional"_s)
            emitente.CRT = TpcnCRT::crtSimplesNacional;
        else if (crt == u"crtSimplesExcessoReceita"_s)
            emitente.CRT = TpcnCRT::crtSimplesExcessoReceita;
        else if (crt == u"crtRegimeNormal"_s)
            emitente.CRT = TpcnCRT::crtRegimeNormal;
    }
    // Eleven characters are the length of a CPF. This stands last because it overrides whatever
    // the branches above chose.
    if (empresa.CNPJEMP().size() == 11)
        emitente.CRT = TpcnCRT::crtRegimeNormal;
}

namespace {
constexpr int kInfAdProdMaximo = 500;
}

void TextosDoItem(const QString &infoAdic, const QString &infoAdic2, const QString &observacao,
                  TDetCollectionItem &det)
{
    const QString info = infoAdic.trimmed();
    const QString obs = observacao.trimmed();
    if (!info.isEmpty()) {
        det.Prod.xProd = info.left(120).trimmed();
        QString resto;
        if (info.size() > 120) {
            // At most 254 characters follow the name, so anything past position 374 of the text is
            // dropped.
            resto = info.mid(120, 254).trimmed();
            det.infAdProd = resto;
        }
        const QString info2 = infoAdic2.trimmed();
        if (!info2.isEmpty()) {
            // The second text and the observations share 254 characters; after a remainder of 254
            // and a space that makes 509, which is why the final cut is needed.
            det.infAdProd = det.infAdProd + u' ' + (info2 + u' ' + obs).trimmed().left(254);
        } else if (resto.trimmed().size() + obs.size() > 254) {
            const QString junto = resto.trimmed() + u' ' + obs;
            // A joined text of 300 characters becomes 254, a space and the other 46.
            det.infAdProd = junto.left(254).trimmed() + u' ' + junto.mid(254, 300);
        } else {
            det.infAdProd = (resto.trimmed() + u' ' + obs).trimmed();
        }
    } else if (!obs.isEmpty()) {
        // Without additional text the item keeps the name already in xProd.
        det.infAdProd = obs;
    }
    // The texts the register keeps add up to more than the layout takes: a
    // longer one would stop the document at its schema.
    if (det.infAdProd.size() > kInfAdProdMaximo)
        det.infAdProd = det.infAdProd.left(kInfAdProdMaximo).trimmed();
}

} // namespace vx::nfe::GruposDoDocumento
