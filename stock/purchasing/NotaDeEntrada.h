#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx::stock {

// The supplier's invoice being received: the header, its item lines and the
// instalment plan, as one object. The goods-receipt screen only shows and
// edits it; the costs, the totals and the conclusion are functions over it.
// Money and percentages are Currency (four decimals); quantities too.
struct CabecalhoDaNota
{
    // The stored note this one is (T_PDC.NrReq, cdemp), 0 for a new note,
    // and the status it was stored with ("A" or "E"; empty when new).
    int NrReq = 0;
    int cdemp = 0;
    QString StaReqGravado;

    int pedcmp = 0;       // "Pedido Compra"
    int empent = 0;       // "Déposito Entregue"
    int empfat = 0;       // "Faturar Para"
    int CodFor = 0;
    int empfor = 0;       // register company of the supplier
    int CodTrs = 0;
    int emptrs = 0;       // register company of the carrier
    int fPgto = 0;        // the way of payment (T_FPGTO) a purchase order brings
    QString nrNFC, modelo, serie, CFOP;
    QDate prvFat, Dtche, DtEmiCte;
    QString obscmp, obs2, obs3, Idnfe;
    QString confre, ModCte, SerCte, SubSerCte, IDCTe, CFOPTrs;

    Currency totpro;      // TP: products without tax substitution
    Currency TotalProSub; // TS: products with tax substitution
    Currency vICMSDeson, vlDesc, substrib, despesas, despesas2, vlIPI;
    // The part of vlDesc the invoice's items carry as their own discounts
    // (an NF-e's discount is the sum of its items'); only the rest of the
    // note's discount is shared out over the products.
    Currency descontoNosItens;
    Currency totnf, baseCalc, BCOutras;
    // The supplier's XML brought the note: its total, its ICMS bases and its
    // ICMS are the ones the invoice states, and no recalculation of the
    // header replaces them.
    bool valoresDoDocumento = false;
    Currency vlFre, pesobr, vlAva;
    bool fob = false;     // "FOB"; "CIF" otherwise
    // Percentages.
    Currency piscofins, Percfrete, credfre, suframa, icmsNtf, impRenda, custoop, AdicDesc, contSocial, icmsvenda;
    Currency credicms;    // amount
    // The note's freight percentage came from a zero total ("FOB" or
    // "Mínimo%" before any products total): shown as 0.
    bool freteSemTotal = false;
};

// What the register holds of a line's product when it is looked up.
struct LinhaDaNota
{
    int Registro = 0;     // stored T_ITPDC row, 0 for a new line
    int cditem = 0;
    int empitem = 0;
    QString cditemnf, deitem, undven, mrcitem, Clasfis, cest, barcodeit, codcst, cstent;
    QString pagimp;       // "S" taxed CST, "N" not
    Currency icms_l;      // ICMS % of the CST on sale
    bool materiaPrima = false;

    Currency QtSol, QtAte, qtSol2, OldQtde, OldCompra;
    Currency mult = Currency::fromInt(1);
    Currency valcmp, ipi, aliqnf, desc_pisconf, IcmsNtf, DescCom, perc_ST, percipi;
    Currency sldatual;
    // The product as it stood before the receipt.
    Currency valant, Valcmp2, custo, MinimoAnt, oldmargem, precoAtacAnt;
    Currency CustLqMd, CustLqFrMd, custoMd, custLq, custLqFr, ValcmpMd;
    Currency notifica_p, icmsent_p, piscof_p;
    // Editable prices and margins of the line.
    Currency preco, precomin, precoatac, margem, margematac;
    // The line's stored notification value (kept when a stored line is written again).
    Currency VlrNtf;
    // The freight share its stored row holds (an imported invoice's own per
    // line); a new line takes the note's "Frete%".
    Currency percfrete;
    // The line was posted once: later posts keep what it holds.
    bool lancada = false;
    // Register data edited on the line not yet in the product: written when
    // the line is posted, else with the note at "Concluir".
    bool cadastroAlterado = false;
    // The product came from T_ITENS although the city has its own prices.
    bool semPrecoDaCidade = false;

    // Calculated (per unit unless said otherwise).
    bool calculada = false;
    Currency newcustlq, newcustlqmd, Vlrfrete, newcustlqfr, newcustlqfrmd, CredFrete, VlrSubst, VlrSufr, CredIcms,
        VlrNotificacao, baseit, CaCusto, newcustomd, totsemmarg, totsemmargatac, caVenda, CaPrecoAtac, VlrIcmVnd,
        TribFed, VlrCstOper, CaLucroReal, calclucroatac, Total;
    // Divisions the rules leave open that gave 0 instead of a figure.
    QStringList marcas;
};

// The screen's switches that the cost table reads.
struct OpcoesDoCalculo
{
    bool naoConsiderarDescontos = false;
    bool lucroSobreCusto = false; // "L.R." = "Custo"; "Minimo" otherwise
    bool editandoPreco = false;   // a sale-price column is being typed
    Currency PisCofins;           // PIS/COFINS % of the billed company
};

struct ParcelaDaNota
{
    int autocod = 0;       // an existing payable being edited
    QString cdtit, seqtit, numnf, obstit, cdpor;
    Currency valtit;
    QDate ventit;
};

struct NotaDeEntrada
{
    CabecalhoDaNota cabecalho;
    QList<LinhaDaNota> linhas;
    QList<ParcelaDaNota> parcelas;
};

// Texts of the marks a line or the header may carry.
namespace Marcas {
inline const QString SubstituicaoSemBase = QStringLiteral("Substituição sem base (total com ST igual ao desconto)");
inline const QString CustoZero = QStringLiteral("Custo final zero: lucro sem percentual");
inline const QString MultiplicadorZero = QStringLiteral("Multiplicador zero");
inline const QString MediaSemBase = QStringLiteral("Média sem base (saldo e quantidade se anulam)");
inline const QString SemPrecoDaCidade = QStringLiteral("Sem preço da cidade: valores do cadastro");
}

} // namespace vx::stock
