#pragma once

// The printouts of the stock movement consultation: its banded reports,
// all of one shape (a title, filter lines, columns, a summary), and its two
// matrix documents.

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vx::stock::consulta {

struct ColunaDoRelatorio
{
    QString titulo;
    double largura = 20; // millimetres
    bool aDireita = false;
};

struct RelatorioEmColunas
{
    QString titulo, subtitulo;
    QStringList filtros; // lines under the title
    QList<ColunaDoRelatorio> colunas;
    QList<QStringList> linhas; // one text per column
    QStringList resumo;        // lines after the last row
    bool paisagem = false;
    bool carta = false; // Letter paper instead of A4
    QDateTime emissao;
    QString rotuloDaPagina = QStringLiteral("Página: "); // before the page number
    // When set, a header line of this label and the text of
    // `daPrimeiraLinha` (one per row) for the first row printed on the page,
    // so each page shows its own first row's text.
    QString rotuloDaPrimeiraLinha;
    QStringList daPrimeiraLinha;
    // A picture file (the company's logo) above the title; left out when
    // empty or not readable.
    QString logotipo;
    // Rows alternately white and this colour, each with a rule under it;
    // an odd `primeiraListra` starts with the colour (a screen whose stripes
    // run on from one print to the next).
    std::optional<QColor> zebra;
    int primeiraListra = 0;
    // The system's name: "Sistema Vendrix..." at the foot of every page, or
    // once, in small type, in the summary.
    bool assinaturaNoResumo = false;
};
std::unique_ptr<report::Report> Relatorio(const RelatorioEmColunas &dados);

// One product of the current position as the matrix print shows it: the
// texts as the grid displays them.
struct LinhaDaPosicao
{
    QString cditem, saldo, undven, deitem, mrcitem, peso, compra, custo, venda;
};
// "POSICAO DE ESTOQUE": pages of 51 products, each page ending with a rule
// and, when rows remain, a form feed; the totals line and a form feed after
// the last page. Every row is printed, whatever the grid's current row.
QStringList PosicaoMatricial(const QList<LinhaDaPosicao> &linhas, const QDate &hoje, const QString &peso,
                             const QString &compra, const QString &custo, const QString &venda);

// The second copy of a transfer's document, with its receipt stub.
struct ItemDaSegundaVia
{
    qint64 cditem = 0;
    QString deitem, undven;
    Currency qtde, preco;
};
struct SegundaViaDaTransferencia
{
    qint64 codtransf = 0;
    QString de, para; // "001 CENTRO"
    QString observacao;
    QList<ItemDaSegundaVia> itens;
};
QStringList LinhasDaSegundaVia(const SegundaViaDaTransferencia &t, const QDateTime &agora);

} // namespace vx::stock::consulta
