#pragma once

#include "core/migration/BuscaPorTrigramas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vx {
class Session;
}

namespace vx::shell {

// One condition a screen puts on its F2 lookup: a column, an operator and a
// value. The column is checked against the relation's own columns and the
// value is always bound, so a screen's condition can never carry SQL text.
struct FiltroDaConsulta
{
    enum class Operador { Igual, Diferente, Menor, MenorOuIgual, Maior, MaiorOuIgual, Como, NaoComo, Nulo, NaoNulo, Em };

    // A column of the relation ("ativosn"); a column of the stock balance
    // joined to the products may be named "t_saldoit.cdemp" (a warehouse
    // named so replaces the logged company's balances).
    QString coluna;
    Operador operador = Operador::Igual;
    // The value (a QVariantList for Em; not used by Nulo and NaoNulo).
    QVariant valor;
};

// The format of `PedidoDeConsulta::formatos` that lists a decimal as an
// amount ("1.412,50", "2.000,00").
inline const QString FormatoDeValor = QStringLiteral(",0.00");

// What a screen asks of the F2 lookup (TConsulta.Execute and the fields the
// callers set before it).
struct PedidoDeConsulta
{
    // The columns shown, in order; the first is the one searched and the
    // order of the result. `titulos` holds their titles at the same index.
    QStringList campos;
    QStringList titulos;
    // A table or view of the schema, or "t_bai,t_cid" (districts with their
    // cities).
    QString tabela;
    // The column whose value of the chosen row comes back.
    QString campoRetorno;
    QList<FiltroDaConsulta> filtros;
    // Searched as soon as the dialog opens (a leading blank searches anywhere).
    QString termo;
    // Company mode (Consulta.Tag = 1): products are joined with the stock
    // balance and the chosen row's balance company comes back in `cdemp`;
    // `textoInicial` stays in the search box when the dialog opens.
    bool modoEmpresa = false;
    QString textoInicial;
    // Search the preset text (or the term) at once when the dialog opens.
    bool executar = false;
    // At the index of `campos`: how a column the schema keeps as a moment is
    // shown ("hh:mm:ss" for a time of day, "dd/MM/yyyy" for a day), or a
    // decimal holding an amount (",0.00"); empty or missing, by the
    // column's own type.
    QStringList formatos;
};

// What a result column holds, as the schema declares it (or, for a relation
// the schema does not define, as the query's field reports it): each kind is
// shown alike whatever the engine hands back for it.
enum class TipoDaColuna { Texto, Inteiro, Decimal, Data, Momento, Hora, Outro };

struct ResultadoDaConsulta
{
    QString valor; // empty: nothing was chosen
    QString cdemp; // company mode only
    bool escolhido() const { return !valor.isEmpty(); }
};

// Titles that arrive encoded twice ("DescriÃ§Ã£o"): a text holding "Ã", "Â"
// or "â" is turned into its windows-1252 bytes and read again as UTF-8; when
// those bytes are not valid UTF-8 the text stays as it was. Other texts are
// returned unchanged.
QString CorrigeAcentuacaoDoTitulo(const QString &texto);

// The search behind the F2 lookup, without widgets. Built from a request
// (identifiers checked: the relation must be one of the schema and every
// column one of its columns, as the database reports them; columns holding
// password hashes or secrets are never offered), it runs the search for a
// typed text page by page on the caller's connection:
//   - the first column is compared with LIKE, case ignored, to the typed
//     text followed by "%" (a leading blank puts a "%" in front too); the
//     user's own "%" and "_" keep their meaning; the text is a bound value;
//   - a decimal first column typed with an amount ("1.412,50", "1412") is
//     that amount, a number whose digits begin with the typed ones, or one
//     whose text begins with the typed text, as before;
//   - a first column "fonecli" searches by telephone (GerarVariantesDoTelefone):
//     area code and local numbers, and, when that finds nothing, the
//     numbers whatever the area code; no digits, no condition;
//   - "t_itens" (and "ViewSaldoEstPorEmp" in company mode) is joined with
//     the stock balance of its products ("Saldo", and "empsaldo", the
//     balance's company), limited to the balance of the current company;
//     when a product search finds nothing, the text is looked for as a
//     barcode;
//   - the screen's conditions follow, joined with AND; the order is the
//     first column (then the other columns shown, so pages never overlap).
class PesquisaDaConsulta
{
public:
    static constexpr int LinhasPorPagina = 100;
    static constexpr int MaximoDeColunas = 128;

    // vx::Error with a Portuguese message for a request that cannot run
    // (too many columns, too few titles, unknown relation or column); a
    // relation the database lacks raises its DbError.
    PesquisaDaConsulta(Session &session, const PedidoDeConsulta &pedido, int empresaAtual);

    const PedidoDeConsulta &pedido() const { return m_pedido; }

    // Closes the result and runs the first page for the text.
    void Pesquisar(const QString &texto);
    // The next page, when there is one.
    void BuscarMais();
    bool HaMais() const { return m_aberta && m_haMais; }
    void Fechar();
    bool Aberta() const { return m_aberta; }

    // The result's columns, as the database names them, and the rows read
    // so far (values in that order).
    const QStringList &Colunas() const { return m_nomes; }
    int IndiceDaColuna(const QString &nome) const;
    TipoDaColuna Tipo(int coluna) const;
    const QList<QVariantList> &Linhas() const { return m_linhas; }
    int QuantidadeDeLinhas() const { return int(m_linhas.size()); }
    QVariant Valor(int linha, const QString &coluna) const;
    // What the grid shows for the value of a row's column (TextoNaConsulta
    // by the column's type), a moment in `formato` when one is given.
    QString Texto(int linha, int coluna, const QString &formato = {}) const;
    // What Confirmar hands back for a row: the return column's text and, in
    // company mode, the balance's company (vx::Error when the result has no
    // such column).
    ResultadoDaConsulta Resultado(int linha) const;

    // The statement of a page of the current search, for the log and tests.
    struct Comando
    {
        QString sql;
        QVariantList valores;
    };
    Comando ComandoDaPagina(int inicio) const;
    // A product search by text first reads the page from the first
    // `JanelaDeProdutos` products in the result's order; empty for any
    // other search.
    static constexpr int JanelaDeProdutos = 2000;
    Comando ComandoDaJanela(int inicio) const;

private:
    enum class Modo { Normal, SemDdd, CodigoDeBarras };
    struct Coluna
    {
        QString nome;
        QString expressao;
        TipoDaColuna tipo = TipoDaColuna::Outro;
    };
    Comando montar(int inicio, bool janela) const;
    void carregarColunas();
    // The relation's columns with their types (no expressions).
    QList<Coluna> colunasDaRelacao(const QString &relacao) const;
    QString expressao(const QString &coluna) const;
    void lerPagina();
    bool juntaSaldo() const;
    // Products searched by description, maker, invoice code or barcode.
    bool buscaDeProdutos() const;
    static constexpr int MinimoParaConterProduto = MinimoDaFraseDeTrigramas;

    Session &m_session;
    PedidoDeConsulta m_pedido;
    int m_empresa;
    QString m_principal;  // the relation searched (t_bai for the pair)
    QString m_from;
    QList<Coluna> m_colunas;
    QStringList m_nomes;
    QString m_campo;      // first column, as the result names it
    QStringList m_ordem;  // the shown columns then the return column, first column first
    QStringList m_expressoesDosFiltros;
    QString m_texto;
    Modo m_modo = Modo::Normal;
    bool m_aberta = false;
    bool m_haMais = false;
    QList<QVariantList> m_linhas;
};

} // namespace vx::shell
