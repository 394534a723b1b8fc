/*
 * Loads what a service invoice is filled from: the sale, its service lines, the customer, the
 * delivery address and the invoices already stored. The readers turn rows into plain structures
 * through the helpers texto, dinheiro and sim, and refuse bad input by throwing Error with the
 * message to show. Lines built from a sale or a product pass through CalcularItem once their
 * quantity, price and rate are set, while ProcurarNota takes the amounts of a stored line as they
 * were saved. No state is kept between calls; GravarDescricaoDoItem is the one function here that
 * writes to the database.
 */
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// A null column and a blank one both become an empty string, so callers test isEmpty() alone.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }
Currency dinheiro(const QVariant &v) { return Currency::fromVariant(v); }
// Trimmed before comparing, so a padded "S " counts as yes; null, blank and a lower-case "s" count
// as no.
bool sim(const QVariant &v) { return texto(v) == u"S"; }

// A sale number typed by the user: digits alone, else no sale.
std::optional<int> numeroDoPedido(const QString &pedido)
{
    bool ok = false;
    const int n = pedido.trimmed().toInt(&ok);
    // Text that is no whole number, or one too large for an int, gives no value, and each caller
    // decides whether that is an error.
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Shared by the two refusals of LerPedidoDaNota, so text that is no number and a sale that is not
// accepted read the same to the user.
const QString pedidoInvalido = u"*** Pedido Inválido, não Efetivado ou Cancelado ***"_s;

} // namespace

QString LimparTexto(const QString &texto)
{
    QString s = texto.trimmed();
    // Each pass halves a run of blanks, so three passes bring up to eight down to one (8, 4, 2,
    // 1); nine go 5, 3, 2 and keep two.
    for (int i = 0; i < 3; ++i)
        s.replace(u"  "_s, u" "_s);
    return s.trimmed();
}

QString DescricaoDoItemDaVenda(const QString &deitem, const QString &obs)
{
    // Decided here rather than by the engine's collation, so both engines
    // cut the lot number off however it is written.
    const qsizetype lote = deitem.indexOf(u"lote", 0, Qt::CaseInsensitive);
    const QString descricao = (lote >= 0 ? deitem.left(lote) : deitem).trimmed();
    // The cut to 60 comes before the cleaning, so the result may be shorter than 60 even when the
    // joined text was longer. Without a remark, the blank put after the description is trimmed
    // away.
    return LimparTexto((descricao + u' ' + obs.trimmed()).left(60));
}

QString CfopDoCliente(const QString &cfopcli, const QString &ufCliente, const QString &ufEmitente)
{
    if (!cfopcli.trimmed().isEmpty())
        return cfopcli.trimmed();
    // The states are compared trimmed and in any letter case, so "sp " and "SP" give 5102. A
    // customer with no state differs from an issuer that has one and gets 6102.
    return ufCliente.trimmed().compare(ufEmitente.trimmed(), Qt::CaseInsensitive) != 0 ? u"6102"_s : u"5102"_s;
}

PedidoDaNota LerPedidoDaNota(Session &session, const QString &pedido, int empresa, bool somenteEfetivados,
                             const QString &ufEmitente)
{
    const auto numero = numeroDoPedido(pedido);
    if (!numero)
        throw Error(pedidoInvalido);
    PedidoDaNota p;
    {
        // The inner join makes this query the check that the sale belongs to the company and has
        // its customer. It runs before the status is looked at, so a cancelled sale without a
        // customer gets this message and not the other one.
        QSqlQuery q = session.exec(u"SELECT C.ESTCLI, C.ALIQINTERNA, C.CDEMP, C.PRRURAL, C.CFOPCLI FROM T_VENDAS V "
                                   "JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
                                   "WHERE V.NRVEN_V = ? AND V.CDEMP_V = ?"_s,
                                   {*numero, empresa});
        if (!q.next())
            throw Error(u"Pedido Inválido ou de outra empresa!"_s);
        p.estcli = texto(q.value(0));
        p.aliqIntCli = dinheiro(q.value(1));
        p.empcli = q.value(2).toInt();
        p.prRural = sim(q.value(3));
        p.cfop = CfopDoCliente(texto(q.value(4)), p.estcli, ufEmitente);
    }
    // The joins are LEFT so that a sale without a seller, a payment type or a registered CFOP is
    // still read, with those fields empty. COALESCE keeps a sale whose status is null, unless only
    // closed sales are wanted.
    QSqlQuery q = session.exec(
        u"SELECT V.NRVEN_V, V.CDEMP_V, V.CDCLI_V, V.EMPCLI, V.CDFPG_V, V.CDTPG_V, V.CDVEN_V, V.OBSVEN_V, "
        "V.NRPEDCLI_V, V.VDESC_V, V.PDESC_V, D.DEVEN, C.CFOPCLI, C.MSNVEND, P.QUITPG, P.DUP_POR_PARCCND, P.DETPG, "
        "F.TRANSF FROM T_VENDAS V LEFT JOIN T_VENDE D ON D.CDVEN = V.CDVEN_V "
        "LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
        "LEFT JOIN T_CFOP F ON F.CDCFOP = C.CFOPCLI LEFT JOIN T_TPGTO P ON P.CDTPG = V.CDTPG_V "
        "WHERE V.NRVEN_V = ? AND V.CDEMP_V = ? AND COALESCE(V.STATUS_V, '') <> 'C'"_s
            + (somenteEfetivados ? u" AND V.STATUS_V = 'E'"_s : QString()),
        {*numero, empresa});
    if (!q.next())
        throw Error(pedidoInvalido);
    // Read by position: the order of these lines must follow the SELECT list above.
    int i = 0;
    p.nrven = q.value(i++).toInt();
    p.cdemp = q.value(i++).toInt();
    p.cdcli = q.value(i++).toInt();
    p.empcli = q.value(i++).toInt();
    p.cdfpg = q.value(i++).toInt();
    p.cdtpg = q.value(i++).toInt();
    p.cdven = q.value(i++).toInt();
    p.obsven = texto(q.value(i++));
    p.nrpedcli = texto(q.value(i++));
    p.vdesc = dinheiro(q.value(i++));
    p.pdesc = dinheiro(q.value(i++));
    p.deven = texto(q.value(i++));
    p.cfopcli = texto(q.value(i++));
    p.msnVend = texto(q.value(i++));
    // Exact comparisons: the register keeps these flags as typed.
    p.quitpg = q.value(i++).toString() == u"S";
    const QString dup = q.value(i++).toString();
    p.dupPorParcCnd = dup == u"P";
    // Only "C" hides the due dates; "P", a null and any other mark show them.
    p.mostraVencto = dup != u"C";
    p.detpg = texto(q.value(i++));
    p.transf = sim(q.value(i++));
    if (!p.cfopcli.isEmpty())
        p.cfop = p.cfopcli;
    return p;
}

std::vector<ItemDaNotaDeServico> CarregarItensDoPedido(Session &session, const QString &pedido, int empven,
                                                       const AliquotasDaNotaDeServico &aliquotas, bool retemIss)
{
    std::vector<ItemDaNotaDeServico> itens;
    const auto numero = numeroDoPedido(pedido);
    // Text that is no number skips the query and ends in the same error as a sale without service
    // lines.
    if (numero) {
        QSqlQuery q = session.exec(
            u"SELECT I.REGISTRO, I.CDITEM_IV, I.EMPITEM, I.PRECPRA_IV, I.QTDESOL_IV, I.CUSTO_IV, I.CODCST_IV, "
            "I.ENTIMED_SN, I.UNDITEM_IV, I.OBS, I.OBS2, I.NUMSERIE, I.DEITEM_IV, P.CNAE, P.CEST "
            "FROM T_ITSVEN I JOIN T_ITENS P ON P.CDITEM = I.CDITEM_IV AND P.CDEMP = I.EMPITEM "
            "WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND (I.ST = 'S' OR I.ST IS NULL) AND P.SERVICOSN = 'S' "
            "ORDER BY I.REGISTRO"_s,
            {*numero, empven});
        while (q.next()) {
            ItemDaNotaDeServico l;
            int i = 0;
            // The sale line's REGISTRO serves both as the line's sequence and as the link back to
            // the sale, which GravarCancelamento later uses to return the served quantity.
            l.seq = l.regitsven = q.value(i++).toInt();
            l.cditem = q.value(i++).toInt();
            l.empitem = q.value(i++).toInt();
            l.cdemp = empven;
            l.preco = dinheiro(q.value(i++));
            l.qtde = dinheiro(q.value(i++));
            l.custo = dinheiro(q.value(i++));
            l.codcst = texto(q.value(i++));
            l.imedSN = texto(q.value(i++));
            l.und = texto(q.value(i++));
            l.infoAdic = texto(q.value(i++));
            l.infoAdic2 = texto(q.value(i++));
            l.obs = texto(q.value(i++));
            // The remark must already be in infoAdic here, because the description ends with it;
            // that is why OBS comes before DEITEM_IV in the SELECT.
            l.deitem = DescricaoDoItemDaVenda(q.value(i++).toString(), l.infoAdic);
            l.codserv = texto(q.value(i++));
            l.cest = texto(q.value(i++));
            l.aliqIss = aliquotas.AliquotaISSEmpresa();
            CalcularItem(l, aliquotas, retemIss);
            // Summed after CalcularItem, so that it adds the five federal amounts the line holds
            // once calculated.
            l.retFed = l.pis + l.cof + l.ir + l.csll + l.inss;
            itens.push_back(std::move(l));
        }
    }
    if (itens.empty())
        throw Error(u"Pedido Inválido!"_s);
    return itens;
}

// With pdesc 10 and vdesc 50 the discount is 50; with pdesc 0 and vdesc 50 it is nothing.
Currency DescontoDoPedido(const PedidoDaNota &p) { return p.pdesc > Currency() ? p.vdesc : Currency(); }

QList<NotaDoPedido> NotasDoPedido(Session &session, int nrven, int empven)
{
    QList<NotaDoPedido> notas;
    // MAX over the 1 and 0 marks makes a number count as sent when one of its rows was. COALESCE
    // is needed because a null ST compared with 'C' would drop the row.
    QSqlQuery q = session.exec(u"SELECT NUMNF, MAX(CASE WHEN ENV = 'S' THEN 1 ELSE 0 END) FROM T_NFSV "
                               "WHERE NRVEN = ? AND EMPVEN = ? AND COALESCE(ST, '') <> 'C' "
                               "GROUP BY NUMNF ORDER BY NUMNF"_s,
                               {nrven, empven});
    while (q.next())
        notas << NotaDoPedido{q.value(0).toInt(), q.value(1).toInt() == 1};
    return notas;
}

QString AvisoDeNotasDoPedido(const QList<NotaDoPedido> &notas)
{
    if (notas.isEmpty())
        return {};
    QString lista;
    for (const NotaDoPedido &n : notas)
        lista += u"Nº %1  "_s.arg(n.numero);
    return u"Existe nota(s) de Serviço para este pedido: \r"_s + lista;
}

QList<int> NotasEnviadas(const QList<NotaDoPedido> &notas)
{
    QList<int> enviadas;
    for (const NotaDoPedido &n : notas)
        if (n.enviada)
            enviadas << n.numero;
    return enviadas;
}

QString ClienteDaNota::InscricaoMostrada() const
{
    // The exemption is what remains: a tipocli other than "J", blank included, shows "ISENTO"
    // unless the customer is a rural producer.
    if (prRural || tipocli == u"J")
        return inscRg;
    return u"ISENTO"_s;
}

ClienteDaNota LerClienteDaNota(Session &session, int cdcli, int empresa)
{
    // The company asked for goes first and company 1 is the fallback, so cdemp in the result tells
    // under which of the two the customer was found and may differ from `empresa`.
    for (int emp : {empresa, 1}) {
        QSqlQuery q = session.exec(
            u"SELECT C.CDCLI, C.CDEMP, C.DECLI, C.FANTCLI, C.ENDCLI, C.NUMCLI, C.COMPCLI, C.BAICLI, C.CIDCLI, "
            "C.ESTCLI, C.CEPCLI, C.FONECLI, C.CNPJ_CPFCLI, C.INSC_RGCLI, C.INSCMUN, C.TIPOCLI, C.SUFRAMA, "
            "C.INCENTIV, C.CFOPCLI, C.EMAILCLI, C.PORTCLI, C.PRRURAL, C.RETISS, "
            "(SELECT MIN(D.IBGE) FROM T_CID D WHERE TRIM(D.DECID) = TRIM(C.CIDCLI) AND TRIM(D.UF) = TRIM(C.ESTCLI)), "
            "C.ENDENT, C.BAIENT, C.CIDENT, C.ESTENT, C.PREFCLI, C.COMENT, "
            "(SELECT MIN(D.IBGE) FROM T_CID D WHERE TRIM(D.DECID) = TRIM(C.CIDENT)) "
            "FROM T_CLI C WHERE C.CDCLI = ? AND C.CDEMP = ?"_s,
            {cdcli, emp});
        if (!q.next())
            continue;
        ClienteDaNota c;
        int i = 0;
        c.cdcli = q.value(i++).toInt();
        c.cdemp = q.value(i++).toInt();
        // The pointers stand in the order of the SELECT columns, from DECLI to EMAILCLI; a field
        // added to one list needs its column at the same place in the other.
        for (QString *s : {&c.decli, &c.fantcli, &c.endcli, &c.numcli, &c.compcli, &c.baicli, &c.cidcli, &c.estcli,
                           &c.cepcli, &c.fonecli, &c.cnpjCpf, &c.inscRg, &c.inscmun, &c.tipocli, &c.suframa,
                           &c.incentiv, &c.cfopcli, &c.emailcli})
            *s = texto(q.value(i++));
        c.portcli = q.value(i++).toInt();
        c.prRural = sim(q.value(i++));
        c.retIss = sim(q.value(i++));
        c.ibge = texto(q.value(i++));
        EnderecoDeEntrega &e = c.entrega;
        // The delivery city's code is looked up by name alone, while the customer's own city is
        // matched by name and state.
        for (QString *s : {&e.endent, &e.baient, &e.cident, &e.estent, &e.pref, &e.coment, &e.ibge})
            *s = texto(q.value(i++));
        c.pessoaFisica = c.tipocli == u"F";
        return c;
    }
    throw Error(u"Cliente não encontrado!"_s);
}

void VerificarClienteIncentivado(Session &session, const ClienteDaNota &cliente, int cdemp)
{
    // The company's setting is read only for a customer flagged "S"; a null setting then refuses
    // just as any value other than "S" does.
    if (cliente.incentiv != u"S")
        return;
    if (texto(session.scalar(u"SELECT IMPINCENTIV FROM T_EMP WHERE CDEMP = ?"_s, {cdemp})) != u"S")
        throw Error(u"Empresa não estar configurada para imprimir Nota Fiscal para cliente incentivado!"_s);
}

DescricaoAdicional PartesDaDescricao(const QString &texto)
{
    // The text is cut first and each part cleaned afterwards. Of 600 characters, the first 254 and
    // the next 246 are kept and the last 100 are dropped.
    return {LimparTexto(texto.left(254)), LimparTexto(texto.mid(254, 246))};
}

void GravarDescricaoDoItem(Session &session, int cditem, int cdemp, int seq, int numnf, const QString &texto)
{
    const DescricaoAdicional d = PartesDaDescricao(texto);
    // The count of changed rows is the existence check: zero means that no line has this product,
    // company, sequence and number together.
    if (session.command(u"UPDATE T_ITNFSV SET INFOADIC = ?, INFOADIC2 = ? WHERE CDITEM = ? AND CDEMP = ? AND SEQ = ? "
                        "AND NUMNF = ?"_s,
                        {d.infoAdic, d.infoAdic2, cditem, cdemp, seq, numnf})
        != 1)
        throw Error(u"O item %1 da nota fiscal de serviços %2 não foi encontrado."_s.arg(seq).arg(numnf));
}

ItemDaNotaDeServico ItemDeServicoDoProduto(Session &session, int cditem, int empitem, int cdemp, bool transf,
                                           const AliquotasDaNotaDeServico &aliquotas, bool retemIss)
{
    if (cditem <= 0)
        throw Error(u"Favor informar o item de serviço!"_s);
    ItemDaNotaDeServico l;
    l.cditem = cditem;
    l.cdemp = cdemp;
    // The product's company and the line's company are kept apart: the lookup uses empitem, while
    // cdemp stays the invoice's.
    l.empitem = empitem > 0 ? empitem : cdemp;
    QSqlQuery q = session.exec(u"SELECT DEITEM, UNDVEN, CUSTO, PRECO, CODCST, CNAE, CEST FROM T_ITENS "
                               "WHERE CDITEM = ? AND CDEMP = ?"_s,
                               {l.cditem, l.empitem});
    if (!q.next())
        throw Error(u"Item de serviço não encontrado!"_s);
    l.deitem = LimparTexto(texto(q.value(0)).left(60));
    l.und = texto(q.value(1));
    l.custo = dinheiro(q.value(2));
    // A transfer goes at cost, rounded to cents with halves away from zero, so a cost of 10.125
    // gives 10.13. The cost field itself keeps its full value.
    l.preco = transf ? l.custo.roundedHalfAwayFromZero(2) : dinheiro(q.value(3));
    l.codcst = texto(q.value(4));
    l.codserv = texto(q.value(5));
    if (l.codserv.isEmpty())
        l.codserv = u"0"_s;
    l.cest = texto(q.value(6));
    l.qtde = Currency::fromInt(1);
    // A company rate below zero counts as zero on a line added this way.
    l.aliqIss = std::max(aliquotas.AliquotaISSEmpresa(), Currency());
    // Comes last, after the quantity of one, the price and the rate are set; changing one of them
    // later calls for a new calculation, as RepostarItens does.
    CalcularItem(l, aliquotas, retemIss);
    return l;
}

void RepostarItens(std::vector<ItemDaNotaDeServico> &itens, const AliquotasDaNotaDeServico &aliquotas,
                   bool retemIss)
{
    for (ItemDaNotaDeServico &i : itens) {
        // Posting gives every line the company's rate: one typed into a
        // line does not survive it.
        i.aliqIss = aliquotas.AliquotaISSEmpresa();
        CalcularItem(i, aliquotas, retemIss);
    }
}

void AplicarIncentivoAosItens(Session &session, std::vector<ItemDaNotaDeServico> &itens, const QString &incentiv,
                              const AliquotasDaNotaDeServico &aliquotas, bool retemIss)
{
    const QString flag = incentiv.trimmed();
    // Any other flag, blank included, leaves here before the reposting too, so rates and amounts
    // stay untouched as well as the codes.
    if (flag != u"S" && flag != u"N")
        return;
    // Read every code before changing any line, so a failed reading leaves
    // the lines as they were.
    std::vector<QString> codigos;
    codigos.reserve(itens.size());
    for (const ItemDaNotaDeServico &i : itens)
        codigos.push_back(flag == u"S" ? u"051"_s
                                       : texto(session.scalar(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s,
                                                              {i.cditem, i.empitem})));
    for (std::size_t n = 0; n < itens.size(); ++n)
        itens[n].codcst = codigos[n];
    // Posting the lines again also resets their ISS rate to the company's, not just what depends
    // on the new tax code.
    RepostarItens(itens, aliquotas, retemIss);
}

EnderecoDeEntrega LerEnderecoDeEntrega(Session &session, const QString &pedido, int empven,
                                       const ClienteDaNota &cliente)
{
    if (const auto numero = numeroDoPedido(pedido)) {
        QSqlQuery q = session.exec(
            u"SELECT E.ENDE, E.BAIR, E.CIDA, E.UF, E.PREF, E.COMPLEM, "
            "(SELECT MIN(D.IBGE) FROM T_CID D WHERE TRIM(D.DECID) = TRIM(E.CIDA)) "
            "FROM T_ENDENT E WHERE E.NRVEN = ? AND E.CDEMP = ? ORDER BY E.REGENDENT"_s,
            {*numero, empven});
        // The sale's first address by REGENDENT is taken whole: its empty fields stay empty and
        // are not filled from the customer's. The customer's address is used when the sale text is
        // no number or the sale has no row.
        if (q.next()) {
            EnderecoDeEntrega e;
            int i = 0;
            for (QString *s : {&e.endent, &e.baient, &e.cident, &e.estent, &e.pref, &e.coment, &e.ibge})
                *s = texto(q.value(i++));
            return e;
        }
    }
    return cliente.entrega;
}

QString AvisoAoVendedor(const QString &msnVend)
{
    // Trimming serves only to detect a blank note; the text shown keeps the seller's note as
    // stored.
    if (msnVend.trimmed().isEmpty())
        return {};
    return u"\rAVISO AO VENDEDOR\r\r"_s + msnVend;
}

QString AvisoDeSuframa(const QString &suframa)
{
    if (suframa.trimmed().isEmpty())
        return {};
    const QString linha(41, u'-');
    return linha + u"\rCliente Tem Suframa \r"_s + linha;
}

QString SuframaDaNota(const ClienteDaNota &cliente, const QString &ufEmitente)
{
    // An issuer in "SP" keeps the registration of a customer in "AM" and drops that of one in
    // "sp", since letter case and outer blanks do not count.
    return cliente.estcli.trimmed().compare(ufEmitente.trimmed(), Qt::CaseInsensitive) != 0 ? cliente.suframa
                                                                                               : QString();
}

QStringList BancosDaNota(Session &session)
{
    QStringList bancos;
    QSqlQuery q = session.exec(
        u"SELECT CDBAN, DEBAN FROM T_BCO WHERE (ATIVO = 'S' OR TRIM(ATIVO) = '') ORDER BY DEBAN, CDBAN"_s);
    while (q.next()) {
        const QString codigo = q.value(0).toString().trimmed();
        bool numero = false;
        const qint64 n = codigo.toLongLong(&numero);
        // The code is padded to at least four digits, so "33" becomes "0033" and "12345" keeps its
        // five. A code that is not numeric, or is negative, is listed as stored.
        bancos << (numero && n >= 0 ? QString::number(n).rightJustified(4, u'0') : codigo) + u' '
                      + q.value(1).toString().trimmed();
    }
    return bancos;
}

bool OrdemDeFabricacaoExiste(Session &session, const QString &numof)
{
    return session.scalar(u"SELECT COUNT(*) FROM T_OFS WHERE NUMOF = ?"_s, {numof}).toInt() > 0;
}

int CondicaoAVista(Session &session)
{
    // MIN over no rows yields null, which toInt() turns into the 0 that means none. The name is
    // put in upper case to meet the upper-case pattern.
    return session.scalar(u"SELECT MIN(CDFPG) FROM T_FPGTO WHERE UPPER(DEFPG) LIKE ?"_s, {u"%A VISTA%"_s}).toInt();
}

QList<int> CodigosDasEmpresas(Session &session)
{
    QList<int> codigos;
    QSqlQuery q = session.exec(u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        codigos << q.value(0).toInt();
    return codigos;
}

std::optional<int> NotaProcurada(const QString &campoDoPedido)
{
    // The prefix must open the text: "NF 123" is a search for 123, while " NF123" with a leading
    // blank is not one and gives no value.
    if (!campoDoPedido.left(2).toLower().startsWith(u"nf"))
        return std::nullopt;
    bool ok = false;
    const int n = campoDoPedido.mid(2, 99).trimmed().toInt(&ok);
    // After the prefix, a text that is no number still counts as a search, for number 0: "nf" and
    // "NFabc" both give 0 and not an empty value, so they are not taken for a sale.
    return ok ? std::optional<int>(n) : std::optional<int>(0);
}

std::optional<NotaGuardada> ProcurarNota(Session &session, int numero, int cdemp)
{
    NotaGuardada n;
    {
        QSqlQuery q = session.exec(
            u"SELECT AUTOCOD, CDEMP, NUMNF, SERIE, NRVEN, CDCLI, CDFPG, NATOP, REGTRIB, OPSIMP, INCCULT, TIPONFE, "
            "FINALIDADENFE, HRSAI, NUMOS, OBSNOTA, OBSNOTA2, MODELO, MARCA, ESPECIE, RETISS, EMIS, DTSAI, VLSERV, "
            "DESCCOND, DESCINC, RETFED, OUTRET, ISSRET, VLNF, DEDUCOES, OUTDESC, BASE, ALIQNFS, VLRISS, PIS, COF, IR, "
            "INSS, CSLL, PDESCCON, PDESCINC, POUTDESC, ENV, XML, IDNOTA, NRPROTOCOL, NRRECIBO, CODVERIF, EMPCLI, EMPVEN "
            "FROM T_NFSV WHERE NUMNF = ? AND CDEMP = ? AND COALESCE(ST, '') <> 'C' ORDER BY AUTOCOD"_s,
            {numero, cdemp});
        // Only the first row is read, so of several uncancelled rows with the same number in the
        // company the one with the lowest AUTOCOD is the invoice found.
        if (!q.next())
            return std::nullopt;
        int i = 0;
        CabecalhoDaNotaDeServico &c = n.cab;
        n.autocod = q.value(i++).toInt();
        for (int *v : {&c.cdemp, &c.numnf})
            *v = q.value(i++).toInt();
        c.serie = texto(q.value(i++));
        n.nrven = q.value(i++).toInt();
        for (int *v : {&c.cdcli, &c.cdfpg, &c.natOp, &c.regTrib, &c.opSimp, &c.incCult, &c.tiponfe, &c.finalidadenfe})
            *v = q.value(i++).toInt();
        for (QString *s : {&c.hrsai, &c.numOS, &c.obsnota, &c.obsnota2, &c.modelo, &c.marca, &c.especie, &c.retIss})
            *s = texto(q.value(i++));
        c.emis = q.value(i++).toDateTime();
        c.dtsai = q.value(i++).toDateTime();
        // The order here is the header's own: INSS comes before CSLL and the conditional discount
        // before the unconditional one, the reverse of the line columns further down. Copying one
        // list over the other would swap amounts without an error.
        for (Currency *m : {&c.vlServ, &c.descCond, &c.descInc, &c.retFed, &c.outRet, &c.issRet, &c.vlnf, &c.deducoes,
                            &c.outDesc, &c.base, &c.aliqNfs, &c.vlrIss, &c.pis, &c.cof, &c.ir, &c.inss, &c.csll,
                            &c.pDescCon, &c.pDescInc, &c.pOutDesc})
            *m = dinheiro(q.value(i++));
        // Worked out from the header just filled, so it has to follow the loop that reads the
        // amounts.
        c.catotalNota = TotalDaNotaSemArredondar(c);
        const QString env = texto(q.value(i++));
        n.enviada = env == u"S"_s;
        n.naoEnviada = env == u"N"_s;
        n.xml = texto(q.value(i++));
        n.idNota = texto(q.value(i++));
        n.nrProtocolo = texto(q.value(i++));
        n.nrRecibo = texto(q.value(i++));
        n.codigoVerificacao = texto(q.value(i++));
        n.empcli = q.value(i++).toInt();
        n.empven = q.value(i++).toInt();
    }
    // The lines are tied to the invoice by its key, not by its number, so those of another row
    // with the same number do not mix in. An invoice without lines is still returned, with an
    // empty list.
    QSqlQuery q = session.exec(
        u"SELECT SEQ, CDEMP, CDITEM, EMPITEM, REGITSVEN, DEITEM, UND, CODCST, CODSERV, IMED_SN, OBS, INFOADIC, "
        "INFOADIC2, CFOP, QTDE, PRECO, CUSTO, ALIQISS, DESCINC, DESCCON, DEDPERM, OUTDESC, RETFED, OUTRET, "
        "PERDESC, VLRLIQ, BASE, VLRISS, PIS, COF, IR, CSLL, INSS, ISSRET FROM T_ITNFSV WHERE CODNF = ? ORDER BY SEQ"_s,
        {n.autocod});
    while (q.next()) {
        ItemDaNotaDeServico l;
        int i = 0;
        for (int *v : {&l.seq, &l.cdemp, &l.cditem, &l.empitem, &l.regitsven})
            *v = q.value(i++).toInt();
        for (QString *s : {&l.deitem, &l.und, &l.codcst, &l.codserv, &l.imedSN, &l.obs})
            *s = texto(q.value(i++));
        l.infoAdic = LimparTexto(q.value(i++).toString());
        l.infoAdic2 = LimparTexto(q.value(i++).toString());
        l.cfop = texto(q.value(i++));
        for (Currency *m : {&l.qtde, &l.preco, &l.custo, &l.aliqIss, &l.descInc, &l.descCon, &l.dedPerm, &l.outDesc,
                            &l.retFed, &l.outRet, &l.perdesc, &l.vlrLiq, &l.baseCalculo, &l.vlrIss, &l.pis, &l.cof,
                            &l.ir, &l.csll, &l.inss, &l.issRet})
            *m = dinheiro(q.value(i++));
        // These two are not among the columns read and are rebuilt: a price of 12.50 and a
        // quantity of 3 give 37.50, and the PIS and COFINS base takes the stored net value.
        l.totpro = l.preco * l.qtde;
        l.bcPisCofins = l.vlrLiq;
        n.itens.push_back(std::move(l));
    }
    return n;
}

} // namespace vx::nfse
