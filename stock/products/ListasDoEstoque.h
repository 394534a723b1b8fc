#pragma once

#include "core/util/VendrixForward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::stock {

// A code and its description, as a box of the stock screens lists them.
struct CodigoEDescricao
{
    qint64 codigo = 0;
    QString descricao;

    bool operator==(const CodigoEDescricao &) const = default;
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
    // The product groups that have a description, in description order.
    QList<CodigoEDescricao> GruposComDescricao();
    // The subgroups of group `cdgru`, in description order.
    QList<CodigoEDescricao> SubgruposDoGrupo(qint64 cdgru);
    // The makers the products name, once each, blank ones left out, in order.
    QStringList Fabricantes();
    // The same trimmed, so that makers written with and without blanks
    // around them are one.
    QStringList FabricantesAparados();

    // A product's description; none when no product has the code.
    std::optional<QString> DescricaoDoProduto(qint64 cditem);
    // A supplier's name; none when no supplier with a name has the code.
    std::optional<QString> NomeDoFornecedor(qint64 cdfor);
    // A company's name (DEEMP) and short name (APELIDO); none when no company has the code.
    std::optional<QString> NomeDaEmpresa(qint64 cdemp);
    std::optional<QString> ApelidoDaEmpresa(qint64 cdemp);
    // The company's wholesale flag (ATACADISTA), trimmed; blank when there
    // is no such company or no flag.
    QString AtacadistaDaEmpresa(qint64 cdemp);

private:
    QStringList textos(const QString &sql);
    QList<CodigoEDescricao> codigosEDescricoes(const QString &sql, const QVariantList &valores = {});
    std::optional<QString> texto(const QString &sql, const QVariantList &valores);

    Session &m_session;
};

} // namespace vx::stock
