#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"
#include "stock/products/ProdutoDoCadastro.h"
#include "stock/products/uFormaPrecoCalculos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vx::stock {

// One row of the retail price formation list: the product's values as
// loaded (and then edited), the five load-time copies the save compares
// with, and the calculated fields.
struct LinhaDaFormacao
{
    int cditem = 0;
    int cdemp = 0; // the product's owning company
    QString deitem, undven, mrcitem, codcst, pagimp;
    QDateTime datacadit;
    Currency qtembitem, saldo;
    Currency valcmp, icmsent_p, piscof_p, subtrib_p, suframa, notifica_p, frete_p, percipi;
    Currency margem, preco, percminpa_p, precomin, precoatac, custofix_p, tribfed, icms_l;
    Currency custo, valorAnt, cusliq_t, acres_t, custo_t, percipipa_p, vlrminpa_v, vlrpara_v, lucroReal, custOper;
    // Load-time copies.
    Currency npreco, ncusto, nprecomin, nprecoatac, nvalcmp;
    // The same five of the row the save writes (the product's, or its city
    // row in a branch in another city) as the load read them, kept apart
    // from the copies above, which the list may still change ("F9" on
    // "Custo Anterior"): what tells a change by another terminal.
    struct
    {
        Currency preco, custo, precomin, precoatac, valcmp;
        bool existia = true; // the row was there at the load
    } lidos;

    TFormaPrecoEntrada Entrada(TFormaPrecoModoLucro modo) const;
    // The calculated fields of the row (_e, _J, _N, _P, … of the list).
    TFormaPrecoResultado Calculo(TFormaPrecoModoLucro modo) const;
    // Posting the row with the cursor in the column of `campo`: brings the
    // sale price, margin, minimum percentage and minimum price in line and
    // stores the derived costs and the real profit.
    void Postar(const QString &campo, TFormaPrecoModoLucro modo);
    // A purchase value or purchase percentage changed while editing: the
    // sale price follows the calculated one.
    void AcompanharPreco(TFormaPrecoModoLucro modo);
};

// A product of the list: its code and its owning company.
using ChaveDaFormacao = std::pair<int, int>;

enum class VarianteDaFormacao : std::uint8_t { CustoDaMatriz, PrecosProprios, PrecosDaCidade };

struct FiltroDaFormacao
{
    QString fornecedor, notaFiscal, grupo, cst, unidade, descricao, codigo;
    QDate ultimaEntrada; // invalid: no date
    bool custoDaMatriz = false;    // "Considerar Custo da Matriz"
    bool mostrarSemSaldo = true;   // "Mostrar Itens Sem Saldo"
    int empresaLogada = 0;
    CidadesDoCadastro cidades;

    // All blank but the unit: the screen asks before loading everything.
    bool vazio() const;
    VarianteDaFormacao variante() const;
};

// What "Gravar" saves besides the rows.
struct OpcoesDaFormacao
{
    bool venda = true, margem = true, custo = true; // "Venda", "Margem", "Custo"
    TFormaPrecoModoLucro modo = TFormaPrecoModoLucro::fplMinimo;
    QString fornecedor, notaFiscal; // a text in the invoice marks it formed
    int empresaLogada = 0;
    CidadesDoCadastro cidades;
    QString usuario;
};

struct ResultadoDaFormacao
{
    int gravados = 0;
    // Products changed by another terminal since the load, left as they are
    // (see Gravar).
    QList<int> mantidos;
};

// Loading and saving the retail price formation. The load is one statement
// built for the variant with the filters bound: its products in
// description order are taken at once, their rows then read by pages; the
// save writes every row in one transaction.
class FormacaoDePrecos
{
public:
    FormacaoDePrecos(Session &session, const Clock &relogio);

    // Up to `quantidade` rows of the load in description order.
    QList<LinhaDaFormacao> Carregar(const FiltroDaFormacao &filtro, int quantidade);
    // The products of the load, in its order, without their values: what
    // the list holds is fixed when it is loaded, and its rows are then read
    // a page at a time by the overload below. A product another terminal
    // adds, renames or takes out meanwhile neither repeats nor moves nor
    // makes another row be skipped.
    QList<ChaveDaFormacao> Escolhidos(const FiltroDaFormacao &filtro);
    // The rows of `chaves` still in the load's choice, in the order of
    // `chaves`.
    QList<LinhaDaFormacao> Carregar(const FiltroDaFormacao &filtro, const QList<ChaveDaFormacao> &chaves);
    // The name of the supplier of a code (the smallest), empty when none.
    QString NomeDoFornecedor(const QString &codigo);

    // Writes, per row: the formation record, the invoice's "formed" mark,
    // the prices (the product's or the city's) with the purchase value,
    // cost, sale and minimum prices each falling back to the one before,
    // the tax situation and package, the price history when one of the five
    // prices moved, and the repricing of the products made from it. A
    // product whose stored prices no longer match the load-time copies was
    // changed by another terminal: unless `sobrescrever`, its row is not
    // saved and its code is listed. A failure undoes every row and raises
    // vx::Error naming the product.
    ResultadoDaFormacao Gravar(const QList<LinhaDaFormacao> &linhas, const OpcoesDaFormacao &opcoes,
                               bool sobrescrever = false);
    // The products of `linhas` whose row the save writes for `cidades`
    // changed since their load.
    QList<int> AlteradosDesdeACarga(const QList<LinhaDaFormacao> &linhas, const CidadesDoCadastro &cidades);

    // The invoice list's fill: the lines of a purchase invoice as rows of
    // the list, prices from the product in the head office's city, else from
    // its city row.
    QList<LinhaDaFormacao> LinhasDaNota(int codfor, const QString &nrnfc, const FiltroDaFormacao &ambiente);

private:
    void gravarLinha(const LinhaDaFormacao &l, const OpcoesDaFormacao &o);

    Session &m_session;
    const Clock &m_relogio;
};

} // namespace vx::stock
