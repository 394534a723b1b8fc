#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"
#include "stock/products/GravacaoDoProduto.h"
#include "stock/products/ListasDoEstoque.h"
#include "stock/products/ProdutoDoCadastro.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::stock {

// A price table's rate and how it applies: "A" adds it, anything else takes it off.
struct TaxaDaTabelaDePreco
{
    Currency taxa;
    QString tipo;

    bool operator==(const TaxaDaTabelaDePreco &) const = default;
};

// A code written as text (a unit, a tax situation) and its description.
struct TextoEDescricao
{
    QString codigo;
    QString descricao;

    bool operator==(const TextoEDescricao &) const = default;
};

// A company's tax registration numbers, as written in its register.
struct DocumentosDaEmpresa
{
    QString cnpj;
    QString ie;

    bool operator==(const DocumentosDaEmpresa &) const = default;
};

// A supplier of one register company, as the product register shows it.
struct FornecedorDoProduto
{
    QString nome, fantasia;
    qint64 cdemp = 0;

    bool operator==(const FornecedorDoProduto &) const = default;
};

// A raw material of a product's recorded formula, with its description and
// its prices as its own register holds them.
struct MateriaPrimaDaFormula
{
    LinhaDaFormula linha;
    QString descricao;
    Currency compra, custo, preco, minimo, atacado;

    bool operator==(const MateriaPrimaDaFormula &) const = default;
};

// A raw material found by the code typed in the formula tab, with its prices
// in the logged company's city.
struct MateriaPrimaPeloCodigo
{
    int cditem = 0, cdemp = 0;
    QString deitem, undven;
    bool pedeSenha = false; // sold only with a supervisor's release
    Currency compra, custo, preco, minimo, atacado;
    // The highest price of its promotions active at the moment asked, of the
    // logged company's city, to cents; 0 without one.
    Currency promocional;

    bool operator==(const MateriaPrimaPeloCodigo &) const = default;
};

// The readings the product filter and the price table consultation fill
// and the inventory consultation fill their boxes with: the user's
// companies, groups, subgroups, families, price tables and suppliers, each
// value bound. Nothing here writes.
class ConsultasDoCadastroDeProdutos
{
public:
    explicit ConsultasDoCadastroDeProdutos(Session &session);

    // The short names of the companies with a name that user `cdusu` may
    // use, trimmed, in code order.
    QStringList ApelidosDasEmpresasDoUsuario(const QString &cdusu);
    // Every product group, in description order.
    QList<CodigoEDescricao> GruposPorDescricao();
    // Every product group, in code order.
    QList<CodigoEDescricao> GruposPorCodigo();
    // The subgroups of group `cdgru`, or of every group when none is given, in code order.
    QList<CodigoEDescricao> SubgruposPorCodigo(std::optional<qint64> cdgru);
    // The suppliers some product names, once each, in code order.
    QList<qint64> FornecedoresDosProdutos();
    // Every price table, in code order.
    QList<CodigoEDescricao> TabelasDePreco();
    // A price table's rate; none when no table has the code.
    std::optional<TaxaDaTabelaDePreco> TaxaDaTabela(qint64 codtab);

    // Every supplier, in name order.
    QList<CodigoEDescricao> FornecedoresPorNome();
    // Every company by its trade name, or its name when it has no trade name, in code order.
    QList<CodigoEDescricao> EmpresasPorNomeFantasia();
    // The subgroups of group `cdgru` that have a description, in description order.
    QList<CodigoEDescricao> SubgruposComDescricao(qint64 cdgru);
    // The families of subgroup `cdsub` that have a description, in description order.
    QList<CodigoEDescricao> FamiliasComDescricao(qint64 cdsub);
    // A company's CNPJ and state registration; none when no company has the code.
    std::optional<DocumentosDaEmpresa> DocumentosDe(qint64 cdemp);

    // The units of measure, in description order.
    QList<TextoEDescricao> UnidadesDeMedida();
    // The families of subgroup `cdsub`, in description order.
    QList<CodigoEDescricao> FamiliasDoSubgrupo(qint64 cdsub);
    // The tax situations that have a code, in code order.
    QList<TextoEDescricao> SituacoesTributarias();
    // The active product groups, in description order.
    QList<CodigoEDescricao> GruposAtivos();

    // How many products are described as `descricao`, blanks around theirs left aside.
    int ProdutosComDescricao(const QString &descricao);
    // The ICMS rate of tax situation `codcst`; zero when there is none.
    Currency AliquotaDoIcms(const QString &codcst);

    // The name column `nome` of the row of `tabela` whose `chave` is
    // `codigo` (and whose CDEMP is `empresa`, when given); blank when the row
    // has none, none when no row has the code. The names come from the
    // screens' fixed field definitions; anything but a plain SQL name is
    // refused before it reaches the SQL text.
    std::optional<QString> NomeDoCodigo(const QString &tabela, const QString &nome, const QString &chave, qint64 codigo,
                                        std::optional<qint64> empresa = std::nullopt);

    // Supplier `cdfor` of register company `cdemp`; none when that company has no such supplier.
    std::optional<FornecedorDoProduto> FornecedorDaEmpresa(qint64 cdfor, qint64 cdemp);
    // Whether user `cdusu` holds one of the rights that show the register's
    // last page ("ExibirGuia…").
    bool ExibeGuias(const QString &cdusu);
    // The description of way of payment `cdfpg`, trimmed; blank when there is none.
    QString DescricaoDaFormaDePagamento(qint64 cdfpg);
    // The registered raw materials of product `cditem` of company `empitem`'s
    // formula, in the order they were recorded. A raw material without a
    // balance row in the logged company is among them: the save rewrites the
    // formula from what the register shows, and must not drop it. Outside
    // the head office's city the prices are the city's, each falling back to
    // the product's own.
    QList<MateriaPrimaDaFormula> FormulaDoProduto(qint64 cditem, qint64 empitem, const CidadesDoCadastro &cidades);
    // The raw material of company `empresa` typed as `codigo`: seven
    // characters or more are a barcode or the maker's code, active or not;
    // fewer the internal code of an active product. Outside the head
    // office's city the prices are those of the logged company's city, and a
    // product without them is not found. The lowest code when several match.
    // Its promotional price is that of the promotions active at `agora`.
    std::optional<MateriaPrimaPeloCodigo> MateriaPrimaDigitada(const QString &codigo, int empresa, const QDateTime &agora,
                                                              const CidadesDoCadastro &cidades);

private:
    QList<TextoEDescricao> textosEDescricoes(const QString &sql);

    Session &m_session;
};

} // namespace vx::stock
