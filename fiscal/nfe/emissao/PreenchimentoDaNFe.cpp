/*
 * Fills the NFe document tree from the invoice held by RegrasDaNota, the screen's fields and the
 * stored invoice record. PreencherNFe builds one Preenchimento and runs its steps in a fixed
 * order. The steps share the document and a few members: the destination and the kind of consumer
 * are settled before the items, the items add up the sums, and the totals, billing and payment
 * read them. The database is read only for suppliers' tax numbers and the instalments. A customer
 * who cannot be identified, or whose foreign country is unknown, stops the filling with an Error.
 */
#include "fiscal/nfe/emissao/PreenchimentoDaNFe.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/emissao/Aritmetica.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/envio/GeracaoDaNFCe.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfse/codes/TabelaDePaises.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace vx::nfe {

using namespace Qt::StringLiterals;
namespace G = GruposDoDocumento;

// The order of the entries is part of the contract: ResponsavelTecnicoDaInstalacao reads them by
// position as tax number, contact, e-mail and phone. The list is built once, on first use.
const QList<Setting> &DeclaracoesDoResponsavelTecnico()
{
    static const QList<Setting> declaracoes{
        {.group = u"ResponsavelTecnico"_s, .key = u"CNPJ"_s, .label = u"CNPJ do responsável técnico"_s,
         .maximum = 18, .environment = "VENDRIX_RESPTEC_CNPJ"},
        {.group = u"ResponsavelTecnico"_s, .key = u"Contato"_s, .label = u"Contato do responsável técnico"_s,
         .maximum = 60, .environment = "VENDRIX_RESPTEC_CONTATO"},
        {.group = u"ResponsavelTecnico"_s, .key = u"Email"_s, .label = u"E-mail do responsável técnico"_s,
         .maximum = 60, .environment = "VENDRIX_RESPTEC_EMAIL"},
        {.group = u"ResponsavelTecnico"_s, .key = u"Fone"_s, .label = u"Telefone do responsável técnico"_s,
         .maximum = 20, .environment = "VENDRIX_RESPTEC_FONE"},
    };
    return declaracoes;
}

ResponsavelTecnico ResponsavelTecnicoDaInstalacao()
{
    const QList<Setting> &d = DeclaracoesDoResponsavelTecnico();
    return {d.at(0).text().trimmed(), d.at(1).text().trimmed(), d.at(2).text().trimmed(), d.at(3).text().trimmed()};
}

// Accepts a country as its numeric code, its name, the part of the name before a comma, or its
// two- or three-letter code. A blank text gives the result's defaults, while an unknown one gives
// code 0, which the step for the recipient refuses for a customer abroad.
PaisDoDestinatario PaisDoCliente(const QString &pais)
{
    const QString procurado = TextFold::comparable(pais);
    if (procurado.isEmpty())
        return {};
    // Text made only of digits is compared by code alone, never by name.
    const bool numero = TextFold::digitsOnly(procurado) == procurado;
    for (const nfse::Pais &p : nfse::TabelaDePaises()) {
        const QString nome = TextFold::comparable(p.nome);
        // "Albânia, República da" is named "ALBANIA" as well.
        const bool achado = numero ? p.bacen == procurado.toInt()
                                   : procurado == nome || procurado == nome.section(u',', 0, 0).trimmed() ||
                                         procurado == p.iso2.toUpper() || procurado == p.iso3.toUpper();
        if (achado)
            return {p.bacen, p.nome};
    }
    return {0, QString()};
}

// Joins the area code to a number that lacks it: "011" and "3333-4444" give "1133334444". A number
// of another length, such as one that already holds its area code, is returned as digits without
// the area.
QString FoneComDDD(const QString &ddd, const QString &fone)
{
    const QString numero = TextFold::digitsOnly(fone);
    QString area = TextFold::digitsOnly(ddd);
    if (area.size() == 3 && area.startsWith(u'0'))
        area.remove(0, 1);
    if ((numero.size() == 8 || numero.size() == 9) && area.size() == 2)
        return area + numero;
    return numero;
}

// Splits a delivery street that ends with the customer's number. "AV BRASIL, 200" with the number
// "200" gives "AV BRASIL" and "200". When nothing can be split and the street is not the
// customer's own, the number becomes "S/N", so a wrong number is not declared.
LogradouroDaEntrega LogradouroENumeroDaEntrega(const QString &rua, const QString &ruaDoCliente,
                                               const QString &numeroDoCliente)
{
    const QString r = rua.simplified();
    const QString numero = numeroDoCliente.simplified();
    const bool semNumero = numero.isEmpty() || numero.compare(u"S/N"_s, Qt::CaseInsensitive) == 0;
    if (!semNumero && r.size() > numero.size() && r.endsWith(numero, Qt::CaseInsensitive)) {
        const QString antes = r.left(r.size() - numero.size());
        // Only a number that stands apart ("…BRASIL 200", "…B, 200"), never
        // the tail of another one ("RUA 1200").
        if (antes.endsWith(u' ') || antes.endsWith(u',')) {
            QString logradouro = antes.trimmed();
            while (logradouro.endsWith(u','))
                logradouro.chop(1);
            logradouro = logradouro.trimmed();
            if (!logradouro.isEmpty())
                return {logradouro, numero};
        }
    }
    // The delivery goes to the customer's own street, written without the number, so the
    // registered number applies.
    if (!semNumero && r.compare(ruaDoCliente.simplified(), Qt::CaseInsensitive) == 0)
        return {r, numero};
    return {r, u"S/N"_s};
}

namespace {


Currency cents(Currency v) { return Arredonda2Casas(v); }
// A percentage of a value: 18 over 250.00 gives 45.00. The result is not rounded to cents here;
// callers wrap it in cents() where the document needs it.
Currency pct(Currency taxa, Currency valor) { return taxa * valor / qint64(100); }

// The layout's groups that carry the substitution and the relieved ICMS:
// a value set for another situation is not written, so it is not summed.
bool temGrupoST(const TICMS &icms)
{
    switch (icms.CST) {
    case TCSTIcms::cst10: case TCSTIcms::cst30: case TCSTIcms::cst70: case TCSTIcms::cst90: return true;
    default: return false;
    }
}
// The groups that carry the item's own ICMS (vBC, vICMS): the situations
// 30, 40, 41, 50 and 60 and every CSOSN but 900 have none, so a base worked
// out for such an item is neither carried nor summed, or the note's total
// would declare a base no item does.
bool temIcmsProprio(const TICMS &icms, bool gruposDoSimples)
{
    if (gruposDoSimples)
        return icms.CSOSN == TCSOSNIcms::csosn900;
    switch (icms.CST) {
    case TCSTIcms::cst00: case TCSTIcms::cst10: case TCSTIcms::cst20: case TCSTIcms::cst51: case TCSTIcms::cst70:
    case TCSTIcms::cst90: return true;
    default: return false;
    }
}
// Tells the situations in which a discounted ICMS may be declared as relieved. In the others, such
// as 00, icms() declares none and the tax stays whole.
bool temDesoneracao(TCSTIcms cst)
{
    switch (cst) {
    case TCSTIcms::cst20: case TCSTIcms::cst30: case TCSTIcms::cst40: case TCSTIcms::cst41: case TCSTIcms::cst50:
    case TCSTIcms::cst70: case TCSTIcms::cst90: return true;
    default: return false;
    }
}

// The motive of a relieved ICMS, one the item's group accepts: SUFRAMA for
// a recipient registered there, in the groups that know it (30; 40, 41 and
// 50); "Outros" in the others. The model's first motive (taxi) would be a
// false declaration, and the groups 20, 70 and 90 refuse it.
TpcnMotivoDesoneracaoICMS motivoDaDesoneracao(TCSTIcms cst, bool suframa)
{
    const bool aceitaSuframa = cst == TCSTIcms::cst30 || cst == TCSTIcms::cst40 || cst == TCSTIcms::cst41 ||
                               cst == TCSTIcms::cst50;
    return suframa && aceitaSuframa ? TpcnMotivoDesoneracaoICMS::mdiSuframa : TpcnMotivoDesoneracaoICMS::mdiOutros;
}

// An unknown or blank digit counts as a normal invoice.
TpcnFinalidadeNFe finalidadeDe(const QString &digito)
{
    if (digito == u"2"_s) return TpcnFinalidadeNFe::fnComplementar;
    if (digito == u"3"_s) return TpcnFinalidadeNFe::fnAjuste;
    if (digito == u"4"_s) return TpcnFinalidadeNFe::fnDevolucao;
    if (digito == u"5"_s) return TpcnFinalidadeNFe::fnCredito;
    if (digito == u"6"_s) return TpcnFinalidadeNFe::fnDebito;
    return TpcnFinalidadeNFe::fnNormal;
}

// A stored real as plain number text: "150", "1250.5"; never padded with
// decimal zeros, which would overrun the vehicle's short fields.
QString numeroComoTexto(Currency valor)
{
    QString t = valor.toInvariantString(4);
    // The test for the point protects whole numbers: "150.0000" becomes "150", and without it a
    // text such as "100" would lose its own zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

// A plate the layout accepts ("ABC1234", "ABC1D23"); anything else gives nothing.
QString placaValida(const QString &placa)
{
    // Hyphens and blanks go before the test, so "abc-1234" is accepted as "ABC1234".
    QString p = placa.toUpper();
    p.remove(u'-').remove(u' ');
    static const QRegularExpression forma(u"^([A-Z]{2,3}[0-9]{4}|[A-Z]{3,4}[0-9]{3}|[A-Z0-9]{7})$"_s);
    return forma.match(p).hasMatch() ? p : QString();
}

// Fills one document and is then thrown away. The sums start at zero and are not reset, so a
// second run on the same object would count the items twice.
class Preenchimento
{
public:
    Preenchimento(Session &s, RegrasDaNota &r, const DeclaracoesDaNota &d, const DadosDoPreenchimento &dd, TNFe &n)
        : sessao(s), regras(r), dis(d), dados(dd), tela(dd.tela), nfe(n), emp(r.empresa), cli(r.cliente),
          simples(G::Simples(r.empresa))
    {
        // The screen's choice is a text such as "4-Devolução", of which only the first character
        // counts; a blank choice becomes "1".
        finalidade = tela.finalidade.trimmed().left(1);
        if (finalidade.isEmpty())
            finalidade = u"1"_s;
        devolucaoNaCaixa = tela.finalidade.trimmed().startsWith(u"4"_s);
    }

    void executar()
    {
        const TT_NFS &nota = dados.nota;
        // A sum of percentages, not an amount; pisCofins takes it off each product value.
        descontoVenda = nota.PERCDESCICMS() + nota.PERCDESCPIS() + nota.PERCDESCCOFINS();
        // The order matters. The items need the issuer's tax regime, the destination and the
        // consumer flag from the steps before them, and ajustes may still correct the destination
        // that destino chose. The totals come after the items; billing and payment copy the total
        // value from them.
        identificacao();
        if (!simples)
            G::CompraGovernamental(cli, nfe.Ide);
        emitente();
        destino();
        ajustes();
        entrega();
        itens();
        totais();
        transporte();
        cobranca();
        pagamento();
        responsavel();
        adicionais();
    }

private:
    QString estemp() const { return emp.ESTEMP().trimmed(); }
    QString estcli() const { return cli.ESTCLI().trimmed(); }
    // Without a delivery address the goods go to the customer's own state.
    QString ufEntrega() const
    {
        return regras.entrega.UF().trimmed().isEmpty() ? estcli() : regras.entrega.UF().trimmed();
    }
    bool importacao() const { return regras.cab.cfop.trimmed() == u"3101"_s || regras.cab.cfop.trimmed() == u"3102"_s; }

    // The first two digits of a municipality's IBGE code are its state: 3550308 gives 35.
    int ufDoEmitente() const { return QString::number(tela.ibgeemplog).left(2).toInt(); }

    void identificacao()
    {
        TIde &ide = nfe.Ide;
        const TT_NFS &nota = dados.nota;
        nfe.infNFe.Versao = 4.0;
        ide.natOp = tela.natOp.trimmed().isEmpty() ? regras.cfop.DECFOP().trimmed() : tela.natOp.trimmed();
        if (ide.natOp.isEmpty())
            ide.natOp = u"VENDA DE MERCADORIA"_s;
        ide.indPag = TpcnIndicadorPagamento::ipVista;
        ide.modelo = 55;
        ide.serie = nota.SERIE().trimmed().toInt();
        ide.nNF = int(nota.NUMNF());
        ide.cNF = vx::dfe::GerarCodigoDFe(ide.nNF, 8);
        // The clock as the shop's state reads it: the screen's date is a day of
        // the shop's calendar, so the clock's time joins it in the state's
        // offset; a terminal in another zone would otherwise move the issue
        // to the day before or after the one typed.
        const QDateTime agora =
            vx::dfe::FusoHorario::NaUF(vx::dfe::CUFtoUF(ufDoEmitente()), regras.relogio->now());
        ide.dEmi = regras.cab.dtsai.isValid() ? QDateTime(regras.cab.dtsai.date(), agora.time(), agora.timeZone())
                                              : agora;
        // The exit date is the issue day with the current time; when the screen asks for none,
        // both fields stay unset.
        if (!tela.semDataDeSaida) {
            ide.dSaiEnt = QDateTime(ide.dEmi.date(), agora.time(), agora.timeZone());
            ide.hSaiEnt = ide.dSaiEnt;
        }
        if (!simples)
            ide.dPrevEntrega = QDateTime(agora.date().addDays(3), QTime());
        ide.tpNF = regras.cfop.ENTSAI().trimmed() == u"E"_s ? TTipoNFe::tnEntrada : TTipoNFe::tnSaida;
        ide.tpEmis = TVIVoTipoEmissao::teNormal;
        ide.tpAmb = tela.ambiente;
        // The referenced key goes in for a return or when the screen asks for it. Only its digits
        // are kept, since a key is often pasted with blanks between its groups.
        if ((finalidade == u"4"_s || tela.referenciarID) && !tela.nfRef.trimmed().isEmpty())
            ide.NFref.New().refNFe = TextFold::digitsOnly(tela.nfRef);
        ide.cUF = ufDoEmitente();
        ide.cMunFG = tela.ibgeemplog;
        ide.finNFe = finalidadeDe(finalidade);
        // A typed return CFOP makes the document a return whatever the screen's purpose is. Only
        // finNFe changes: the steps that test finalidade go on with the screen's choice.
        const QString cfop = tela.cfopDigitado.trimmed();
        if (cfop == u"6202"_s || cfop == u"5202"_s)
            ide.finNFe = TpcnFinalidadeNFe::fnDevolucao;
        ide.tpImp = tela.tipoDANFE;
        ide.indIntermed = TindIntermed::iiSemOperacao;
        ide.tpNFDebito = TtpNFDebito::tdNenhum;
        ide.tpNFCredito = TtpNFCredito::tcNenhum;
        // The sale counts as made in person when a customer of another state receives the goods in
        // the company's state, or when the order is not marked for later delivery. An invoice
        // whose TPENT is blank falls in the second case.
        ide.indPres = TpcnPresencaComprador::pcNao;
        if (estemp() != estcli() && ufEntrega() == estemp())
            ide.indPres = TpcnPresencaComprador::pcPresencial;
        else if (regras.venda.TPENT().trimmed() != u"E"_s)
            ide.indPres = TpcnPresencaComprador::pcPresencial;
    }

    void emitente()
    {
        TEmit &e = nfe.Emit;
        // The common routine fills the issuer first; the complement, city code and city name are
        // then replaced, so these lines must stay after it.
        G::Emitente(emp, e);
        e.EnderEmit.xCpl.clear();
        e.EnderEmit.cMun = tela.ibgeemplog;
        e.EnderEmit.xMun = tela.cidEmit.trimmed();
        G::RegimeDoEmitente(emp, cli, e);
    }

    // Needs idDest already decided, because a recipient abroad is the one case allowed to have no
    // tax number.
    void conferirIdentificacao() const
    {
        if (nfe.Ide.idDest != TpcnDestinoOperacao::doExterior && TextFold::digitsOnly(cli.CNPJ_CPFCLI()).isEmpty())
            throw Error(u"Erro: Cliente "_s + cli.FANTCLI() + u" está com CNPJ/CPF em branco. "_s +
                        u"A identificação é obrigatória antes do endereço."_s);
    }

    void destino()
    {
        TIde &ide = nfe.Ide;
        // A customer of another state makes the sale interstate only if the goods leave the
        // company's state. A company in SP selling to a customer of RJ with delivery in SP makes
        // an internal sale.
        if (estcli() == u"EX"_s)
            ide.idDest = TpcnDestinoOperacao::doExterior;
        else if (estcli() == estemp())
            ide.idDest = TpcnDestinoOperacao::doInterna;
        else if (ufEntrega() != estemp())
            ide.idDest = TpcnDestinoOperacao::doInterestadual;
        else
            ide.idDest = TpcnDestinoOperacao::doInterna;

        conferirIdentificacao();
        TDest &d = nfe.Dest;
        d.CNPJCPF = ide.idDest == TpcnDestinoOperacao::doExterior ? QString() : TextFold::digitsOnly(cli.CNPJ_CPFCLI());
        // The name as it stands: the writer escapes it once.
        d.xNome = tela.stcli.trimmed().isEmpty() ? cli.DECLI().trimmed() : tela.stcli.trimmed();

        const QString stie = tela.stie.trimmed().toUpper();
        const QString insc = cli.INSC_RGCLI().toUpper();
        const QString tipo = cli.TIPOCLI().trimmed();
        const auto isento = [](const QString &t) { return t == u"ISENTO"_s || t == u"ISENTA"_s; };
        const auto ie = [&] { return importacao() ? QString() : TextFold::digitsOnly(stie); };
        // The blocks below run from the general case to the particular one, and a later block
        // overrides an earlier one. Changing their order changes who counts as a contributor.
        d.IE.clear();
        d.indIEDest = TindIEDest::inContribuinte;
        ide.indFinal = TpcnConsumidorFinal::cfNao;
        if (tipo == u"J"_s) {
            if (!isento(insc.trimmed()) && !isento(stie))
                d.IE = ie();
            d.indIEDest = TindIEDest::inContribuinte;
            consumidor = false;
        }
        if (tipo != u"F"_s && insc != u"ISENTO"_s) {
            d.indIEDest = TindIEDest::inContribuinte;
        } else {
            d.indIEDest = TindIEDest::inNaoContribuinte;
            if (tipo == u"F"_s)
                ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
            consumidor = true;
        }
        if (tipo == u"F"_s) {
            d.indIEDest = TindIEDest::inNaoContribuinte;
            ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
            consumidor = true;
        }
        // A company marked as exempt on the screen, or with no registration in the register, is
        // treated as a final consumer.
        if (tipo == u"J"_s && (stie == u"ISENTO"_s || insc.trimmed().isEmpty())) {
            d.indIEDest = TindIEDest::inNaoContribuinte;
            ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
            consumidor = true;
        }
        // A rural producer with a registration is a contributor even as a natural person. The
        // consumer flag may still be true from the blocks above, but difal also asks for indFinal,
        // so a producer who stays a contributor gets no share of the destination state.
        if (cli.PRRURAL().trimmed() == u"S"_s && stie != u"ISENTO"_s && !stie.isEmpty()) {
            d.indIEDest = TindIEDest::inContribuinte;
            ide.indFinal = TpcnConsumidorFinal::cfNao;
            d.IE = ie();
        }
        // A contributor must be identified by its registration.
        if (d.indIEDest == TindIEDest::inContribuinte && d.IE.isEmpty())
            d.indIEDest = TindIEDest::inNaoContribuinte;
        d.ISUF = regras.suframa.trimmed();

        TEnderDest &a = d.EnderDest;
        // An import has a fixed address abroad, whatever the customer's register says.
        if (importacao()) {
            a.UF = u"EX"_s;
            a.cPais = 9970;
            a.xPais = u"EX"_s;
            a.cMun = 9999999;
            a.xMun = u"EXTERIOR"_s;
        } else {
            a.UF = estcli();
            a.cPais = tela.codpaisemit;
            a.xPais = tela.paisemit;
            a.cMun = regras.codcidcli;
            a.xMun = cli.CIDCLI().trimmed();
            // A recipient abroad goes with its own country, which names it
            // instead of a tax id and gives the address abroad; as one of
            // Brazil it would stop the document at its schema.
            if (a.UF == u"EX"_s && (a.cPais <= 0 || a.cPais == 1058))
                throw Error(u"O país do cliente estrangeiro "_s + cli.DECLI().trimmed() +
                            u" não está na tabela de países: corrija o campo País do cadastro do cliente."_s);
        }
        a.CEP = TextFold::digitsOnly(cli.CEPCLI()).toInt();
        a.xLgr = cli.ENDCLI().trimmed();
        a.nro = cli.NUMCLI().trimmed();
        // The register's comment stands in when the complement is blank.
        a.xCpl = cli.COMPCLI().trimmed().isEmpty() ? cli.COMENT().trimmed() : cli.COMPCLI().trimmed();
        a.xBairro = cli.BAICLI().trimmed();
        d.Email = cli.EMAILCLI().trimmed().toLower();
        if (a.UF != u"EX"_s) {
            // A phone outside 6 to 14 digits is left out of the document and the user is warned,
            // if the screen gave a way to warn. A blank phone is left out without a warning.
            const QString fone = FoneComDDD(cli.DDDCLI(), cli.FONECLI());
            if (!fone.isEmpty() && (fone.size() < 6 || fone.size() > 14) && tela.aviso)
                tela.aviso(u"Problemas com o Telefone do Cliente!!!"_s);
            a.fone = fone.size() >= 6 && fone.size() <= 14 ? fone : QString();
        }
        // The state of the address is tested, not the customer's, so an import, whose address was
        // fixed to "EX" above, comes here as well.
        if (a.UF == u"EX"_s) {
            d.indIEDest = TindIEDest::inNaoContribuinte;
            consumidor = true;
        }
        // A non-contributor carries no registration: the layout refuses one.
        if (d.indIEDest == TindIEDest::inNaoContribuinte)
            d.IE.clear();
        // Within Brazil the authority takes a non-contributor only as a final
        // consumer ("ISENTA", a register of neither kind), with its state's
        // share when the sale is interstate.
        if (d.indIEDest == TindIEDest::inNaoContribuinte && a.UF != u"EX"_s) {
            ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
            consumidor = true;
        }
    }

    // Corrects the destination and the buyer's presence by the company's setting, the order and
    // the operation. The later test wins: an order for immediate delivery is made internal, yet a
    // CFOP such as "6102" turns it interstate again, and a customer abroad is decided last, over
    // everything else.
    void ajustes()
    {
        TIde &ide = nfe.Ide;
        if (nfe.Dest.EnderDest.UF != u"EX"_s && dados.config.OPINTUFCLI().trimmed() == u"S"_s &&
            ufEntrega() != estemp())
            ide.idDest = TpcnDestinoOperacao::doInterestadual;
        if (regras.venda.AUTOCOD_V() > 0 && regras.venda.TPENT().trimmed() != u"E"_s)
            ide.idDest = TpcnDestinoOperacao::doInterna;
        const QString cfop = regras.cfop.CDCFOP().trimmed();
        const int primeiro = cfop.isEmpty() ? 0 : cfop.left(1).toInt();
        // Codes beginning with 6 or more are taken as interstate and not in person. Those
        // beginning with 9 are brought back to internal just below when customer and company share
        // the state.
        if (primeiro > 5) {
            ide.indPres = TpcnPresencaComprador::pcNao;
            ide.idDest = TpcnDestinoOperacao::doInterestadual;
        }
        if (primeiro == 9 && estcli() == estemp()) {
            ide.indPres = TpcnPresencaComprador::pcPresencial;
            ide.idDest = TpcnDestinoOperacao::doInterna;
        }
        if (estcli() == u"EX"_s)
            ide.idDest = TpcnDestinoOperacao::doExterior;
    }

    void entrega()
    {
        const TT_ENDENT &e = regras.entrega;
        // The layout names a delivery place by its CNPJ or CPF, which a
        // recipient abroad has not: its own address abroad is where it goes.
        if (e.ENDE().trimmed().isEmpty() || nfe.Ide.idDest == TpcnDestinoOperacao::doExterior)
            return;
        conferirIdentificacao();
        TEntrega &l = nfe.Entrega;
        l.CNPJCPF = nfe.Ide.idDest == TpcnDestinoOperacao::doExterior ? QString() : TextFold::digitsOnly(cli.CNPJ_CPFCLI());
        const LogradouroDaEntrega rua = LogradouroENumeroDaEntrega(e.ENDE(), cli.ENDCLI(), cli.NUMCLI());
        l.xLgr = rua.xLgr;
        l.nro = rua.nro;
        l.xNome = e.NOME().trimmed();
        l.xCpl = e.COMPLEM().trimmed();
        l.xBairro = e.BAIR().trimmed();
        // The delivery city's own code is preferred; without one the customer's city is used, or
        // the code for abroad on an import.
        l.cMun = regras.ibgeCidEnt > 0 ? regras.ibgeCidEnt : (importacao() ? 9999999 : regras.codcidcli);
        l.xMun = e.CIDA().trimmed();
        l.UF = e.UF().trimmed();
        // The delivery's own postal code (the register keeps it with its mask).
        l.CEP = TextFold::digitsOnly(e.CEP()).toInt();
        l.cPais = 1058;
        l.xPais = u"BRASIL"_s;
    }

    // The supplier's CNPJ of a product, read once per supplier.
    QString cnpjDoFabricante(int cditem)
    {
        const int fornecedor = regras.cadastros().BuscarItem(cditem).CDFOR();
        if (fornecedor <= 0)
            return {};
        // A supplier without a tax number is remembered too, as an empty text, so it is not asked
        // for again with the next product.
        auto achado = m_fornecedores.constFind(fornecedor);
        if (achado == m_fornecedores.cend()) {
            const QString cnpj =
                sessao.scalar(u"SELECT CNPJ_CPFFOR FROM T_FOR WHERE CDFOR = ?"_s, {fornecedor}).toString().trimmed();
            achado = m_fornecedores.insert(fornecedor, cnpj);
        }
        return achado->size() == 14 ? TextFold::digitsOnly(*achado) : QString();
    }

    // Writes one entry for each item sent and adds its values to the note's sums. The lists of
    // discounts, freights and insurances run parallel to the items, so the item numbered n reads
    // position n - 1 of each.
    void itens()
    {
        const RegrasDaNota::ItensDoDocumento enviados = regras.ItensEnviados();
        const std::vector<const ItemDaNota *> &escritos = enviados.itens;
        const std::vector<Currency> &produtos = enviados.produtos;
        const CabecalhoDaNota &cab = regras.cab;
        // The discount the customer is given: the commercial one and the tax
        // discounts, which the note's total and its receivables subtract
        // whether or not they are taken off the base, so the document's total
        // is the one billed. The ICMS base goes over the discount as the
        // invoice rows store it (the tax discounts in it only when they are
        // taken off the base). None above its item's product; the freight's
        // and insurance's rest to the last item worth something, not to a
        // free one after it.
        const std::vector<Currency> descontos = RegrasDaNota::PartesDoDesconto(
            produtos, cab.vldes + cab.vlDescICMS + cab.vlDescPIS + cab.vlDescCOFINS, enviados.base);
        const std::vector<Currency> descontosDaBase =
            RegrasDaNota::PartesDoDesconto(produtos, regras.DescontoRepartido(), enviados.base);
        const std::vector<Currency> fretes = RegrasDaNota::PartesDoRateio(produtos, cab.vlfre, enviados.base);
        const std::vector<Currency> seguros = RegrasDaNota::PartesDoRateio(produtos, cab.vlseg, enviados.base);
        // The other expenses are divided evenly and cut to cents, and the last item takes the
        // rest: 10.00 over three items gives 3.33, 3.33 and 3.34. The test for an empty list
        // avoids a division by zero.
        const Currency outras = escritos.empty() ? Currency() : TruncaCentavos(cab.vldesp / qint64(escritos.size()));
        Currency outrasDadas;
        int n = 0;
        for (const ItemDaNota *p : escritos) {
            const ItemDaNota &it = *p;
            ++n;
            const bool ultimo = n == int(escritos.size());
            TDetCollectionItem &det = nfe.Det.New();
            TProd &pr = det.Prod;
            pr.nItem = n;
            pr.cProd = QString::number(it.cditem);
            // A code shorter than 13 characters is left out of the document.
            pr.cEAN = pr.cEANTrib = it.barcodeit.trimmed().size() >= 13 ? it.barcodeit.trimmed() : QString();
            pr.xProd = it.deitem.trimmed();
            pr.NCM = TextFold::digitsOnly(it.codcla);
            pr.EXTIPI.clear();
            if (!simples)
                pr.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpSemCredito;
            pr.CFOP = it.cfop.trimmed();
            // The flag comes from the item's own operation; the invoice's is used only when the
            // item has none.
            bool calcPisCofSN = regras.cfop.CALCPISCOFSN().trimmed() == u"S"_s;
            if (!pr.CFOP.isEmpty())
                calcPisCofSN = regras.cadastros().BuscarCFOP(pr.CFOP).CALCPISCOFSN().trimmed() == u"S"_s;
            pr.uCom = pr.uTrib = it.und.trimmed();
            pr.qCom = pr.qTrib = it.qtde;
            pr.vUnCom = pr.vUnTrib = it.preco;
            pr.vProd = RegrasDaNota::CalcularTotalDoItem(QString(), it.preco, it.qtde);
            if (!simples)
                det.vItem = pr.vProd;
            pr.vDesc = descontos[std::size_t(n) - 1];
            pr.vFrete = fretes[std::size_t(n) - 1];
            pr.vSeg = seguros[std::size_t(n) - 1];
            pr.vOutro = ultimo ? cab.vldesp - outrasDadas : outras;
            outrasDadas += pr.vOutro;
            pr.CNPJFab = cnpjDoFabricante(it.cditem);
            if (!it.nrPedCmp.trimmed().isEmpty()) {
                pr.xPed = it.nrPedCmp.trimmed();
                pr.nItemPed = it.seqPed.trimmed();
            }
            if (it.cest.trimmed().size() >= 7)
                pr.CEST = TextFold::digitsOnly(it.cest);
            G::TextosDoItem(it.infoAdic, it.infoAdic2, it.obs, det);
            declaracoes(it, pr);
            veiculo(it, pr);

            const TT_CST &cst = regras.cadastros().BuscarCST(it.codcst.trimmed());
            const Currency liquido = pr.vProd - pr.vDesc;
            // An estimate of the federal taxes by the company's percentage over the net value. It
            // enters only the approximate tax burden below, not a tax group.
            const Currency federal =
                calcPisCofSN ? cents(pct(emp.IMPSTVEN(), liquido)) : Currency();
            // These calls must come before the sum of the approximate taxes, which reads the
            // values they leave in the item.
            icms(it, cst, det, descontosDaBase[std::size_t(n) - 1]);
            pisCofins(det, calcPisCofSN);
            ipi(it, det);
            ibsCbs(it, det, descontosDaBase[std::size_t(n) - 1]);

            TImposto &imp = det.Imposto;
            // Adds the positive values only: an ICMS of 18.00, a PIS of 0.65 and a COFINS of 3.00
            // give 21.65. A return declares zero.
            Currency aproximado;
            for (Currency v : {federal, imp.ICMS.vICMS, imp.PIS.vPIS, imp.COFINS.vCOFINS})
                if (v > Currency())
                    aproximado += v;
            imp.vTotTrib = finalidade == u"4"_s ? Currency() : aproximado;
            somaTotTrib += imp.vTotTrib;
            somaProd += pr.vProd;
            somaDesc += pr.vDesc;
            somaFrete += pr.vFrete;
            somaSeg += pr.vSeg;
            somaOutro += pr.vOutro;
        }
    }

    // Import declarations are written only for the import operations, and a row without a
    // declaration number is passed over.
    void declaracoes(const ItemDaNota &it, TProd &pr)
    {
        if (!importacao())
            return;
        for (const TT_DI *di : dis.DoItem(it)) {
            if (di->NDI().trimmed().isEmpty())
                continue;
            TDICollectionItem &d = pr.DI.New();
            d.nDi = di->NDI().trimmed();
            d.dDi = di->DDI();
            d.xLocDesemb = di->xLocDesemb().trimmed();
            d.UFDesemb = di->UFDesemb().trimmed();
            d.dDesemb = di->dDesemb();
            // The model's names, in whatever letter case the row holds them.
            const int via = IndiceNaLista(di->tpViaTransp().trimmed(), DeclaracoesDaNota::ViasDeTransporte());
            if (via > 0)
                d.tpViaTransp = TpcnTipoViaTransp(via - 1);
            d.vAFRMM = Currency::fromDouble(di->vAFRMM());
            const int forma = IndiceNaLista(di->tpIntermedio().trimmed(), DeclaracoesDaNota::FormasDeImportacao());
            if (forma > 0)
                d.tpIntermedio = TpcnTipoIntermedio(forma - 1);
            d.CNPJ = TextFold::digitsOnly(emp.CNPJEMP());
            d.UFTerceiro = estemp();
            d.cExportador = di->cExportador().trimmed();
            // Each declaration carries a single addition, numbered 1, with the exporter also given
            // as the manufacturer.
            TAdiCollectionItem &adi = d.adi.New();
            adi.nAdicao = 1;
            adi.nSeqAdi = 1;
            adi.cFabricante = d.cExportador;
        }
    }

    // The chassis decides whether the item is a vehicle: without one nothing of the group is
    // written.
    static void veiculo(const ItemDaNota &it, TProd &pr)
    {
        const VeiculoDoItem &v = it.veiculo;
        if (v.chassi.trimmed().isEmpty())
            return;
        TveicProd &p = pr.veicProd;
        // The stored numbers are held within the range of the enumerations before the cast: 7
        // becomes 3 and -1 becomes 0.
        p.tpOP = TpcnTipoOperacao(std::clamp(v.tpOp, 0, 3));
        p.condVeic = TpcnCondicaoVeiculo(std::clamp(v.condVeic, 0, 2));
        p.chassi = v.chassi.trimmed();
        p.xCor = v.xCor;
        p.nMotor = v.nMotor;
        if (!v.nSerie.trimmed().isEmpty())
            p.nSerie = v.nSerie.trimmed();
        p.cCor = QString::number(v.cCor);
        p.tpComb = QString::number(v.tpComb);
        p.CMT = QString::number(v.cmt);
        p.dist = QString::number(v.dist);
        p.tpPint = QString::number(v.tpPint);
        p.cMod = QString::number(v.cMod);
        p.cCorDENATRAN = QString::number(v.cCorDenatran);
        p.pot = numeroComoTexto(v.pot);
        p.Cilin = numeroComoTexto(v.cilin);
        p.pesoL = numeroComoTexto(v.pesoL);
        p.pesoB = numeroComoTexto(v.pesoB);
        p.anoMod = v.anoMod;
        p.anoFab = v.anoFab;
        p.tpVeic = v.tpVeic;
        p.espVeic = v.espVeic;
        p.lota = v.lota;
        p.tpRest = v.tpRest;
        p.VIN = v.vin.trimmed().isEmpty() ? u"N"_s : v.vin.trimmed();
    }

    // Chooses the item's tax situation, works the substitution and then the item's own ICMS,
    // clears what its group cannot carry and adds the rest to the sums. The discount received is
    // the part that lowers the base, which may be smaller than the discount shown in the item.
    void icms(const ItemDaNota &it, const TT_CST &cst, TDetCollectionItem &det, Currency descontoDaBase)
    {
        TICMS &icms = det.Imposto.ICMS;
        const TProd &pr = det.Prod;
        const QString codcst = it.codcst.trimmed();
        // A code such as "060" is read as origin 0 and situation "60".
        const QString par = codcst.mid(1, 2);
        const bool devolucao = devolucaoNaCaixa;
        icms.CST = G::CstIcms(par);
        icms.orig = GeracaoDaNFCe::Origem(codcst);
        if (simples && G::Csosn(codcst)) {
            // A Simples Nacional company's product stores the CSOSN itself
            // ("102"): read as origin and situation it would go out as origin
            // 1 and CSOSN 500. It is carried as it is, of national origin.
            const G::IcmsDoItem situacao = G::Icms(codcst, true);
            icms.orig = situacao.orig;
            icms.CST = situacao.CST;
            icms.CSOSN = situacao.CSOSN;
            if (icms.CSOSN == TCSOSNIcms::csosn101) {
                icms.pCredSN = Currency::fromInt(3);
                icms.vCredICMSSN = cents(pct(Currency::fromInt(3), it.bcICMS));
            }
        } else if (!simples && !tela.fornecedorDoSimples) {
            icms.CSOSN = TCSOSNIcms::csosnVazio;
        } else if (par == u"00"_s) {
            if (cli.CREDITAICMS().trimmed() == u"S"_s && it.bcICMS > Currency()) {
                icms.CSOSN = TCSOSNIcms::csosn101;
                icms.pCredSN = Currency::fromInt(3);
                icms.vCredICMSSN = cents(pct(Currency::fromInt(3), it.bcICMS));
            } else {
                icms.CSOSN = TCSOSNIcms::csosn102;
            }
        } else if (par == u"10"_s) {
            icms.CSOSN = TCSOSNIcms::csosn201;
        } else if (par == u"40"_s || par == u"41"_s) {
            icms.CSOSN = TCSOSNIcms::csosn400;
        } else if (par == u"90"_s) {
            icms.CSOSN = TCSOSNIcms::csosn900;
        } else {
            icms.CSOSN = TCSOSNIcms::csosn500;
        }
        // A return made by a Simples Nacional company must show the base and the tax of the
        // purchase. Of the CSOSN codes only 900 keeps them past temIcmsProprio further down, so
        // the code is changed here.
        if (simples && it.bcICMS > Currency() && devolucao && cli.CREDITAICMS().trimmed() != u"S"_s && par == u"00"_s) {
            icms.orig = TOrigemMercadoria::oeNacional;
            icms.CSOSN = TCSOSNIcms::csosn900;
            icms.CST = TCSTIcms::cst00;
        }
        icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;

        // The company that substitutes the tax: each item's own substitution,
        // on its own net value.
        const Currency mva = cst.PERSUBSTRIB();
        if (emp.IMPSUBS().trimmed() == u"S"_s && mva > Currency() && regras.aliqintcli > Currency()) {
            // Net value 100.00, margin 40, company's rate 18 and customer's rate 12 give a base of
            // 140.00 and a tax of 25.20 - 12.00 = 13.20. With SUFRAMA the item's own ICMS leaves
            // the value before the margin is added. A negative result becomes zero.
            const Currency d = it.perdesc > Currency() ? it.perdesc : Currency();
            const Currency liquido = it.totpro - pct(d, it.totpro);
            const Currency suframa = regras.suframa.trimmed().isEmpty() ? Currency() : it.vlicms;
            const Currency base = cents((liquido - suframa) + pct(mva, liquido - suframa));
            const Currency interna = emp.ALIQINTERNA();
            icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
            icms.pMVAST = mva;
            icms.vBCST = base;
            icms.pICMSST = interna;
            icms.vICMSST = std::max(Currency(), cents(pct(interna, base) - pct(regras.aliqintcli, liquido)));
        }

        // Such an item ends here: it has no ICMS of its own, adds nothing to the ICMS sums and has
        // no share for the destination state.
        if (simples && cli.CalcularIcmsST().trimmed() != u"S"_s && !devolucao && nfe.Ide.idDest != TpcnDestinoOperacao::doInterestadual)
            return;

        if (it.picms <= Currency()) {
            icms.vBC = icms.vICMS = icms.pRedBC = Currency();
        } else {
            // The base starts from the product less its part of the discount: 200.00 less 20.00
            // gives 180.00, before any reduction.
            Currency base = cents(pr.vProd - descontoDaBase);
            // The reduced base the screen shows and the note records.
            if (it.restIcms > Currency())
                base = cents(RegrasDaNota::BaseReduzida(it.restIcms, it.picms, base));
            if (simples && !devolucao)
                base = Currency();
            // Goods of situations 060 and 040 sold to another state declare the tax as already
            // withheld, at 12%, and have no base of their own. A value of 50.025 is rounded half
            // to even, to 50.02, and gives 6.00.
            if (estemp() != estcli() && (codcst == u"060"_s || codcst == u"040"_s) && it.cfop.trimmed() != u"5108"_s &&
                it.cfop.trimmed() != u"6108"_s) {
                using vx::dfe::Decimal;
                const Currency retida = (it.preco * Decimal::fromCurrency(it.qtde) - Decimal::fromCurrency(it.vDesc))
                                            .roundedHalfEven(2)
                                            .toCurrency();
                icms.vBCSTRet = retida;
                icms.pST = Currency::fromInt(12);
                icms.vICMSSTRet = cents(pct(Currency::fromInt(12), retida));
                base = Currency();
            }
            Currency valor = aritmetica::ValorDoICMS(base, it.picms);
            if (simples && !devolucao)
                valor = Currency();
            // Works base and value again from the product, replacing those above, including the
            // zeros set for a Simples Nacional company or for tax already withheld.
            if (regras.industria() || cli.CalcularIcmsST().trimmed() == u"S"_s) {
                base = cents(pr.vProd - descontoDaBase);
                if (it.restIcms > Currency())
                    base = RegrasDaNota::BaseReduzida(it.restIcms, it.picms, base);
                valor = aritmetica::ValorDoICMS(base, it.picms);
                // The figures the rules worked for the item replace those of the company's
                // substitution above, each only when positive. The rate is then the effective one:
                // 7.20 over 140.00 gives 5.14.
                if (mva > Currency() && regras.aliqintcli > Currency() && regras.cab.basesu > Currency()) {
                    icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
                    icms.pMVAST = mva;
                    icms.pRedBCST = Currency();
                    if (it.bcST > Currency())
                        icms.vBCST = it.bcST;
                    if (it.vST > Currency())
                        icms.vICMSST = it.vST;
                    if (it.bcST > Currency() && it.vST > Currency())
                        icms.pICMSST = std::max(Currency(), cents(it.vST * Currency::fromInt(100) / it.bcST));
                    if (it.restIcms > Currency())
                        icms.pRedBC = it.restIcms;
                }
            }
            // The relieved part is a percentage of the tax, not of the base: 10% of 18.00 relieves
            // 1.80 and leaves an ICMS of 16.20.
            const Currency deson = temDesoneracao(icms.CST) && dados.nota.PERCDESCICMS() > Currency()
                                       ? cents(pct(dados.nota.PERCDESCICMS(), valor))
                                       : Currency();
            icms.vBC = base;
            icms.vICMSDeson = deson;
            if (deson > Currency())
                icms.motDesICMS = motivoDaDesoneracao(icms.CST, !regras.suframa.trimmed().isEmpty());
            icms.vICMS = valor - deson;
            // A sale of a Simples Nacional company declares no ICMS of its own; a return keeps the
            // values.
            if (simples) {
                if (!devolucao) {
                    icms.vBC = icms.vICMSDeson = icms.vICMS = Currency();
                }
            }
        }
        if (icms.vBC < Currency())
            icms.vBC = Currency();
        // The group is chosen by the tax regime written in the issuer, so emitente must have run
        // before.
        const bool gruposDoSimples =
            nfe.Emit.CRT == TpcnCRT::crtSimplesNacional || nfe.Emit.CRT == TpcnCRT::crtMEI;
        if (!temIcmsProprio(icms, gruposDoSimples))
            icms.vBC = icms.vICMS = Currency();
        icms.pICMS = it.picms;
        if (it.restIcms > Currency())
            icms.pRedBC = it.restIcms;
        // Added after the clearing above, so the note's totals equal the sum of what its items
        // declare.
        somaBase += icms.vBC;
        somaIcms += icms.vICMS;
        somaDeson += icms.vICMSDeson;
        if (temGrupoST(icms)) {
            somaBaseST += icms.vBCST;
            somaST += icms.vICMSST;
        }
        difal(it, det);
    }

    // The destination state's share of an interstate sale to a final consumer.
    void difal(const ItemDaNota &it, TDetCollectionItem &det)
    {
        // The state on the invoice's header wins over the customer's register.
        const QString ufDoCliente = regras.cab.estcli.trimmed().isEmpty() ? estcli() : regras.cab.estcli.trimmed();
        // The share is one of an interstate operation: a sale abroad has
        // none, nor has one to a consumer of another state that is internal
        // (bought at the counter, delivered in the company's state), which
        // goes at the internal rate the share's interstate rate cannot be.
        if (finalidade == u"4"_s || ufDoCliente == estemp() ||
            nfe.Ide.idDest != TpcnDestinoOperacao::doInterestadual)
            return;
        if (!consumidor || nfe.Ide.indFinal != TpcnConsumidorFinal::cfConsumidorFinal || it.picms <= Currency())
            return;
        TICMSUFDest &u = det.Imposto.ICMSUFDest;
        const CabecalhoDaNota &cab = regras.cab;
        // With a base of 1000.00, a destination rate of 18, an interstate rate of 12 and a fund of
        // 2, the difference is 60.00 and the fund 20.00. A share of 100 sends the whole 60.00 to
        // the destination; one of 40 would split it into 24.00 and 36.00. A negative base counts
        // as zero.
        u.vBCUFDest = std::max(Currency(), it.basecalculo);
        u.vBCFCPUFDest = u.vBCUFDest;
        u.pFCPUFDest = cab.fcp;
        u.pICMSUFDest = cab.aliqIntEst;
        u.pICMSInter = it.picms;
        u.pICMSInterPart = cab.icmsPart;
        const Currency diferenca = pct(u.pICMSUFDest - u.pICMSInter, u.vBCUFDest);
        u.vFCPUFDest = cents(pct(u.pFCPUFDest, u.vBCUFDest));
        u.vICMSUFDest = Arredonda(pct(u.pICMSInterPart, diferenca), 2);
        u.vICMSUFRemet = cents(diferenca - pct(u.pICMSInterPart, diferenca));
        somaFcpDest += u.vFCPUFDest;
        somaIcmsDest += u.vICMSUFDest;
        somaIcmsRemet += u.vICMSUFRemet;
    }

    void pisCofins(TDetCollectionItem &det, bool calcPisCofSN)
    {
        // The company's setting extends the relief to customers of the free zone, whatever the
        // operation says.
        if (dados.config.PISCOFPFSN().trimmed() == u"S"_s && regras.zonaFranca)
            calcPisCofSN = true;
        const bool isento = (simples && cli.CalcularIcmsST().trimmed() != u"S"_s) || devolucaoNaCaixa ||
                            tela.fornecedorDoSimples;
        const Currency pisCofins = emp.PISCOFINS();
        const bool ligado = pisCofins > Currency() && !calcPisCofSN && !isento;
        TImposto &imp = det.Imposto;
        // The first condition that holds decides, so an exempt item is 49 even if its operation is
        // marked. COFINS below follows the same order, and the two must be kept in step.
        imp.PIS.CST = isento ? TCSTPis::pis49
                      : calcPisCofSN ? TCSTPis::pis06
                      : pisCofins > Currency() ? TCSTPis::pis01
                                              : TCSTPis::pis07;
        imp.COFINS.CST = isento ? TCSTCofins::cof49
                         : calcPisCofSN ? TCSTCofins::cof06
                         : pisCofins > Currency() ? TCSTCofins::cof01
                                                 : TCSTCofins::cof07;
        // The base is the product less the tax discount percentages; the commercial discount does
        // not lower it. A product of 1000.00 with a total of 10 gives a base of 900.00, a PIS of
        // 5.85 and a COFINS of 27.00.
        const Currency base = ligado ? cents(det.Prod.vProd - pct(descontoVenda, det.Prod.vProd)) : Currency();
        imp.PIS.vBC = imp.COFINS.vBC = base;
        imp.PIS.pPIS = ligado ? *Currency::parseInvariant(u"0.65") : Currency();
        imp.COFINS.pCOFINS = ligado ? Currency::fromInt(3) : Currency();
        const Currency pis = pct(imp.PIS.pPIS, base), cofins = pct(imp.COFINS.pCOFINS, base);
        const TT_NFS &nota = dados.nota;
        // The PIS discount percentage lowers the tax itself as well; COFINS is treated alike.
        imp.PIS.vPIS = cents(pis - (nota.PERCDESCPIS() > Currency() ? pct(nota.PERCDESCPIS(), pis) : Currency()));
        imp.COFINS.vCOFINS =
            cents(cofins - (nota.PERCDESCCOFINS() > Currency() ? pct(nota.PERCDESCCOFINS(), cofins) : Currency()));
        // Neither substitution group is filled: the invoice has no PIS or COFINS by substitution.
        imp.PISST = {};
        imp.COFINSST = {};
        somaPis += imp.PIS.vPIS;
        somaCofins += imp.COFINS.vCOFINS;
    }

    void ipi(const ItemDaNota &it, TDetCollectionItem &det)
    {
        TIPI &ipi = det.Imposto.IPI;
        const bool devolucao = devolucaoNaCaixa;
        const bool tributa = (!simples || cli.CalcularIcmsST().trimmed() == u"S"_s) && !devolucao &&
                             !tela.fornecedorDoSimples;
        // A return carries the IPI only when the item has a rate. A normal sale is written as
        // taxed even at a zero rate, with a zero base.
        if (tributa || (devolucao && it.aliqIPI > Currency())) {
            ipi.CST = TpcnCstIpi::ipi50;
            ipi.pIPI = it.aliqIPI;
            // The tax comes ready from the rules and is only rounded here.
            ipi.vIPI = cents(it.ipi);
            // The layout asks for the base of a rate; the IPI was taken on the net value.
            ipi.vBC = it.aliqIPI > Currency() ? cents(det.Prod.vProd - det.Prod.vDesc) : Currency();
            somaIpi += ipi.vIPI;
        } else {
            ipi.CST = TpcnCstIpi::ipi53;
            ipi.pIPI = ipi.vIPI = Currency();
        }
    }

    void ibsCbs(const ItemDaNota &it, TDetCollectionItem &det, Currency descontoDaBase)
    {
        // Neither a Simples Nacional company nor an item whose code is not recognised gets the
        // group, and such an item adds nothing to its totals.
        if (simples)
            return;
        const TCSTIBSCBS cst = G::CstIbsCbs(it.cstIbsCbs);
        if (cst == TCSTIBSCBS::cstNenhum)
            return;
        using vx::dfe::Decimal;
        TIBSCBS &g = det.Imposto.IBSCBS;
        g.CST = cst;
        g.indDoacao = TIndicadorEx::tieNao;
        // Two distinct fields, whose names differ only in letter case: the first one filled is
        // used.
        g.cClassTrib = it.cclassTrib.trimmed().isEmpty() ? it.cclasstrib.trimmed() : it.cclassTrib.trimmed();
        // Over the discount the row stores, as the screen sums the base and
        // the row's IBS and CBS are worked: the tax discounts the item's
        // discount carries for the total lower it only when taken off the base.
        const Currency base = cents(det.Prod.vProd - descontoDaBase);
        // A base of 1000.00 at 0.10 and 0.90 gives an IBS of 1.00 and a CBS of 9.00.
        const Currency ibs = cents(pct(it.aliqIbs, base)), cbs = cents(pct(it.aliqCbs, base));
        g.gIBSCBS.vBC = Decimal::fromCurrency(base);
        // These situations declare the base with zero rates and values. Their base still enters
        // the note's total, while their taxes do not.
        const bool zerado = it.cstIbsCbs.trimmed() == u"301"_s || it.cstIbsCbs.trimmed() == u"400"_s ||
                            it.cstIbsCbs.trimmed() == u"500"_s;
        g.gIBSCBS.gIBSUF.pIBSUF = zerado ? Decimal() : Decimal::fromCurrency(it.aliqIbs);
        g.gIBSCBS.gIBSUF.vIBSUF = zerado ? Decimal() : Decimal::fromCurrency(ibs);
        // The whole IBS is declared as the state's part, so the two values are the same; totais
        // repeats this for the note.
        g.gIBSCBS.vIBS = g.gIBSCBS.gIBSUF.vIBSUF;
        g.gIBSCBS.gCBS.pCBS = zerado ? Decimal() : Decimal::fromCurrency(it.aliqCbs);
        g.gIBSCBS.gCBS.vCBS = zerado ? Decimal() : Decimal::fromCurrency(cbs);
        // The totals take what the items carry.
        somaBaseIbsCbs += base;
        if (!zerado) {
            somaIbs += ibs;
            somaCbs += cbs;
        }
    }

    void totais()
    {
        TICMSTot &t = nfe.Total.ICMSTot;
        t.vBC = somaBase;
        t.vICMS = somaIcms;
        t.vICMSDeson = somaDeson;
        // The shares of the destination state are left at their defaults on a return, for which
        // difal works none.
        if (finalidade != u"4"_s) {
            t.vFCPUFDest = somaFcpDest;
            t.vICMSUFDest = somaIcmsDest;
            t.vICMSUFRemet = somaIcmsRemet;
        }
        t.vBCST = somaBaseST;
        t.vST = somaST;
        t.vProd = somaProd;
        t.vDesc = somaDesc;
        t.vFrete = somaFrete;
        t.vSeg = somaSeg;
        t.vIPI = somaIpi;
        t.vOutro = somaOutro;
        t.vII = Currency();
        t.vPIS = somaPis;
        t.vCOFINS = somaCofins;
        // The value to be paid: 1000.00 of products, less 100.00, plus 50.00 of substitution,
        // 20.00 of freight, 5.00 of insurance, 10.00 of expenses and 15.00 of IPI gives 1000.00.
        // The relieved ICMS is not subtracted here, because the ICMS discount is already part of
        // vDesc.
        t.vNF = t.vProd - t.vDesc + t.vST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI;
        t.vTotTrib = finalidade == u"4"_s || somaTotTrib <= Currency() ? Currency() : somaTotTrib;
        if (!simples && somaBaseIbsCbs > Currency()) {
            using vx::dfe::Decimal;
            nfe.Total.IBSCBSTot.vBCIBSCBS = Decimal::fromCurrency(somaBaseIbsCbs);
            nfe.Total.IBSCBSTot.gIBS.vIBS = Decimal::fromCurrency(somaIbs);
            nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = Decimal::fromCurrency(somaIbs);
            nfe.Total.IBSCBSTot.gCBS.vCBS = Decimal::fromCurrency(somaCbs);
        }
    }

    void transporte()
    {
        TTransp &t = nfe.Transp;
        // Any text other than "CIF", a blank one included, puts the freight on the recipient.
        t.modFrete = tela.frete.trimmed() != u"CIF"_s ? TpcnModalidadeFrete::mfContaDestinatario
                                                    : TpcnModalidadeFrete::mfContaEmitente;
        // Goods handed over in the company's state to a customer of another state have no freight,
        // whatever the screen says.
        if (estemp() != estcli() && ufEntrega() == estemp())
            t.modFrete = TpcnModalidadeFrete::mfSemFrete;
        const TT_FOR &f = dados.transportadora;
        // A carrier needs both a code on the invoice and a record found for it; otherwise its data
        // stays empty.
        if (regras.cab.cdtrs > 0 && f.CDFOR() > 0) {
            t.Transporta.CNPJCPF = TextFold::digitsOnly(f.CNPJ_CPFFOR());
            t.Transporta.xNome = f.DEFOR().trimmed();
            t.Transporta.IE = TextFold::digitsOnly(f.INSC_RGFOR());
            t.Transporta.xEnder = f.ENDFOR().trimmed();
            t.Transporta.xMun = f.CIDFOR().trimmed();
            t.Transporta.UF = f.ESTFOR().trimmed();
            // A vehicle only for a plate the layout accepts, within the state.
            const QString placa = placaValida(regras.cab.placa);
            if (nfe.Dest.EnderDest.UF == estemp() && !placa.isEmpty()) {
                t.veicTransp.placa = placa;
                t.veicTransp.UF = f.ESTFOR().trimmed();
            }
        }
        // One volume entry is written in every case, even with no quantity. A fraction in the
        // quantity is cut off, so 2.7 gives 2, and the two weights receive the same value.
        TVolCollectionItem &v = t.Vol.New();
        v.qVol = int(regras.cab.qtvol.toDouble());
        v.esp = regras.cab.especie.trimmed();
        v.marca = regras.cab.marca.trimmed();
        v.pesoL = v.pesoB = regras.cab.peso;
    }

    // Must run after totais, whose values the invoice summary copies. Nothing is written unless
    // the company's setting asks for the billing group.
    void cobranca()
    {
        if (dados.config.IMPRIMIRFATURAEMNOTA().trimmed() != u"S"_s)
            return;
        const bool aVista = dados.forma.DEFPG().contains(u"A Vista"_s, Qt::CaseInsensitive);
        const TT_NFS &nota = dados.nota;
        TCobr &c = nfe.Cobr;
        if (!aVista) {
            // The authority takes the instalments numbered 001, 002, … in due-date order.
            QSqlQuery q = sessao.exec(u"SELECT VENTIT, VALTIT FROM T_REC WHERE CODNF = ? AND EMPNF = ?"
                                      " AND COALESCE(STATIT, 'A') <> 'C' ORDER BY VENTIT, SEQTIT"_s,
                                      {nota.AUTOCOD(), nota.CDEMP()});
            // A cancelled instalment is not selected, so the numbers run without gaps: 001, 002,
            // 003.
            int i = 0;
            while (q.next()) {
                TDupCollectionItem &d = c.Dup.New();
                d.nDup = QString::number(++i).rightJustified(3, u'0');
                d.dVenc = q.value(0).toDateTime();
                d.vDup = Currency::fromVariant(q.value(1));
            }
        }
        const TICMSTot &t = nfe.Total.ICMSTot;
        // A cash sale is named by its payment form. Otherwise the order's number identifies the
        // bill, or the invoice's own number when there is no order.
        c.Fat.nFat = aVista ? dados.forma.DEFPG().trimmed()
                            : QString::number(nota.NRVEN() > 0 ? qint64(nota.NRVEN()) : qint64(nota.NUMNF()));
        // The original value is rebuilt from the net one, so the three figures agree: 950.00 plus
        // a discount of 50.00 gives 1000.00.
        c.Fat.vOrig = t.vNF + t.vDesc;
        c.Fat.vDesc = t.vDesc;
        c.Fat.vLiq = t.vNF;
    }

    // Leaves a single payment for the whole value. Returns, adjustments and operations marked as
    // without payment declare no payment and a zero value; the others are billed or in cash
    // according to the setting that prints the bill.
    void pagamento()
    {
        nfe.pag.Clear();
        const bool semPagto = regras.cfop.SEMPAGTO().trimmed() == u"S"_s;
        auto &p = nfe.pag.New();
        if (finalidade != u"4"_s && finalidade != u"3"_s && !semPagto) {
            nfe.pag.vTroco = Currency();
            p.tPag = dados.config.IMPRIMIRFATURAEMNOTA().trimmed() == u"S"_s ? TpcnFormaPagamento::fpDuplicataMercantil
                                                                             : TpcnFormaPagamento::fpDinheiro;
            p.vPag = nfe.Total.ICMSTot.vNF;
        } else {
            p.tPag = TpcnFormaPagamento::fpSemPagamento;
            p.vPag = Currency();
        }
    }

    void responsavel()
    {
        // The installation's data is the starting point; a company with a full CNPJ of 14 digits
        // replaces all four fields with its own, even where its own are blank.
        ResponsavelTecnico r = tela.responsavel;
        if (TextFold::digitsOnly(emp.CNPJEMP()).size() > 13) {
            r.CNPJ = emp.CNPJEMP();
            r.xContato = emp.CONTEMP();
            r.email = emp.EMAILEMP();
            r.fone = emp.DDDEMP() + emp.FONEMP();
        }
        r.fone.remove(u'-').remove(u'(').remove(u')');
        // The group goes in whole or not at all: one with blanks stops the document.
        if (TextFold::digitsOnly(r.CNPJ).isEmpty() || r.xContato.trimmed().isEmpty() || r.email.trimmed().isEmpty() ||
            TextFold::digitsOnly(r.fone).size() < 6)
            return;
        nfe.infRespTec.CNPJ = TextFold::digitsOnly(r.CNPJ);
        nfe.infRespTec.xContato = r.xContato.trimmed();
        nfe.infRespTec.email = r.email.trimmed();
        nfe.infRespTec.fone = TextFold::digitsOnly(r.fone);
    }

    void adicionais()
    {
        // Blank lines are dropped and the rest is joined with "; ", since the document takes the
        // observations as one text.
        QStringList linhas;
        for (const QString &l : tela.observacoes.split(u'\n'))
            if (!l.trimmed().isEmpty())
                linhas << l.trimmed();
        const QString texto = linhas.join(u"; "_s);
        TInfAdic &a = nfe.InfAdic;
        a.infCpl = texto;
        // An adjustment note moves the observations to the tax authority's field. The custom field
        // goes to both the taxpayer's and the authority's lists, and only if it has a name.
        if (finalidade == u"3"_s) {
            // The screen's texts cut where the layout ends (2000, 20 and 60
            // characters): a longer one stops the note at its schema.
            const auto cabe = [](const QString &t, int maximo) { return t.trimmed().left(maximo).trimmed(); };
            a.infCpl.clear();
            a.infAdFisco = cabe(texto, 2000);
            const QString campo = cabe(tela.xCampo, 20), conteudo = cabe(tela.xTexto, 60);
            if (!campo.isEmpty()) {
                auto &c = a.obsCont.New();
                c.xCampo = campo;
                c.xTexto = conteudo;
                auto &f = a.obsFisco.New();
                f.xCampo = campo;
                f.xTexto = conteudo;
            }
        }
    }

    Session &sessao;
    RegrasDaNota &regras;
    const DeclaracoesDaNota &dis;
    const DadosDoPreenchimento &dados;
    const TelaDoPreenchimento &tela;
    TNFe &nfe;
    // This and cli are references into the rules object, so changing the company or the customer
    // there during the filling would change the document halfway.
    const TT_EMP &emp;
    const TT_CLI &cli;
    const bool simples;
    QString finalidade;
    bool devolucaoNaCaixa = false;  // "4-Devolução" chosen
    // Set by destino and read by difal, so it has its meaning only after the recipient was filled.
    bool consumidor = false;
    Currency descontoVenda;
    QHash<int, QString> m_fornecedores;
    // Running sums of what the items declare. The steps for each tax add to them, totais copies
    // them, and a value an item does not write must not be added here, or the total would differ
    // from its items.
    Currency somaBase, somaIcms, somaDeson, somaBaseST, somaST, somaProd, somaDesc, somaFrete, somaSeg, somaOutro,
        somaIpi, somaPis, somaCofins, somaTotTrib, somaFcpDest, somaIcmsDest, somaIcmsRemet, somaBaseIbsCbs, somaIbs,
        somaCbs;
};

} // namespace

// Items, references and volumes are appended, so the document should arrive empty. If an Error is
// thrown, it is left partly filled and is not to be sent.
void PreencherNFe(Session &consulta, RegrasDaNota &regras, const DeclaracoesDaNota &declaracoes,
                  const DadosDoPreenchimento &dados, TNFe &nfe)
{
    Preenchimento(consulta, regras, declaracoes, dados, nfe).executar();
}

} // namespace vx::nfe
