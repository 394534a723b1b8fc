#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx::stock {

// The company that bills a note: its short name and the rates, in percent,
// the note's costs take from it.
struct EmpresaDeFaturamento
{
    QString apelido;
    Currency impStVen, pisCofins, custoOper;

    bool operator==(const EmpresaDeFaturamento &) const = default;
};

// A product's purchase and sale values in one city.
struct PrecosNaCidade
{
    Currency valcmp, custo, margem, margematac, preco, precomin, precoatac;

    bool operator==(const PrecosNaCidade &) const = default;
};

// A payable already recorded for the supplier, as the goods receipt lists
// it beside the instalments it proposes.
struct TituloJaLancado
{
    qint64 autocod = 0;
    QString cdtit, seqtit, numnf;
    Currency valtit;
    QDate ventit, dtche;
    QString ususta, statit;

    bool operator==(const TituloJaLancado &) const = default;
};

// The readings the goods receipt screen makes beside the note it builds:
// the company's flags and cities, the CFOP, a deposit city's prices and
// balances, the supplier's payables. Every value bound; nothing here writes.
class ConsultasDoRecebimento
{
public:
    explicit ConsultasDoRecebimento(Session &session);

    // Whether company `cdemp` receives supplier notes from their XML
    // ("Receber NFE por XML"), as its row says now.
    bool RecebeNotaPorXml(qint64 cdemp);
    // Whether `cnpj` is the CNPJ of one of the group's companies, masks and
    // leading zeros left aside; a blank one is none.
    bool CnpjDeEmpresaDoGrupo(const QString &cnpj);
    // Whether the last row of the CFOP marks it as not moving stock or as a
    // transfer; false when there is no such CFOP.
    bool CfopDeTransferencia(const QString &cfop);
    // The description of the last entry row of the CFOP; none when there is
    // no such row or it has no description.
    std::optional<QString> DescricaoDoCfopDeEntrada(const QString &cfop);
    // None when no company has the code.
    std::optional<EmpresaDeFaturamento> EmpresaQueFatura(qint64 cdemp);
    // The company's city name, trimmed; blank when there is no such company.
    QString NomeDaCidadeDaEmpresa(qint64 cdemp);
    // The IBGE code of the company's city (the city register's row of its
    // city name and UF, blanks around them left aside); none when the city
    // is not registered or has no code.
    std::optional<qint64> IbgeDaCidadeDaEmpresa(qint64 cdemp);
    // Product `cditem` of company `empitem` in the city `codibge`; none when
    // the product has no values of that city.
    std::optional<PrecosNaCidade> PrecosDaCidade(qint64 cditem, qint64 empitem, qint64 codibge);
    // The product's balance in company `cdemp`'s stock; none when it has none recorded.
    std::optional<Currency> SaldoNaEmpresa(qint64 cditem, qint64 empitem, qint64 cdemp);
    // Supplier `cdfor`'s payables (of its register company `empfor`) due on
    // one of `vencimentos` or numbered `titulo`, whose value is within 10 %
    // of `parcela`, by due date.
    QList<TituloJaLancado> TitulosParecidos(const QList<QDate> &vencimentos, const QString &titulo, Currency parcela,
                                            qint64 cdfor, qint64 empfor);
    // The payables already recorded for the note: title `cdtit` (the note's
    // number) of supplier `cdfor` of company `empfor`, by due date.
    QList<TituloJaLancado> TitulosDaNota(const QString &cdtit, qint64 cdfor, qint64 empfor);

private:
    Session &m_session;
};

} // namespace vx::stock
