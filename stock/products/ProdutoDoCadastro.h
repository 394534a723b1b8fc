#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// How a column of the product record is read, shown and written.
enum class TipoDoCampo : std::uint8_t { Texto, Inteiro, Valor, Momento };

// A column of t_itens that the register edits and the save writes, once for
// the record, the load and the statements.
struct CampoDoProduto
{
    const char *coluna;
    TipoDoCampo tipo;
    // Outside the head office's city the column is the city's (t_custocid),
    // falling back to the product's own value when the city has none.
    bool daCidade = false;
};
const QList<CampoDoProduto> &CamposDoProduto();
const CampoDoProduto *CampoDoProdutoPorNome(const QString &coluna);

// The product as the register shows and edits it: the columns above by
// their names (case does not matter), the code and owning company, and the
// figures computed on load.
class RegistroDoProduto
{
public:
    QVariant valor(const QString &coluna) const;
    void definir(const QString &coluna, const QVariant &valor);
    bool contem(const QString &coluna) const;

    QString texto(const QString &coluna) const;
    int inteiro(const QString &coluna) const;
    Currency dinheiro(const QString &coluna) const;

    int cditem = 0;    // 0: a new product
    int empitem = 0;   // owning company (t_itens.cdemp)
    Currency sldatual; // the balances of the product over every company
    Currency credicms, credfrete; // of its latest entry-invoice line
    QDateTime dataultent, dtalteracao;
    bool temLinhaDaCidade = false;

    // The empty record of a new product, with the register's defaults.
    static RegistroDoProduto Novo();

private:
    QHash<QString, QVariant> m_valores; // by upper-case column name
};

// Where the prices of the logged company live: the product's own columns in
// the head office's city, else the city's price row.
struct CidadesDoCadastro
{
    int ibgeEmpLog = 0;
    int ibgeMatriz = 0;
    bool cidadeDaMatriz() const { return ibgeEmpLog == ibgeMatriz; }
};

// The IBGE code of the city of a company (t_cid by city name and state),
// 0 when none matches.
int CidadeDaEmpresa(Session &session, int cdemp);

// The one price source of the product screens: the product of `cditem`
// whose owning company is `empresaCadastro`, else of that code in any
// company; outside the head office's city the city columns come from the
// product's t_custocid row of that city, each falling back to the product's
// own value. Nothing when no product has the code.
std::optional<RegistroDoProduto> CarregarProduto(Session &session, int cditem, int empresaCadastro,
                                                 const CidadesDoCadastro &cidades);

} // namespace vx::stock
