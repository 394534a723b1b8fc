#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/util/Currency.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <optional>

namespace vx::sales::relatorios {

// How a column of a ranking shows its value. Money columns of the
// statement hold ten-thousandths. Quantidade shows up to two decimals,
// QuantidadeFixa always two; a worked-out column shows two decimals, or
// with Percentual from two to four. CodigoComZeros shows a code in at least
// six digits ("000012"), nothing when there is none.
enum class FormatoDoRanking { Texto, Codigo, Contagem, Dinheiro, Quantidade, QuantidadeFixa, Valor, Data, Percentual,
                              CodigoComZeros };

// A column of a ranking grid: a result column, or one worked out from the
// row: "POS" (the place, 0 past the numbered ones), "PARTIC" (share of the
// base), "MARKUP" (with the half-total fallback), "MARKUPC" (only over a
// positive cost), "PRECOMED" (total ÷ net quantity, when it is above zero),
// "PRCMED" (the same, 0 on a net quantity of zero), "PARTPED" (the row's
// total as a share of its sale's own total VALOR).
// What a number column shows in place of its format's decimals: up to two
// ("8", "15,5", "56,34") or always two ("8,00"), thousands grouped.
enum class CasasDoRanking { DoFormato, AteDuas, Duas };

struct ColunaDoRanking
{
    QString campo, titulo;
    FormatoDoRanking formato = FormatoDoRanking::Texto;
    CasasDoRanking casas = CasasDoRanking::DoFormato;
};

// The drill-down dialog's columns in its editing modes (1: the items of a
// supplier, 2: the items of a group): it titles and shows them by their
// place in the list, whatever the caller named them. Mode 0 keeps them.
QList<ColunaDoRanking> ColunasDoModo(int modo, QList<ColunaDoRanking> colunas);

// Whether a column is worked out from the row rather than read from the
// statement (and so cannot order it).
bool ColunaCalculada(const QString &campo);

// How a ranking counts: the base of the shares, how many rows get a place
// (0: every row, -1: none) and whether a row without margin shows red.
struct RegrasDoRanking
{
    Currency base;
    int numerados = 0;
    bool vermelhoSemMargem = true;
    // The grey of the even rows; an invalid colour leaves the grid unstriped.
    QColor listra{0xEF, 0xEF, 0xEF};
};

// The cell's value of a result row: raw for the spreadsheet (numbers as
// numbers) or as the grid shows it.
QVariant ValorDoRanking(const ColunaDoRanking &coluna, const QStringList &nomes, const QVariantList &linha,
                        const RegrasDoRanking &regras, bool exibir);
// The whole result as a spreadsheet table.
TabelaExportada TabelaDoRanking(const QList<ColunaDoRanking> &colunas, const PaginaDaConsulta &tudo,
                                const RegrasDoRanking &regras);

// A ranking grid: the first page comes with it (read by the consultation),
// the next ones as the view scrolls, through `leitor` on the calling
// thread. Rows are striped by their number, the first one grey, and drawn
// red when their margin is not above zero.
class ModeloDoRanking final : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Leitor = std::function<PaginaDaConsulta(const ConsultaPaginada &, const QVariantList &depois, int quantidade)>;

    explicit ModeloDoRanking(QList<ColunaDoRanking> colunas, QObject *dono = nullptr);

    static constexpr int TamanhoDaPagina = 200;

    void Definir(ConsultaPaginada consulta, PaginaDaConsulta primeira, RegrasDoRanking regras, Leitor leitor);
    void Limpar();

    const QList<ColunaDoRanking> &Colunas() const { return m_colunas; }
    const ConsultaPaginada &Consulta() const { return m_consulta; }
    const RegrasDoRanking &Regras() const { return m_regras; }
    const Leitor &LeitorDasPaginas() const { return m_leitor; }
    // The title last clicked reads bold, the others regular (-1: none); a
    // list defined anew (Definir) is in no title's order and marks none.
    void MarcarTitulo(int coluna);
    int TituloMarcado() const { return m_tituloMarcado; }
    // The order a click on a title gave the rows, which the next click on
    // that title reverses; a list just read has none, whatever order it
    // was read in.
    void OrdemDoTitulo(ConsultaPaginada::Chave chave) { m_ordemDoTitulo = std::move(chave); }
    const std::optional<ConsultaPaginada::Chave> &OrdemDoTitulo() const { return m_ordemDoTitulo; }
    bool definido() const { return m_definido; }
    // With several rows selected the grid keeps the style's own colours (no
    // stripes, no red rows), so that the selection stays visible.
    void CoresDoEstilo(bool sim);
    bool coresDoEstilo() const { return m_coresDoEstilo; }
    QVariant valor(int linha, const QString &campo) const;
    Currency dinheiro(int linha, const QString &campo) const { return Currency::fromRaw(valor(linha, campo).toLongLong()); }
    QString texto(int linha, const QString &campo) const;
    // Whether the row's markup is above zero (its font is black).
    bool temMargem(int linha) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;
    // Reads the next page: false when none is left or it could not be read
    // (Falhou has said why), so that a loop over the pages ends.
    bool LerMais();
    // Reads every page left: false when one could not be read.
    bool LerTudo();

signals:
    void Falhou(const QString &mensagem);

private:
    QList<ColunaDoRanking> m_colunas;
    ConsultaPaginada m_consulta;
    QStringList m_nomes;
    QList<QVariantList> m_linhas;
    RegrasDoRanking m_regras;
    int m_tituloMarcado = -1;
    std::optional<ConsultaPaginada::Chave> m_ordemDoTitulo;
    Leitor m_leitor;
    bool m_fim = true, m_definido = false, m_coresDoEstilo = false;
};

} // namespace vx::sales::relatorios
