// The invoice built from an order record: header, one item per order item,
// and the operation chosen from the items and the states involved.
#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Numbers.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/nfe/emissao/Aritmetica.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

using namespace aritmetica;

namespace {

// The sale to a natural person of an industry: registered once, in a
// transaction of its own, when the register lacks it.
TT_CFOP registrarVendaAPessoaFisica(Session &s, const QString &codigo, const TT_EMP &empresa, const QDateTime &agora)
{
    // The description follows the first digit of the code: "6108" is stored as a sale outside the
    // state, "5108" as one within it. The ICMS rate and the industry flag are copied from the
    // company as it stands now, so a later change to the company does not reach this row.
    TT_CFOP novo;
    novo.SetCDCFOP(codigo);
    novo.SetDECFOP(codigo.startsWith(u'6') ? u"VENDA PARA PESSOA FISICA FORA DO ESTADO"_s
                                           : u"VENDA PARA PESSOA FISICA NO ESTADO"_s);
    novo.SetICMSCFOP(empresa.ALIQINTERNA());
    novo.SetENTSAI(u"S"_s);
    novo.SetTRANSF(u"N"_s);
    novo.SetCDEMP(1);
    novo.SetINDUSTRIA(empresa.INDUSTRIA());
    novo.SetDTALTCFO(agora);
    // The insert is committed on its own, before the invoice is saved, so the operation stays
    // registered even if the user gives the invoice up.
    Transaction tx(s);
    orm::TSimpleDAO<TT_CFOP>(orm::TSimpleQuery::New(s)).Insert(novo);
    tx.commit();
    return novo;
}

} // namespace

// Fills the header from the order, the customer and the operation already held in cfop.
// GerarNotaDoPedido calls it before it reads the rows; the totals written here are provisional and
// are set again at its end.
void RegrasDaNota::PrepararCabecalhoDoPedido(const TT_VENDAS &pedido, const QString &usuario)
{
    // SairDaOperacao passes this object's own venda as the order, so this can be an assignment of
    // the record to itself.
    venda = pedido;
    CarregarClienteDoPedido(m_cadastros.BuscarCliente(pedido.CDCLI_V()));
    totalDoPedido = pedido.TOTPRO_V();
    // Cleared first, so a customer without a bank, or with one the register does not know, does
    // not keep the text of the customer before.
    entradaDoBanco.clear();
    if (cliente.PORTCLI() > 0) {
        banco = m_cadastros.BuscarBancoPeloNumero(cliente.PORTCLI());
        if (banco.COD() > 0)
            entradaDoBanco = banco.CDBAN() + u'-' + banco.DEBAN();
    }

    // Read before the customer's own CFOP can replace cfop below; an entry keeps the operation it
    // was started with.
    const bool entrada = cfop.ENTSAI().trimmed() == u"E"_s;
    cab = CabecalhoDaNota();
    cab.cdemp = empresa.CDEMP();
    cab.serie = empresa.SERIENFE();
    cab.nrven = pedido.NRVEN_V();
    cab.cdcli = cliente.CDCLI();
    cab.cfop = cfop.CDCFOP().trimmed();
    // A CFOP fixed in the customer's register wins over the current one, for exits only. The
    // header gets the code adjusted to the destination, while cfop keeps the record as registered.
    if (!entrada && !cliente.CFOPCLI().trimmed().isEmpty()) {
        cfop = m_cadastros.BuscarCFOP(cliente.CFOPCLI());
        cab.cfop = AjustarCFOPAoDestino(cfop.CDCFOP());
    }
    vendedor = pedido.CDVEN_V();
    // The day and the exit time the shop's clock shows, as the document
    // states its moments, whatever zone this machine runs in.
    const QDateTime agora = dfe::FusoHorario::NaUF(empresa.ESTEMP(), relogio->now());
    // The issue moment is stored as a bare day, with the time of day apart in hrsai as "hh:mm".
    cab.emis = QDateTime(agora.date(), QTime());
    cab.dtsai = cab.emis;
    cab.hrsai = agora.time().toString(u"hh:mm"_s);
    cab.vldes = pedido.VDESC_V();
    // The order's surcharge goes out as freight and also picks its type: a surcharge of 25.00
    // gives "FOB", none gives "CIF".
    cab.vlfre = pedido.VLR_ACRESC();
    cab.tpfre = pedido.VLR_ACRESC() > Currency() ? u"FOB"_s : u"CIF"_s;
    cab.cdusu = usuario;
    cab.cdfpg = pedido.CDFPG_V();
    cab.numof = pedido.NRPEDCLI_V();
    cab.modelo = QString::number(empresa.MODELO());
    cab.empven = pedido.CDEMP_V();
    cabecalhoDoCliente();
    cab.obsnota = pedido.OBSVEN_V().trimmed();
}

// Rebuilds the whole item list from the order's rows and then the header's totals. Each row gets
// its quantity, price, tax situation, operation, bases and taxes in that order, because each step
// reads what the one before left in it, in cst or in cfop. The list is emptied first, so changes
// made to the items on the screen are lost.
void RegrasDaNota::GerarNotaDoPedido(Session &principal, const TT_VENDAS &pedido, const QString &usuario)
{
    PrepararCabecalhoDoPedido(pedido, usuario);
    const bool entrada = cfop.ENTSAI().trimmed() == u"E"_s;

    // The order's goods still to invoice: no raw materials, no services, the
    // returned side of an exchange only when asked for.
    const bool ladoDeEntrada = MarcaSim(pedido.TROCREQ()) && estado.itensDeEntradaDaTroca;
    const Dialect &d = principal.dialect();
    orm::TSimpleDAO<TT_ITSVEN> dao(orm::TSimpleQuery::New(principal));
    orm::TEntityList<TT_ITSVEN> linhas;
    // A row with a null MP counts as goods and one with a null ST as the exit side "S". The order
    // by REGISTRO keeps the items in the sequence of the order.
    dao.SQL()
        .Where(u"NRVEN_IV = :nr AND EMPVEN = :emp AND "_s + d.isNull(u"MP"_s, u"'N'"_s) + u" = 'N' AND "_s
               + d.isNull(u"ST"_s, u"'S'"_s) + u" = :lado AND CDITEM_IV NOT IN "
                                                 u"(SELECT CDITEM FROM T_ITENS WHERE SERVICOSN = 'S')"_s)
        .Param(u"nr"_s, pedido.NRVEN_V())
        .Param(u"emp"_s, pedido.CDEMP_V())
        .Param(u"lado"_s, ladoDeEntrada ? u"E"_s : u"S"_s)
        .OrderBy(u"REGISTRO"_s);
    dao.Find(linhas);

    SuspenderEventosDeItens();
    itens.clear();
    // The tag is held at 1 while the list is rebuilt and put back at the end.
    const int tagAntes = estado.tagItens;
    estado.tagItens = 1;
    Currency somaICMS, somaBase, somaPeso, somaBaseST, somaST, somaIPI, somaValores, somaLiquidos, somaDescontos;
    // Fixed before the loop, like entrada above, because the loop replaces cfop with the operation
    // of each item and later rows must not be judged by it.
    const bool transferencia = MarcaSim(cfop.TRANSF());
    const bool semICMS = simplesNacional() && !MarcaSim(cliente.CalcularIcmsST());
    estado.pdesc = pedido.PDESC_V();

    for (const auto &linha : linhas) {
        ItemDaNota it;
        it.serie = empresa.SERIENFE();
        it.cditem = linha->CDITEM_IV();
        it.deitem = linha->DEITEM_IV();
        it.und = linha->UNDITEM_IV();
        item = m_cadastros.BuscarItem(it.cditem);
        it.cfop = cfop.CDCFOP().trimmed();
        const bool restante = !transferencia && !entrada;
        // An exit invoices what is left: 10 ordered with 4 already attended gives 6. A transfer,
        // an entry or the screen's tag 2 takes the full 10.
        it.qtde = restante && estado.tagTela != 2 ? linha->QTDESOL_IV() - linha->QTDEATE_IV() : linha->QTDESOL_IV();
        const Currency vDescDoPedido = Currency::fromDouble(linha->vDesc_iv());
        it.oldPreco = dec(linha->PRECPRA_IV());
        it.vDesc = vDescDoPedido;
        it.preco = dec(linha->PRECPRA_IV());
        // The cost is the first positive one of the order row and the product; when both are
        // missing the purchase value is used, even if it is zero.
        if (MarcaSim(cliente.VenderPrecoCusto()))
            it.preco = dec(linha->CUSTO_IV() > Currency() ? linha->CUSTO_IV()
                           : item.CUSTO() > Currency()    ? item.CUSTO()
                                                          : item.VALCMP());
        cst = EscolherCSTDoItem(item.CODCST(), estcli(), empresa.CSTReducaoBC().trimmed());
        clasfis = m_cadastros.BuscarClasfis(item.CODNCM().trimmed());
        it.restIcms = MarcaSim(cst.REDUZBC()) ? clasfis.REST_ICMS() : Currency();
        it.codcst = cst.CODCST();
        // The rate r depends on where the goods are delivered. It stays apart from it.picms, which
        // is zero for a Simples Nacional company whose customer has no ICMS worked out: r still
        // drives the first base and the substitution below.
        const Currency r = entregaNoEstadoDaEmpresa() ? cst.ICMS_L() : cst.ICMS_F();
        it.picms = semICMS ? Currency() : r;
        // The item value follows the quantity invoiced.
        const Currency v = CalcularTotalDoItem(it.cfop, it.preco, it.qtde);
        it.totpro = v;
        // The first base is the value less the row's discount, cut to cents: 100.00 with a
        // discount of 10.00 gives 90.00. A zero rate gives no base at all.
        Currency b = r.isZero() ? Currency() : TruncaCentavos(v - vDescDoPedido);
        if (it.restIcms > Currency() && it.picms > Currency())
            b = BaseReduzida(it.restIcms, it.picms, b);
        const Currency c = r > Currency() ? ValorDoICMS(b, r) : Currency();
        if (it.qtde > Currency()) {
            DefinirBasesDoItem(it, b);
            it.vlicms = c;
            it.vICMS = c;
            it.peso = linha->PESOBR_IV() * linha->QTDESOL_IV();
        }
        it.seq = linha->REGISTRO();
        it.nrven = linha->NRVEN_IV();
        it.cdcli = pedido.CDCLI_V();
        it.st = linha->ST();
        it.clasfis = item.CLASFIS();
        it.barcodeit = item.BARCODEIT();
        it.perdesc = pedido.PDESC_V();
        it.imedSN = linha->ENTIMED_SN();
        it.obs = linha->OBS();
        it.regitsven = linha->REGISTRO();
        it.empitem = linha->EMPITEM();
        it.modelo = empresa.MODELO();
        it.aliqIPI = item.PERCIPI();
        it.ipi = proporcao(b, item.PERCIPI(), Currency::fromInt(100));
        it.custo = linha->CUSTO_IV();
        // The row's own discount wins; without one the order's percentage is applied, so 5% over
        // 200.00 gives 10.00.
        it.desc = vDescDoPedido > Currency() ? vDescDoPedido : proporcao(v, estado.pdesc, Currency::fromInt(100));
        it.registro = QString::number(linha->REGISTRO());
        it.cdemp = empresa.CDEMP();
        it.infoAdic = linha->OBS().trimmed();
        it.infoAdic2 = linha->OBS2().trimmed();

        if (!entrada) {
            // The tax situation names the operation: its external CFOP for a customer of another
            // state, its internal one otherwise or when the goods are delivered in the company's
            // state.
            QString cfopDoItem = (clienteDeOutroEstado() ? cst.CFOPEXT() : cst.CFOPINT()).trimmed();
            if (entregaNoEstadoDaEmpresa())
                cfopDoItem = cst.CFOPINT().trimmed();
            cfop = m_cadastros.BuscarCFOP(cfopDoItem);
            // The header takes the item's code when it has none, or when the last three digits are
            // 101 or 102, as in "5102". For a customer of another state it is then set from the
            // item in any case, with the first digit made to agree with the place of delivery.
            if (cab.cfop.trimmed().isEmpty())
                cab.cfop = cfopDoItem;
            else if (cfopDoItem.mid(1, 3) == u"102"_s || cfopDoItem.mid(1, 3) == u"101"_s)
                cab.cfop = cfopDoItem;
            if (clienteDeOutroEstado()) {
                cab.cfop = TrocarPrimeiroDigito(cfopDoItem, u'5', u'6', u'1', u'2');
                if (entregaNoEstadoDaEmpresa())
                    cab.cfop = TrocarPrimeiroDigito(cfopDoItem, u'6', u'5', u'2', u'1');
            }
            it.cfop = cfopDoItem;
        }
        if (tipocli == u"F"_s && !simplesNacional()) {
            if (industria())
                cab.cfop = clienteDeOutroEstado() ? u"6108"_s : u"5108"_s;
            TT_CFOP operacao = m_cadastros.BuscarCFOP(cab.cfop);
            // AUTOCOD 0 means the register lacks the code. After the insert the earlier lookup is
            // forgotten, so that the next one can find the new row.
            if (operacao.AUTOCOD() == 0 && industria()) {
                registrarVendaAPessoaFisica(principal, cab.cfop, empresa, relogio->now());
                m_cadastros.EsquecerCFOP(cab.cfop);
                operacao = m_cadastros.BuscarCFOP(cab.cfop);
            }
            if (operacao.AUTOCOD() > 0) {
                cfop = operacao;
                it.cfop = operacao.CDCFOP().trimmed();
            }
            it.perdesc = estado.pdesc;
            // The item keeps the order's own discount.
            it.vDesc = vDescDoPedido;
        }
        it.cfop1 = cfop.CFOP1();
        it.cfop2 = cfop.CFOP2();
        it.cfop3 = cfop.CFOP3();
        it.codcla = item.CLASFIS();
        it.cest = item.CEST();
        // Substitution worked on the item. With a base of 100.00, a margin of 40 and a rate of 18,
        // bcST is 140.00 and vST is 18% of the 40.00 added, 7.20. For a SUFRAMA customer the
        // margin goes over the base less its own ICMS.
        if (it.qtde > Currency() && MarcaSim(empresa.IMPSUBS()) && cst.PERSUBSTRIB() > Currency()
            && cliente.ALIQINTERNA() > Currency() && r > Currency()) {
            const Currency base = cliente.SUFRAMA().trimmed().isEmpty() ? b : b - c;
            const Currency s = cur(dec(base) * (Decimal::fromInt(1) + fracao(cst.PERSUBSTRIB())));
            it.bcST = Arredonda(s, 2);
            it.vST = Arredonda(cur(fracao(r) * dec(it.bcST - TruncaCentavos(b))), 2);
            if (calculaST())
                it.subtribP = TruncaCentavos(cur(fracao(empresa.ALIQINTERNA()) * dec(s)))
                              - cur(fracao(r) * dec(TruncaCentavos(b)));
        }
        // The stored base and ICMS are worked again from the net value and replace the earlier
        // figures: 100.00 less 10.00 at 18% gives a base of 90.00 and an ICMS of 16.20. A zero
        // rate clears both.
        Currency baseFinal = v - it.vDesc;
        if (it.restIcms > Currency() && it.picms > Currency())
            baseFinal = BaseReduzida(it.restIcms, it.picms, baseFinal);
        if (!it.picms.isZero()) {
            it.base = baseFinal;
            it.vICMS = proporcao(baseFinal, it.picms, Currency::fromInt(100));
        } else {
            it.base = {};
            it.vICMS = {};
        }
        it.empven = pedido.CDEMP_V();

        somaICMS += it.vICMS;
        somaBase += TruncaCentavos(it.base);
        somaPeso += it.peso;
        if (calculaST()) {
            somaBaseST += it.bcST;
            somaST += it.vST;
        }
        somaIPI += it.ipi;
        somaValores += v;
        // Net value and discount by the order's percentage: 200.00 at 5% adds 190.00 and 10.00.
        // They reach the header only for customers who buy at cost.
        somaLiquidos += TruncaCentavos(cur(complemento(estado.pdesc) * dec(v)));
        somaDescontos += proporcao(v, estado.pdesc, Currency::fromInt(100));
        itens.push_back(std::move(it));
    }

    cab.icms = somaICMS;
    cab.base = somaBase;
    cab.peso = somaPeso;
    cab.basesu = somaBaseST;
    cab.icmssu = somaST;
    cab.vlipi = somaIPI;
    // For a sale at cost the order's totals do not apply, since they were made with its sale
    // prices, so the sums of the items are used. Other customers get the order's own totals.
    if (MarcaSim(cliente.VenderPrecoCusto())) {
        cab.vlpro = somaValores;
        cab.vlnf = somaLiquidos;
        cab.vldes = somaDescontos;
    } else {
        cab.vlpro = pedido.TOTPRO_V();
        cab.vlnf = pedido.TOTVEN_V();
        cab.vldes = pedido.VDESC_V();
    }
    cab.catotalNota = cab.vlnf;
    cab.base = Arredonda(cab.base, 2);
    cab.icms = Arredonda(cab.icms, 2);
    descontosDePisECofins();
    // A tag that was already 1 ends as 0, so the rebuilding state does not stay on; another value,
    // such as 2, is put back.
    estado.tagItens = tagAntes == 1 ? 0 : tagAntes;
    RetomarEventosDeItens(true);
}

} // namespace vx::nfe
