#pragma once

#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace vx::registers {

// An expense group of the supplier filter: an account of the chart that at
// least one supplier uses.
struct GrupoDeDespesa
{
    int codred = 0;
    QString decta;
    QString codcta; // its structured code, the start of its sub-accounts' codes
    // "codred in three digits - description"
    QString Texto() const;
};

struct FiltroDeFornecedores
{
    enum class Ordem { Codigo, Nome, Cidade };
    QString cidade;   // empty: "< Todos >"
    int grupo = 0;    // codred of the chosen group; 0: none
    QString inicial, final;
    bool inativos = false;
    Ordem ordem = Ordem::Nome;
};

// The supplier list's columns, in order: cdfor, defor, cnpj_cpffor,
// insc_rgfor, dddfor, fonefor, faxfor, cidfor.
QStringList CamposDosFornecedores();

// "Relatório de Fornecedores": the filter window's lists and query.
class RelatorioDeFornecedores
{
public:
    explicit RelatorioDeFornecedores(Session &session) : m_session(session) {}

    // By description; only accounts that a supplier uses and that have one.
    QList<GrupoDeDespesa> GruposDeDespesa();
    // The distinct non-blank cities of the suppliers, in order.
    QStringList Cidades();
    // One row per supplier in the columns above. A group brings its own
    // suppliers and those of every account whose structured code begins
    // with its code.
    QList<QVariantList> Fornecedores(const FiltroDeFornecedores &filtro);
    // Every supplier of `atual` gets the name `nova` (trimmed, upper case);
    // an empty name is refused, so no supplier is left without a city.
    // Returns how many suppliers changed.
    int CorrigirCidade(const QString &atual, const QString &nova);

private:
    Session &m_session;
};

// The three printed lists of registers, A4 portrait.
std::unique_ptr<report::Report> ListaDeFornecedores(const QList<QVariantList> &linhas, const QDateTime &emissao);
std::unique_ptr<report::Report> ListaDeVendedores(Session &session, const QDateTime &emissao);
std::unique_ptr<report::Report> ListaDeGruposDeProdutos(Session &session, const QDateTime &emissao);
// The social-network registrations as listed (rows in the columns of
// ColunasDaListaDeRedes), A4 portrait.
std::unique_ptr<report::Report> ListaDeRedesSociais(const QList<QVariantList> &linhas, const QDateTime &emissao);

} // namespace vx::registers
