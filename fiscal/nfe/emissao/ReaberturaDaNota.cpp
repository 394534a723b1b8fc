/*
 * Brings a stored NF-e back into the working state of RegrasDaNota. The search runs first, and
 * only a hit touches the rules: the customer and CFOP are loaded, the header is copied field by
 * field, then the item rows and import declarations are read with the item events suspended. The
 * "Abater da BC" choice is deduced from the rows' discounts before the events resume, because the
 * row pass that follows reads it. A miss returns with `achada` false and leaves the rules as they
 * were.
 */
#include "fiscal/nfe/emissao/ReaberturaDaNota.h"

#include "core/db/Session.h"
#include "core/entities/TT_DI.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"
#include "fiscal/nfe/emissao/LinhaDaNota.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

QString MensagemNotaNaoEncontrada()
{
    return u"Nota Fiscal não encontrada, verifique se ela é de outra empresa!"_s;
}

NotaReaberta ProcurarNota(Session &principal, Session &consulta, RegrasDaNota &r, DeclaracoesDaNota &declaracoes,
                          const QString &nota, const QString &pedido)
{
    NotaReaberta out;
    bool ok = false;
    const int numero = nota.trimmed().toInt(&ok);
    // A number that does not parse, an empty one included, ends as "not found" before any query
    // runs.
    if (!ok)
        return out;
    auto q = orm::TSimpleQuery::New(principal);
    orm::TSimpleDAO<TT_NFS> notas(q);
    orm::TEntityList<TT_NFS> achadas;
    bool porPedido = false;
    // The order narrows the search only when it parses as a number; a blank or mistyped order
    // drops the condition instead of failing the search.
    const qint64 nrven = pedido.trimmed().toLongLong(&porPedido);
    auto sql = notas.SQL()
                   .Where(u"MODELO = '55' AND COALESCE(ST, 'A') <> 'C' AND CDEMP = :emp AND NUMNF = :nf AND SERIE = :se"_s
                          + (porPedido ? u" AND NRVEN = :ven"_s : QString()))
                   .Param(u"emp"_s, r.empresa.CDEMP())
                   .Param(u"nf"_s, numero)
                   .Param(u"se"_s, r.empresa.SERIENFE().trimmed());
    if (porPedido)
        sql.Param(u"ven"_s, nrven);
    sql.OrderBy(u"AUTOCOD"_s);
    notas.Find(achadas);
    if (achadas.empty())
        return out;
    // The rows come in AUTOCOD order, so the last has the highest key. `n` refers into `achadas`,
    // which must outlive every use of it below.
    const TT_NFS &n = *achadas.back();
    out.achada = true;
    out.enviada = n.ENV().trimmed() == u"S"_s;
    out.nfRef = n.OBSNOTA2();
    // Blank pieces are dropped: "A; B;;" gives the two lines "A" and "B".
    for (const QString &parte : n.OBSNOTA().trimmed().split(u';'))
        if (!parte.trimmed().isEmpty())
            out.observacoes << parte.trimmed();

    // Raised before the customer and header go in: while it is set, CalcularTotaisDaNota does
    // nothing and the header's shown total is the stored VLNF.
    r.estado.carregandoANota = true;
    r.cliente = r.cadastros().BuscarCliente(n.CDCLI());
    r.CarregarClienteDoPedido(r.cliente);
    r.cfop = n.CFOP().trimmed().isEmpty() ? TT_CFOP() : r.cadastros().BuscarCFOP(n.CFOP());
    r.estado.transf = r.cfop.TRANSF().trimmed() == u"S"_s;
    CabecalhoDaNota &c = r.cab;
    // Emptied first, so a field not copied below holds its default and not the value of the
    // invoice open before.
    c = CabecalhoDaNota();
    c.autoCod = n.AUTOCOD();
    c.cdemp = n.CDEMP();
    c.numnf = n.NUMNF();
    c.serie = n.SERIE().trimmed();
    c.nrven = n.NRVEN();
    c.cdcli = n.CDCLI();
    c.empcli = r.cliente.CDEMP();
    c.cdtrs = n.CDTRS();
    c.cfop = n.CFOP().trimmed();
    c.emis = n.EMIS();
    c.dtsai = n.DTSAI();
    // The moment the row was written, told by the shop's clock.
    c.hrsai = n.DATAINSERT().isValid()
                  ? dfe::FusoHorario::NaUF(r.empresa.ESTEMP(), n.DATAINSERT()).toString(u"HH:mm"_s)
                  : n.HRSAI();
    c.icms = n.ICMS();
    c.basesu = n.BASESU();
    c.icmssu = n.ICMSSU();
    c.vlpro = n.VLPRO();
    c.vlDescICMS = n.VLDESCICMS();
    c.vlDescPIS = n.VLDESCPIS();
    c.vlDescCOFINS = n.VLDESCCOFINS();
    c.percDescICMS = n.PERCDESCICMS();
    c.percDescPIS = n.PERCDESCPIS();
    c.percDescCOFINS = n.PERCDESCCOFINS();
    c.vldes = n.VLDES();
    c.vlfre = n.VLFRE();
    c.vlseg = n.VLSEG();
    c.vldesp = n.VLDESP();
    c.vldesCamb = n.VLDESCAMB();
    c.vlipi = n.VLIPI();
    c.vlnf = n.VLNF();
    c.catotalNota = n.VLNF();
    c.peso = n.PESO();
    c.qtvol = n.QTVOL();
    c.icmfon = n.ICMFON();
    c.base = n.BASE();
    c.cdusu = n.CDUSU();
    c.cdfpg = n.CDFPG();
    c.numof = n.NUMOF();
    c.tpfre = n.TPFRE().trimmed();
    c.placa = n.PLACA();
    c.obsnota = n.OBSNOTA();
    c.obsnota2 = n.OBSNOTA2();
    c.modelo = n.MODELO().trimmed();
    c.empven = n.EMPVEN();
    c.xml = n.XML();
    c.finalidadenfe = n.FINALIDADENFE() > 0 ? n.FINALIDADENFE() : 1;
    c.tiponfe = n.TIPONFE() > 0 ? n.TIPONFE() : 1;
    c.marca = n.MARCA();
    c.especie = n.ESPECIE();
    c.emailcli = r.cliente.EMAILCLI();
    c.estcli = r.cliente.ESTCLI().trimmed();
    c.aliqIntEst = r.cliente.ALIQINTERNA();

    r.SuspenderEventosDeItens();
    r.itens.clear();
    r.totaisIBSCBS = {};
    try {
        orm::TSimpleDAO<TT_ITNFS> linhas(orm::TSimpleQuery::New(consulta));
        orm::TEntityList<TT_ITNFS> lidas;
        linhas.SQL().Where(u"CODNF = :nf"_s).Param(u"nf"_s, n.AUTOCOD()).OrderBy(u"SEQ"_s);
        linhas.Find(lidas);
        for (const auto &l : lidas) {
            const TT_ITENS &produto = r.cadastros().BuscarItem(l->CDITEM());
            ItemDaNota it = ItemDaLinhaGravada(*l, produto);
            // The class recorded is the item's classification, shown and sent as it was.
            it.cclassTrib = it.cclasstrib;
            // The row's net worth: 2 units at 10,50 with a discount of 1,00 add 20,00 to the
            // IBS/CBS base.
            const Currency base = (Decimal::fromCurrency(it.qtde) * it.preco).toCurrency() - it.vDesc;
            r.totaisIBSCBS.base += base;
            r.totaisIBSCBS.ibs += it.vIBS;
            r.totaisIBSCBS.cbs += it.vCBS;
            r.itens.push_back(it);
        }
        declaracoes.linhas.clear();
        orm::TSimpleDAO<TT_DI> dis(q);
        orm::TEntityList<TT_DI> lidasDI;
        dis.SQL().Where(u"CODNF = :nf"_s).Param(u"nf"_s, n.AUTOCOD()).OrderBy(u"Autocod"_s);
        dis.Find(lidasDI);
        for (const auto &d : lidasDI)
            declaracoes.linhas.push_back(*d);
    } catch (...) {
        // A failed read must still undo the suspension made above, or later edits of the items
        // would calculate nothing. The error then goes on to the caller.
        r.estado.tagItens = 0;
        r.RetomarEventosDeItens(false);
        throw;
    }
    r.estado.tagItens = 0;
    // "Abater da BC" is not stored with the note, but its rows keep it: with
    // the box ticked their discounts hold the tax discounts' shares too. The
    // note is sent again as it was stored, its bases over those shares.
    const Currency tributos = c.vlDescICMS + c.vlDescPIS + c.vlDescCOFINS;
    Currency descontosDasLinhas;
    for (const ItemDaNota &it : r.itens)
        descontosDasLinhas += it.vDesc;
    // With a commercial discount of 10,00 and tax discounts of 5,00, rows adding up to 15,00 mean
    // the box was ticked, and rows adding up to 10,00 mean it was not. The match must be exact to
    // the last place.
    r.estado.abaterBC = tributos > Currency() && !r.itens.empty() && descontosDasLinhas == c.vldes + tributos;
    // The stored values stand as they were written: no recalculation.
    r.RetomarEventosDeItens(false);
    return out;
}

} // namespace vx::nfe
