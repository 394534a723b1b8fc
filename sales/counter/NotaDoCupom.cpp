/*
 * Records the NFC-e of a counter sale: one T_NFS header of model 65 and a T_ITNFS row for each
 * sold item. GerarNotaDoCupom first looks for an invoice the sale already has, which makes a
 * repeated call return the same one. Otherwise it chooses the series, draws a number, and writes
 * header, items and the sale's invoice fields before one commit. The terminal's own numbering
 * lives in cfl.sys, outside the database, and is written after that commit. The CST mapping and
 * the discount split work on their arguments alone, without the session.
 */
#include "sales/counter/NotaDoCupom.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Celulas.h"
#include "core/util/CflSys.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "fiscal/dfe/FusoHorario.h"

#include <QSqlQuery>

namespace vx::sales {

using vx::Currency;
using namespace Qt::StringLiterals;

namespace {

// The defaults, an empty CFOP and zero rates, are also what a code without a T_CST row gives; the
// tax steps below then add nothing for it.
struct LinhaDoCst
{
    QString cfop;
    Currency icmsInterno, icmsExterno, substituicao;
};

// The t_cst row of a code, compared as numbers ("60" and "060" are one); the
// last of several wins.
LinhaDoCst cstDe(Session &session, const QString &codigo)
{
    LinhaDoCst c;
    bool numerico = false;
    const int numero = codigo.trimmed().toInt(&numerico);
    QSqlQuery q = session.exec(u"SELECT CODCST, CFOPINT, ICMS_L, ICMS_F, PERSUBSTRIB FROM T_CST ORDER BY AUTOCST"_s);
    while (q.next()) {
        bool ok = false;
        const int outro = q.value(0).toString().trimmed().toInt(&ok);
        // A failed toInt gives 0, so without the ok test a row with a text code would match "000".
        // A code that is not a number is compared as text.
        if (numerico ? (ok && outro == numero) : q.value(0).toString().trimmed() == codigo.trimmed()) {
            c.cfop = q.value(1).toString().trimmed();
            c.icmsInterno = Currency::fromVariant(q.value(2));
            c.icmsExterno = Currency::fromVariant(q.value(3));
            c.substituicao = Currency::fromVariant(q.value(4));
        }
    }
    return c;
}

// One T_ITSVEN row. registro identifies it afterwards: it is copied to the invoice item and used
// to update the sold row.
struct ItemDaVenda
{
    int registro = 0;
    int cditem = 0;
    int empitem = 0;
    QString deitem, und, codcst, obs, obs2;
    Currency qtde, preco, perdes, peso, custo, qtdeAte;
    bool materiaPrima = false;
};

// The order by REGISTRO also decides which item comes last and so takes the remainder in
// DescontosDosItens. Raw materials are returned flagged, not left out, because the header taxes
// count them. The value indexes follow the SELECT's columns.
std::vector<ItemDaVenda> itensDaVenda(Session &session, int venda)
{
    std::vector<ItemDaVenda> itens;
    QSqlQuery q = session.exec(
        u"SELECT REGISTRO, CDITEM_IV, EMPITEM, DEITEM_IV, UNDITEM_IV, CODCST_IV, OBS, OBS2, QTDESOL_IV, PRECPRA_IV,"
        " PERDES_IV, PESOBR_IV, CUSTO_IV, QTDEATE_IV, MP FROM T_ITSVEN WHERE NRVEN_IV = ? ORDER BY REGISTRO"_s,
        {venda});
    while (q.next()) {
        ItemDaVenda i;
        i.registro = q.value(0).toInt();
        i.cditem = q.value(1).toInt();
        i.empitem = q.value(2).toInt();
        i.deitem = q.value(3).toString();
        i.und = q.value(4).toString();
        i.codcst = q.value(5).toString().trimmed();
        i.obs = q.value(6).toString();
        i.obs2 = q.value(7).toString();
        i.qtde = Currency::fromVariant(q.value(8));
        i.preco = Currency::fromVariant(q.value(9));
        i.perdes = Currency::fromVariant(q.value(10));
        i.peso = Currency::fromVariant(q.value(11));
        i.custo = Currency::fromVariant(q.value(12));
        i.qtdeAte = Currency::fromVariant(q.value(13));
        i.materiaPrima = MarcaSim(q.value(14).toString());
        itens.push_back(i);
    }
    return itens;
}

} // namespace

// Throws before an invoice is begun when the file is too short. Either of the two values may be
// blank; SerieDoTerminal then falls back to the company's series.
NumeracaoDoTerminal NumeracaoDoTerminal::Ler()
{
    const TCflSys cfl = TCflSys::carregar();
    if (cfl.quantidadeDeLinhas() < 10)
        throw Error(u"O arquivo cfl.sys do terminal não existe ou está incompleto: configure o terminal antes de "
                    "emitir a NFC-e."_s);
    return {cfl.linha(9).trimmed(), cfl.linha(10).trimmed()};
}

TNotaDoCupom::TNotaDoCupom(Session &session, const TT_EMP &empresaAtual, const TT_USERS &usuario,
                           const TT_CONFIG &config, const Clock &relogio, QString nomeDoComputador)
    : m_session(session), m_empresa(empresaAtual), m_usuario(usuario), m_config(config), m_relogio(relogio),
      m_computador(std::move(nomeDoComputador))
{
}

// The terminal has its own numbering only when it has a last number and a series other than the
// company's. With company series 1, terminal series "5" and last number "120" give "5" and true;
// with a blank last number they give "1" and false. propria may be null.
QString TNotaDoCupom::SerieDoTerminal(const TT_EMP &empresa, const NumeracaoDoTerminal &terminal, bool *propria)
{
    const QString daEmpresa = QString::number(empresa.SERIENFC());
    const QString serie = terminal.serie.isEmpty() ? daEmpresa : terminal.serie;
    const bool dele = !terminal.ultimoNumero.isEmpty() && serie != daEmpresa;
    if (propria)
        *propria = dele;
    return dele ? serie : daEmpresa;
}

// Compares three-digit codes as text and passes the others through trimmed. The steps run in
// order, each on the result of the one before: "041" becomes "040", which with CFOP 5405 becomes
// "060". An industry keeps "010" and "020".
QString TNotaDoCupom::MapearCst(const QString &cst, bool industria, const QString &cfop)
{
    QString c = cst.trimmed();
    if (!industria && c == u"010"_s)
        c = u"060"_s;
    else if (!industria && c == u"020"_s)
        c = u"000"_s;
    if (c == u"041"_s)
        c = u"040"_s;
    if (c == u"070"_s)
        c = u"060"_s;
    if (c == u"040"_s && cfop == u"5405"_s)
        c = u"060"_s;
    return c;
}

// Splits the discount in proportion to the item totals, in the same order as they came. 10.00 over
// three items of 100.00 with produtos 300.00 gives 3.33, 3.33 and 3.34, so the parts add up to the
// discount exactly.
std::vector<Currency> TNotaDoCupom::DescontosDosItens(Currency desconto, Currency produtos,
                                                    const std::vector<Currency> &totais)
{
    std::vector<Currency> partes(totais.size());
    // No discount gives a zero for each item, so callers can index the result by item. The empty
    // case must leave here, because back() below needs an element.
    if (desconto <= Currency() || totais.empty())
        return partes;
    // produtos is the divisor below.
    if (produtos <= Currency())
        throw Error(u"A venda não tem valor de produtos: o desconto não pode ser dividido entre os itens."_s);
    Currency distribuido;
    for (std::size_t i = 0; i + 1 < totais.size(); ++i) {
        // Cents only: a share below a cent would be lost when the document is
        // written, and the items would no longer add up to the discount.
        const Currency parte = (desconto * totais[i].truncated(2) / produtos).truncated(2);
        partes[i] = parte;
        distribuido += parte;
    }
    // The last item takes what the truncated shares left over; a single item takes the whole
    // discount.
    partes.back() = desconto - distribuido;
    return partes;
}

// MAX over no rows is null, which toInt turns into 0: no invoice. A null ST counts as active, and
// a cancelled invoice is passed over, so its sale can get a new one.
int TNotaDoCupom::notaExistente(const TT_VENDAS &venda)
{
    return m_session
        .scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ? AND MODELO = '65'"
                " AND COALESCE(ST, 'A') <> 'C'"_s,
                {venda.NRVEN_V(), venda.CDEMP_V()})
        .toInt();
}

// Returns the invoice's AUTOCOD and leaves its number, date, type and series in venda, for a new
// invoice and an existing one alike.
int TNotaDoCupom::GerarNotaDoCupom(TT_VENDAS &venda, const NumeracaoDoTerminal &terminal)
{
    // Only the venda object is filled in here; nothing is written and no number is spent.
    if (const int existente = notaExistente(venda); existente > 0) {
        TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_session)).Find(existente);
        venda.SetNRNFVEN_V(QString::number(nota.NUMNF()));
        venda.SetEMISNF_V(nota.EMIS());
        venda.SetTPVEN_V(u"CUP"_s);
        venda.SetSERIEECF(nota.SERIE());
        return existente;
    }

    bool propria = false;
    const QString serie = SerieDoTerminal(m_empresa, terminal, &propria);
    // Read once, so the invoice's day and the year of the tax rules come from the same moment.
    const QDateTime agora = m_relogio.now();
    const bool simples = m_empresa.REGFISC().trimmed() == u"SN"_s;
    const bool industria = MarcaSim(m_empresa.INDUSTRIA());
    auto consulta = orm::TSimpleQuery::New(m_session);

    // Groups the writes up to commit(), so that the header, its items, the sold quantities and the
    // sale's invoice fields are recorded together.
    Transaction tx(m_session);
    // The number: a counter per company and series, seeded the first time
    // from the series' highest invoice, or (a series without invoices) from
    // the terminal's or the company's last number.
    const int maior = m_session
                          .scalar(u"SELECT MAX(NUMNF) FROM T_NFS WHERE CDEMP = ? AND TIPONF = 'NFC' AND SERIE = ?"_s,
                                  {m_empresa.CDEMP(), serie})
                          .toInt();
    // With a highest invoice of 250 the seed is 250. In a terminal's own series without invoices
    // it is the terminal's last number, where text that is not a number gives 0.
    const qint64 semente = maior > 0 ? maior : (propria ? terminal.ultimoNumero.toLongLong() : m_empresa.ULTNFC());
    // The key holds company and series, such as "T_NFS.NFC.1.5", so each pair counts on its own.
    const int numero = int(Counters::next(m_session, u"T_NFS.NFC.%1.%2"_s.arg(m_empresa.CDEMP()).arg(serie),
                                          u"SELECT %1"_s.arg(semente)));

    const TT_CLI cliente = [&] {
        TT_CLI c;
        orm::TSimpleDAO<TT_CLI>(consulta).findByKey(venda.CDCLI_V(), c);
        return c;
    }();
    const std::vector<ItemDaVenda> itens = itensDaVenda(m_session, venda.NRVEN_V());

    TT_NFS nota;
    nota.SetCDEMP(m_empresa.CDEMP());
    nota.SetNUMNF(numero);
    nota.SetSERIE(serie);
    nota.SetNRVEN(venda.NRVEN_V());
    nota.SetCDCLI(venda.CDCLI_V());
    nota.SetEMPVEN(venda.CDEMP_V());
    nota.SetEMPCLI(venda.EMPCLI());
    nota.SetCFOP(u"5102"_s);
    // The day and the exit time the shop's clock shows.
    const QDateTime naLoja = dfe::FusoHorario::NaUF(m_empresa.ESTEMP(), agora);
    // Day and time are kept apart: the two dates carry midnight and HRSAI holds the time as text.
    nota.SetEMIS(QDateTime(naLoja.date(), QTime(0, 0)));
    nota.SetDTSAI(QDateTime(naLoja.date(), QTime(0, 0)));
    nota.SetHRSAI(naLoja.toString(u"hh:mm"_s));
    nota.SetVLPRO(venda.TOTPRO_V());
    nota.SetVLDES(venda.VDESC_V());
    nota.SetVLNF(venda.TOTVEN_V());
    nota.SetPESO(venda.PESOVOL_V());
    nota.SetQTVOL(Currency::fromInt(venda.NRVOLUM_V()));
    nota.SetCDUSU(m_usuario.CDUSU());
    nota.SetCDFPG(venda.CDFPG_V());
    nota.SetNUMOF(venda.NRPEDCLI_V());
    nota.SetTIPONF(u"NFC"_s);
    nota.SetENV(u"N"_s);
    nota.SetHOSTNAME(m_computador);
    nota.SetMODELO(u"65"_s);
    nota.SetTIPONFE(1);
    nota.SetFINALIDADENFE(1);
    nota.SetCPFNFC(venda.CPFNFC());
    nota.SetVLRACRESC(venda.VLR_ACRESC());
    nota.SetVLTROCO(venda.VLRTROCO());
    nota.SetST(u"A"_s);
    nota.SetOBSNOTA(venda.OBSVEN_V());
    nota.SetOBSNOTA2(u"Emitida Pelo PDV Caixa"_s);

    // Header taxes, over every row of the sale (raw materials too), when the
    // company records them.
    if (MarcaSim(m_empresa.IMPSUBS())) {
        // Sums over the rows, rounded to cents once at the end. Two units at 50.00 with PERDES 10
        // are worth 90.00; at a rate of 18 they add 90.00 to base and 16.20 to icms.
        Currency base, icms, baseSt, totalSt;
        const bool mesmoEstado = cliente.ESTCLI() == m_empresa.ESTEMP();
        for (const ItemDaVenda &i : itens) {
            const LinhaDoCst cst = cstDe(m_session, i.codcst);
            const Currency aliquota = mesmoEstado ? cst.icmsInterno : cst.icmsExterno;
            // The item's own discount counts once.
            const Currency valor = i.qtde * i.preco * (Currency::fromInt(100) - i.perdes) / 100;
            // Stays zero unless the client has a SUFRAMA registration; then the row's own ICMS
            // comes off before the substitution margin. For 100.00 at 18 with a margin of 40,
            // baseSt grows by 82.00 * 1.40 = 114.80 instead of 140.00.
            Currency proprio;
            if (aliquota > Currency()) {
                base += valor;
                icms += valor * aliquota / 100;
                if (!cliente.SUFRAMA().trimmed().isEmpty())
                    proprio = valor * aliquota / 100;
            }
            // Both percentages must be above zero; other rows stay out of both substitution sums,
            // which are used as a pair below.
            if (cst.substituicao > Currency() && cliente.ALIQINTERNA() > Currency()) {
                baseSt += (valor - proprio) * (Currency::fromInt(100) + cst.substituicao) / 100;
                totalSt += valor;
            }
        }
        nota.SetBASE(base.roundedHalfAwayFromZero(2));
        nota.SetICMS(icms.roundedHalfAwayFromZero(2));
        nota.SetBASESU(baseSt.roundedHalfAwayFromZero(2));
        // Tax on the substitution base less tax on the value of the same rows: with 140.00, 100.00
        // and both rates at 18, 25.20 - 18.00 = 7.20.
        nota.SetICMSSU((baseSt * m_empresa.ALIQINTERNA() / 100 - totalSt * cliente.ALIQINTERNA() / 100)
                           .roundedHalfAwayFromZero(2));
    }
    // The header goes in before the items because they carry its AUTOCOD in CODNF.
    orm::TSimpleDAO<TT_NFS>(consulta).Insert(nota);

    // Items: every sold row that is not a raw material.
    std::vector<const ItemDaVenda *> vendidos;
    std::vector<Currency> totais;
    for (const ItemDaVenda &i : itens)
        if (!i.materiaPrima) {
            // The pointers refer into itens, which stays unchanged until the method ends.
            // vendidos, totais and descontos share one index.
            vendidos.push_back(&i);
            totais.push_back(i.preco * i.qtde);
        }
    const std::vector<Currency> descontos = DescontosDosItens(nota.VLDES(), nota.VLPRO(), totais);
    const int ano = agora.date().year();
    orm::TSimpleDAO<TT_ITNFS> itensDaNota(consulta);
    for (std::size_t k = 0; k < vendidos.size(); ++k) {
        const ItemDaVenda &i = *vendidos[k];
        QString clasfis, ncm, classe;
        {
            // The inner block ends this query before the next one starts. A product without a row
            // leaves the three texts empty.
            QSqlQuery p = m_session.exec(u"SELECT CLASFIS, CODNCM, CCLASSTRIB FROM T_ITENS WHERE CDITEM = ?"_s,
                                         {i.cditem});
            if (p.next()) {
                clasfis = p.value(0).toString().trimmed();
                ncm = p.value(1).toString().trimmed();
                classe = p.value(2).toString().trimmed();
            }
        }
        // Rates stay zero and the class empty when the product has no class or the class has no
        // rule for this year. Of several rules the one with the highest ID wins.
        Currency aliqIbs, aliqCbs;
        QString classeDoAno;
        if (!classe.isEmpty()) {
            QSqlQuery r = m_session.exec(u"SELECT cClassTrib, Aliq_IBS, Aliq_CBS FROM Regras_Transicao_Reforma"
                                         " WHERE cClassTrib = ? AND Ano = ? ORDER BY ID"_s,
                                         {classe, ano});
            while (r.next()) {
                classeDoAno = r.value(0).toString();
                aliqIbs = Currency::fromVariant(r.value(1));
                aliqCbs = Currency::fromVariant(r.value(2));
            }
        }
        // The CFOP passed is empty, as it is read from the mapped code's own T_CST row next; the
        // 5405 step therefore does not apply here.
        const QString codcst = MapearCst(i.codcst, industria, QString());
        const LinhaDoCst cst = cstDe(m_session, codcst);
        // A company under REGFISC "SN" gets rate zero, which also skips the ICMS fields below.
        const Currency picms = simples ? Currency() : cst.icmsInterno;
        const Currency total = i.preco * i.qtde;
        const Currency desconto = descontos[k];

        TT_ITNFS linha;
        linha.SetCDEMP(nota.CDEMP());
        linha.SetNUMNF(nota.NUMNF());
        linha.SetSERIE(nota.SERIE());
        linha.SetCODNF(nota.AUTOCOD());
        linha.SetCDITEM(i.cditem);
        linha.SetDEITEM(i.deitem);
        linha.SetUND(i.und);
        linha.SetQTDE(i.qtde);
        linha.SetPRECO(i.preco.toDouble());
        linha.SetCODCST(codcst);
        linha.SetCFOP(cst.cfop);
        linha.SetPICMS(picms);
        linha.SetvDesc(desconto.toDouble());
        // 5.00 on a total of 50.00 gives 10. A zero total would divide by zero, and a negative
        // result is stored as zero.
        const Currency perdesc = total > Currency() ? desconto * 100 / total : Currency();
        linha.SetPERDESC(perdesc < Currency() ? Currency() : perdesc);
        if (!simples && picms > Currency()) {
            // ICMS is charged after the discount: 100.00 less 10.00 at 18 gives 16.20. Without a
            // rate these fields keep the entity's initial values.
            const Currency base = total - desconto;
            linha.SetbcICMS(base.toDouble());
            linha.SetBASE(base);
            linha.SetbcalcItNFs(base.toDouble());
            linha.SetvICMS((base * picms / 100).toDouble());
            linha.SetvlContItNFs(base.toDouble());
        }
        // The product's CLASFIS comes first; CODNCM fills in when it is blank.
        linha.SetCODCLA(clasfis.isEmpty() ? ncm : clasfis);
        linha.SetPESO(i.peso);
        linha.Set_NRVEN(venda.NRVEN_V());
        linha.SetEMPVEN(venda.CDEMP_V());
        linha.SetEMPITEM(i.empitem);
        linha.SetREGITSVEN(i.registro);
        linha.SetMODELO(65);
        linha.SetINFOADIC(i.obs);
        linha.SetINFOADIC2(i.obs2);
        linha.SetCUSTO(i.custo);
        linha.Setcclass_trib(classeDoAno);
        linha.Setaliq_ibs(aliqIbs.toDouble());
        linha.Setaliq_cbs(aliqCbs.toDouble());
        itensDaNota.Insert(linha);
        // Adds the quantity sold to the value read at the start. A repeated call does not add it
        // again, since notaExistente returns first.
        m_session.command(u"UPDATE T_ITSVEN SET QTDEATE_IV = ? WHERE REGISTRO = ?"_s,
                          {(i.qtdeAte + i.qtde).toVariant(), i.registro});
    }

    // ULTNFC follows the company's series only; a terminal's own series must not move it.
    if (!propria)
        m_session.command(u"UPDATE T_EMP SET ULTNFC = ? WHERE CDEMP = ?"_s, {numero, m_empresa.CDEMP()});
    // Set before the UPDATE, which takes its values from venda.
    venda.SetNRNFVEN_V(QString::number(numero));
    venda.SetEMISNF_V(nota.EMIS());
    venda.SetTPVEN_V(u"CUP"_s);
    venda.SetSERIEECF(serie);
    m_session.command(u"UPDATE T_VENDAS SET NRNFVEN_V = ?, EMISNF_V = ?, TPVEN_V = ?, SERIEECF = ?"
                      " WHERE NRVEN_V = ? AND CDEMP_V = ?"_s,
                      {venda.NRNFVEN_V(), nota.EMIS(), venda.TPVEN_V(), venda.SERIEECF(), venda.NRVEN_V(),
                       venda.CDEMP_V()});
    tx.commit();

    // The terminal's own numbering is recorded once the invoice is.
    if (propria)
        GravaNumeracaoNFCeNoCflSys(QString::number(numero), serie);
    // Keeps the company in memory level with T_EMP, since a later invoice may be seeded from it.
    m_empresa.SetULTNFC(propria ? m_empresa.ULTNFC() : numero);
    return nota.AUTOCOD();
}

// Number and company together identify the sale. No match gives nullopt, and a match is copied
// out, so the result does not depend on the list that dies here.
std::optional<TT_VENDAS> VendaDaEmpresa(Session &s, qint64 nrven, int cdemp)
{
    orm::TSimpleDAO<TT_VENDAS> dao(orm::TSimpleQuery::New(s));
    orm::TEntityList<TT_VENDAS> vendas;
    dao.SQL().Where(u"NRVEN_V = :NRVEN AND CDEMP_V = :CDEMP"_s).Param(u"NRVEN"_s, nrven).Param(u"CDEMP"_s, cdemp).End().Find(vendas);
    if (vendas.empty())
        return std::nullopt;
    return *vendas.front();
}

} // namespace vx::sales
