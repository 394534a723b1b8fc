#pragma once

#include "core/procedures/StockLedger.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

enum class DirecaoDoMovimento : std::uint8_t { Entrada, Saida };

// A reason of the movement screen and the kind letter it posts.
struct MotivoDoMovimento
{
    QString nome;
    QString especie;
};

// The reasons of a direction, in the order the screen offers them.
const QList<MotivoDoMovimento> &MotivosDoMovimento(DirecaoDoMovimento direcao);
QString NomeDaDirecao(DirecaoDoMovimento direcao); // "ENTRADA" / "SAIDA"

// What the search box does with a typed text: a text with a letter is a
// description; else under 7 characters a product code; else a barcode.
enum class TipoDePesquisa : std::uint8_t { Nenhuma, Descricao, Codigo, CodigoDeBarras };
TipoDePesquisa ClassificarPesquisa(const QString &texto);

// A product as the stock view gives it for a line of the document.
struct ItemDoMovimento
{
    qint64 cditem = 0;
    qint64 empitem = 0;
    QString deitem, undven, mrcitem, referencia;
    Currency qtembitem, saldoLocal, preco, custo, valcmp;
};

// The product by code, with its balance at the logged company; none when
// the company holds no balance row for it.
std::optional<ItemDoMovimento> BuscarItemPorCodigo(Session &session, qint64 cditem, qint64 empresaLogada);
// Every product with the barcode, with its balance at the logged company.
QList<ItemDoMovimento> BuscarItensPorCodigoDeBarras(Session &session, const QString &barcode, qint64 empresaLogada);

struct LinhaDoMovimento
{
    qint64 cditem = 0;
    qint64 empitem = 1;
    QString deitem, undven;
    Currency qtde;
    Currency preco;
    QString obsit;
    // What the stock view shows of the product, for the printed document.
    QString mrcitem;
    Currency qtembitem;
};

// The unit value a posted line takes when none above zero was typed: the
// purchase value on entries, the sale price on exits.
Currency ValorPadraoDaLinha(const ItemDoMovimento &item, DirecaoDoMovimento direcao);

// Reason "Produção": the lines of sales order `nrven` still to enter, each
// with the quantity ordered less what entries of kind "P" of that order
// already posted, valued at its sale price; lines fully entered are left.
QList<LinhaDoMovimento> ItensDaProducao(Session &session, qint64 nrven);

// Index of the earlier line with the same product code, or -1.
int LinhaRepetida(const QList<LinhaDoMovimento> &linhas, qint64 cditem, int excetoLinha = -1);

struct DocumentoDoMovimento
{
    DirecaoDoMovimento direcao = DirecaoDoMovimento::Saida;
    QString motivo; // one of MotivosDoMovimento(direcao)
    QDate data;
    QString numdoc; // digits or empty
    qint64 empresa = 0;               // whose stock moves (the company box)
    std::optional<qint64> destino;    // a transfer: the company that receives
    bool atualizarDataESaldoDeEntrada = false;
    QString observacao;
    QList<LinhaDoMovimento> linhas;
};

struct ContextoDoMovimento
{
    qint64 empresaLogada = 0;
    QString usuario;
    QString computador;
    QString ip;
};

struct MovimentacaoConcluida
{
    QList<procedures::PostedMovement> lancamentos;
    // The number the printouts show: the typed one, or "-" and the logged
    // company's highest movement key when none was typed.
    QString numeroImpresso;
};

// Posts the document whole, in one transaction: every line above zero as
// a movement of the chosen reason at the document's company, a transfer's
// entry of kind "F" at the destination, and the products' change stamps
// (and, on an entry with a number and the box ticked, their last entry's
// date and quantity). A failure posts nothing.
MovimentacaoConcluida ConcluirMovimentacao(Session &session, const DocumentoDoMovimento &documento,
                                           const ContextoDoMovimento &contexto,
                                           const Clock &clock = SystemClock::instance());

// The texts the printouts show of the companies (as the combo boxes do).
struct CabecalhoImpresso
{
    QString empresa;
    QString destino;
    QString numero;
    QDateTime emissao;
};

QStringList ImpressaoDoMovimento46(const DocumentoDoMovimento &documento, const CabecalhoImpresso &cabecalho);
QStringList ImpressaoDoMovimento80(const DocumentoDoMovimento &documento, const CabecalhoImpresso &cabecalho);

} // namespace vx::stock
