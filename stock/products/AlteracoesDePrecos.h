#pragma once

// The recorded price changes of products (t_altprcit) of a city, filtered,
// ordered by a column the user picks from a fixed list, printed, and handed
// to the label screen as JSON.

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vx::stock {

// "CIDADE-UF" of every city where a company lies, once each.
QStringList CidadesDasAlteracoes(Session &session);
// The users that changed prices, without blanks.
QStringList UsuariosDasAlteracoes(Session &session);

struct FiltroDasAlteracoes
{
    QString cidade; // "CIDADE-UF"
    std::optional<QDate> inicio, fim;
    QString produto, fornecedor, fabricante, usuario;
    // The list's column the rows are ordered by ("Codigo", "Data", …);
    // empty: newest change first.
    QString ordem;
};

struct AlteracaoDePreco
{
    int codigo = 0;
    QString descricao, usuario, undven, barcodeit;
    Currency precoAnt, precoNov, minAnt, minNov, cmpAnt, cmpNov, custoAnt, custoNov, atacAnt, atacNov;
    QDateTime data;
};

// The columns that may order the list, in the list's order.
const QStringList &ColunasDasAlteracoes();
// Raises vx::Error for a product or supplier code that is not a number.
QList<AlteracaoDePreco> ConsultarAlteracoes(Session &session, const FiltroDasAlteracoes &filtro);

// "Gerar Etiquetas": the first row of each code in the list's order, as the
// label screen takes it ("PrecoNov" whole, with a decimal comma and at
// least two decimals; every character outside 32..127 as \uXXXX).
QByteArray EtiquetasDasAlteracoes(const QList<AlteracaoDePreco> &linhas);

// "Relatório de Alterações de Preços", A4 landscape; purchase and cost
// values only `comCustos`.
std::unique_ptr<report::Report> RelatorioDeAlteracoesDePrecos(const QList<AlteracaoDePreco> &linhas,
                                                              const QString &empresa, const QString &periodo,
                                                              bool comCustos, const QDateTime &impresso);

} // namespace vx::stock
