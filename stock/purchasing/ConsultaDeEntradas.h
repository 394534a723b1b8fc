#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// The filters of "Consulta de Entradas"; texts as typed (a blank one sets
// no filter).
struct FiltroDaConsultaDeEntradas
{
    QString empresa;                       // "Empresa"
    bool pelaEmpresaQueDeuEntrada = false; // else the billed company
    QString cditem;                        // "Código": notes with a line of that product
    QString nota;                          // contained in the note's number
    QString cfop;                          // contained in the note's CFOP
    QString fornecedor;                    // with the register company below
    int empresaCadastro = 1;               // "Cadastro da Empresa:"
    enum class Por { Emissao, Chegada, Entrada } por = Por::Entrada;
    std::optional<QDate> de, ate; // whole days
    enum class Ordem { Emissao, Chegada, Fornecedor } ordem = Ordem::Fornecedor;
};

// An entered note as the list and the mirror show it.
struct NotaConsultada
{
    int nrreq = 0, cdemp = 0, emprec = 0, empent = 0, empfat = 0, empfor = 0, pedcmp = 0, codfor = 0;
    QString nrnfc, cfop, tpfre, confre, ususta, stareq, defor, transp, movsn, matusocons;
    QDateTime emissao, chegada;
    Currency totpro, totalprosub, totnf, vldesc, vlicms, vlfre, piscofins, imprenda, contsocial, substrib, despesas,
        despesas2, suframa, icmsntf, custoop, adicdesc, basecalc, bcoutras, aliq;

    // The percentages of the mirror.
    double perDesc() const;
    double perFrete() const;
    double perSub() const;
    Currency fob() const { return tpfre.trimmed() == u"F" ? vlfre : Currency(); }
    Currency cif() const { return tpfre.trimmed() == u"C" ? vlfre : Currency(); }
};

struct ResultadoDaConsultaDeEntradas
{
    QList<NotaConsultada> notas;
    Currency total;       // "Total NF"
    Currency custoTotal;  // "Custo Total": every listed note's lines at their cost
};

// The entered notes (status "E") by the filters, in the order chosen, with
// the totals; the cost of all their lines comes from one aggregate
// statement. A company or product code that is not a whole number is
// refused with a message.
ResultadoDaConsultaDeEntradas ConsultarEntradas(Session &session, const FiltroDaConsultaDeEntradas &filtro);

// A line of the note's mirror.
struct ItemDoEspelho
{
    int cditem = 0;
    QString deitem, undven;
    Currency valcmp, ipi, custo, margem, venda, qtSol, saldoAnt;
    // The cost build-up as the line recorded it, for the full mirror.
    Currency oldvalcmp, dscicms, dscpiscof, vdesc, vlrsubst, vlrfrete, vlrsufr, vlrntf, vlrcstoper, tribfed,
        vlricmvnd, credicms, credfrete;
    Currency saldoAtual() const { return qtSol + saldoAnt; }
    Currency totalGeral() const { return custo * qtSol; }
    // "LucroR%": what is left of the sale over the cost, as a percentage of
    // the margin; none when the sale equals the cost.
    std::optional<Currency> lucroReal() const;
};
QList<ItemDoEspelho> ItensDoEspelho(Session &session, const NotaConsultada &nota);

struct ParcelaDoEspelho
{
    int autocod = 0, cdemp = 0;
    QDate vencimento;
    Currency valor;
};
QList<ParcelaDoEspelho> ParcelasDoEspelho(Session &session, const NotaConsultada &nota);

// The four fiscal values a list row may correct, with the arrival date.
void CorrigirValoresDaNota(Session &session, const NotaConsultada &nota);

// "Notas de Entrada", the picker that hands a note's products to price
// formation: the notes billed to company `empresa`.
struct FiltroDoSeletorDeNotas
{
    int empresa = 1;
    bool jaFormado = false; // "Já Formado Preço": also notes whose prices were formed
    QString fornecedor, conhecimento, nf;
    std::optional<QDate> de, ate; // entry date, whole days
    QString st;                   // "", "NF" entered, "PR" pre-received
    enum class Ordem { Emissao, Cliente, Nota } ordem = Ordem::Emissao;
};
struct NotaDoSeletor
{
    int nrreq = 0, cdemp = 0, emprec = 0, empent = 0, codfor = 0, pedcmp = 0;
    QString stareq, nrnfc, defor, confre, obscmp, ususta, jaform;
    QDateTime dtsta, dtche, prvfat;
    Currency totnf, totpro;
};
QList<NotaDoSeletor> ListarNotasDoSeletor(Session &session, const FiltroDoSeletorDeNotas &filtro);

// "Itens da Nota Fiscal de Entrada": the lines of note `nrreq` of company `emprec`.
struct ItemDaNotaDeEntrada
{
    int cditem = 0;
    QString deitem, undven, mrcitem;
    Currency qtsol, valcmp;
    Currency total() const { return qtsol * valcmp; }
};
QList<ItemDaNotaDeEntrada> ItensDaNotaDeEntrada(Session &session, int nrreq, int emprec);

// The products of note `nrreq` of company `emprec` as store transfer lines,
// in the note's order: active products with a purchase value, each with
// the quantity the note brought, the product's cost and its balance over
// every store (in `qtde`, `custo` and `saldoTotal`).
struct ProdutoDaNotaParaTransferir
{
    int cditem = 0, empitem = 1;
    QString deitem, undven, mrcitem;
    Currency qtsol, custo, saldoTotal;
};
QList<ProdutoDaNotaParaTransferir> ProdutosDaNotaParaTransferir(Session &session, int nrreq, int emprec);

} // namespace vx::stock
