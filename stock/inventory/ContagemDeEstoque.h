#pragma once

#include "core/procedures/StockLedger.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A product of the count list: its balance in the counted company as read,
// and the count typed (none: the row posts nothing).
struct LinhaDaContagem
{
    qint64 cditem = 0;
    qint64 empitem = 1;
    QString deitem, undven, mrcitem, cod_do_fab, obsitem;
    Currency valcmp;
    // The cost the total is reckoned at where it is not `valcmp` (a list
    // rebuilt from a file shows the purchase value but totals at the cost).
    std::optional<Currency> custo;
    Currency saldo;
    std::optional<Currency> contagem;

    Currency total() const { return custo.value_or(valcmp) * saldo; }
    // The surplus and the shortage against the balance read.
    std::optional<Currency> entrada() const;
    std::optional<Currency> saida() const;
};

// The working list: a product stands in it once (listed twice, it would be
// posted twice).
class ListaDaContagem
{
public:
    // False, and nothing added, when the product is listed already.
    bool acrescentar(const LinhaDaContagem &linha);
    void remover(int indice);
    void limpar() { m_linhas.clear(); }
    void definirContagem(int indice, std::optional<Currency> contagem);
    // The row of the product, or -1.
    int indiceDe(qint64 cditem, std::optional<qint64> empitem = std::nullopt) const;
    const QList<LinhaDaContagem> &linhas() const { return m_linhas; }
    QList<LinhaDaContagem> &linhas() { return m_linhas; }
    int tamanho() const { return int(m_linhas.size()); }

private:
    QList<LinhaDaContagem> m_linhas;
};

struct FiltroDaContagem
{
    QString descricao; // starts with; a leading blank: contains
    QString fornecedor;
    QString codigo;
    QString empresaDoItem;
    QString grupo;    // three-digit code
    QString subgrupo; // three-digit code
    QString fabricante;
    bool ocultarIndisponiveis = false;
    bool mostrarDesativados = false;
    bool codigoDoFabricanteNaDescricao = false;
};

// The products the filter finds, with their balance in the counted company
// (a negative balance is counted 0 until typed; no balance row: 0 and 0).
QList<LinhaDaContagem> BuscarParaContagem(Session &session, const FiltroDaContagem &filtro, qint64 empresaContada);

// The balance of the product (under its own owner company) in `cdemp`.
Currency SaldoNaEmpresa(Session &session, qint64 cdemp, qint64 cditem, qint64 empitem);
// The counted company changed: every row reads its balance there again (its
// own owner company) and its count becomes that balance.
void TrocarEmpresaDaContagem(Session &session, ListaDaContagem &lista, qint64 empresaContada);

struct ContextoDaContagem
{
    qint64 empresaLogada = 0;
    QString usuario;
    QString computador;
    QString ip;
};

// A row whose balance moved between the reading of the list and the
// conclusion.
struct LinhaAlterada
{
    qint64 cditem = 0;
    QString deitem;
    Currency lido;
    Currency atual;
};

class ContagemDesatualizada : public Error
{
public:
    explicit ContagemDesatualizada(QList<LinhaAlterada> linhas);
    const QList<LinhaAlterada> &linhas() const { return m_linhas; }

private:
    QList<LinhaAlterada> m_linhas;
};

struct ContagemConcluida
{
    qint64 numero = 0;
    QList<procedures::PostedMovement> lancamentos;
};

// Concludes the count in one transaction: the count number from the
// counters table (per logged company), then for every counted row the
// difference between the count and the balance as it stands under the
// ledger's lock, posted as an inventory movement ("I"), so that the balance
// ends at the count. Rows whose balance moved since the list was read
// refuse the conclusion with ContagemDesatualizada (nothing written) unless
// `aceitarAlterados`.
ContagemConcluida ConcluirContagem(Session &session, const ListaDaContagem &lista, qint64 empresaContada,
                                   const ContextoDaContagem &contexto, bool aceitarAlterados = false,
                                   const Clock &clock = SystemClock::instance());

// A line of the count report.
struct ItemDoRelatorioDaContagem
{
    qint64 cditem = 0;
    QString deitem, cod_do_fab, undven, mrcitem;
    Currency qtde;
};
// The counted quantities of a concluded count, from its postings.
QList<ItemDoRelatorioDaContagem> ItensContados(Session &session, qint64 numero, qint64 empresaLogada);
// The company's name for the report: its trade name, else its name.
QString NomeDaEmpresaContada(Session &session, qint64 cdemp);

} // namespace vx::stock
