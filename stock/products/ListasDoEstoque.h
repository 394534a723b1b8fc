#pragma once

#include "core/db/CodigoEDescricao.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::stock {

// The stock screens list a code table's rows with their descriptions as
// stored: a blank description shows as its blanks.
using CodigoEDescricao = vx::CodigoEDescricao;

inline QList<CodigoEDescricao> LerCodigosEDescricoes(Session &session, const QString &sql, const QVariantList &valores = {})
{
    return vx::LerCodigosEDescricoes(session, sql, valores, DescricaoLida::ComoGravada);
}

// A product of one company with what it cost.
struct ProdutoComCusto
{
    qint64 codigo = 0;
    QString descricao;
    Currency custo;

    bool operator==(const ProdutoComCusto &) const = default;
};

// A line of a transfer between stores, with its product's description,
// unit and price.
struct ItemDaTransferencia
{
    qint64 cditem = 0;
    QString descricao, unidade;
    Currency quantidade, preco;
    qint64 cditemtransf = 0; // the item row of the transfer

    bool operator==(const ItemDaTransferencia &) const = default;
};

// The small readings the stock screens fill their boxes and labels with:
// companies, groups, subgroups, makers, suppliers and products, each value
// bound. Nothing here writes.
class ListasDoEstoque
{
public:
    explicit ListasDoEstoque(Session &session);

    // Every company's code, in code order.
    QList<qint64> CodigosDasEmpresas();
    // Every company with its name (DEEMP, blank when it has none), in code order.
    QList<CodigoEDescricao> EmpresasComNome();
    // Every company with its short name (APELIDO), in code order.
    QList<CodigoEDescricao> EmpresasComApelido();
    // How many companies there are.
    int QuantidadeDeEmpresas();
    // The codes of the companies that have a name, in code order.
    QList<qint64> CodigosDasEmpresasComNome();
    // The companies user `cdusu` may work in, with their short names, in code order.
    QList<CodigoEDescricao> EmpresasDoUsuario(const QString &cdusu);
    // The codes of the companies user `cdusu` may work in, in code order.
    QList<qint64> CodigosDasEmpresasDoUsuario(const QString &cdusu);
    // A company's name, address, district, city, UF and CEP, each trimmed;
    // none when no company has the code.
    std::optional<QStringList> EnderecoDaEmpresa(qint64 cdemp);
    // The companies other than `cdemp`: their codes, and with their short
    // names in code order or in short-name order.
    QList<qint64> CodigosDasOutrasEmpresas(qint64 cdemp);
    QList<CodigoEDescricao> OutrasEmpresasPorCodigo(qint64 cdemp);
    QList<CodigoEDescricao> OutrasEmpresasPorApelido(qint64 cdemp);
    // The company's name, CNPJ and state registration (DEEMP, CNPJEMP,
    // IEEMP), as stored; none when no company has the code.
    std::optional<QStringList> DocumentosDaEmpresa(qint64 cdemp);
    // The product groups that have a description, in description order.
    QList<CodigoEDescricao> GruposComDescricao();
    // The same with descriptions trimmed, in the order of those, or in code order.
    QList<CodigoEDescricao> GruposAparados();
    QList<CodigoEDescricao> GruposPorCodigo();
    // The stock subdeposits, in description order.
    QList<CodigoEDescricao> Subdepositos();
    // Whether any product has a formula.
    bool HaFormulas();
    // The freight kind (TPFRE) of company `cdemp`'s purchase order `nrreq`,
    // trimmed; blank when there is no such order.
    QString FreteDoPedidoDeCompra(qint64 nrreq, qint64 cdemp);
    // The subgroups of group `cdgru`, in description order.
    QList<CodigoEDescricao> SubgruposDoGrupo(qint64 cdgru);
    // The makers the products name, once each, blank ones left out, in order.
    QStringList Fabricantes();
    // The same trimmed, so that makers written with and without blanks
    // around them are one.
    QStringList FabricantesAparados();

    // The banks not marked inactive, in name order.
    QList<CodigoEDescricao> BancosAtivos();

    // The ways of payment (T_FPGTO), in description order, as stored.
    QList<CodigoEDescricao> FormasDePagamento();
    // The salespeople, the ways of payment and the kinds of payment that have
    // a description, trimmed, in description order.
    QList<CodigoEDescricao> VendedoresComNome();
    QList<CodigoEDescricao> FormasDePagamentoComDescricao();
    QList<CodigoEDescricao> TiposDePagamentoComDescricao();
    // Company `cdemp`'s customer `cdcli`'s name; none when there is no such customer.
    std::optional<QString> NomeDoCliente(qint64 cdcli, qint64 cdemp);
    // The logins of the active users, trimmed, in order.
    QStringList UsuariosAtivos();

    // Whether any company has a product with the code.
    bool ExisteProduto(qint64 cditem);
    // Whether any company has a customer with the code.
    bool ExisteCliente(qint64 cdcli);
    // Company `cdemp`'s product `cditem`, its description trimmed and in
    // capitals; none when that company has no such product.
    std::optional<ProdutoComCusto> ProdutoDaEmpresa(qint64 cditem, qint64 cdemp);
    // The lines of transfer `cdtransf`, in the order they were written.
    QList<ItemDaTransferencia> ItensDaTransferencia(qint64 cdtransf);
    // A product's description; none when no product has the code.
    std::optional<QString> DescricaoDoProduto(qint64 cditem);
    // A supplier's name; none when no supplier with a name has the code.
    std::optional<QString> NomeDoFornecedor(qint64 cdfor);
    // A supplier's name, CNPJ/CPF, state registration/RG, address, district,
    // CEP, city, UF and DDD, each trimmed; none when no supplier has the code.
    std::optional<QStringList> FichaDoFornecedor(qint64 cdfor);
    // A company's name (DEEMP) and short name (APELIDO); none when no company has the code.
    std::optional<QString> NomeDaEmpresa(qint64 cdemp);
    std::optional<QString> ApelidoDaEmpresa(qint64 cdemp);
    // The company's wholesale flag (ATACADISTA), trimmed; blank when there
    // is no such company or no flag.
    QString AtacadistaDaEmpresa(qint64 cdemp);

private:
    QStringList textos(const QString &sql);
    std::optional<QString> texto(const QString &sql, const QVariantList &valores);
    std::optional<QStringList> linha(const QString &sql, const QVariantList &valores);
    std::optional<QStringList> linhaAparada(const QString &sql, const QVariantList &valores);
    int contagem(const QString &sql);

    Session &m_session;
};

} // namespace vx::stock
