#pragma once

#include "fiscal/nfe/emissao/ItemDaNota.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vx {
class Session;
}

namespace vx::nfe {

class RegrasDaNota;

// A product as a lookup of the picker returns it.
struct ProdutoEncontrado
{
    int cditem = 0, empitem = 1;
    QString deitem, und, marca, codcst, clasfis, barcode, obs;
    Currency peso, custo;
    // Available stock (the balance the user may see less the logged company's
    // active reservations) and the logged company's own less the same.
    Currency saldo, saldoLocal;
    // Minimum stock of the product, of the logged company's stock row (the
    // product's when that one is 0), and maximum stock.
    Currency estmin, eminitem, emaxitem;
    bool difEstMax = false; // stock above the maximum is marked
    Currency preco, precomin; // list and minimum price
    bool complemento = false, liberadoComSenha = false, itProd = false;
};

// The text colour of a search result by its available stock.
enum class CorDoSaldo { Padrao, SemEstoque, AcimaDoMaximo, AbaixoDoMinimo };

// A row of the working list.
struct LinhaDoSeletor
{
    int cditem = 0, empitem = 1, cdemp = 0;
    QString deitem, und, marca, codcst, clasfis, barcode, obs;
    Currency peso, qtde = Currency::fromInt(1), custo;
    Decimal precpra, precven, precmin, precopig, oldprecopig;
    Currency perdes;
    bool complemento = false, liberadoComSenha = false, itProd = false;
    // Found and not yet left by its price: the row the entry fields show.
    bool emEntrada = false;
    Currency total() const { return (Decimal::fromCurrency(qtde) * precpra).toCurrency(); }
};

// The rules of the product picker of a consumer's invoice: price tables,
// lookups by code, barcode, description and manufacturer (the user's filter
// lines bound as values), the working list with its duplicates and
// complements, and the hand-back to the invoice's items.
class SeletorDeProdutos
{
public:
    SeletorDeProdutos(Session &principal, int empresaLogada);

    // The logged company's city and the head office's (IBGE codes): when
    // they differ, prices, cost and CST come from the city's price row and
    // a product without one is not found.
    int ibgeMatriz = 0, ibgeEmpresa = 0;
    bool precosDaCidade() const { return ibgeEmpresa > 0 && ibgeMatriz != ibgeEmpresa; }
    // The user sees the balances of every company (else the logged one's).
    bool todosOsSaldos = false;
    static CorDoSaldo CorDoResultado(const ProdutoEncontrado &p);

    // "000-NOME" entries of the price tables, in code order.
    QStringList Tabelas() const;
    // The table of the entry's first three characters; a blank entry applies none.
    void AplicarTabela(const QString &entrada, bool podeVenderAbaixoDoMinimo);
    Decimal fator() const;

    // The user's filter lines of t_Filven; each is checked when a search runs.
    void CarregarFiltro(const QString &usuario);
    QStringList filtro;

    // Up to 6 characters: the product code of company 1; longer: barcode or maker's code.
    std::optional<ProdutoEncontrado> BuscarPorCodigo(const QString &codigo) const;
    // The description box's and the manufacturer box's searches; an invalid
    // filter line raises, naming it.
    std::vector<ProdutoEncontrado> BuscarPorDescricao(const QString &texto) const;
    std::vector<ProdutoEncontrado> BuscarPorFabricante(const QString &texto) const;

    enum class Resultado { Incluido, Duplicado, SemComplemento };
    // A found product into the list: `minimo` for key "2" (the minimum
    // price), else the table price. `complemento` answers the complement box
    // ("Máximo N letras") and may return nothing to give up.
    Resultado Incluir(const ProdutoEncontrado &p, bool minimo,
                      const std::function<std::optional<QString>(int maximo)> &complemento = {});
    // A product found by its typed code (or barcode): as Incluir at the
    // table price, its manufacturer trimmed for a user who may see it
    // (`verFabricante`), empty for others.
    Resultado IncluirPeloCodigo(const ProdutoEncontrado &p,
                                const std::function<std::optional<QString>(int maximo)> &complemento = {});
    bool verFabricante = false;
    static int MaximoDoComplemento(const QString &descricao) { return 59 - int(descricao.trimmed().size()); }

    // Row posting: a row without description, code or a quantity above 0 leaves the list.
    void Validar();
    void DescontoGeral(Currency percentual);
    Currency Total() const;
    // The list into the invoice's items (with each product's weight,
    // barcode, observation and the ICMS rate of its CST), then closed.
    void Devolver(RegrasDaNota &regras) const;

    std::vector<LinhaDoSeletor> linhas;
    Currency tabpreco;
    QString tipotabpreco = QStringLiteral("X");

    static QString MensagemNaoEncontrado();
    static QString MensagemDuplicado() { return QStringLiteral("Este item ja encontra-se na lista."); }

private:
    std::vector<ProdutoEncontrado> buscar(const QString &condicao, const QVariantList &valores, bool comFiltro) const;
    Session &m_s;
    int m_empresa;
};

} // namespace vx::nfe
