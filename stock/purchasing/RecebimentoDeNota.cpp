/*
 * Turns a supplier's invoice into stock, costs, prices and payables, and reads back what was
 * recorded. A NotaDeEntrada is built from a purchase order, a stored note or another store's
 * transfer; product lookups fill its lines, and ConcluirNota writes it all in one transaction.
 * Status "A" (pre-received) or "E" (entered) decides whether goods come in and prices and payables
 * are written. NrReq on the header and Registro on the lines tie the note in memory to its rows:
 * below 1 means not stored yet, so a failed conclusion gives the former values back.
 * VerificarConclusao is a separate check that ConcluirNota does not call.
 */
#include "stock/purchasing/RecebimentoDeNota.h"

#include "core/db/Session.h"
#include "core/dm/NotasDeEntrada.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/LeadingZeros.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/inventory/RecusaNomeada.h"
#include "stock/purchasing/CustoDaNota.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <deque>

namespace vx::stock {

namespace sql = procedures::sql;

namespace Constants {
// The message of a note that is already entered, at the supplier's exit and
// at "Concluir" (also when another terminal entered it a moment before).
const QString NotaJaLancadaMsg = QStringLiteral("ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!");
// Serves two groups of writes: the note's lines as a whole, and the updates of each line's product
// that valoresDoProduto gathers.
const QString ErroNosItens = QStringLiteral("Erro ao Gravar os itens da Nota");
// Ends in a blank because the product's code is appended to it.
const QString ErroNoItem = QStringLiteral("Erro ao gravar o item ");
// Used with the product's code for one history row, and on its own as the general message of the
// batch that holds history and finished products.
const QString ErroNosPrecos = QStringLiteral("Erro ao registrar a alteração de preços ");
const QString ErroNosAcabados = QStringLiteral("Erro ao atualizar os preços dos Produtos acabados ");
const QString ErroNasDuplicatas = QStringLiteral("Erro ao Gravar duplicatas da nota ");
// Goes into both remark fields of a movement that takes an earlier entry out again; a movement
// that brings goods in carries the note's own remark instead.
const QString Estorno = QStringLiteral("SAIDA EM EXTORNO DA MOV. ANTERIOR DESTE DOC.");
} // namespace Constants

namespace {

// Factor of the percentage calculations: Proporcao(70, Cem, 1000) gives the rate 7.
const Currency Cem = Currency::fromInt(100);

QVariant dinheiro(Currency c)
{
    return c.toVariant();
}

// Stamps and date limits bound by hand in the statements below go through this one conversion, so
// that what is written and what is compared have the same form.
QVariant instante(const QDateTime &t)
{
    return sql::bind(QVariant(t));
}

// A payable's date as every other payable keeps it: the moment the day
// begins (a bare date text would not compare with them on SQLite).
QVariant data(const QDate &d)
{
    // An invalid date becomes a null value. The statements that update T_PAG count on it:
    // COALESCE(?, DTCHE) then keeps the arrival date already stored.
    return d.isValid() ? instante(d.startOfDay()) : QVariant();
}

// A unique key of the engine refused the row.
bool chaveDuplicada(const Error &e)
{
    // The cast gives null for an error that did not come from the engine; the code then stays
    // empty and the text alone decides.
    const auto *db = dynamic_cast<const DbError *>(&e);
    const QString codigo = db ? db->nativeCode() : QString();
    // Message and detail are searched together, in lower case, since the name of the constraint
    // may stand in either of them.
    const QString texto = (e.message() + u' ' + e.detail()).toLower();
    // 23505 is PostgreSQL's unique violation; 2067 and 1555 are SQLite's extended codes for a
    // unique and for a primary key. The text is the fallback when no such code came along.
    return codigo == u"23505" || codigo == u"2067" || codigo == u"1555" || texto.contains(u"unique constraint") ||
           texto.contains(u"uq_t_pdc_nota");
}

// Snapshot of what a failed conclusion must give back to the note.
struct Chaves
{
    int nrreq = 0;
    int cdemp = 0;
    QString status;
    // The Registro of each line in the order of the note's lines; restaurar gives them back by
    // position.
    QList<int> registros;
};

Chaves chavesDe(const NotaDeEntrada &n)
{
    // The list starts empty and is filled in line order, one entry for each line, stored or not.
    Chaves c{n.cabecalho.NrReq, n.cabecalho.cdemp, n.cabecalho.StaReqGravado, {}};
    for (const LinhaDaNota &l : n.linhas)
        c.registros << l.Registro;
    return c;
}

// Puts the keys of the snapshot back after a failure. ConcluirNota sets NrReq before the later
// writes; if the rollback removed the new header and the number stayed in memory, the next attempt
// would look for a note that does not exist and be refused. The loop stops at the shorter of the
// two lists.
void restaurar(NotaDeEntrada &n, const Chaves &c)
{
    n.cabecalho.NrReq = c.nrreq;
    n.cabecalho.cdemp = c.cdemp;
    n.cabecalho.StaReqGravado = c.status;
    for (qsizetype i = 0; i < n.linhas.size() && i < c.registros.size(); ++i)
        n.linhas[i].Registro = c.registros.at(i);
}

// The company that, with cditem, identifies the product. A line without one belongs to the
// register company, and the product updates, the history and the stock movements all ask here so
// that they reach the same product.
int empresaDoItem(const LinhaDaNota &l, const AmbienteDoRecebimento &a)
{
    return l.empitem > 0 ? l.empitem : a.empresaCadastro;
}

// Trims before cutting, so that leading blanks do not use up the places of the column: three
// blanks and "ABC" cut to 3 gives "ABC".
QString cortar(const QString &s, int n)
{
    return s.trimmed().left(n);
}

// The header entity with the columns "Concluir" writes.
void preencherCabecalho(TT_PDC &pdc, const NotaDeEntrada &nota, const OpcoesDaConclusao &o,
                        const AmbienteDoRecebimento &a, const FornecedorDaNota &f, const BasesDaNota &bases,
                        const QDateTime &agora)
{
    const CabecalhoDaNota &h = nota.cabecalho;
    // The same letter goes into StaReq and STATUS of the header and, through preencherLinha, into
    // each line. A later conclusion reverses stock only for lines whose stored status is "E".
    const QString status = o.preRecebimento ? QStringLiteral("A") : QStringLiteral("E");
    // All the products of the note, those under tax substitution included; it is the base of the
    // abatement below and the products value of a new note.
    const Currency tpts = h.totpro + h.TotalProSub;
    // The month of arrival, as "03/2024" for goods that came on 15 March 2024. Without an arrival
    // date a stored note keeps the month it has.
    if (h.Dtche.isValid())
        pdc.SetCOMP(h.Dtche.toString(QStringLiteral("MM/yyyy")));
    pdc.Setempent(h.empent);
    pdc.Setempfat(h.empfat);
    pdc.SetCodTrs(h.CodTrs);
    pdc.SetCodFor(h.CodFor);
    pdc.Setobscmp(cortar(h.obscmp, 60));
    pdc.SetStaReq(status);
    pdc.SetSTATUS(status);
    pdc.SetESTFOR(f.estfor);
    pdc.SetCGCFOR(f.cnpj);
    pdc.SetIEFOR(f.ie);
    pdc.SetESP(QStringLiteral("NF"));
    // Midnight of the current day: these two columns hold a day, while the stamps written
    // elsewhere hold the full moment.
    const QDateTime hoje(agora.date(), QTime(0, 0));
    pdc.SetdtReq(hoje);
    pdc.SetDtSta(hoje);
    // The issue date fills prvFat and DTEMI, and the arrival date fills prvEnt, DTENT and, when
    // valid, Dtche. A change to either date has to reach all of its columns.
    pdc.SetprvFat(QDateTime(h.prvFat, QTime(0, 0)));
    pdc.SetDTEMI(QDateTime(h.prvFat, QTime(0, 0)));
    pdc.SetprvEnt(QDateTime(h.Dtche, QTime(0, 0)));
    pdc.SetDTENT(QDateTime(h.Dtche, QTime(0, 0)));
    if (h.Dtche.isValid())
        pdc.SetDtche(QDateTime(h.Dtche, QTime(0, 0)));
    pdc.SetUsuSta(a.usuario.left(10));
    // CarregarNota and CarregarPedido read "F" as FOB and whatever else as not FOB, so these
    // letters must stay in step with them.
    pdc.Settpfre(h.fob ? QStringLiteral("F") : QStringLiteral("C"));
    pdc.SetBCOutras(h.BCOutras);
    pdc.SetbaseCalc(h.baseCalc);
    pdc.SetTotalProSub(h.TotalProSub);
    pdc.Setmodelo(h.modelo.trimmed());
    pdc.Setserie(h.serie.trimmed());
    pdc.Setconfre(h.confre.trimmed());
    pdc.Setobs2(cortar(h.obs2, 60));
    pdc.Setobs3(cortar(h.obs3, 10));
    pdc.SetvlFre(h.vlFre);
    pdc.SetvlAva(h.vlAva);
    pdc.Settotpro(h.totpro);
    pdc.SetvlDesc(h.vlDesc);
    pdc.Settotnf(h.totnf);
    pdc.SetCFOP(h.CFOP.trimmed());
    pdc.SetvICMSDeson(h.vICMSDeson);
    pdc.Setdespesas2(h.despesas2);
    pdc.SetvlIPI(h.vlIPI);
    pdc.SeticmsNtf(h.icmsNtf);
    pdc.Setcredicms(h.credicms);
    pdc.Setcredfre(h.credfre);
    pdc.SetnrNFC(h.nrNFC.trimmed());
    pdc.Setsuframa(h.suframa);
    pdc.Seticmsvenda(h.icmsvenda);
    pdc.Setpiscofins(h.piscofins);
    pdc.SetimpRenda(h.impRenda);
    pdc.Setpesobr(h.pesobr);
    pdc.SetcontSocial(h.contSocial);
    pdc.Setsubstrib(h.substrib);
    pdc.Setdespesas(h.despesas);
    pdc.Setcustoop(h.custoop);
    pdc.SetAdicDesc(h.AdicDesc);
    // Zero means that no order was chosen; the column is then not set, and a stored note keeps its
    // order. The payment condition below follows the same rule.
    if (h.pedcmp > 0)
        pdc.Setpedcmp(h.pedcmp);
    if (h.fPgto > 0)
        pdc.SetfPgto(h.fPgto);
    pdc.SetPercfrete(h.Percfrete);
    pdc.Setidnfe(h.Idnfe.trimmed());
    pdc.SetMatUsoCons(o.matUsoConsumo ? QStringLiteral("S") : QStringLiteral("N"));
    if (h.DtEmiCte.isValid()) {
        pdc.SetDtEmiCte(QDateTime(h.DtEmiCte, QTime(0, 0)));
        // The arrival of the freight document is filled only when that document was issued less
        // than 730 days before today: one issued exactly 730 days ago is left out, one of 729 days
        // is taken.
        if (h.Dtche.isValid() && h.DtEmiCte > agora.date().addDays(-730))
            pdc.SetDTChegConFre(QDateTime(h.Dtche, QTime(0, 0)));
    }
    pdc.SetModCte(h.ModCte.trimmed());
    pdc.SetSerCte(h.SerCte.trimmed());
    pdc.SetSubSerCte(h.SubSerCte.trimmed());
    pdc.SetCFOPTrs(h.CFOPTrs.trimmed());
    pdc.SetIDCTe(h.IDCTe.trimmed());
    // A carrier without a company is taken as company 1, so the stored key never has zero in it.
    pdc.SetEmpTrs(h.emptrs == 0 ? 1 : h.emptrs);
    // The piscofins rate over all the products. With products of 1,000.00 and 200.00 and a rate of
    // 9.25 it is 111.00; a relieved ICMS of 50.00 then makes VL_ABAT_NT 161.00, while DescPisCof
    // keeps the 111.00.
    const Currency abatimento = Percentual(tpts, h.piscofins);
    pdc.SetVL_ABAT_NT(abatimento + h.vICMSDeson);
    pdc.SetDescPisCof(abatimento);
    pdc.SetHOSTNAME(a.hostname.left(30));
    pdc.SetNUMNF(h.nrNFC.trimmed());
    pdc.SetnatOp(h.CFOP.trimmed());
    pdc.Setempfor(f.cdemp);
    // The bases an invoice's XML states stay as the import stored them.
    if (!h.valoresDoDocumento) {
        pdc.SetvBC(bases.vBC);
        pdc.SetvBCST(bases.vBCST);
    }
    // Only a new note takes the logged company as its owner. A stored note keeps the company it
    // was recorded under, because its lines are found by emprec and CarregarNota and
    // ExcluirPreRecebida ask for its cdemp.
    if (h.NrReq < 1) {
        pdc.Setcdemp(a.empresaLogada);
        pdc.Setemprec(a.empresaLogada);
        pdc.SetvNF(h.totnf);
        pdc.SetVL_DOC(h.totnf);
        pdc.SetvProd(tpts);
        pdc.SetVL_MERC(tpts);
        pdc.SetvDesc(h.vlDesc);
        pdc.SetvST(h.substrib);
        pdc.SetvIPI(h.vlIPI);
    }
}

// The line's CFOP: "2" for a supplier of another state than the billed
// company, "1" otherwise, followed by the last three digits of the CST's
// interstate CFOP. A code the shop's CFOP register lacks is no operation
// the fiscal books can carry (goods with the tax charged before leave as
// 6404, which gives 1404): the line then keeps the entry CFOP its stored row
// has (an imported invoice's item, 5405 received as 1403), or else takes
// the note's.
QString cfopDaLinha(const QString &cfopExterno, const QString &ufFornecedor, const QString &ufFaturada,
                    const QString &cfopGravado, const QString &cfopDaNota, const QSet<QString> &cfopsDaLoja)
{
    QString cfop;
    // With an interstate CFOP of 6102, a supplier in SP and a billed company in PR give 2102, and
    // two companies of the same state give 1102. The first digit of the CST's code is dropped,
    // whatever it is.
    if (!cfopExterno.trimmed().isEmpty())
        cfop = (ufFornecedor.trimmed() != ufFaturada.trimmed() ? QStringLiteral("2") : QStringLiteral("1")) +
               cfopExterno.trimmed().mid(1, 3);
    // The order of the fallbacks matters: the derived code first, then the one the row already
    // has, and the note's last. The first two count only when the shop's register has them; the
    // note's is returned as it stands.
    if (cfopsDaLoja.contains(cfop))
        return cfop;
    if (cfopsDaLoja.contains(cfopGravado.trimmed()))
        return cfopGravado.trimmed();
    return cfopDaNota.trimmed();
}

// Copies a line of the note into its row entity, for new and stored lines alike; Registro below 1
// marks a new one. Columns not set here keep what the entity came with, which is how a stored row
// holds on to values the screen does not show. The block at the end runs for new lines only.
void preencherLinha(TT_ITPDC &r, const LinhaDaNota &l, const CabecalhoDaNota &h, int nrreq, int emprec,
                    const OpcoesDaConclusao &o, const AmbienteDoRecebimento &a, const QString &cfop,
                    const QDateTime &agora)
{
    const bool nova = l.Registro < 1;
    r.SetNRREQ(nrreq);
    // CDEMP is the deposit the goods go into and EMPREC the company that owns the note. When the
    // note is concluded again, the reversal reads CDEMP to know which deposit to take the goods
    // from.
    r.SetCDEMP(h.empent);
    r.SetEMPREC(emprec);
    r.SetCDITEM(l.cditem);
    r.SetQTSOL(l.QtSol.toDouble());
    r.SetQTATE(l.QtSol.toDouble());
    r.SetVALCMP(l.valcmp.toDouble());
    // valant is the sale price before this note, and both columns record it; the new price goes to
    // VENDA.
    r.SetVALANT(l.valant.toDouble());
    r.SetOLDVENDA(l.valant.toDouble());
    r.SetCDITEMNF(l.cditemnf.left(20));
    r.SetMARGEM(l.margem.toDouble());
    // CaCusto is the cost worked out for this entry and custo the one the product had before.
    // Mixing them up would turn the cost history around.
    r.SetCUSTO(l.CaCusto.toDouble());
    r.SetVENDA(l.preco.toDouble());
    r.SetIPI(l.ipi.toDouble());
    r.SetDATAENT(agora);
    r.SetDESC_PISCONF(l.desc_pisconf.toDouble());
    r.SetPERC_ST(l.perc_ST.toDouble());
    r.SetALIQNF(l.aliqnf.toDouble());
    r.SetBASEIT(l.baseit.toDouble());
    // Valcmp2 is the purchase price before this note, the pair of valcmp above, just as custo is
    // the pair of CaCusto.
    r.SetOLDVALCMP(l.Valcmp2.toDouble());
    r.SetOLDCUSTO(l.custo.toDouble());
    r.SetOLDMARGEM(l.oldmargem.toDouble());
    // The line's own rate comes first. Without one, a line whose CST has PAGIMP "S" takes the
    // note's rate; for other lines the column is not touched.
    if (l.IcmsNtf > Currency())
        r.SetICMSNTF(l.IcmsNtf.toDouble());
    else if (l.pagimp == u"S")
        r.SetICMSNTF(h.icmsNtf.toDouble());
    // Both columns take the same freight value; VFRETE is the one CarregarNota reads back.
    r.SetVLRFRETE(l.Vlrfrete.toDouble());
    r.SetVFRETE(l.Vlrfrete.toDouble());
    // A new line brings its notification value in VlrNotificacao, while for a stored line the
    // value lives in VlrNtf, the field CarregarNota fills.
    r.SetVLRNTF((nova ? l.VlrNotificacao : l.VlrNtf).toDouble());
    r.SetVLRSUFR(l.VlrSufr.toDouble());
    r.SetVLRSUBST(l.VlrSubst.toDouble());
    r.SetVLRCSTOPER(l.VlrCstOper.toDouble());
    r.SetTRIBFED(l.TribFed.toDouble());
    r.SetVLRICMVND(l.VlrIcmVnd.toDouble());
    r.SetCREDICMS(l.CredIcms.toDouble());
    r.SetCREDFRETE(l.CredFrete.toDouble());
    // The note's freight percentage is given to lines as they are created. A stored line keeps its
    // own, so changing the header later does not rewrite it.
    r.SetPERCFRETE((nova ? h.Percfrete : l.percfrete).toDouble());
    r.SetpDesc(l.DescCom.toDouble());
    r.SetDESCCOM(l.DescCom.toDouble());
    r.SetPERCSUFR(h.suframa.toDouble());
    if (l.empitem > 0)
        r.SetEMPITEM(l.empitem);
    else
        r.SetEMPITEM(a.empresaCadastro);
    r.SetHOSTNAME(a.hostname.left(30));
    // cstent has three digits: "060" is stored as "60" in CST and as "060" in CSTCMP. A blank one
    // leaves both columns as they were.
    if (!l.cstent.trimmed().isEmpty()) {
        r.SetCST(l.cstent.trimmed().mid(1, 2));
        r.SetCSTCMP(l.cstent.trimmed().left(3));
    }
    // An empty result of cfopDaLinha never wipes out the CFOP that the stored row has.
    if (!cfop.isEmpty())
        r.SetCFOP(cfop);
    r.SetSTATUS(o.preRecebimento ? QStringLiteral("A") : QStringLiteral("E"));
    if (nova) {
        // As bought, before the multiplier FATCONV keeps: a stored line comes
        // back with them as the base the multiplier converts, so changing it
        // after a reload does not apply it on top of itself.
        r.SetQTDCMP(QuantidadeAntesDoMultiplicador(l).toDouble());
        r.SetITBARCODE(l.barcodeit.left(18));
        r.SetUNDCMP(l.undven.left(3));
        r.SetPRECORIG(CompraAntesDoMultiplicador(l).toDouble());
        // A multiplier of zero is stored as 1, the neutral factor; CarregarNota reads a zero the
        // same way.
        r.SetFATCONV(l.mult.isZero() ? 1.0 : l.mult.toDouble());
        r.SetDEITEMCMP(l.deitem.left(250));
        r.SetvProd(ValorDosProdutos(l).toDouble());
    }
}

// A statement and the message that names what it was writing when the
// engine refuses it.
struct Comando
{
    // Text and values, kept together so that the statement can run in a batch and, if refused,
    // once more alone.
    BatchStatement sql;
    QString falha;
};

// The statements of all the lines, gathered first and sent afterwards in groups, so that a note of
// many lines does not cost several round trips for each. ConcluirNota sends produtos first, then
// historico with acabados, and titulos last.
struct Escrita
{
    QList<Comando> produtos, historico, acabados, titulos;
};

// "SET a = ?, b = ?" and its values.
struct Atribuicoes
{
    // The two lists grow together in add: the nth "?" belongs to the nth value. Values for a WHERE
    // clause must be appended after these.
    QStringList colunas;
    QVariantList valores;
    void add(const QString &c, const QVariant &v)
    {
        colunas << c + QStringLiteral(" = ?");
        valores << v;
    }
    // Checked before a statement is built, since an UPDATE with nothing after SET is not valid
    // SQL.
    bool vazio() const { return colunas.isEmpty(); }
};

// The register data of a line (CST, NCM, CEST, the maker's code without
// leading zeros) written to its product, stamped.
BatchStatement cadastroDaLinha(const LinhaDaNota &l, const AmbienteDoRecebimento &a, const QDateTime &agora)
{
    const QVariant stamp = instante(agora);
    // The four fields are written as the line has them, blanks included, so a field emptied on the
    // line is emptied in the product too.
    return {QStringLiteral("UPDATE T_ITENS SET CODCST = ?, CLASFIS = ?, CEST = ?, COD_DO_FAB = ?, DTALTERACAO = ?, "
                           "updatedAt = ? WHERE CDITEM = ? AND CDEMP = ?"),
            {l.codcst.trimmed(), l.Clasfis.trimmed(), l.cest.trimmed(), procedures::TiraZerosAEsq(l.cditemnf.trimmed()),
             stamp, stamp, l.cditem, empresaDoItem(l, a)}};
}

// Gathers the updates of one line's product. In the shop's own city prices and costs go into
// T_ITENS, in the same statement as the activation; in another city they go into that city's row
// of T_CUSTOCID, and T_ITENS gets the activation alone. The options decide which groups of columns
// take part.
void valoresDoProduto(Escrita &e, const LinhaDaNota &l, const CabecalhoDaNota &h, const OpcoesDaConclusao &o,
                      const AmbienteDoRecebimento &a, const QDateTime &agora)
{
    const int emp = empresaDoItem(l, a);
    const QVariant stamp = instante(agora);
    // Register data edited on the line that did not reach the product when
    // the line was posted go with the note.
    if (l.cadastroAlterado)
        e.produtos << Comando{cadastroDaLinha(l, a, agora), Constants::ErroNosItens};
    // A pre-received note stops here: the register data above are saved, but prices, costs, last
    // entry and activation wait until the note is entered.
    if (o.preRecebimento)
        return;
    Atribuicoes itens;
    // Goods bought for the shop's own use are not switched on as products for sale.
    if (!o.matUsoConsumo) {
        itens.add(QStringLiteral("ATIVOPROD"), QStringLiteral("S"));
        itens.add(QStringLiteral("ATIVOSN"), QStringLiteral("S"));
    }
    Atribuicoes valores;
    // In the city table too the row is the product's own (its company), not
    // the deposit's: a deposit of another company would miss it or reach
    // another company's product of the same code.
    if (o.atualizarDataSaldo) {
        valores.add(QStringLiteral("SALDOULTENT"), dinheiro(l.QtSol));
        valores.add(QStringLiteral("DATAULTENT"), stamp);
    }
    if (o.compraECusto) {
        valores.add(QStringLiteral("CUSTO"), dinheiro(l.CaCusto));
        valores.add(QStringLiteral("VALCMP"), dinheiro(l.valcmp));
        valores.add(QStringLiteral("CUSTLQ"), dinheiro(l.newcustlq));
        valores.add(QStringLiteral("CUSTLQFR"), dinheiro(l.newcustlqfr));
        valores.add(QStringLiteral("CUSTLQMD"), dinheiro(l.newcustlqmd));
        valores.add(QStringLiteral("CUSTLQFRMD"), dinheiro(l.newcustlqfrmd));
        valores.add(QStringLiteral("CUSTOMD"), dinheiro(l.newcustomd));
        valores.add(QStringLiteral("NOTIFICA_P"), dinheiro(Currency()));
    }
    // Either option writes all three columns, so the price, its minimum and its margin always come
    // from the same calculation. The wholesale pair below works alike.
    if (o.venda || o.margemLucro) {
        valores.add(QStringLiteral("PRECO"), dinheiro(l.preco));
        valores.add(QStringLiteral("PRECOMIN"), dinheiro(l.precomin));
        valores.add(QStringLiteral("MARGEM"), dinheiro(l.margem));
    }
    if (o.precoAtacado || o.margemAtacado) {
        valores.add(QStringLiteral("PRECOATAC"), dinheiro(l.precoatac));
        valores.add(QStringLiteral("MARGEMATAC"), dinheiro(l.margematac));
    }
    // In the shop's own city the values join the activation columns, in the same order in both
    // lists. Emptying valores afterwards is what keeps the T_CUSTOCID statement below from being
    // made.
    if (!a.outraCidade()) {
        for (qsizetype i = 0; i < valores.colunas.size(); ++i) {
            itens.colunas << valores.colunas.at(i);
            itens.valores << valores.valores.at(i);
        }
        valores = {};
    }
    // The stamps are added after this test, not before it; otherwise they alone would make the
    // list non-empty and mark as changed a product in which nothing changed.
    if (!itens.vazio()) {
        itens.add(QStringLiteral("DTALTERACAO"), stamp);
        itens.add(QStringLiteral("updatedAt"), stamp);
        // The SET values come first and the key last, in the order of the markers.
        e.produtos << Comando{{QStringLiteral("UPDATE T_ITENS SET %1 WHERE CDITEM = ? AND CDEMP = ?")
                                   .arg(itens.colunas.join(QStringLiteral(", "))),
                               itens.valores + QVariantList{l.cditem, emp}},
                              Constants::ErroNosItens};
    }
    // An UPDATE adds no row: it reaches products that already have values for this city. The
    // others are those that produtoDe marks with SemPrecoDaCidade.
    if (!valores.vazio()) {
        e.produtos << Comando{
            {QStringLiteral("UPDATE T_CUSTOCID SET %1 WHERE CDITEM = ? AND EMPITEM = ? AND CODIBGE = ?")
                 .arg(valores.colunas.join(QStringLiteral(", "))),
             valores.valores + QVariantList{l.cditem, emp, a.ibgeemplog}},
            Constants::ErroNosItens};
    }
    Q_UNUSED(h);
}

// One finished product that uses a raw material, with the quantity of the material its formula
// holds.
struct Formula
{
    int acabado = 0;
    int empresa = 0;
    Currency quantidade;
};

// The finished products whose prices follow each raw material of the note.
QHash<int, QList<Formula>> formulasDasMateriasPrimas(Session &s, const NotaDeEntrada &n)
{
    // Keyed by the raw material's code. One query serves the whole note, and historicoDaLinha then
    // looks up each line in memory.
    QHash<int, QList<Formula>> out;
    QStringList marcas;
    QVariantList itens;
    // A raw material listed on two lines puts its code in the list twice; IN matches each formula
    // once all the same, so no finished product is doubled in the result.
    for (const LinhaDaNota &l : n.linhas)
        if (l.materiaPrima) {
            marcas << QStringLiteral("?");
            itens << l.cditem;
        }
    // Without raw materials the list would be "IN ()", which PostgreSQL refuses.
    if (itens.isEmpty())
        return out;
    // A formula without a company applies to the product of that code in each company that has it.
    // Only products with RECPRCFORM 'S' follow their materials; the others keep their prices.
    QSqlQuery q = s.exec(QStringLiteral("SELECT f.MATPRIMA, i.CDITEM, i.CDEMP, f.QTDEMP FROM T_FORMULAS f JOIN T_ITENS i "
                                        "ON i.CDITEM = f.CDITEM AND (f.EMPITEM IS NULL OR i.CDEMP = f.EMPITEM) WHERE "
                                        "i.RECPRCFORM = 'S' AND f.MATPRIMA IN (%1) ORDER BY i.CDITEM")
                             .arg(marcas.join(QStringLiteral(", "))),
                         itens);
    while (q.next())
        out[q.value(0).toInt()] << Formula{q.value(1).toInt(), q.value(2).toInt(), sql::money(q.value(3))};
    return out;
}

// Records the change of a line's prices and cost and, for a raw material, passes the change on to
// the products made with it. Because both early returns come first, a line that leaves no history
// moves no finished product either.
void historicoDaLinha(Escrita &e, const LinhaDaNota &l, const OpcoesDaConclusao &o, const AmbienteDoRecebimento &a,
                      const QDateTime &agora, const QHash<int, QList<Formula>> &formulas)
{
    // Nothing is recorded for a pre-received note, for a transfer between stores, or when none of
    // the cost, sale and wholesale options was chosen.
    if (o.preRecebimento || !(o.compraECusto || o.venda || o.precoAtacado) || o.transferida)
        return;
    // Five pairs of old and new value: sale price, cost, minimum, purchase price and wholesale
    // price. One difference is enough to record the row, and the row then carries all five pairs.
    if (l.valant == l.preco && l.custo == l.CaCusto && l.MinimoAnt == l.precomin && l.Valcmp2 == l.valcmp &&
        l.precoAtacAnt == l.CaPrecoAtac)
        return;
    e.historico << Comando{
        {QStringLiteral("INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, OLDPRC, NEWPRC, OLDPRCMIN, NEWPRCMIN, OLDVALCMP, "
                        "NEWVALCMP, OLDCUSTO, NEWCUSTO, OLDPRECOATAC, NEWPRECOATAC, DATALT, USUALT, CDIBGE, CDEMP) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {l.cditem, empresaDoItem(l, a), dinheiro(l.valant), dinheiro(l.preco), dinheiro(l.MinimoAnt),
          dinheiro(l.precomin), dinheiro(l.Valcmp2), dinheiro(l.valcmp), dinheiro(l.custo), dinheiro(l.CaCusto),
          dinheiro(l.precoAtacAnt), dinheiro(l.CaPrecoAtac), instante(agora), a.usuario.left(10), a.ibgeemplog,
          a.empresaLogada}},
        Constants::ErroNosPrecos + QString::number(l.cditem)};
    if (!l.materiaPrima)
        return;
    // Each finished product changes by the raw material's change times the
    // quantity of it that its formula holds.
    for (const Formula &f : formulas.value(l.cditem)) {
        // With a cost going from 10.00 to 12.50 and a formula quantity of 0.4, the finished
        // product's cost rises by 1.00. A fall gives a negative amount, which the same statement
        // takes off.
        const auto parte = [&f](Currency novo, Currency velho) { return dinheiro((novo - velho) * f.quantidade); };
        // The change is added to what the database holds instead of replacing it, so two raw
        // materials of one finished product each add their share, in whatever order they run.
        // COALESCE lets a product without a value start from zero.
        e.acabados << Comando{
            {QStringLiteral("UPDATE T_ITENS SET VALCMP = COALESCE(VALCMP, 0) + ?, CUSTO = COALESCE(CUSTO, 0) + ?, "
                            "PRECOMIN = COALESCE(PRECOMIN, 0) + ?, PRECO = COALESCE(PRECO, 0) + ?, "
                            "PRECOATAC = COALESCE(PRECOATAC, 0) + ?, updatedAt = ? WHERE CDITEM = ? AND CDEMP = ?"),
             {parte(l.valcmp, l.Valcmp2), parte(l.CaCusto, l.custo), parte(l.precomin, l.MinimoAnt),
              parte(l.preco, l.valant), parte(l.CaPrecoAtac, l.precoAtacAnt), instante(agora), f.acabado,
              f.empresa}},
            Constants::ErroNosAcabados + QString::number(f.acabado)};
    }
}

// Makes one open payable for each instalment of the note, in the name of the billed company and
// linked to the note by its number in PEDCOM.
void titulos(Escrita &e, const NotaDeEntrada &n, int nrreq, const OpcoesDaConclusao &o, const AmbienteDoRecebimento &a,
             const FornecedorDaNota &f, const QDateTime &agora, int carteira)
{
    const CabecalhoDaNota &h = n.cabecalho;
    bool contaOk = false;
    // The flag tells a typed account from a blank or non-numeric text, which toInt turns into 0 in
    // both cases. Only when it is false does the supplier's account come in.
    const int conta = o.conta.trimmed().toInt(&contaOk);
    // The bearer has at most four characters; the second trim removes a blank that the cut may
    // leave at the end.
    QString portador = o.portador.trimmed().left(4).trimmed();
    if (portador.isEmpty() && f.portfor > 0)
        portador = QString::number(f.portfor);
    for (const ParcelaDaNota &p : n.parcelas) {
        // Nothing chosen and no default of the supplier (one registered from
        // an invoice has none): the instalment's own bearer, else the shop's
        // wallet, as the receivables take it. A payable is never left
        // without a bearer to be paid through.
        QString doTitulo = portador;
        if (doTitulo.isEmpty())
            doTitulo = p.cdpor.trimmed().left(4).trimmed();
        if (doTitulo.isEmpty() && carteira > 0)
            doTitulo = QString::number(carteira);
        // The typed account first, then the supplier's when above zero, else null, so that no
        // payable points at an account numbered 0.
        const QVariant codred = contaOk ? QVariant(conta) : f.codred > 0 ? QVariant(f.codred) : QVariant();
        // The status 'A' stands in the text itself, so there are twenty columns and nineteen bound
        // values; a new column must be placed with that in mind. DTREG takes the issue date, and
        // REGISTRO the moment of writing.
        e.titulos << Comando{BatchStatement{
            QStringLiteral("INSERT INTO T_PAG (CODRED, CDEMP, CDTIT, SEQTIT, CDFOR, CDPOR, VALTIT, VENTIT, JURDIA, "
                           "MULVEN, STATIT, OBSTIT, PEDCOM, USUSTA, NUMNF, EMPFOR, DTREG, REGISTRO, HOSTNAME, DTCHE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {codred, h.empfat, p.cdtit, p.seqtit, h.CodFor, doTitulo.isEmpty() ? QVariant() : QVariant(doTitulo),
             dinheiro(p.valtit), data(p.ventit), dinheiro(Currency()), f.multa.toDouble(), p.obstit.left(39), nrreq,
             a.usuario.toUpper().left(10), p.numnf, f.cdemp, data(h.prvFat), instante(agora), a.hostname.left(30),
             data(h.Dtche)}}, Constants::ErroNasDuplicatas};
    }
}

// Runs the statements in one round trip, under a savepoint of the caller's
// transaction; a refused one is named by its own message.
void executar(Session &s, const QList<Comando> &comandos, const QString &geral)
{
    // With nothing to write no savepoint is opened.
    if (comandos.isEmpty())
        return;
    // lote and passos describe the same statements in the same order: the first runs them
    // together, the second one by one with the message of each.
    QList<BatchStatement> lote;
    QList<PassoNomeado> passos;
    lote.reserve(comandos.size());
    for (const Comando &c : comandos) {
        lote << c.sql;
        // The statement is captured by value, so the step does not depend on the list it came
        // from. The session is held by reference and has to outlive the call below.
        passos << PassoNomeado{[&s, sql = c.sql] { s.runBatch({sql}); }, c.falha.trimmed()};
    }
    GravarNomeandoARecusa(s, [&](Transaction &ponto) { ponto.commitWith(lote); }, passos, geral, chaveDuplicada);
}

} // namespace

// Saves the register data of one line at once, without waiting for the note to be concluded. It
// uses the statement that valoresDoProduto sends for lines still marked cadastroAlterado. A line
// without a product code is passed over in silence.
void GravarCadastroDaLinha(Session &s, const LinhaDaNota &linha, const AmbienteDoRecebimento &a)
{
    if (linha.cditem <= 0)
        return;
    const BatchStatement st = cadastroDaLinha(linha, a, a.relogio->now());
    s.command(st.sql, st.values);
}

// Returns the first thing missing, as the message to show and the name of the field it concerns,
// or nothing when the header is complete. It reads only the header and the two flags, never the
// database, and the order of the tests decides which message the user sees first.
std::optional<FalhaDaVerificacao> VerificarConclusao(const CabecalhoDaNota &h, bool baseCalcInformada,
                                                     bool bcOutrasInformada)
{
    // A zero amount cannot tell a typed zero from a field left blank, so the caller says whether
    // the two bases were filled in. A typed zero is accepted.
    if (h.modelo.trimmed().isEmpty() || h.serie.trimmed().isEmpty() || !baseCalcInformada || !bcOutrasInformada)
        return FalhaDaVerificacao{QStringLiteral("\rÉ preciso informar as informações do sintegra!"),
                                  QStringLiteral("modelo")};
    if (!h.Dtche.isValid())
        return FalhaDaVerificacao{QStringLiteral("\rÉ preciso informar data da chegada!"), QStringLiteral("Dtche")};
    if (h.nrNFC.trimmed().isEmpty())
        return FalhaDaVerificacao{QStringLiteral("\rÉ preciso informar o número da nota fiscal!"),
                                  QStringLiteral("nrNFC")};
    if (h.CodFor <= 0)
        return FalhaDaVerificacao{QStringLiteral("\rÉ preciso informar o \r\r *** ** ** Fornecedor! ** ** ***"),
                                  QStringLiteral("CodFor")};
    if (h.empent <= 0)
        return FalhaDaVerificacao{
            QStringLiteral("\rÉ preciso informar o \r\r *** ** ** Local de Entrega! ** ** ***"),
            QStringLiteral("empent")};
    if (!h.prvFat.isValid())
        return FalhaDaVerificacao{QStringLiteral("\rData de emissão incorreta!"), QStringLiteral("prvFat")};
    return std::nullopt;
}

// Works out from the note's totals the rates that ConcluirNota then keeps in the supplier's
// register: amounts become percentages of the products value, while piscofins, suframa and icmsNtf
// are rates already and are copied.
PerfilDoFornecedor PerfilDaNota(const CabecalhoDaNota &h)
{
    PerfilDoFornecedor p;
    const Currency tp = h.totpro, ts = h.TotalProSub;
    // Without a products value there is nothing to divide by, and the rate keeps its initial
    // value. A relief of 70.00 on products of 1,000.00 gives 7.00.
    if (!tp.isZero())
        p.DescIcms = Proporcao(h.vICMSDeson, Cem, tp).roundedHalfAwayFromZero(2);
    p.DescPisCof = h.piscofins;
    p.sufram = h.suframa;
    p.PercNotif = h.icmsNtf;
    // Measured against the products under substitution alone, not against all of them: 55.55 on
    // 300.00 is 18.5166..., kept as 18.52.
    if (ts > Currency())
        p.PercSubtrib = Proporcao(h.substrib, Cem, ts).roundedHalfAwayFromZero(2);
    if (h.vlIPI > Currency() && !tp.isZero())
        p.PercIPI = Proporcao(h.vlIPI, Cem, tp).roundedHalfAwayFromZero(2);
    return p;
}

// Quantity times purchase price less the line's discount: 10 units at 5.00 with 10 % off are
// 45.00. The stored products value of a new line and the ICMS bases both come from here, so they
// agree.
Currency ValorDosProdutos(const LinhaDaNota &l)
{
    const Currency bruto = l.QtSol * l.valcmp;
    return bruto - Percentual(bruto, l.DescCom);
}

BasesDaNota BasesDoIcms(const NotaDeEntrada &nota, const QString &ufEmpresa, const QString &ufFornecedor)
{
    BasesDaNota b;
    for (const LinhaDaNota &l : nota.linhas) {
        const QString cst = l.codcst.trimmed();
        if (cst != u"060" && cst != u"040")
            b.vBC += ValorDosProdutos(l);
        else if (ufEmpresa.trimmed() != ufFornecedor.trimmed())
            b.vBCST += ValorDosProdutos(l);
    }
    return b;
}

// Code and company together identify a supplier; the same code in another company is another row.
// The state's rate comes through a LEFT JOIN, so a supplier whose state is not in T_UF is still
// found.
std::optional<FornecedorDaNota> BuscarFornecedor(Session &s, int cdfor, int empresa)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT f.CDFOR, f.CDEMP, f.DEFOR, f.ESTFOR, f.CNPJ_CPFFOR, f.INSC_RGFOR, "
                                        "f.PEDCOMPSN, f.CODRED, f.PORTFOR, f.MULFOR, u.ICMS FROM T_FOR f LEFT JOIN T_UF u "
                                        "ON u.UF = f.ESTFOR WHERE f.CDFOR = ? AND f.CDEMP = ?"),
                         {cdfor, empresa});
    if (!q.next())
        return std::nullopt;
    FornecedorDaNota f;
    f.cdfor = q.value(0).toInt();
    f.cdemp = q.value(1).toInt();
    f.defor = q.value(2).toString();
    f.estfor = q.value(3).toString();
    f.cnpj = q.value(4).toString();
    f.ie = q.value(5).toString();
    f.exigePedido = q.value(6).toString().trimmed() == u"S";
    f.codred = q.value(7).toInt();
    f.portfor = q.value(8).toInt();
    f.multa = sql::money(q.value(9));
    f.icmsDoEstado = sql::money(q.value(10));
    return f;
}

// Looks for another note with the same supplier, number, model and series. The note itself is left
// out by its NrReq, so concluding a stored one again does not find itself.
std::optional<NotaEncontrada> NotaJaLancada(Session &s, const CabecalhoDaNota &h, int empresaDoFornecedor)
{
    // StaReq in descending order puts "E" before "A". ConcluirNota looks only at the row returned,
    // so an entered note must not be hidden behind a pre-received one with the same number.
    QSqlQuery q = s.exec(QStringLiteral("SELECT NrReq, cdemp, StaReq FROM T_PDC WHERE CodFor = ? AND empfor = ? AND "
                                        "nrNFC = ? AND modelo = ? AND serie = ? AND NrReq <> ? ORDER BY StaReq DESC, "
                                        "NrReq"),
                         {h.CodFor, empresaDoFornecedor, h.nrNFC.trimmed(), h.modelo.trimmed(), h.serie.trimmed(),
                          h.NrReq});
    if (!q.next())
        return std::nullopt;
    return NotaEncontrada{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};
}

// A wider search than NotaJaLancada: model and series are not compared, so it also finds the
// number under another series. An order above zero narrows it to notes of that order.
std::optional<NotaEncontrada> NotaDoNumero(Session &s, const CabecalhoDaNota &h, int empresaDoFornecedor, int pedcmp)
{
    QString sql = QStringLiteral("SELECT NrReq, cdemp, StaReq FROM T_PDC WHERE CodFor = ? AND empfor = ? AND nrNFC = ? "
                                 "AND NrReq <> ?");
    QVariantList valores{h.CodFor, empresaDoFornecedor, h.nrNFC.trimmed(), h.NrReq};
    if (pedcmp > 0) {
        sql += QStringLiteral(" AND pedcmp = ?");
        // Appended together with its condition, which keeps the values in the order of the
        // markers.
        valores << pedcmp;
    }
    QSqlQuery q = s.exec(sql + QStringLiteral(" ORDER BY StaReq DESC, NrReq"), valores);
    if (!q.next())
        return std::nullopt;
    return NotaEncontrada{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};
}

// Writes the whole note or nothing: supplier rates, transfer mark, header, existing payables,
// stock and lines, products, history and new payables, in that order, inside one transaction. The
// note in memory gets its numbers and status on success; after an Error it has the keys it came
// with. The header must come before the lines, because its insertion provides the number they are
// stored under.
void ConcluirNota(Session &s, NotaDeEntrada &nota, const OpcoesDaConclusao &o, const AmbienteDoRecebimento &a)
{
    // The transaction below has to be the outermost one. Inside another, its commit would not be
    // final, and the note in memory could keep numbers that the outer transaction later takes
    // back.
    if (s.transactionDepth() > 0)
        throw Error(QStringLiteral("Há uma transação aberta nesta conexão: a nota não foi gravada."));
    // Taken before the first change, so that the catch block can undo whatever was set in the
    // meantime.
    const Chaves antes = chavesDe(nota);
    CabecalhoDaNota &h = nota.cabecalho;
    // One moment for the whole conclusion, so that rows, stamps and movements of the same note
    // carry the same time.
    const QDateTime agora = a.relogio->now();
    const int empresaFornecedor = h.empfor > 0 ? h.empfor : a.empresaCadastro;
    try {
        Transaction tx(s);
        const std::optional<FornecedorDaNota> f = BuscarFornecedor(s, h.CodFor, empresaFornecedor);
        if (!f)
            throw Error(QStringLiteral("Fornecedor %1 não encontrado na empresa %2: a nota não foi gravada.")
                            .arg(h.CodFor)
                            .arg(empresaFornecedor));
        // Another terminal may have entered this invoice since it was typed.
        if (const auto outra = NotaJaLancada(s, h, f->cdemp); outra && outra->StaReq == u"E")
            throw Error(Constants::NotaJaLancadaMsg);

        const PerfilDoFornecedor perfil = PerfilDaNota(h);
        // The supplier's rates are renewed by a pre-received note as well; this step does not look
        // at the options.
        s.command(QStringLiteral("UPDATE T_FOR SET DESCICMS = ?, DESCPISCOF = ?, SUFRAM = ?, PERCNOTIF = ?, "
                                 "PERCSUBTRIB = ?, PERCIPI = ? WHERE CDFOR = ? AND CDEMP = ?"),
                  {dinheiro(perfil.DescIcms), dinheiro(perfil.DescPisCof), dinheiro(perfil.sufram),
                   dinheiro(perfil.PercNotif), dinheiro(perfil.PercSubtrib), dinheiro(perfil.PercIPI), h.CodFor,
                   f->cdemp});
        if (o.transferida) {
            // Under the row's lock: two receipts of one transfer would enter
            // its goods twice.
            const QVariant recebida =
                s.scalar(QStringLiteral("SELECT COALESCE(TRANSFSN, '') FROM T_NFS WHERE AUTOCOD = ? AND CDEMP = ?") +
                             sql::forUpdate(s),
                         {o.transfAutocod, o.transfEmpresa});
            // COALESCE gives a value for a row that has no mark yet, so a null here means that the
            // row itself was not found.
            if (!recebida.isValid() || recebida.isNull())
                throw Error(QStringLiteral("A nota de transferência %1 da empresa %2 não foi encontrada: a entrada não "
                                           "foi gravada.")
                                .arg(o.transfAutocod)
                                .arg(o.transfEmpresa));
            if (recebida.toString().trimmed() == u"S")
                throw Error(QStringLiteral("Esta nota de transferência já foi recebida: a entrada não foi gravada."));
            // The mark belongs to the same transaction: if a later step fails, the rollback takes
            // it back and the transfer can be received again.
            s.command(QStringLiteral("UPDATE T_NFS SET TransfSN = 'S' WHERE AUTOCOD = ? AND CDEMP = ?"),
                      {o.transfAutocod, o.transfEmpresa});
        }

        // The header.
        const QString ufFaturada =
            s.scalar(QStringLiteral("SELECT ESTEMP FROM T_EMP WHERE CDEMP = ?"), {h.empfat}).toString();
        // Two states are needed: the ICMS bases compare the supplier's with the logged company's,
        // and the CFOP of the lines compares it with the billed company's.
        const QString ufLogada =
            s.scalar(QStringLiteral("SELECT ESTEMP FROM T_EMP WHERE CDEMP = ?"), {a.empresaLogada}).toString();
        const BasesDaNota bases = BasesDoIcms(nota, ufLogada, f->estfor);
        // The status the note had before this conclusion. It decides further down whether an
        // earlier entry has to be taken out of stock.
        const QString statusAnterior = h.StaReqGravado;
        auto dao = orm::TSimpleDAO<TT_PDC>::New(orm::TSimpleQuery::New(s));
        std::unique_ptr<TT_PDC> pdc;
        if (h.NrReq > 0) {
            // The stored row is read and then changed, so columns that preencherCabecalho does not
            // set go back as they were.
            pdc = dao->FindByKeys({h.NrReq});
            // A number other than the one asked for means that the note is not there; nothing must
            // be updated through such an entity.
            if (pdc->NrReq() != h.NrReq)
                throw Error(QStringLiteral("A nota de entrada %1 não foi encontrada: nada foi gravado.").arg(h.NrReq));
        } else {
            pdc = std::make_unique<TT_PDC>();
        }
        // Where the earlier entry of a stored note went, before the header
        // takes the deposit typed now.
        const int depositoAnterior = h.NrReq > 0 ? pdc->empent() : 0;
        preencherCabecalho(*pdc, nota, o, a, *f, bases, agora);
        if (h.NrReq > 0)
            dao->Update(*pdc);
        else
            InserirNotaDeEntrada(s, *pdc);
        // Read from the entity after the write, since a new note gets its number during the
        // insertion.
        const int nrreq = pdc->NrReq();
        // The lines are stored and found by NRREQ together with this company, not by the deposit.
        const int emprec = pdc->emprec();
        h.NrReq = nrreq;
        h.cdemp = pdc->cdemp();

        // Payables that already exist under this invoice number for the supplier take the number
        // and the arrival date. It runs before the new instalments are inserted, and a null date
        // keeps the one stored.
        if (!o.preRecebimento)
            s.command(QStringLiteral("UPDATE T_PAG SET NUMNF = ?, DTCHE = COALESCE(?, DTCHE) WHERE CDTIT = ? AND "
                                     "CDFOR = ? AND EMPFOR = ?"),
                      {h.nrNFC.trimmed(), data(h.Dtche), h.nrNFC.trimmed(), h.CodFor, f->cdemp});

        // Lines, their stock and the reversal of an earlier entry.
        const QVariant movsn = s.scalar(QStringLiteral("SELECT MOVSN FROM T_CFOP WHERE CDCFOP = ? ORDER BY AUTOCOD DESC"),
                                        {h.CFOP.trimmed()});
        // Stock moves when MOVSN is blank or "N", and also when the CFOP has no row at all,
        // because the text is then empty. With another value neither the entry nor the reversal of
        // an earlier one is made.
        const bool movimenta = movsn.toString().trimmed().isEmpty() || movsn.toString().trimmed() == u"N";
        // The CFOP of each CST and the set of the shop's codes are read once, so that the loop
        // over the lines runs no query of its own for them.
        QHash<QString, QString> cfopExterno;
        {
            QSqlQuery q = s.exec(QStringLiteral("SELECT CODCST, CFOPEXT FROM T_CST"));
            while (q.next())
                cfopExterno.insert(q.value(0).toString().trimmed(), q.value(1).toString());
        }
        QSet<QString> cfopsDaLoja;
        {
            QSqlQuery q = s.exec(QStringLiteral("SELECT CDCFOP FROM T_CFOP"));
            while (q.next())
                cfopsDaLoja.insert(q.value(0).toString().trimmed());
        }
        // A line as it was entered before, copied out of the table because its row is about to be
        // written over.
        struct Gravada
        {
            int registro, cditem, empitem;
            Currency qtsol, valcmp;
            QString status;
            int deposito;
        };
        QList<Gravada> gravadas;
        // Filled only when the note had been entered. For a new or pre-received note the list
        // stays empty, and the loop below finds nothing to reverse.
        if (statusAnterior == u"E") {
            QSqlQuery q = s.exec(QStringLiteral("SELECT REGISTRO, CDITEM, EMPITEM, QTSOL, VALCMP, STATUS, CDEMP FROM "
                                                "T_ITPDC WHERE NRREQ = ? AND EMPREC = ? ORDER BY REGISTRO"),
                                 {nrreq, emprec});
            // A row without a deposit of its own takes the one the header had before this
            // conclusion.
            while (q.next())
                gravadas << Gravada{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), sql::money(q.value(3)),
                                    sql::money(q.value(4)), q.value(5).toString(),
                                    q.value(6).toInt() > 0 ? q.value(6).toInt() : depositoAnterior};
        }
        // Builds one stock movement. Company, quantity and price are passed in and not read from
        // the line, because a reversal needs those of the earlier entry. An entry is "E" with "C",
        // an exit "S" with "D".
        const auto movimento = [&](const LinhaDaNota &l, int empresa, Currency qtde, Currency preco, bool entrada) {
            procedures::StockMovement m;
            m.cdemp = empresa;
            m.cditem = l.cditem;
            m.empitem = empresaDoItem(l, a);
            m.qtde = qtde;
            m.valor = dinheiro(preco);
            m.st = entrada ? QStringLiteral("E") : QStringLiteral("S");
            m.especie = entrada ? QStringLiteral("C") : QStringLiteral("D");
            // The number becomes numeric here; an invoice number that is not a plain number gives
            // 0.
            m.numdoc = h.nrNFC.trimmed().toLongLong();
            m.clifor = h.CodFor;
            m.obs = m.obsit = entrada ? h.obscmp.trimmed() : Constants::Estorno;
            m.ip = a.ip;
            m.empven = 0;
            m.empmov = h.cdemp;
            m.empfor = h.empfor > 0 ? h.empfor : f->cdemp;
            m.codusu = a.usuario.left(10);
            m.data = agora;
            m.datadoc = QDateTime(h.Dtche, QTime(0, 0));
            return m;
        };
        // A stored line is written over its own row: what the screen does not
        // hold of it (the fiscal values an imported invoice brought: ICMS base,
        // rate and value, origin, the invoice's CFOP, discount and products
        // value) stays as it was.
        orm::TEntityList<TT_ITPDC> lidas;
        QHash<int, const TT_ITPDC *> armazenadas;
        const auto gravada = [](const LinhaDaNota &l) { return l.Registro > 0; };
        // With no stored line the query is skipped and the index stays empty.
        if (std::any_of(nota.linhas.cbegin(), nota.linhas.cend(), gravada)) {
            orm::TSimpleDAO<TT_ITPDC>::New(orm::TSimpleQuery::New(s))
                ->SQL()
                .Where(QStringLiteral("NRREQ = :NRREQ AND EMPREC = :EMPREC"))
                .Param(QStringLiteral("NRREQ"), nrreq)
                .Param(QStringLiteral("EMPREC"), emprec)
                .End()
                .Find(lidas);
            for (const std::unique_ptr<TT_ITPDC> &r : lidas)
                armazenadas.insert(r->REGISTRO(), r.get());
        }
        // Each line with its stock movements, in the note's order.
        struct Passo
        {
            int cditem;
            QList<procedures::StockMovement> movimentos;
        };
        // passos, registros and nota.linhas run in parallel: position i is the same line in all
        // three, which the retries and the final copy of the numbers rely on.
        QList<Passo> passos;
        // Growing a deque at its end moves none of the entities already in it, so a reference to
        // one of them stays valid.
        std::deque<TT_ITPDC> registros;
        for (const LinhaDaNota &l : nota.linhas) {
            Passo passo{l.cditem, {}};
            // Goods for the shop's own use move no stock, neither in nor out.
            if (movimenta && !o.matUsoConsumo) {
                // The earlier entry of the line's own stored row goes out as it
                // was entered, from the deposit it went into (the note may now
                // be delivered to another one). Each stored row once: two rows
                // of one product (an invoice that lists it twice) each take
                // back only what they brought in.
                // A row whose product the line now names another way gives
                // back the product it brought in.
                for (const Gravada &g : std::as_const(gravadas))
                    if (g.status == u"E" && l.Registro > 0 && g.registro == l.Registro) {
                        // A copy of the line with the stored product put in, because movimento
                        // takes the product from the line it is given.
                        LinhaDaNota entrou = l;
                        entrou.cditem = g.cditem;
                        entrou.empitem = g.empitem;
                        // If the row had brought 10 units into deposit 1 and the line now says 12
                        // for deposit 2, this takes 10 out of deposit 1 at the old price and the
                        // entry below puts 12 into deposit 2.
                        passo.movimentos << movimento(entrou, g.deposito, g.qtsol, g.valcmp, false);
                    }
                // A note going back to pre-received gets the exit above and no entry, so its goods
                // leave the stock.
                if (!o.preRecebimento)
                    passo.movimentos << movimento(l, h.empent, l.QtSol, l.valcmp, true);
            }
            const auto guardada = armazenadas.constFind(l.Registro);
            // A stored line starts as a copy of its row and a new one as an empty entity;
            // preencherLinha then writes over what the note knows.
            TT_ITPDC &r = l.Registro > 0 && guardada != armazenadas.cend() ? registros.emplace_back(**guardada)
                                                                             : registros.emplace_back();
            if (l.Registro > 0)
                r.SetREGISTRO(l.Registro);
            // The arguments are evaluated before the call, so r.CFOP() is still the code the row
            // was stored with when cfopDaLinha weighs it.
            preencherLinha(r, l, h, nrreq, emprec, o, a,
                           cfopDaLinha(cfopExterno.value(l.codcst.trimmed()), f->estfor, ufFaturada, r.CFOP(), h.CFOP,
                                       cfopsDaLoja),
                           agora);
            passos << passo;
        }
        // Adds the movements of a line and then its row to a plan, as an update or an insert. The
        // joint write and the single retries share it, so that both try the very same thing.
        const auto planejar = [](procedures::ReceiptPlan &plano, const Passo &passo, TT_ITPDC &r, bool gravada) {
            for (const procedures::StockMovement &m : passo.movimentos)
                plano.stock(m);
            if (gravada)
                plano.update(r);
            else
                plano.line(r);
        };
        // A line the engine refuses goes again alone, on a copy, so that the
        // message names the product.
        QList<PassoNomeado> sozinhas;
        // The steps hold the local lists by reference and only the index by value; they are meant
        // to run inside the call below, while those lists exist.
        for (qsizetype i = 0; i < passos.size(); ++i)
            sozinhas << PassoNomeado{[&, i] {
                                         // Asked of the note, not of the entity: the note's
                                         // Registro does not change before the commit, while an
                                         // entity may have been numbered by the joint write.
                                         const bool gravada = nota.linhas.at(i).Registro > 0;
                                         TT_ITPDC copia = registros.at(std::size_t(i));
                                         // A new line goes back to having no number, so that the
                                         // retry inserts it as the first attempt did.
                                         if (!gravada)
                                             copia.SetREGISTRO(0);
                                         procedures::ReceiptPlan plano;
                                         planejar(plano, passos.at(i), copia, gravada);
                                         plano.write(s);
                                     },
                                     Constants::ErroNoItem + QString::number(passos.at(i).cditem)};
        GravarNomeandoARecusa(
            s,
            [&](Transaction &ponto) {
                procedures::ReceiptPlan plano;
                for (qsizetype i = 0; i < passos.size(); ++i)
                    planejar(plano, passos.at(i), registros.at(std::size_t(i)), nota.linhas.at(i).Registro > 0);
                // The savepoint's release travels with the last writes.
                plano.write(s, ponto);
            },
            sozinhas, Constants::ErroNosItens, chaveDuplicada);

        Escrita escrita;
        // Read once for the note, before the loop that makes the history.
        const QHash<int, QList<Formula>> formulas = formulasDasMateriasPrimas(s, nota);
        for (const LinhaDaNota &l : nota.linhas) {
            valoresDoProduto(escrita, l, h, o, a, agora);
            historicoDaLinha(escrita, l, o, a, agora, formulas);
        }
        // Products first: the step after this one adds to the prices of finished products. A
        // finished product that is itself on the note thus gets its new price before the change of
        // its raw material is added, and the change is not overwritten.
        executar(s, escrita.produtos, Constants::ErroNosItens);
        executar(s, escrita.historico + escrita.acabados, Constants::ErroNosPrecos);
        // A pre-received note creates no payables, and the user may also choose to leave them out.
        if (!o.desconsiderarTitulos && !o.preRecebimento) {
            // The lowest wallet above zero. When there is none the result is 0, and titulos then
            // leaves such a payable's bearer null.
            const int carteira =
                s.scalar(QStringLiteral("SELECT MIN(CODCARTEIRA) FROM T_CONFIG WHERE CODCARTEIRA > 0")).toInt();
            titulos(escrita, nota, nrreq, o, a, *f, agora, carteira);
            executar(s, escrita.titulos, Constants::ErroNasDuplicatas);
        }
        // The status and the lines' numbers reach the note only after this point, when nothing can
        // be rolled back any more.
        tx.commit();
        h.StaReqGravado = o.preRecebimento ? QStringLiteral("A") : QStringLiteral("E");
        // With its number in place, a line concluded again updates its own row instead of being
        // inserted a second time.
        for (qsizetype i = 0; i < nota.linhas.size(); ++i)
            nota.linhas[i].Registro = registros.at(std::size_t(i)).REGISTRO();
    } catch (const Error &e) {
        restaurar(nota, antes);
        // The engine's refusal of a repeated key is shown as the note being already entered, with
        // the original detail kept. Other errors go on unchanged, with their own type.
        if (chaveDuplicada(e))
            throw Error(Constants::NotaJaLancadaMsg, e.detail());
        throw;
    }
}

// -- Products --------------------------------------------------------------

namespace {

// Read by position in produtoDe: 0 to 16 are general data, 17 to 30 the register's values, 31 to
// 44 the city's in the very same order, 45 the city row's AUTOCOD and 46 its CST. A column added
// or moved must be followed there.
const QString ColunasDoProduto = QStringLiteral(
    "i.CDITEM, i.CDEMP, i.UNDVEN, i.DEITEM, i.MRCITEM, i.COD_DO_FAB, i.CLASFIS, i.CEST, i.BARCODEIT, i.CODCST, "
    "i.MATPRIMA, c.ICMS_L, c.PAGIMP, COALESCE((SELECT SUM(s.SALDO) FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM AND "
    "s.EMPITEM = i.CDEMP), 0), i.NOTIFICA_P, i.ICMSENT_P, i.PISCOF_P, "
    // The values a city may hold on its own, register's and city's.
    "i.PRECOMIN, i.VALCMP, i.PRECO, i.PERCIPI, i.CUSTO, i.PRECOATAC, i.MARGEMATAC, i.CUSTLQ, i.CUSTLQFR, i.VALCMPMD, "
    "i.CUSTOMD, i.CUSTLQMD, i.CUSTLQFRMD, i.MARGEM, "
    "cc.PRECOMIN, cc.VALCMP, cc.PRECO, cc.PERCIPI, cc.CUSTO, cc.PRECOATAC, cc.MARGEMATAC, cc.CUSTLQ, cc.CUSTLQFR, "
    "cc.VALCMPMD, cc.CUSTOMD, cc.CUSTLQMD, cc.CUSTLQFRMD, cc.MARGEM, cc.AUTOCOD, cc.CODCST");

// The city is the first marker of the statement, ahead of those in the condition. It sits in the
// join and not in WHERE, so that a product without values for the city is still returned.
QString selectDoProduto(const QString &onde)
{
    return QStringLiteral("SELECT %1 FROM T_ITENS i LEFT JOIN T_CST c ON c.CODCST = i.CODCST LEFT JOIN T_CUSTOCID cc "
                          "ON cc.CDITEM = i.CDITEM AND cc.EMPITEM = i.CDEMP AND cc.CODIBGE = ? WHERE %2 ORDER BY "
                          "i.CDITEM")
        .arg(ColunasDoProduto, onde);
}

// Makes a line out of a row of selectDoProduto, taking prices and costs either from the register
// or from the city, never a mixture of both.
LinhaDaNota produtoDe(const QSqlQuery &q, const AmbienteDoRecebimento &a)
{
    LinhaDaNota p;
    p.cditem = q.value(0).toInt();
    p.empitem = q.value(1).toInt();
    p.undven = q.value(2).toString();
    p.deitem = q.value(3).toString();
    p.mrcitem = q.value(4).toString();
    p.cditemnf = procedures::TiraZerosAEsq(q.value(5).toString().trimmed());
    p.Clasfis = q.value(6).toString();
    p.cest = q.value(7).toString();
    p.barcodeit = q.value(8).toString();
    p.codcst = q.value(9).toString();
    p.materiaPrima = q.value(10).toString().trimmed() == u"S";
    p.icms_l = sql::money(q.value(11));
    p.pagimp = q.value(12).toString().trimmed();
    p.sldatual = sql::money(q.value(13));
    p.notifica_p = sql::money(q.value(14));
    p.icmsent_p = sql::money(q.value(15));
    p.piscof_p = sql::money(q.value(16));
    // AUTOCOD is null when the join found no row for the city. Such a product keeps the register's
    // values but is flagged and marked, so that the screen can tell.
    const bool daCidade = a.outraCidade() && !q.value(45).isNull();
    p.semPrecoDaCidade = a.outraCidade() && !daCidade;
    if (p.semPrecoDaCidade)
        p.marcas << Marcas::SemPrecoDaCidade;
    // Start of the block to read. The same index then works for both: v(2) is the price, column 19
    // in the register's block and column 33 in the city's.
    const int base = daCidade ? 31 : 17;
    const auto v = [&q, base](int i) { return sql::money(q.value(base + i)); };
    p.precomin = v(0);
    p.valcmp = v(1);
    p.preco = v(2);
    p.percipi = v(3);
    p.custo = v(4);
    p.precoatac = v(5);
    p.margematac = v(6);
    p.custLq = v(7);
    p.custLqFr = v(8);
    p.ValcmpMd = v(9);
    p.custoMd = v(10);
    p.CustLqMd = v(11);
    p.CustLqFrMd = v(12);
    p.margem = v(13);
    // A CST set for the city takes the place of the register's; a blank one does not.
    if (daCidade && !q.value(46).toString().trimmed().isEmpty())
        p.codcst = q.value(46).toString();
    // Padded to three digits, so that "60" becomes "060", the form that preencherLinha cuts into
    // its two columns. A product without a CST gives an empty text and not "000".
    p.cstent = p.codcst.trimmed().isEmpty() ? QString()
                                            : QStringLiteral("%1").arg(p.codcst.trimmed().toInt(), 3, 10, QChar(u'0'));
    return p;
}

// Runs the product query and gives its first row, or nothing. It puts the city in front of the
// caller's values, so a condition passed in brings only its own.
std::optional<LinhaDaNota> primeiro(Session &s, const QString &onde, const QVariantList &valores,
                                    const AmbienteDoRecebimento &a)
{
    QSqlQuery q = s.exec(selectDoProduto(onde), QVariantList{a.ibgeemplog} + valores);
    if (!q.next())
        return std::nullopt;
    return produtoDe(q, a);
}

} // namespace

// Looks a product up by its code or, when there is none, by the maker's code. Either way the
// company asked for is tried first and then any company. A code above zero settles the matter: if
// it is not found, the maker's code is not tried.
std::optional<LinhaDaNota> BuscarProduto(Session &s, int cditem, const QString &cditemnf, int empresa,
                                         const AmbienteDoRecebimento &a)
{
    if (cditem > 0) {
        if (auto p = primeiro(s, QStringLiteral("i.CDITEM = ? AND i.CDEMP = ?"), {cditem, empresa}, a))
            return p;
        return primeiro(s, QStringLiteral("i.CDITEM = ?"), {cditem}, a);
    }
    // Leading zeros are removed on both sides, here and in the SQL, so "000123" on an invoice
    // finds "123" in the register and the other way round.
    const QString codigo = procedures::TiraZerosAEsq(cditemnf.trimmed());
    // An empty code is refused, since it would match products registered without a maker's code.
    if (codigo.isEmpty())
        return std::nullopt;
    if (auto p = primeiro(s, QStringLiteral("TiraZerosAEsq(i.COD_DO_FAB) = ? AND i.CDEMP = ?"), {codigo, empresa}, a))
        return p;
    return primeiro(s, QStringLiteral("TiraZerosAEsq(i.COD_DO_FAB) = ?"), {codigo}, a);
}

// Takes what a reader or the keyboard gives and searches the register company alone, unlike
// BuscarProduto, which goes on to the others.
std::optional<LinhaDaNota> BuscarPorCodigoDeBarras(Session &s, const QString &codigo, const AmbienteDoRecebimento &a)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    QString onde;
    QVariantList valores;
    // The length decides what the text is: "1234567" is searched as a barcode, "123456" as a
    // product code. A short text that is not a number finds nothing.
    if (c.size() >= 7) {
        onde = QStringLiteral("i.BARCODEIT = ? AND i.CDEMP = ?");
        valores = {c, a.empresaCadastro};
    } else {
        bool ok = false;
        const int n = c.toInt(&ok);
        if (!ok)
            return std::nullopt;
        onde = QStringLiteral("i.CDITEM = ? AND i.CDEMP = ?");
        valores = {n, a.empresaCadastro};
    }
    // In another city only products that have values of their own there are accepted; the
    // condition rests on the city join of selectDoProduto.
    if (a.outraCidade())
        onde += QStringLiteral(" AND cc.AUTOCOD IS NOT NULL");
    return primeiro(s, onde, valores, a);
}

// Brings a product found by the lookups into a line. Identity and stock are always replaced;
// earlier price, margin and cost are filled when the line has none; the rest only while the line
// is not posted. With daImportacao the purchase price and the tax rates that came with the
// document are left alone.
void PreencherNovaLinha(const CabecalhoDaNota &h, LinhaDaNota &l, const LinhaDaNota &p, bool daImportacao)
{
    l.pagimp = p.pagimp;
    l.icms_l = p.icms_l;
    // The product's current sale price becomes the "before" value that historicoDaLinha compares
    // with the new one.
    l.valant = p.preco;
    l.sldatual = p.sldatual;
    // Zero means not known. An order line that brought its own margin or cost keeps it, and only
    // the gaps are filled from the product.
    if (l.Valcmp2.isZero())
        l.Valcmp2 = p.valcmp;
    if (l.margem.isZero())
        l.margem = p.margem;
    if (l.custo.isZero())
        l.custo = p.custo;
    if (!daImportacao)
        l.OldCompra = Currency();
    l.deitem = p.deitem;
    l.cditem = p.cditem;
    l.empitem = p.empitem;
    l.materiaPrima = p.materiaPrima;
    l.mrcitem = p.mrcitem;
    l.barcodeit = p.barcodeit;
    l.semPrecoDaCidade = p.semPrecoDaCidade;
    // A mark already on the line is not added again, so looking the product up twice does not
    // repeat it.
    for (const QString &m : p.marcas)
        if (!l.marcas.contains(m))
            l.marcas << m;
    // Once posted, a line holds what the user decided, and a new lookup must not undo it. Callers
    // that import lines therefore set lancada after this call.
    if (!l.lancada) {
        l.cditemnf = p.cditemnf;
        l.cest = p.cest;
        l.codcst = p.codcst;
        l.cstent = p.cstent;
        l.Clasfis = p.Clasfis;
        if (l.percipi.isZero())
            l.percipi = p.percipi;
        if (!daImportacao)
            l.valcmp = p.valcmp;
        // The old margin, wholesale price and minimum start equal to the new ones, so that the
        // history later shows only what was really changed.
        l.oldmargem = p.margem;
        l.precoatac = p.precoatac;
        l.precoAtacAnt = p.precoatac;
        l.margematac = p.margematac;
        l.undven = p.undven;
        l.precomin = p.precomin;
        l.MinimoAnt = p.precomin;
        l.preco = p.preco;
        l.custLq = p.custLq;
        l.custLqFr = p.custLqFr;
        l.ValcmpMd = p.ValcmpMd;
        l.custoMd = p.custoMd;
        l.CustLqMd = p.CustLqMd;
        l.CustLqFrMd = p.CustLqFrMd;
        if (!daImportacao) {
            // Over the product's purchase price less the line's own discount
            // when it has one (the product carries none, so the line's was
            // never taken off), else less its share of the note's.
            LinhaDaNota base = p;
            base.DescCom = l.DescCom;
            // IPI is charged on the price after the discount: a price of 100.00 with a unit
            // discount of 10.00 and a rate of 5 % gives 4.50, not 5.00.
            l.ipi = Percentual(p.valcmp - DescontoUnitario(h, base), l.percipi);
            l.IcmsNtf = p.notifica_p;
            l.aliqnf = p.icmsent_p;
            l.desc_pisconf = p.piscof_p;
            // The share of substitution tax in the note: 90.00 over products of 500.00 gives 18. A
            // note without such products leaves the line's rate as it is.
            if (h.TotalProSub > Currency())
                l.perc_ST = Proporcao(h.substrib, Cem, h.TotalProSub);
        }
    }
}

// -- Purchase orders and stored notes --------------------------------------

PedidoCarregado CarregarPedido(Session &s, int pedido, int empresa, const AmbienteDoRecebimento &a)
{
    PedidoCarregado out;
    QSqlQuery q = s.exec(QStringLiteral("SELECT STAREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, TPFRE, VLFRE, TOTPRO, "
                                        "VLDESC, TOTNF, SUBSTRIB, TOTALPROSUB, CFOP, MODELO, SERIE, OBSCMP, OBS2, "
                                        "VLIPI, DESPESAS, PISCOFINS, ICMSNTF, FPGTO, CODTRS, PESOBR, OBS3, SUFRAMA, CREDFRE, "
                                        "CREDICMS, ADICDESC, DESPESAS2, CONFRE, DTREQ FROM T_PEDCMP WHERE NRREQ = ? "
                                        "AND CDEMP = ?"),
                         {pedido, empresa});
    if (!q.next()) {
        out.aviso = QStringLiteral("Pedido pode ser de outra empresa, defina empresa no campo abaixo!!!");
        return out;
    }
    const QString status = q.value(0).toString().trimmed();
    if (status == u"C")
        throw Error(QStringLiteral("\rPedido Cancelado!"));
    if (status == u"E")
        throw Error(QStringLiteral("\rPedido já Efetivado!"));
    CabecalhoDaNota &h = out.nota.cabecalho;
    h.pedcmp = pedido;
    // The company stored in the order's own row, which is the one its lines are searched by.
    const int empresaDoPedido = q.value(1).toInt();
    h.CodFor = q.value(2).toInt();
    h.empfor = q.value(3).toInt();
    h.empent = q.value(4).toInt();
    h.empfat = q.value(5).toInt();
    h.fob = q.value(6).toString().trimmed() == u"F";
    h.vlFre = sql::money(q.value(7));
    h.totpro = sql::money(q.value(8));
    h.vlDesc = sql::money(q.value(9));
    h.totnf = sql::money(q.value(10));
    h.substrib = sql::money(q.value(11));
    h.TotalProSub = sql::money(q.value(12));
    h.CFOP = q.value(13).toString();
    h.modelo = q.value(14).toString();
    h.serie = q.value(15).toString();
    h.obscmp = q.value(16).toString();
    h.obs2 = q.value(17).toString();
    h.vlIPI = sql::money(q.value(18));
    h.despesas = sql::money(q.value(19));
    h.piscofins = sql::money(q.value(20));
    h.icmsNtf = sql::money(q.value(21));
    h.fPgto = q.value(22).toInt();
    // The rest of the order's header that the note has under the same names.
    h.CodTrs = q.value(23).toInt();
    h.pesobr = sql::money(q.value(24));
    h.obs3 = q.value(25).toString();
    h.suframa = sql::money(q.value(26));
    h.credfre = sql::money(q.value(27));
    h.credicms = sql::money(q.value(28));
    h.AdicDesc = sql::money(q.value(29));
    h.despesas2 = sql::money(q.value(30));
    h.confre = q.value(31).toString();
    // The columns a note has and an order lacks come from the order's own.
    h.Idnfe = h.IDCTe = h.obscmp;
    h.DtEmiCte = sql::dateTime(q.value(32)).date();
    h.ModCte = h.modelo;
    h.SerCte = h.SubSerCte = h.serie;
    h.CFOPTrs = h.CFOP;
    // The row has been read; the statement is released before the next query runs on the same
    // session.
    q.finish();
    const Currency percSt =
        h.TotalProSub.isZero() ? Currency() : Proporcao(h.substrib, Cem, h.TotalProSub);

    // Lines delivered in full are skipped; one without a delivered quantity counts as not
    // delivered at all.
    QSqlQuery it = s.exec(QStringLiteral("SELECT CDITEM, EMPITEM, QTSOL, COALESCE(QTATE, 0), VALCMP, IPI, VALANT, "
                                         "DESCCOM, ICMS, ICMSNTF, DESC_PISCONF, MARGEM, CUSTO FROM T_ITPEDCMP WHERE "
                                         "NRREQ = ? AND EMPREC = ? AND (QTATE IS NULL OR QTATE < QTSOL) ORDER BY REGISTRO"),
                          {pedido, empresaDoPedido});
    struct Pendente
    {
        int cditem, empitem;
        Currency qtde, valcmp, ipi;
        // The line's own rates and product data; an order line that holds
        // none (the order screen writes none) takes the order's header rates
        // and the product's own data.
        std::optional<Currency> desconto, icms, notificacao, pisCofins, margem, custo;
    };
    // Keeps null apart from zero: a line with a discount or rate of 0 really has 0, and only a
    // null takes the value of the header or the product.
    const auto talvez = [](const QVariant &v) -> std::optional<Currency> {
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return sql::money(v);
    };
    // All the lines are read and the query closed before the loop that looks up products, so the
    // lookups do not run while it is still open.
    QList<Pendente> pendentes;
    // The quantity is what is missing: 10 ordered and 4 delivered gives a line of 6.
    while (it.next())
        pendentes << Pendente{it.value(0).toInt(),
                              it.value(1).toInt(),
                              sql::money(it.value(2)) - sql::money(it.value(3)),
                              sql::money(it.value(4)),
                              sql::money(it.value(5)),
                              talvez(it.value(7)),
                              talvez(it.value(8)),
                              talvez(it.value(9)),
                              talvez(it.value(10)),
                              talvez(it.value(11)),
                              talvez(it.value(12))};
    it.finish();
    for (const Pendente &p : pendentes) {
        LinhaDaNota l;
        // The quantities start equal, so the line is its own point of comparison until the user
        // changes it.
        l.QtSol = l.qtSol2 = l.OldQtde = p.qtde;
        l.valcmp = l.OldCompra = p.valcmp;
        l.ipi = p.ipi;
        l.perc_ST = percSt;
        l.IcmsNtf = p.notificacao.value_or(h.icmsNtf);
        l.desc_pisconf = p.pisCofins.value_or(h.piscofins);
        l.DescCom = p.desconto.value_or(Currency());
        l.aliqnf = p.icms.value_or(Currency());
        l.margem = p.margem.value_or(Currency());
        l.custo = p.custo.value_or(Currency());
        const std::optional<LinhaDaNota> produto =
            BuscarProduto(s, p.cditem, {}, p.empitem > 0 ? p.empitem : a.empresaCadastro, a);
        // A product that no longer exists does not drop the line; it stays with its code, quantity
        // and price and a mark that shows the problem.
        if (!produto) {
            l.cditem = p.cditem;
            l.empitem = p.empitem;
            l.marcas << QStringLiteral("Item não cadastrado!");
        } else {
            const Currency valcmp = l.valcmp, ipi = l.ipi;
            PreencherNovaLinha(h, l, *produto, true);
            // Set after the call and not before, because PreencherNovaLinha skips the register
            // data of a line that is already posted.
            l.lancada = true;
            l.valcmp = valcmp;
            l.ipi = ipi;
            l.OldCompra = valcmp;
        }
        out.nota.linhas << l;
    }
    return out;
}

// Rebuilds a stored note for the screen: the header from its entity, the lines from T_ITPDC, and
// the description, prices and tax data of each product as the register has them now. A note of
// another company is refused as not found.
NotaDeEntrada CarregarNota(Session &s, int nrreq, int cdemp)
{
    auto dao = orm::TSimpleDAO<TT_PDC>::New(orm::TSimpleQuery::New(s));
    const std::unique_ptr<TT_PDC> pdc = dao->FindByKeys({nrreq});
    if (pdc->NrReq() != nrreq || pdc->cdemp() != cdemp)
        throw Error(QStringLiteral("A nota de entrada %1 da empresa %2 não foi encontrada.").arg(nrreq).arg(cdemp));
    NotaDeEntrada n;
    CabecalhoDaNota &h = n.cabecalho;
    h.NrReq = pdc->NrReq();
    h.cdemp = pdc->cdemp();
    // Trimmed because it is compared with "A" and "E", here and in ConcluirNota, where it decides
    // whether stock is reversed.
    h.StaReqGravado = pdc->StaReq().trimmed();
    h.pedcmp = pdc->pedcmp();
    h.empent = pdc->empent();
    h.empfat = pdc->empfat();
    h.CodFor = pdc->CodFor();
    h.empfor = pdc->empfor();
    h.CodTrs = pdc->CodTrs();
    h.emptrs = pdc->EmpTrs();
    h.fPgto = pdc->fPgto();
    h.nrNFC = pdc->nrNFC();
    h.modelo = pdc->modelo();
    h.serie = pdc->serie();
    h.CFOP = pdc->CFOP();
    h.prvFat = pdc->prvFat().date();
    h.Dtche = pdc->Dtche().date();
    h.DtEmiCte = pdc->DtEmiCte().date();
    h.obscmp = pdc->obscmp();
    h.obs2 = pdc->obs2();
    h.obs3 = pdc->obs3();
    h.Idnfe = pdc->idnfe();
    h.confre = pdc->confre();
    h.ModCte = pdc->ModCte();
    h.SerCte = pdc->SerCte();
    h.SubSerCte = pdc->SubSerCte();
    h.IDCTe = pdc->IDCTe();
    h.CFOPTrs = pdc->CFOPTrs();
    h.totpro = pdc->totpro();
    h.TotalProSub = pdc->TotalProSub();
    h.vICMSDeson = pdc->vICMSDeson();
    h.vlDesc = pdc->vDesc();
    h.substrib = pdc->substrib();
    h.despesas = pdc->despesas();
    h.despesas2 = pdc->despesas2();
    h.vlIPI = pdc->vlIPI();
    h.totnf = pdc->vNF();
    h.baseCalc = pdc->baseCalc();
    h.BCOutras = pdc->BCOutras();
    // "Vlr Outras" of a note recorded from its supplier's XML is the
    // invoice's own, its total beyond the ICMS base, until a value is typed
    // and kept in its own column at "Concluir" (a typed note has no other).
    if (h.BCOutras.isZero())
        h.BCOutras = pdc->OUTRAS();
    h.vlFre = pdc->vlFre();
    h.pesobr = pdc->pesobr();
    h.vlAva = pdc->vlAva();
    h.fob = pdc->tpfre().trimmed() == u"F";
    h.piscofins = pdc->piscofins();
    h.Percfrete = pdc->Percfrete();
    h.credfre = pdc->credfre();
    h.suframa = pdc->suframa();
    h.icmsNtf = pdc->icmsNtf();
    h.impRenda = pdc->impRenda();
    h.custoop = pdc->custoop();
    h.AdicDesc = pdc->AdicDesc();
    h.contSocial = pdc->contSocial();
    h.icmsvenda = pdc->icmsvenda();
    h.credicms = pdc->credicms();

    QSqlQuery q = s.exec(QStringLiteral("SELECT REGISTRO, CDITEM, EMPITEM, CDITEMNF, pDesc, VALCMP, PRECORIG, "
                                        "vICMSDeson, vProd, QTDCMP, QTSOL, CUSTO, IPI, ICMSNTF, VFRETE, VLRNTF, "
                                        "VLRSUFR, VLRSUBST, CREDICMS, CREDFRETE, CSTCMP, FATCONV, vDesc, ALIQNF, "
                                        "PERCFRETE FROM T_ITPDC "
                                        "WHERE NRREQ = ? AND EMPREC = ? ORDER BY REGISTRO"),
                         {nrreq, cdemp});
    // Lines are collected first and completed in a second loop, once the query that reads them is
    // finished.
    struct Gravada
    {
        LinhaDaNota l;
        int empitem;
    };
    QList<Gravada> gravadas;
    while (q.next()) {
        LinhaDaNota l;
        l.Registro = q.value(0).toInt();
        l.cditem = q.value(1).toInt();
        l.empitem = q.value(2).toInt();
        l.cditemnf = q.value(3).toString();
        l.DescCom = sql::money(q.value(4));
        // Both prices start from the stored one, so a line concluded again without an edit shows
        // no change of purchase price.
        l.valcmp = l.Valcmp2 = sql::money(q.value(5));
        l.OldCompra = sql::money(q.value(6));
        const Currency desonerado = sql::money(q.value(7)), vProd = sql::money(q.value(8));
        // The rate column keeps two places; the invoice's own discount gives
        // the rate the cost is figured with (2,79 instead of 2,7946 would
        // leave a cost of 20,001 for 20,000). A rate the user changed is kept.
        const Currency vDesc = sql::money(q.value(22));
        if (!vProd.isZero() && vDesc > Currency()) {
            const Currency exata = Proporcao(vDesc, Cem, vProd);
            // Equal to two places means that the rate is still the invoice's, and the exact one
            // replaces it. If the user typed 3 where the invoice gives 2.7946, the two differ and
            // the 3 stays.
            if (exata.roundedHalfAwayFromZero(2) == l.DescCom.roundedHalfAwayFromZero(2))
                l.DescCom = exata;
        }
        // The line's ICMS credit is the rate its row holds (the invoice's
        // rate for an imported line, what the last conclusion kept
        // otherwise); a line whose ICMS was relieved takes the relief's share
        // of its products value instead. Reading the relief alone showed 0 %
        // and left the credit out of the cost of every other line.
        const Currency aliquota = sql::money(q.value(23));
        // A relief of 18.00 on products of 100.00 gives a rate of 18. The products value is tested
        // as well, since it is the divisor.
        if (desonerado > Currency() && !vProd.isZero())
            l.aliqnf = Proporcao(desonerado, Cem, vProd).roundedHalfAwayFromZero(2);
        else
            l.aliqnf = aliquota;
        // What the invoice's items discount themselves is part of the note's
        // discount already: only the rest is shared out over the products.
        h.descontoNosItens += vDesc;
        // Taken from the note's header, so all its lines share the rate the header was stored
        // with.
        l.desc_pisconf = h.piscofins;
        l.OldQtde = sql::money(q.value(9));
        l.QtSol = l.QtAte = l.qtSol2 = sql::money(q.value(10));
        l.custo = sql::money(q.value(11));
        l.ipi = l.percipi = sql::money(q.value(12));
        l.IcmsNtf = sql::money(q.value(13));
        l.Vlrfrete = sql::money(q.value(14));
        l.VlrNtf = sql::money(q.value(15));
        // As stored; the posting of the line on the screen figures the four
        // calculated ones again from the note, with the cost they go into.
        l.VlrSufr = sql::money(q.value(16));
        l.VlrSubst = sql::money(q.value(17));
        l.CredIcms = sql::money(q.value(18));
        l.CredFrete = sql::money(q.value(19));
        l.percfrete = sql::money(q.value(24));
        const QString cst = q.value(20).toString().trimmed();
        // The same three-digit form that produtoDe gives: "60" reads as "060", and a blank stays
        // blank.
        l.cstent = cst.isEmpty() ? QString() : QStringLiteral("%1").arg(cst.toInt(), 3, 10, QChar(u'0'));
        const Currency fat = sql::money(q.value(21));
        l.mult = fat.isZero() ? Currency::fromInt(1) : fat.truncated(0);
        l.lancada = true;
        gravadas << Gravada{l, l.empitem};
    }
    q.finish();
    for (Gravada &g : gravadas) {
        LinhaDaNota &l = g.l;
        // The product is searched by the code and company stored with the line, without the
        // fallback to other companies that BuscarProduto has.
        QSqlQuery p = s.exec(QStringLiteral("SELECT i.PRECO, i.MARGEM, i.VALCMP, i.CUSTO, i.DEITEM, i.UNDVEN, "
                                            "i.PRECOMIN, i.PRECOATAC, i.MARGEMATAC, c.ICMS_L, c.PAGIMP, i.CODCST, "
                                            "i.MRCITEM, i.CLASFIS, i.CEST, i.BARCODEIT, i.COD_DO_FAB, i.MATPRIMA, "
                                            // The stock on hand in every company, as the product
                                            // lookup shows it for a line typed in.
                                            "COALESCE((SELECT SUM(s.SALDO) FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM "
                                            "AND s.EMPITEM = i.CDEMP), 0) FROM T_ITENS i LEFT JOIN "
                                            "T_CST c ON c.CODCST = i.CODCST WHERE i.CDITEM = ? AND i.CDEMP = ?"),
                             {l.cditem, g.empitem});
        if (p.next()) {
            // Today's price is both the old and the new one, so concluding again records a price
            // change only if the user makes one.
            l.valant = l.preco = sql::money(p.value(0));
            l.margem = l.oldmargem = sql::money(p.value(1));
            l.deitem = p.value(4).toString();
            l.undven = p.value(5).toString();
            l.precomin = l.MinimoAnt = sql::money(p.value(6));
            l.precoatac = l.precoAtacAnt = sql::money(p.value(7));
            l.margematac = sql::money(p.value(8));
            l.icms_l = sql::money(p.value(9));
            l.pagimp = p.value(10).toString().trimmed();
            l.codcst = p.value(11).toString();
            l.mrcitem = p.value(12).toString();
            l.Clasfis = p.value(13).toString();
            l.cest = p.value(14).toString();
            l.barcodeit = p.value(15).toString();
            // The code the invoice used is kept; the register's fills only a line stored without
            // one.
            if (l.cditemnf.trimmed().isEmpty())
                l.cditemnf = p.value(16).toString();
            l.materiaPrima = p.value(17).toString().trimmed() == u"S";
            l.sldatual = sql::money(p.value(18));
        } else {
            // The stored line is shown even if its product is gone from the register, with a mark
            // instead of the description and prices.
            l.marcas << QStringLiteral("Item não cadastrado!");
        }
        n.linhas << l;
    }
    // A note still pre-received proposes the instalments its supplier's XML
    // brought; an entered one has its payables in T_PAG already.
    if (h.StaReqGravado == u"A")
        n.parcelas = DuplicatasPropostas(s, nrreq, h.nrNFC);
    return n;
}

// Turns the instalments kept in T_DUPENT into proposals in the order the document had them. They
// become payables only when ConcluirNota writes them.
QList<ParcelaDaNota> DuplicatasPropostas(Session &s, int nrreq, const QString &numnf)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT NDUP, DVENC, VDUP FROM T_DUPENT WHERE NRREQ = ? ORDER BY ORDEM"), {nrreq});
    QList<ParcelaDaNota> r;
    while (q.next()) {
        ParcelaDaNota p;
        // Without an invoice number the payable is identified by the note's own number, so that it
        // is never left without one.
        p.cdtit = numnf.trimmed().isEmpty() ? QString::number(nrreq) : numnf.trimmed();
        p.numnf = numnf.trimmed();
        const QString ndup = q.value(0).toString().trimmed();
        p.obstit = ndup.isEmpty() ? QString() : QStringLiteral("Duplicata %1 do XML").arg(ndup);
        p.ventit = sql::dateTime(q.value(1)).date();
        p.valtit = sql::money(q.value(2));
        r << p;
    }
    // A second pass, because the total is known only after the last row: three instalments become
    // "1/3", "2/3" and "3/3".
    for (qsizetype k = 0; k < r.size(); ++k)
        r[k].seqtit = QStringLiteral("%1/%2").arg(k + 1).arg(r.size());
    return r;
}

// Lists notes by the filters that are filled in; an empty or zero one adds no condition. Each
// condition and its value are appended together, since the markers are matched by position.
QList<EntradaListada> ListarEntradas(Session &s, const FiltroDasEntradas &f, const QString &usuario,
                                     bool administrador, int empresaLogada)
{
    QStringList onde;
    QVariantList valores;
    // A user who is not an administrator sees the notes of the logged company and of those T_USERE
    // gives him. The parentheses keep the OR from widening the other filters.
    if (!administrador) {
        onde << QStringLiteral("(p.cdemp = ? OR p.cdemp IN (SELECT CODEMP FROM T_USERE WHERE CODUSU = ?))");
        valores << empresaLogada << usuario.trimmed();
    }
    if (f.fornecedor > 0) {
        onde << QStringLiteral("p.CodFor = ?");
        valores << f.fornecedor;
    }
    if (!f.conhecimento.trimmed().isEmpty()) {
        onde << QStringLiteral("p.confre = ?");
        valores << f.conhecimento.trimmed();
    }
    if (!f.nf.trimmed().isEmpty()) {
        onde << QStringLiteral("p.nrNFC = ?");
        valores << f.nf.trimmed();
    }
    if (f.de.isValid()) {
        onde << QStringLiteral("p.DtSta >= ?");
        valores << instante(QDateTime(f.de, QTime(0, 0)));
    }
    // The limit is the last second of the day, so that notes of the final day are included
    // whatever their time.
    if (f.ate.isValid()) {
        onde << QStringLiteral("p.DtSta <= ?");
        valores << instante(QDateTime(f.ate, QTime(23, 59, 59)));
    }
    // "PR" asks for pre-received notes and "NF" for entered ones, both with an invoice number;
    // another value leaves the status open.
    if (f.st == u"PR")
        onde << QStringLiteral("p.nrNFC IS NOT NULL AND p.nrNFC <> '' AND p.StaReq = 'A'");
    else if (f.st == u"NF")
        onde << QStringLiteral("p.nrNFC IS NOT NULL AND p.nrNFC <> '' AND p.StaReq = 'E'");
    const QString ordem = f.ordem == FiltroDasEntradas::Ordem::Cliente ? QStringLiteral("f.DEFOR DESC, p.prvFat DESC")
                          : f.ordem == FiltroDasEntradas::Ordem::Nota ? QStringLiteral("p.nrNFC DESC")
                                                                      : QStringLiteral("p.DtSta DESC, f.DEFOR DESC");
    // The supplier comes through a LEFT JOIN, so a note whose supplier is missing from the
    // register still appears, without a name.
    QSqlQuery q = s.exec(QStringLiteral("SELECT p.empent, p.pedcmp, p.nrNFC, f.DEFOR, p.prvFat, p.totnf, p.confre, "
                                        "p.Dtche, p.obscmp, p.dtReq, p.UsuSta, p.NrReq, p.StaReq, p.CodFor, p.empfor, "
                                        "p.cdemp, p.emprec FROM T_PDC p LEFT JOIN T_FOR f ON f.CDFOR = p.CodFor AND "
                                        "f.CDEMP = p.empfor%1 ORDER BY %2")
                             .arg(onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde.join(u" AND "), ordem),
                         valores);
    QList<EntradaListada> out;
    while (q.next()) {
        EntradaListada e;
        e.empent = q.value(0).toInt();
        e.pedcmp = q.value(1).toInt();
        e.nrnfc = q.value(2).toString();
        e.defor = q.value(3).toString();
        e.prvFat = sql::dateTime(q.value(4));
        e.totnf = sql::money(q.value(5));
        e.confre = q.value(6).toString();
        e.dtche = sql::dateTime(q.value(7));
        e.obscmp = q.value(8).toString();
        e.dtreq = sql::dateTime(q.value(9));
        e.ususta = q.value(10).toString();
        e.nrreq = q.value(11).toInt();
        e.stareq = q.value(12).toString().trimmed();
        e.CodFor = q.value(13).toInt();
        e.empfor = q.value(14).toInt();
        e.cdemp = q.value(15).toInt();
        e.emprec = q.value(16).toInt();
        out << e;
    }
    return out;
}

// Deletes a note that has not been entered yet. An entered one is refused, because its goods are
// in stock and its payables may exist.
void ExcluirPreRecebida(Session &s, int nrreq, int emprec, const Clock &relogio)
{
    Transaction tx(s);
    // Where the engine locks rows, this one stays locked until the commit, so the status tested
    // here cannot change before the deletion is done.
    const QVariant status =
        s.scalar(QStringLiteral("SELECT StaReq FROM T_PDC WHERE NrReq = ? AND cdemp = ?") + sql::forUpdate(s),
                 {nrreq, emprec});
    if (!status.isValid() || status.isNull())
        throw Error(QStringLiteral("A nota de entrada %1 não foi encontrada: nada foi excluído.").arg(nrreq));
    if (status.toString().trimmed() != u"A")
        throw Error(QStringLiteral("Somente notas pré-recebidas podem ser excluídas aqui: a nota %1 já deu entrada.")
                        .arg(nrreq));
    // The proposed instalments go first, in the same transaction: if the deletion of the note
    // fails, they come back with it.
    s.command(QStringLiteral("DELETE FROM T_DUPENT WHERE NRREQ = ?"), {nrreq});
    ExcluirNotaDeEntrada(s, QString::number(nrreq), QString::number(emprec), relogio);
    tx.commit();
}

// Lists the invoices that other stores issued to this company: the customer on them has this
// company's CNPJ. Only those with a number and with status 'A' or none are offered.
QList<TransferenciaListada> ListarTransferencias(Session &s, const QString &cnpjDaEmpresa,
                                                 const FiltroDasNotasDeOutraLoja &f)
{
    QStringList onde{QStringLiteral("c.CNPJ_CPFCLI = ?"), QStringLiteral("n.NUMNF IS NOT NULL"),
                     QStringLiteral("(n.ST = 'A' OR n.ST IS NULL)")};
    QVariantList valores{cnpjDaEmpresa.trimmed()};
    if (f.cliente > 0) {
        onde << QStringLiteral("n.CDCLI = ?");
        valores << f.cliente;
    }
    if (!f.nf.trimmed().isEmpty()) {
        onde << QStringLiteral("n.NUMNF = ?");
        // The number is compared as an integer, so leading zeros in the typed text make no
        // difference; a text that is not a number becomes 0.
        valores << f.nf.trimmed().toLongLong();
    }
    if (f.de.isValid()) {
        onde << QStringLiteral("n.EMIS >= ?");
        valores << instante(QDateTime(f.de, QTime(0, 0)));
    }
    if (f.ate.isValid()) {
        onde << QStringLiteral("n.EMIS <= ?");
        valores << instante(QDateTime(f.ate, QTime(23, 59, 59)));
    }
    QSqlQuery q = s.exec(QStringLiteral("SELECT n.AUTOCOD, n.CDEMP, c.CDCLI, c.CDEMP, n.NRVEN, n.NUMNF, c.DECLI, n.ST, "
                                        "n.SERIE, n.MODELO, n.IDNOTA, n.CDUSU, n.OBSNOTA, n.EMIS, n.DTSAI, n.VLNF FROM "
                                        "T_NFS n JOIN T_CLI c ON c.CDCLI = n.CDCLI AND c.CDEMP = n.EMPCLI WHERE %1 "
                                        "ORDER BY n.NUMNF")
                             .arg(onde.join(QStringLiteral(" AND "))),
                         valores);
    QList<TransferenciaListada> out;
    while (q.next()) {
        TransferenciaListada t;
        t.autocod = q.value(0).toInt();
        t.cdemp = q.value(1).toInt();
        t.cdcli = q.value(2).toInt();
        t.empcli = q.value(3).toInt();
        t.nrven = q.value(4).toInt();
        t.numnf = q.value(5).toString();
        t.decli = q.value(6).toString();
        t.st = q.value(7).toString();
        t.serie = q.value(8).toString();
        t.modelo = q.value(9).toString();
        t.idnota = q.value(10).toString();
        t.cdusu = q.value(11).toString();
        t.obsnota = q.value(12).toString();
        t.emis = sql::dateTime(q.value(13));
        t.dtsai = sql::dateTime(q.value(14));
        t.vlnf = sql::money(q.value(15));
        out << t;
    }
    return out;
}

// Builds an unsaved note from an invoice of another store, which appears as the supplier, with the
// logged company as both billed and receiving. It only reads; the transfer is marked as received
// when ConcluirNota runs with the option transferida.
NotaDeEntrada CarregarTransferencia(Session &s, int autocod, int cdemp, const AmbienteDoRecebimento &a)
{
    // The store registered as a supplier under more than one register
    // company: one row of them, its code with its own company.
    const QString mesmaLoja = QStringLiteral("f.CNPJ_CPFFOR = e.CNPJEMP AND f.INSC_RGFOR = e.IEEMP");
    // The company is then picked among the rows that have this code. Two independent minimums
    // could join the code of one row with the company of another, a supplier that does not exist.
    const QString menorCodigo = QStringLiteral("(SELECT MIN(f.CDFOR) FROM T_FOR f WHERE %1)").arg(mesmaLoja);
    QSqlQuery q = s.exec(QStringLiteral("SELECT n.NUMNF, n.MODELO, n.SERIE, n.VLNF, n.EMIS, n.IDNOTA, %1, (SELECT "
                                        "MIN(f.CDEMP) FROM T_FOR f WHERE %2 AND f.CDFOR = %1) FROM T_NFS n LEFT JOIN "
                                        "T_EMP e ON e.CDEMP = n.CDEMP WHERE n.AUTOCOD = ? AND n.CDEMP = ?")
                             .arg(menorCodigo, mesmaLoja),
                         {autocod, cdemp});
    if (!q.next())
        throw Error(QStringLiteral("A nota de transferência %1 da empresa %2 não foi encontrada.").arg(autocod).arg(cdemp));
    NotaDeEntrada n;
    CabecalhoDaNota &h = n.cabecalho;
    h.nrNFC = q.value(0).toString().trimmed();
    h.modelo = q.value(1).toString().trimmed();
    h.serie = q.value(2).toString().trimmed();
    // The invoice's total serves as products value and as note total, so the note starts without a
    // difference between them.
    h.totpro = h.totnf = sql::money(q.value(3));
    // The arrival date starts as the issue date.
    h.prvFat = h.Dtche = sql::dateTime(q.value(4)).date();
    h.Idnfe = q.value(5).toString().trimmed();
    // A store that is not registered as a supplier gives null, read as 0, and VerificarConclusao
    // then asks for the supplier.
    h.CodFor = q.value(6).toInt();
    h.empfor = q.value(7).toInt();
    h.empfat = h.empent = a.empresaLogada;
    // Released before the query of the items, which in turn is read to the end before the product
    // lookups start.
    q.finish();

    QSqlQuery it = s.exec(QStringLiteral("SELECT CDITEM, EMPITEM, QTDE, PRECO, PICMS, DEITEM, CODCST FROM T_ITNFS WHERE "
                                         "CODNF = ? AND CDEMP = ? ORDER BY SEQ"),
                          {autocod, cdemp});
    struct Linha
    {
        int cditem, empitem;
        Currency qtde, preco, picms;
        QString deitem, codcst;
    };
    QList<Linha> linhas;
    while (it.next())
        linhas << Linha{it.value(0).toInt(),    it.value(1).toInt(),    sql::money(it.value(2)), sql::money(it.value(3)),
                        sql::money(it.value(4)), it.value(5).toString(), it.value(6).toString()};
    it.finish();
    for (const Linha &t : linhas) {
        LinhaDaNota l;
        l.QtSol = l.qtSol2 = l.QtAte = t.qtde;
        const std::optional<LinhaDaNota> p =
            BuscarProduto(s, t.cditem, {}, t.empitem > 0 ? t.empitem : a.empresaCadastro, a);
        if (p) {
            // Called as an import, so the product's purchase price is not put on the line; the
            // price and rates of the transfer are set after it.
            PreencherNovaLinha(h, l, *p, true);
            // The product's own notification rate: the line's cost counts it
            // as a typed line of that product would.
            l.IcmsNtf = p->notifica_p;
            // The description and tax situation the invoice gave the line
            // are the line's; a line written without them keeps the
            // product's.
            if (!t.deitem.trimmed().isEmpty())
                l.deitem = t.deitem.trimmed();
            if (!t.codcst.trimmed().isEmpty())
                l.codcst = t.codcst.trimmed();
        } else {
            l.cditem = t.cditem;
            l.empitem = t.empitem;
            l.deitem = t.deitem.trimmed();
            l.codcst = t.codcst.trimmed();
            l.marcas << QStringLiteral("Item não cadastrado!");
        }
        // The price the other store charged is the purchase price here, also for a product that is
        // not in the register.
        l.valcmp = l.OldCompra = t.preco;
        l.aliqnf = l.perc_ST = t.picms;
        // Posted last, so that PreencherNovaLinha could still fill in the register data above.
        l.lancada = true;
        n.linhas << l;
    }
    return n;
}

// Puts a transfer into the note on the screen. Only the fields named here are replaced: the note's
// number, payment condition, freight and instalments stay. The transfer is received by value, so
// its lines can be moved out without touching the caller's copy.
void AssumirTransferencia(NotaDeEntrada &nota, NotaDeEntrada t)
{
    CabecalhoDaNota &h = nota.cabecalho;
    const CabecalhoDaNota &d = t.cabecalho;
    h.CodFor = d.CodFor;
    h.empfor = d.empfor;
    h.nrNFC = d.nrNFC;
    h.modelo = d.modelo;
    h.serie = d.serie;
    h.totpro = d.totpro;
    // Discounts typed or loaded before belong to the former contents and would distort the cost of
    // the new lines.
    h.vlDesc = h.descontoNosItens = Currency();
    h.totnf = d.totnf;
    h.prvFat = d.prvFat;
    h.Dtche = d.Dtche;
    h.empfat = d.empfat;
    h.empent = d.empent;
    h.Idnfe = d.Idnfe;
    // The former lines are replaced, not added to.
    nota.linhas = std::move(t.linhas);
}

// The items of another store's invoice for display, in their order on it. The LEFT JOIN keeps
// items whose product is not in the register; those come without description, unit and NCM. The
// cost is the one recorded on the invoice's line.
QList<ItemDaNotaDeOutraLoja> ItensDaNotaDeOutraLoja(Session &s, int autocod, int cdemp)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT l.CDITEM, i.CLASFIS, l.QTDE, i.UNDVEN, i.DEITEM, i.MRCITEM, l.CUSTO, "
                                        "c.ICMS_L FROM T_ITNFS l JOIN T_NFS n ON n.AUTOCOD = l.CODNF AND n.CDEMP = "
                                        "l.CDEMP LEFT JOIN T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = l.EMPITEM "
                                        "LEFT JOIN T_CST c ON c.CODCST = i.CODCST WHERE l.CODNF = ? AND l.CDEMP = ? "
                                        "ORDER BY l.SEQ"),
                         {autocod, cdemp});
    QList<ItemDaNotaDeOutraLoja> out;
    while (q.next()) {
        ItemDaNotaDeOutraLoja t;
        t.cditem = q.value(0).toInt();
        t.ncm = q.value(1).toString();
        t.qtde = sql::money(q.value(2));
        t.und = q.value(3).toString();
        t.deitem = q.value(4).toString();
        t.mrcitem = q.value(5).toString();
        t.custo = sql::money(q.value(6));
        t.icms = sql::money(q.value(7));
        out << t;
    }
    return out;
}

// Ties a payable that already exists to the invoice instead of creating another. AUTOCOD and
// company select the row, and its value and due date are not touched; without an arrival date the
// stored one is kept.
void AtualizarTituloExistente(Session &s, int autocod, int cdemp, const QString &numnf, const QString &seqtit,
                              const QDate &dtche)
{
    s.command(QStringLiteral("UPDATE T_PAG SET NUMNF = ?, SEQTIT = ?, DTCHE = COALESCE(?, DTCHE) WHERE AUTOCOD = ? AND "
                             "CDEMP = ?"),
              {numnf, seqtit, data(dtche), autocod, cdemp});
}

} // namespace vx::stock
