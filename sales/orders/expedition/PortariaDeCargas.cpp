/*
 * Takes a load through the gate: reads it, decides whether this user may open it, runs the chosen
 * printouts and marks it authorised. The row read at opening travels on as a plain value, so the
 * exit date, time and km it holds when printing starts are the ones stored at the end. The mark
 * written by the authorisation is the same one the opening rules test the next time. Loads are
 * looked up by number and company together.
 */
#include "sales/orders/expedition/PortariaDeCargas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

std::optional<RomaneioNaPortaria> LerRomaneio(Session &s, int cdrom, int cdemp)
{
    // T_SEPCON is joined twice, once for the checker and once for the driver. The left joins keep
    // the load readable when its vehicle or either person has no row.
    QSqlQuery q = s.exec(u"SELECT r.cdrom, r.cdemp, r.data, r.dtsaida, r.dtcheg, r.hrsai, r.placa, f.decar, f.cor, "
                         "m.desep, c.desep, r.obs, r.impsn, r.usuautorizou, r.usubaixou, r.kmini, r.qtdaju, r.motoris, "
                         "r.confer, r.qtdeped, r.pesobr, r.totalnts FROM t_romfre r "
                         "LEFT JOIN t_frota f ON f.placa = r.placa LEFT JOIN t_sepcon c ON c.cdsep = r.confer "
                         "LEFT JOIN t_sepcon m ON m.cdsep = r.motoris WHERE r.cdrom = ? AND r.cdemp = ?"_s,
                         {cdrom, cdemp});
    if (!q.next())
        return std::nullopt;
    RomaneioNaPortaria r;
    r.cdrom = q.value(0).toInt();
    r.cdemp = q.value(1).toInt();
    r.data = sql::dateTime(q.value(2));
    r.dtsaida = sql::dateTime(q.value(3));
    r.dtcheg = sql::dateTime(q.value(4));
    r.hrsai = TextoDaCelula(q.value(5));
    r.placa = TextoDaCelula(q.value(6));
    // Description and colour share one text; trimming removes the joining space when either is
    // empty.
    r.veiculo = (TextoDaCelula(q.value(7)) + u" "_s + TextoDaCelula(q.value(8))).trimmed();
    r.motorista = TextoDaCelula(q.value(9));
    r.conferente = TextoDaCelula(q.value(10));
    r.obs = TextoDaCelula(q.value(11));
    r.impsn = TextoDaCelula(q.value(12));
    r.usuAutorizou = TextoDaCelula(q.value(13));
    r.usuBaixou = TextoDaCelula(q.value(14));
    r.kmini = q.value(15).toInt();
    r.qtdaju = q.value(16).toInt();
    r.motoris = q.value(17).toInt();
    r.confer = q.value(18).toInt();
    r.qtdeped = q.value(19).toInt();
    r.pesobr = sql::money(q.value(20));
    r.totalnts = sql::money(q.value(21));
    return r;
}

// The refusals are tested in order, and the first that applies wins. An administrator passes both
// permission tests. The reprint right does not open a written-off load: with an arrival date set,
// a user holding only that right is already stopped by the first of them.
RomaneioNaPortaria AbrirRomaneioNaPortaria(Session &s, int cdrom, int cdemp, bool administrador, bool podeReimprimir)
{
    const auto r = LerRomaneio(s, cdrom, cdemp);
    if (!r)
        throw Error(u"Número de Romaneio não existe ou é de outra empresa!"_s);
    if (r->dtcheg.isValid() && !administrador)
        throw Error(u"Impressão permitida somente para usuários administradores."_s);
    // "S" is what AutorizarRomaneio stores, so this test concerns loads that have been through the
    // gate before.
    if (r->impsn == u"S" && !administrador && !podeReimprimir)
        throw Error(u"Você não tem acesso a reimpressão deste romaneio!"_s);
    return *r;
}

QList<PedidoDoRomaneio> PedidosDoRomaneio(Session &s, int cdrom, int cdemp)
{
    // The customer is matched by code and company, and by an inner join, so an order without its
    // customer row is not listed. An order may have several rows in T_ENDENT; taking the highest
    // REGENDENT keeps it to one line in the result instead of one per address.
    QSqlQuery q = s.exec(
        u"SELECT v.nrven_v, v.cdemp_v, v.emisven_v, v.nrnfven_v, v.cdcli_v, v.empcli, c.decli, c.fonecli, fp.defpg, "
        "c.numcli, ve.deven, v.totven_v, v.pesovol_v, c.endent, c.coment, c.baient, c.cepent, c.cident, c.estent, "
        "c.prefcli, en.ende, en.complem, en.bair, en.cep, en.cida, en.uf, en.pref FROM t_vendas v "
        "JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
        "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v "
        "LEFT JOIN t_endent en ON en.regendent = (SELECT MAX(x.regendent) FROM t_endent x WHERE x.nrven = v.nrven_v "
        "AND x.cdemp = v.cdemp_v) "
        "WHERE v.nrrom_v = ? AND v.emprom = ? ORDER BY c.cident, c.baient, v.nrven_v"_s,
        {cdrom, cdemp});
    QList<PedidoDoRomaneio> r;
    while (q.next()) {
        PedidoDoRomaneio p;
        p.chave = {q.value(0).toLongLong(), q.value(1).toInt()};
        p.emissao = sql::dateTime(q.value(2));
        p.nota = q.value(3).toInt();
        p.cdcli = q.value(4).toInt();
        p.empcli = q.value(5).toInt();
        p.cliente = TextoDaCelula(q.value(6));
        p.fone = TextoDaCelula(q.value(7));
        p.pagamento = TextoDaCelula(q.value(8));
        p.numero = TextoDaCelula(q.value(9));
        p.vendedor = TextoDaCelula(q.value(10));
        p.total = sql::money(q.value(11));
        p.peso = sql::money(q.value(12));
        // Both addresses are filled by position, in the same sequence of columns, so a change to
        // the fields of EnderecoDeEntrega or to the select list has to be carried through to both.
        // An order without a row in T_ENDENT has only nulls behind its own address.
        p.doCliente = {TextoDaCelula(q.value(13)), TextoDaCelula(q.value(14)), TextoDaCelula(q.value(15)), TextoDaCelula(q.value(16)),
                       TextoDaCelula(q.value(17)), TextoDaCelula(q.value(18)), TextoDaCelula(q.value(19))};
        p.proprio = {TextoDaCelula(q.value(20)), TextoDaCelula(q.value(21)), TextoDaCelula(q.value(22)), TextoDaCelula(q.value(23)),
                     TextoDaCelula(q.value(24)), TextoDaCelula(q.value(25)), TextoDaCelula(q.value(26))};
        r << p;
    }
    return r;
}

QList<ReferenciaDoVeiculo> ReferenciasDoPedido(Session &s, const ChaveDoPedido &p, const QString &td)
{
    QSqlQuery q = s.exec(u"SELECT modelo, marcaveic, anofab, placa, cidorig, uforig, ciddest, ufdest FROM t_veiculos "
                         "WHERE numdoc = ? AND empdoc = ? AND td = ? ORDER BY cdveic"_s,
                         {p.nrven, p.cdemp, td});
    QList<ReferenciaDoVeiculo> r;
    // Origin and destination each join city and state with a space, trimmed in case one of them is
    // empty.
    while (q.next())
        r << ReferenciaDoVeiculo{TextoDaCelula(q.value(0)), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                                 (TextoDaCelula(q.value(4)) + u" "_s + TextoDaCelula(q.value(5))).trimmed(),
                                 (TextoDaCelula(q.value(6)) + u" "_s + TextoDaCelula(q.value(7))).trimmed()};
    return r;
}

// Tests no permission or state itself: those rules are in AbrirRomaneioNaPortaria, which has to
// come first. Authorising again replaces the user and the exit data of the earlier time.
void AutorizarRomaneio(Session &s, const RomaneioNaPortaria &r, const QString &usuario)
{
    s.command(u"UPDATE t_romfre SET impsn = 'S', usuautorizou = ?, dtsaida = ?, hrsai = ?, kmini = ? "
              "WHERE cdrom = ? AND cdemp = ?"_s,
              {sql::fit(u"T_ROMFRE"_s, u"USUAUTORIZOU"_s, usuario), sql::bind(r.dtsaida),
               sql::fit(u"T_ROMFRE"_s, u"HRSAI"_s, r.hrsai), r.kmini, r.cdrom, r.cdemp});
}

void ImprimirNaPortaria(Session &s, const RomaneioNaPortaria &r, const EscolhaDaPortaria &escolha,
                        const SaidasDaPortaria &saidas, const QString &usuario)
{
    // Tested before the orders are read, so an empty choice neither prints nor authorises.
    if (!escolha.alguma())
        throw Error(u"Favor selecionar um tipo de relatório a ser impresso!"_s);
    const QList<PedidoDoRomaneio> pedidos = PedidosDoRomaneio(s, r.cdrom, r.cdemp);
    // Calling an empty std::function throws, hence the second test on each output. A chosen
    // printout with no function set is passed over and does not hold back the authorisation.
    if (escolha.romaneio && saidas.manifesto)
        saidas.manifesto(r, pedidos);
    // Runs once per order, in the city and neighbourhood order of the list; a load without orders
    // prints none of these, though its manifest is still called with an empty list.
    if (escolha.requisicoes && saidas.requisicoes)
        for (const PedidoDoRomaneio &p : pedidos)
            saidas.requisicoes(p.chave, r.cdrom);
    if (escolha.listagem && saidas.listagem)
        saidas.listagem(r.cdrom, r.cdemp);
    if (escolha.etiquetas && saidas.etiquetas)
        saidas.etiquetas(r.cdrom, r.cdemp);
    // Reached only when no printout threw. The callbacks return nothing, so an exception is their
    // one way to report a failure here. Papers already printed before it are printed again on the
    // next attempt, which starts from the first.
    AutorizarRomaneio(s, r, usuario);
}

} // namespace vx::sales::expedicao
