#pragma once

#include "core/db/AjustesDaConsulta.h"
#include "core/db/ConnectionInfo.h"
#include "core/db/LeituraEmFatias.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QThread>
#include <QVariantList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace vx {

class Session;

// A list read a page at a time by key: `selecao` is a whole SELECT (its
// conditions bound in `valores`, no ORDER BY) whose result columns include
// the keys of `ordem`, which together name one row and are never null,
// unless a key says it may be (`nula`): its empty values then come before
// every other value, first ascending and last descending, on either engine.
// `totais`, when given, is one aggregate statement over the same rows whose
// single row is handed over as it is.
struct ConsultaPaginada
{
    struct Chave
    {
        QString coluna;
        bool descendente = false;
        bool nula = false;
    };
    QString selecao;
    QVariantList valores;
    QList<Chave> ordem;
    QString totais;
    QVariantList valoresDosTotais;

    // Columns worked out for the page's rows alone, after its LIMIT, where
    // working them out for every row of `selecao` costs a pass of its own
    // (a distinct count per group): `selecao` reads the page's rows as the
    // table "vx_pagina" and gives one row per page row, joined to it by
    // `chaves`, with the columns `calculadas`. The page's columns then come
    // out in the order of `colunas`, each from the page or, when it is one
    // of `calculadas`, from here.
    struct Complemento
    {
        QString selecao;
        QVariantList valores;
        QStringList chaves, calculadas, colunas;
    };
    std::optional<Complemento> complemento;
    // What the page's and the totals' statements ask of PostgreSQL for themselves.
    AjustesDaConsulta ajustes;

    // Totals whose rows each lie in one range of an integer key (a product
    // code, so that a product's balances and movements stay in its range):
    // on SQLite LerTotais reads the ranges at once, one slice each
    // (LeituraEmFatias), and adds their single rows up; with one slice it
    // reads `totais`, which is `faixa` over every key. PostgreSQL reads
    // `totais` too, unless `noPostgreSQL` asks for ranges worked out side by
    // side (LeiturasAoMesmoTempo).
    struct TotaisPorFaixa
    {
        enum class Coluna { Soma, Contagem };
        // One row: the least and the greatest key, both null when none.
        QString extremos;
        // The totals' statement over the keys from `de` to `ate`, both included.
        std::function<FatiaDaLeitura(qint64 de, qint64 ate)> faixa;
        // How each of the totals' columns adds up: a count as a whole
        // number, a sum as an amount at four decimals.
        QList<Coluna> colunas;
        // How many ranges PostgreSQL works out at once, each on a
        // connection of its own: for totals whose last steps (a grouping
        // per product) one process would run alone. 0 or 1: one statement.
        int noPostgreSQL = 0;
    };
    std::optional<TotaisPorFaixa> porFaixa;

    // When given, run by LerPagina on the reading session before each page:
    // work the page's statement needs done first on that connection (a
    // temporary table it reads, which an earlier page may have filled).
    std::function<void(Session &)> preparar;

    // The whole result as its consultation read it, when it keeps it: every
    // page is then cut from these rows in the order of `ordem` and nothing
    // is read again, so that what is written meanwhile (a sale on another
    // terminal) shows in the next consultation and not in a later page, a
    // new order, a search or an export of this one (ComOResultado, NaOrdem).
    struct Resultado;
    std::shared_ptr<const Resultado> resultado;

    // The statement of the page after the row whose keys are `depois` (the
    // first page when empty), `quantidade` rows long, and its values.
    std::pair<QString, QVariantList> Pagina(const QVariantList &depois, int quantidade) const;
    // The keys of a row of the result, by the result's column names.
    QVariantList ChaveDe(const QStringList &colunas, const QVariantList &linha) const;
};

// A page read on the calling thread's session: the result's column names
// (upper case) and its rows.
struct PaginaDaConsulta
{
    QStringList colunas;
    QList<QVariantList> linhas;
    // Each column's type as the engine declares it (LerLinhas), when known:
    // PostgreSQL hands an exact decimal over as its text.
    QList<QMetaType> tipos;
    QVariant valor(int linha, const QString &coluna) const { return linhas.value(linha).value(colunas.indexOf(coluna.toUpper())); }
};
PaginaDaConsulta LerPagina(Session &sessao, const ConsultaPaginada &consulta, const QVariantList &depois, int quantidade);

// The rows of a consultation's whole result, in the order of its keys.
struct ConsultaPaginada::Resultado
{
    QStringList colunas;
    QList<QVariantList> linhas;
    // Whether a column holds numbers (an exact decimal read as text too).
    QList<bool> numericas;
    // The row of each key, as ChaveDe gives it.
    QHash<QString, qsizetype> porChave;
};
// The quantity that reads a consultation's whole result as one page.
inline constexpr int LinhasSemLimite = std::numeric_limits<int>::max();
// `consulta` keeping `tudo`, its whole result as it read it (in its order).
ConsultaPaginada ComOResultado(ConsultaPaginada consulta, PaginaDaConsulta tudo);
// The rows `lida` keeps (ComOResultado) ordered by `ordem`, each key in its
// direction, an empty value before every other as Pagina orders it; rows
// the keys do not tell apart keep their order.
ConsultaPaginada NaOrdem(const ConsultaPaginada &lida, QList<ConsultaPaginada::Chave> ordem);
// Every row of one statement, read so, under `ajustes`.
PaginaDaConsulta LerLinhas(Session &sessao, const QString &sql, const QVariantList &valores,
                           const AjustesDaConsulta &ajustes = {});
// The single row of the totals statement; `fatias` as LeituraEmFatias takes
// it, for totals that add up by ranges on SQLite (0: as the machine allows).
QVariantList LerTotais(Session &sessao, const ConsultaPaginada &consulta, int fatias = 0);

// Lives on the model's thread: its connection is opened there on first use
// and closed with it when the thread ends.
class LeitorPaginado final : public QObject
{
    Q_OBJECT
public:
    explicit LeitorPaginado(TVendrixDbConnectionInfo conexao);
    ~LeitorPaginado() override;

    void Pagina(quint64 geracao, const vx::ConsultaPaginada &consulta, const QVariantList &depois, int quantidade);
    void Totais(quint64 geracao, const vx::ConsultaPaginada &consulta);

signals:
    void PaginaPronta(quint64 geracao, const QStringList &colunas, const QList<QVariantList> &linhas);
    void TotaisProntos(quint64 geracao, const QVariantList &totais);
    void Falha(quint64 geracao, const QString &mensagem);

private:
    Session &sessao();

    TVendrixDbConnectionInfo m_conexao;
    std::unique_ptr<Session> m_sessao;
};

// How a grid column shows its value.
enum class FormatoDaColuna {
    Texto,
    Inteiro,     // as it is
    Codigo5,     // "00000"
    Codigo6,     // "000000"
    Quantidade,  // ",0.##"
    Quantidade4, // ",0.00##"
    Dinheiro,    // ",0.00"
    Data,        // "dd/mm/yy"
    DataLonga,   // "dd/mm/yyyy"
    DataHora,    // "dd/mm/yyyy hh:mm"
    Hora,        // "hh:mm"
};

struct ColunaDaGrade
{
    QString campo, titulo;
    FormatoDaColuna formato = FormatoDaColuna::Texto;
    // Where the title stands in the grid's header; none given: the header's
    // own.
    Qt::Alignment alinhamentoDoTitulo = {};
};

// A grid over a ConsultaPaginada: the first page at once and the next as
// the view scrolls, read on a worker thread with its own connection, the
// totals after the first page; a new consultation drops what is still
// coming for the previous one. `LerTudo` brings every remaining page, for
// a print or an export.
class ModeloPaginado final : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModeloPaginado(TVendrixDbConnectionInfo conexao, QList<ColunaDaGrade> colunas, int tamanhoDaPagina,
                   QObject *dono = nullptr);
    ~ModeloPaginado() override;

    void Carregar(const ConsultaPaginada &consulta);
    void Limpar();
    // Reads on until the last page; `TudoLido` tells when it is there.
    void LerTudo();
    // The same, then `depois` once, with the busy cursor meanwhile: what a
    // print or an export of the list runs. A failed page or a new
    // consultation drops it.
    void LerTudo(std::function<void()> depois);

    // Values a column shows as it is shown, a row's colour and the like.
    using Papel = std::function<QVariant(const ModeloPaginado &, int linha, int coluna, int papel)>;
    void DefinirPapel(Papel papel) { m_papel = std::move(papel); }
    // A computed column: its value from the row.
    using Calculada = std::function<QVariant(const ModeloPaginado &, int linha)>;
    void DefinirCalculada(const QString &campo, Calculada calculo);

    // Columns the user types over in the grid. `gravar` stores what was
    // typed in column `campo` of row `linha` and answers the row's fields
    // as they now stand (campo → value), which the grid then shows; none
    // when it refused (told to the user by `gravar`), the row unchanged.
    using Gravacao = std::function<std::optional<QVariantMap>(int linha, const QString &campo, const QString &digitado)>;
    void DefinirEdicao(const QStringList &campos, Gravacao gravar);
    // Row `linha` shows these fields (campo → value) from now on, as the
    // database holds them after a change the screen made itself; nothing
    // is written.
    void AlterarNaLinha(int linha, const QVariantMap &campos);

    const QList<ColunaDaGrade> &Colunas() const { return m_colunas; }
    QVariant valor(int linha, const QString &campo) const;
    QString texto(int linha, int coluna) const;
    bool fim() const { return m_fim; }
    bool carregando() const { return m_pedindo; }
    bool primeiraPaginaLida() const { return m_primeiraLida; }
    const QVariantList &totais() const { return m_totais; }
    // The first row whose column `campo` starts with `letra`, ignoring case; -1 when none.
    int LinhaPelaInicial(const QString &campo, QChar letra) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;

    static QString Formatar(const QVariant &valor, FormatoDaColuna formato);

signals:
    void PaginaLida();
    void TotaisLidos(const QVariantList &totais);
    void TudoLido();
    void Falhou(const QString &mensagem);

private:
    void pedirPagina();
    void receberPagina(quint64 geracao, const QStringList &colunas, const QList<QVariantList> &linhas);
    void receberTotais(quint64 geracao, const QVariantList &totais);
    void receberFalha(quint64 geracao, const QString &mensagem);
    // Tells `TudoLido` once every page and the totals are in.
    bool verificarTudo();
    void terminarEspera(bool executar);

    QThread m_thread;
    LeitorPaginado *m_leitor = nullptr;
    QList<ColunaDaGrade> m_colunas;
    int m_tamanho;
    quint64 m_geracao = 0;
    ConsultaPaginada m_consulta;
    QStringList m_nomes; // the result's columns, upper case
    QList<QVariantList> m_linhas;
    QVariantList m_totais;
    QHash<QString, Calculada> m_calculadas;
    Papel m_papel;
    QStringList m_editaveis; // upper case
    Gravacao m_gravar;
    std::function<void()> m_depoisDeTudo;
    bool m_cursorOcupado = false;
    bool m_fim = true, m_pedindo = false, m_primeiraLida = false, m_lendoTudo = false, m_totaisLidos = false;
};

} // namespace vx
