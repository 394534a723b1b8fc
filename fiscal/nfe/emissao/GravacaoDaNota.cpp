/*
 * Checks an invoice and records it with its declarations, items and titles. ConferirAntesDeGravar
 * only reads and returns a message; GravarNota does not call it, so the caller runs it first.
 * GravarNota opens the transaction and gravar does the writing in a fixed order: the number is
 * drawn before the header, and the header's new key then goes onto the declarations, items and
 * titles. Results gather in a NotaGravada, and GravarNota copies key, number and series into the
 * screen's header only after the commit.
 */
#include "fiscal/nfe/emissao/GravacaoDaNota.h"

#include "core/db/Session.h"
#include "core/entities/TT_DI.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"
#include "fiscal/nfe/emissao/LinhaDaNota.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"
#include "fiscal/nfe/envio/NumeracaoDaNota.h"
#include "fiscal/nfe/envio/TitulosDaNota.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

// Only a blank text or a lone "0" counts as no order; anything else is later converted to the
// order number for the queries.
bool semPedido(const QString &edit1)
{
    const QString t = edit1.trimmed();
    return t.isEmpty() || t == u"0"_s;
}

// Each row's share of the invoice discount over its gross cut to cents, as
// the document sends it; a row worth nothing (a cancelled or free item) takes
// no discount.
// Over the sum of the rows' own values, as the screen shares the discount
// and the document sends it: the header's total rounds an import's rows
// where each row is cut to the cent.
std::vector<Currency> partesDoDesconto(const std::vector<ItemDaNota> &itens, Currency vldes)
{
    std::vector<Currency> brutos;
    brutos.reserve(itens.size());
    Currency soma;
    for (const ItemDaNota &it : itens) {
        // Cut, not rounded: a gross of 1.005 enters as 1.00. The sum adds these same cut values,
        // so the shares are worked out over exactly what the rows show. Order is kept, as gravar
        // reads the shares by item index.
        brutos.push_back((Decimal::fromCurrency(it.qtde) * it.preco).toCurrency().truncated(2));
        soma += brutos.back();
    }
    return RegrasDaNota::PartesDoDesconto(brutos, vldes, soma);
}

// Opens no transaction of its own and relies on the one GravarNota holds. g is filled along the
// way, so its contents mean nothing when this raises.
void gravar(Session &s, RegrasDaNota &r, const DeclaracoesDaNota &declaracoes, const PedidoDeGravacao &p,
            const Clock &relogio, NotaGravada &g)
{
    const TT_EMP &empresa = r.empresa;
    const CabecalhoDaNota &cab = r.cab;
    // The shop's day and year, as the document states its moments, whatever
    // zone this machine runs in.
    const QDateTime naLoja = dfe::FusoHorario::NaUF(empresa.ESTEMP(), relogio.now());
    // An invalid QTime with a valid date gives midnight, so the stored dates carry no time of day.
    const QDateTime hoje(naLoja.date(), QTime());
    // Takes both an order typed on the screen and a sale loaded with a key; the separation and
    // delivered quantities further down ask only for the typed order.
    const bool comPedido = !semPedido(r.estado.edit1) && r.venda.AUTOCOD_V() > 0;

    // Check and claim are one statement: the WHERE skips a transfer already marked, so zero
    // changed rows means it was taken or does not exist. A separate SELECT would let two terminals
    // both find it free. It comes first so that a refusal happens before any number is drawn.
    if (p.nrTransf > 0
        && s.command(u"UPDATE T_TRANSF SET TRANSFSN = 'S' WHERE CODTRANSF = ? AND CDEMP = ? "
                     "AND COALESCE(TRANSFSN, 'N') <> 'S'"_s,
                     {p.nrTransf, p.empTransf})
               == 0)
        throw Error(MensagemTransferenciaJaEmitida());

    // The number and the row share one model and series: the consumer's
    // invoice is an NFC-e of the NFC-e series.
    const bool consumidor = p.codigoDoConsumidor > 0 && r.cliente.CDCLI() == p.codigoDoConsumidor;
    // The consumer's model wins, then a positive model in the header, then 55: a blank header
    // model converts to 0 and ends as 55.
    g.modelo = consumidor ? p.modeloNFC : (cab.modelo.trimmed().toInt() > 0 ? cab.modelo.trimmed().toInt() : 55);
    g.serie = consumidor ? QString::number(empresa.SERIENFC()) : empresa.SERIENFE().trimmed();
    // The company's last number as its row holds it now: the register or
    // another terminal may have moved it since this screen read the company.
    const qint64 ultimaDaEmpresa =
        s.scalar(g.modelo == 65 ? u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = ?"_s
                                : u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = ?"_s,
                 {empresa.CDEMP()})
            .toLongLong();
    // Model and series must be settled by now, as the number is drawn for them. This one value
    // then goes to the sale, the header, the item rows and the company's last number.
    g.numero = NumeracaoDaNota::Proximo(s, empresa.CDEMP(), g.modelo, g.serie, ultimaDaEmpresa);

    if (comPedido) {
        s.command(u"UPDATE T_VENDAS SET DTSTAT_V = ?, EMISNF_V = ?, NRNFVEN_V = ?, TPVEN_V = 'NF' WHERE AUTOCOD_V = ?"_s,
                  {hoje, hoje, QString::number(g.numero), r.venda.AUTOCOD_V()});
        // A separate update, so that without the setting the sale keeps its status and effective
        // date.
        if (p.efetivaPedidoNaNota)
            s.command(u"UPDATE T_VENDAS SET STATUS_V = 'E', DTEFETIV = ? WHERE AUTOCOD_V = ?"_s,
                      {hoje, r.venda.AUTOCOD_V()});
    }

    TT_NFS nota;
    nota.SetOBSNOTA(p.obsNota);
    nota.SetOBSNOTA2(p.nfRef);
    nota.SetCDEMP(empresa.CDEMP());
    nota.SetNUMNF(int(g.numero));
    nota.SetSERIE(g.serie);
    nota.SetNRVEN(r.venda.NRVEN_V());
    nota.SetEMPVEN(r.venda.CDEMP_V());
    nota.SetEMPCLI(r.cliente.CDEMP());
    nota.SetCDCLI(r.cliente.CDCLI());
    nota.SetCDTRS(cab.cdtrs);
    // The loaded CFOP record comes before the header's text, which serves only when the record has
    // no code.
    nota.SetCFOP(r.cfop.CDCFOP().trimmed().isEmpty() ? cab.cfop.trimmed() : r.cfop.CDCFOP().trimmed());
    nota.SetEMIS(hoje);
    nota.SetTIPONF(consumidor ? u"NFC"_s : u"NFE"_s);
    nota.SetDTSAI(cab.dtsai);
    nota.SetHRSAI(cab.hrsai);
    // A negative base is stored as zero.
    nota.SetBASE(std::max(cab.base, Currency()));
    nota.SetICMS(cab.icms);
    nota.SetBASESU(cab.basesu.roundedHalfAwayFromZero(2));
    nota.SetICMSSU(cab.icmssu.roundedHalfAwayFromZero(2));
    nota.SetVLPRO(cab.vlpro.roundedHalfAwayFromZero(2));
    nota.SetVLDES(cab.vldes);
    nota.SetVLNF(cab.catotalNota);
    nota.SetVLFRE(cab.vlfre);
    nota.SetTPFRE(cab.tpfre.trimmed());
    nota.SetVLIPI(cab.vlipi);
    nota.SetVLSEG(cab.vlseg);
    nota.SetVLDESP(cab.vldesp);
    nota.SetVLDESCAMB(cab.vldesCamb);
    nota.SetPESO(cab.peso);
    nota.SetPLACA(cab.placa.trimmed());
    nota.SetQTVOL(cab.qtvol);
    nota.SetICMFON(cab.icmfon);
    nota.SetVLDESCPISC(cab.vldescPisCofins);
    nota.SetCDUSU(p.usuario);
    nota.SetCDFPG(cab.cdfpg);
    // QString::remove edits in place, so the test works on a copy. A field holding only its slash,
    // such as "  /  ", is stored as a null string, while "12/34" keeps its slash because the value
    // is taken from cab.
    QString numof = cab.numof;
    nota.SetNUMOF(numof.remove(u'/').trimmed().isEmpty() ? QString() : cab.numof.trimmed());
    nota.SetVLDESCICMS(cab.vlDescICMS);
    nota.SetVLDESCPIS(cab.vlDescPIS);
    nota.SetVLDESCCOFINS(cab.vlDescCOFINS);
    nota.SetPERCDESCICMS(cab.percDescICMS);
    nota.SetPERCDESCPIS(cab.percDescPIS);
    nota.SetPERCDESCCOFINS(cab.percDescCOFINS);
    nota.SetENV(u"N"_s);
    nota.SetHOSTNAME(p.computador);
    nota.SetMODELO(QString::number(g.modelo));
    nota.SetTIPONFE(cab.tiponfe);
    nota.SetFINALIDADENFE(cab.finalidadenfe);
    nota.SetESPECIE(cab.especie.trimmed());
    nota.SetMARCA(cab.marca.trimmed());
    auto consulta = orm::TSimpleQuery::New(s);
    orm::TSimpleDAO<TT_NFS>(consulta).Insert(nota);
    g.autocod = nota.AUTOCOD();
    // The declarations, items and titles below are tied to the invoice by this key, so a missing
    // one has to stop the recording here.
    if (g.autocod <= 0)
        throw Error(u"A nota gravada não devolveu a sua chave."_s);

    orm::TSimpleDAO<TT_DI> dis(consulta);
    for (const TT_DI &di : declaracoes.linhas) {
        if (di.NDI().trimmed().isEmpty())
            continue;
        // The caller's list is const: the invoice's key and company go onto a copy, and each
        // numbered row is inserted as a new one.
        TT_DI linha = di;
        linha.SetCODNF(g.autocod);
        linha.SetCDEMP(empresa.CDEMP());
        dis.Insert(linha);
    }

    // The sale's own company when one is loaded, else the one the screen holds for the order.
    const int empresaDoPedido = r.venda.CDEMP_V() > 0 ? r.venda.CDEMP_V() : r.estado.empresaDoPedido;
    if (!semPedido(r.estado.edit1))
        for (const ItemDaNota &it : r.itens)
            s.command(u"UPDATE T_ITSEP SET NF = 'S' WHERE NRVEN = ? AND EMPVEN = ? AND CDITEM = ? AND EMPITEM = ? "
                      "AND NF IS NULL"_s,
                      {r.estado.edit1.trimmed().toLongLong(), empresaDoPedido, it.cditem, it.empitem});

    // Decides whether the rows get their ICMS fields. An "SN" company selling to a client not
    // marked for ST leaves them out, unless finalidadenfe is 4; the client's mark alone is enough
    // to bring them back.
    const bool semIcms = empresa.REGFISC().trimmed() == u"SN"_s && !MarcaSim(r.cliente.CalcularIcmsST())
                         && cab.finalidadenfe != 4;
    // Either both company marks or the client's mark. It matters only inside the !semIcms block
    // below.
    const bool comST = (MarcaSim(empresa.IMPSUBS()) && MarcaSim(empresa.INDUSTRIA())) || MarcaSim(r.cliente.CalcularIcmsST());
    // One percentage for the whole invoice, repeated on every row. With products of 200, a
    // discount of 10 and a PIS percentage of 1 it is 5 + 1 = 6. The test on vlpro avoids a
    // division by zero.
    const Currency perdesc = (cab.vlpro > Currency() ? cab.vldes * Currency::fromInt(100) / cab.vlpro : Currency())
                             + cab.percDescICMS + cab.percDescPIS + cab.percDescCOFINS;
    // Worked out before the loop because a row's share depends on all the rows; partes[k] belongs
    // to r.itens[k].
    const std::vector<Currency> partes = partesDoDesconto(r.itens, r.DescontoRepartido());
    orm::TSimpleDAO<TT_ITNFS> linhas(consulta);
    for (std::size_t k = 0; k < r.itens.size(); ++k) {
        const ItemDaNota &it = r.itens[k];
        const Currency bruto = (Decimal::fromCurrency(it.qtde) * it.preco).toCurrency();
        // The value after discount, used below for the content value, IBS and CBS.
        const Currency liquido = bruto - partes[k];
        TT_ITNFS l;
        l.SetCDITEM(it.cditem);
        l.SetDEITEM(it.deitem);
        l.SetUND(it.und);
        l.SetQTDE(it.qtde);
        l.SetPRECO(it.preco.toDouble());
        l.SetALIQIPI(it.aliqIPI);
        l.SetIPI(it.vlIPI);
        l.SetPERDESC(perdesc);
        l.SetvDesc(partes[k].toDouble());
        l.SetPICMS(it.picms);
        l.SetCODCST(it.codcst);
        l.SetCODCLA(it.codcla.trimmed().isEmpty() ? u"0"_s : it.codcla);
        l.SetPESO(it.peso);
        l.SetCFOP(it.cfop);
        l.Set_NRVEN(r.venda.NRVEN_V());
        l.SetEMPVEN(r.venda.CDEMP_V());
        l.SetEMPITEM(it.empitem);
        l.SetREGITSVEN(it.regitsven);
        l.SetMODELO(g.modelo);
        l.SetINFOADIC(it.infoAdic);
        l.SetINFOADIC2(it.infoAdic2);
        l.SetCUSTO(it.custo);
        l.SetOBS(it.obs.trimmed());
        l.SetNRPEDCMP(it.nrPedCmp.trimmed());
        l.SetSEQPED(it.seqPed.trimmed());
        // Goes before the setters that follow, so that their trimmed texts are the ones that
        // stand.
        GravarVeiculo(l, it.veiculo);
        // The vehicle's texts as the document states them; the engine number
        // as typed.
        l.SetVEICCHASSI(it.veiculo.chassi.trimmed());
        l.SetVEICXCOR(it.veiculo.xCor.trimmed());
        l.SetVEICNSERIE(it.veiculo.nSerie.trimmed());
        l.SetVEICVIN(it.veiculo.vin.trimmed());
        // When skipped, these fields keep what a new TT_ITNFS holds.
        if (!semIcms) {
            l.SetbcICMS(it.basecalculo.toDouble());
            l.SetBASE(it.basecalculo);
            l.SetbcalcItNFs(it.basecalculo.toDouble());
            l.SetvICMS(it.vlicms.toDouble());
            l.SetvlContItNFs(liquido.toDouble());
            l.Setrest_icmsItNFs(it.restIcms.toDouble());
            if (comST) {
                l.SetbcST(it.bcST.toDouble());
                l.SetbcalcStItNFs(it.bcST.toDouble());
                l.SetvST(it.vST.toDouble());
                l.SetvlIcmsStItNFs(it.vST.toDouble());
                // The effective rate worked back from value and base: 27 over 150 gives 18, and 10
                // over 30 is cut to 33.33. A row without a base gets 0 instead of a division by
                // zero.
                l.SetpStItNFs(it.bcST > Currency() ? (it.vST * Currency::fromInt(100) / it.bcST).truncated(2).toDouble()
                                                   : 0.0);
            }
        }
        l.SetCDEMP(empresa.CDEMP());
        l.SetNUMNF(int(g.numero));
        l.SetSERIE(g.serie);
        l.SetCODNF(g.autocod);
        l.Set_CDCLI(r.cliente.CDCLI());
        l.Setuf_origem(empresa.ESTEMP().trimmed());
        l.Setuf_destino(r.cliente.ESTCLI().trimmed());
        l.Setregime_emitente(empresa.REGFISC().trimmed());
        l.Settipo_destinatario(r.cliente.TIPOCLI().trimmed());
        // The class the service gave the item, else the catalogue's: as the
        // document states it.
        l.Setcclass_trib(it.cclassTrib.trimmed().isEmpty() ? it.cclasstrib : it.cclassTrib);
        l.Setcst_ibs_cbs(it.cstIbsCbs);
        l.Setaliq_ibs(it.aliqIbs.toDouble());
        l.Setaliq_cbs(it.aliqCbs.toDouble());
        // The rate is a percentage of the discounted value: 0.1 on 200.00 gives 0.20.
        l.SetvIBS((it.aliqIbs * liquido / Currency::fromInt(100)).toDouble());
        l.SetvCBS((it.aliqCbs * liquido / Currency::fromInt(100)).toDouble());
        l.Setano_emissao(naLoja.date().year());
        linhas.Insert(l);
        // Only a row that came from a sale line has a register to mark.
        if (it.regitsven > 0)
            s.command(u"UPDATE T_ITSVEN SET ITEMTRANSF = 'T' WHERE REGISTRO = ?"_s, {it.regitsven});
    }

    DadosDosTitulosDaNota t;
    // Copied after the insert, so the titles receive the invoice with its key.
    t.nota = nota;
    t.cliente = r.cliente;
    t.venda = r.venda;
    t.forma.SetCDFPG(cab.cdfpg);
    t.forma.SetCODRED(s.scalar(u"SELECT CODRED FROM T_FPGTO WHERE CDFPG = ?"_s, {cab.cdfpg}).toInt());
    t.empresa = empresa;
    t.codigoDoBanco = p.codigoDoBanco;
    t.carteira = p.carteira;
    t.tipoDoVendedor = p.tipoDoVendedor;
    t.usuario = p.usuario;
    g.titulos = GerarTitulosDaNota(s, t, relogio);

    // Adds to the delivered quantity on the way out and takes from it on an incoming operation:
    // with 3 delivered and a quantity of 2 the line goes to 5 or to 1. A null quantity counts as
    // 0.
    if (!semPedido(r.estado.edit1))
        for (const ItemDaNota &it : r.itens)
            if (it.regitsven > 0)
                s.command(p.entrada ? u"UPDATE T_ITSVEN SET QTDEATE_IV = COALESCE(QTDEATE_IV, 0) - ? "
                                      "WHERE REGISTRO = ? AND EMPVEN = ?"_s
                                    : u"UPDATE T_ITSVEN SET QTDEATE_IV = COALESCE(QTDEATE_IV, 0) + ? "
                                      "WHERE REGISTRO = ? AND EMPVEN = ?"_s,
                          {it.qtde.toVariant(), it.regitsven, empresaDoPedido});

    // Inside the same transaction, so a rollback takes the company's last number back along with
    // the invoice.
    NumeracaoDaNota::AtualizarUltimaDaEmpresa(s, empresa.CDEMP(), g.modelo, g.numero);
}

} // namespace

// Kept in one place because GravarNota recognises this refusal by comparing the text.
QString MensagemTransferenciaJaEmitida()
{
    return u"Já existe uma nota fiscal emitida para esta transferência!!!"_s;
}

QString ConferirAntesDeGravar(Session &consulta, const RegrasDaNota &r, const PedidoDeGravacao &p, bool conferirTotal,
                              bool jaTemNotas)
{
    const CabecalhoDaNota &cab = r.cab;
    // Skipped for a sale without a total. One currency unit of shortfall is accepted: for a sale
    // of 100 with 10 of freight, 109.00 passes and 108.99 is refused.
    if (conferirTotal && r.venda.TOTVEN_V() > Currency()
        && cab.catotalNota + Currency::fromInt(1) < cab.icmssu + r.venda.TOTVEN_V() + cab.vlfre + cab.vldesp)
        return u"Valor total não pode ser menor que o valor da Pré-Venda!!!"_s;
    if (cab.cfop.trimmed().isEmpty())
        return u"Informe um CFOP Válido!!!"_s;
    // Counts the order's lines that can still be invoiced, for outgoing invoices only. A text that
    // is not a number skips the query and counts as zero lines.
    if (!semPedido(r.estado.edit1) && !p.entrada) {
        bool ok = false;
        const qint64 numero = r.estado.edit1.trimmed().toLongLong(&ok);
        const int empresa = r.venda.CDEMP_V() > 0 ? r.venda.CDEMP_V() : r.estado.empresaDoPedido;
        // Drops the quantity condition, so lines already fully delivered count as well.
        const bool todas = r.estado.tagTela == 2 || jaTemNotas;
        const int abertas =
            ok ? consulta
                     .scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? "
                             "AND (ST = 'S' OR ST IS NULL)"_s
                                 + (todas ? QString() : u" AND QTDESOL_IV > COALESCE(QTDEATE_IV, 0)"_s),
                             {numero, empresa})
                     .toInt()
               : 0;
        const QString cfop = cab.cfop.trimmed();
        // Zero open lines is still accepted for a transfer, for CFOP 5119 or 6119, and for an
        // exchange with incoming items.
        if (abertas == 0 && !r.estado.transf && cfop != u"5119"_s && cfop != u"6119"_s
            && !r.estado.itensDeEntradaDaTroca)
            return u"*** Esta venda foi totalmente atendida! ***"_s;
    }
    if (r.itens.empty())
        return u"Lista de itens da nota está vazia!"_s;
    // Within the state the item's rate is the situation's own; a taxed
    // situation without one would go out as ICMS 0 unnoticed.
    if (!r.clienteDeOutroEstado())
        for (const ItemDaNota &it : r.itens)
            if (const QString s = it.deitem == u"ITEM CANCELADO DESTA VENDA"_s
                                      ? QString()
                                      : GruposDoDocumento::ProblemaDaAliquota(it.codcst, it.picms, r.simplesNacional());
                !s.isEmpty())
                return u"Item %1 - %2: %3"_s.arg(QString::number(it.cditem), it.deitem.trimmed(), s);
    if (cab.cdcli <= 0)
        return u"Favor informar o Cliente!"_s;
    if (cab.cdfpg <= 0)
        return u"Favor informar condição de pagamento!"_s;
    if (cab.tpfre.trimmed().isEmpty())
        return u"Favor informar o tipo de frete!"_s;
    // Zero is accepted here; only a negative total is refused.
    if (cab.catotalNota < Currency())
        return u"Valor incorreto!"_s;
    return {};
}

NotaGravada GravarNota(Session &session, RegrasDaNota &regras, const DeclaracoesDaNota &declaracoes,
                       const PedidoDeGravacao &pedido, const Clock &relogio)
{
    NotaGravada g;
    try {
        // Declared inside the try, so on an error the transaction is gone, and with it the
        // uncommitted writes, before the handler runs.
        Transaction tx(session);
        gravar(session, regras, declaracoes, pedido, relogio, g);
        tx.commit();
    } catch (const Error &e) {
        // The transfer refusal passes through unchanged, while other errors gain the prefix in
        // front of their reason.
        if (e.message() == MensagemTransferenciaJaEmitida())
            throw;
        throw Error(u"Erro ao concluir emissão da nota fiscal: "_s + e.message());
    }
    // Reached only after the commit, so a failed recording never puts an unused key or number in
    // the header.
    regras.cab.autoCod = g.autocod;
    regras.cab.numnf = int(g.numero);
    regras.cab.serie = g.serie;
    return g;
}

} // namespace vx::nfe
