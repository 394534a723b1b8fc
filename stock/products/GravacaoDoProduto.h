#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"
#include "stock/products/ProdutoDoCadastro.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx::stock {

// One raw material of a composite product's formula.
struct LinhaDaFormula
{
    int matprima = 0;  // raw-material code
    int empitemMP = 0; // its owning company
    int cdemp = 0;     // company of the row
    Currency qtde;
    QString undmp;

    bool operator==(const LinhaDaFormula &) const = default;
};

// The five prices as the product was loaded; the save compares against them.
struct PrecosCarregados
{
    Currency valcmp, custo, preco, precomin, precoatac;
};

// Who saves, and where.
struct ContextoDaGravacao
{
    int empresaLogada = 0;
    CidadesDoCadastro cidades;
    QString usuario;  // the user of the status bar
    QString hostname; // the computer's name
    Currency custoOper, impStVen; // of the logged company, for new city rows
};

struct ProdutoParaGravar
{
    RegistroDoProduto registro; // cditem 0: a new product
    PrecosCarregados antigos;
    QList<LinhaDaFormula> formula;
};

// A price check that failed: the message and the column of the field to focus.
struct RecusaDePreco
{
    QString mensagem;
    QString coluna;
};

// The save of the product register and its delete, each in one transaction:
// a failure writes nothing and raises vx::Error saying why.
class GravacaoDoProduto
{
public:
    GravacaoDoProduto(Session &session, const Clock &relogio);

    // The three price checks, in order; nothing when the prices may be saved.
    static std::optional<RecusaDePreco> ValidarPrecos(const RegistroDoProduto &registro);

    // The tax situation written for the entry chosen in "Sit. Tributária":
    // the t_cst code equal to its first three characters, empty when none.
    QString SituacaoTributaria(const QString &entrada);

    // Writes the product row (a new one gets its key from the database and
    // owning company 1), a zero balance row in every company that has none,
    // the formula rows, the price history and the repricing of the composite
    // products made from it when one of the five prices changed, the missing
    // city rows and, outside the head office's city, the city's prices.
    // Returns the product's code.
    int Gravar(const ProdutoParaGravar &produto, const ContextoDaGravacao &ctx);

    // "Excluir": refused (vx::Error with the user's message) while sales,
    // stock movements or another product's formula refer to the product;
    // otherwise its formula, city, balance and product rows go.
    void Excluir(int cditem, int empitem);

private:
    void gravarFormula(int cditem, int empitem, const ProdutoParaGravar &p);
    void gravarLinhasDaCidade(int cditem, int empitem, const RegistroDoProduto &r, const ContextoDaGravacao &ctx);

    Session &m_session;
    const Clock &m_relogio;
};

} // namespace vx::stock
