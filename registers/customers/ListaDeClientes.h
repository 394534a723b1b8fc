#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

namespace vx {
class Session;
}

namespace vx::registers {

// The date kind of the customer list: the three first depend on the
// company type (sales, quotes and invoices for commerce; equipment dates
// for technical assistance; after-sale dates for gyms).
enum class TipoDeData { Opcao1, Opcao2, Opcao3, Cadastro, Alteracao, Aniversario };

// The filter boxes of the customer list as typed. A text box applies when it
// holds any character (blanks included); a date box when its date is valid.
struct FiltroDeClientes
{
    QString codigo, nome, cnpj, vendedor, grupo, portador, cidade, bairro, endereco, responsavel;
    int zona = -1; // t_zona code; -1 for "<Todas>"
    QDate ini, fin;
    // Why a period box filled with something that is no date was not read:
    // the list refuses it rather than take the period as open.
    QString erroDoPeriodo;
    bool aReceber = false, ativos = true, inativos = false, comLimite = false, semLimite = false;
    bool cepInvalido = false, pf = false, pj = false, aniversariantes = false;
    TipoDeData tipoData = TipoDeData::Opcao1;
    // The column the list is sorted by, one of ListaDeClientes::Colunas().
    QString ordem = QStringLiteral("decli");
};

// Totals of a filter: the counts by status, the credit limits, and the
// legend of the days column (for gyms).
struct TotaisDaLista
{
    qint64 ativos = 0, inativos = 0;
    Currency limite;
    qint64 aVencer = 0, vencidos = 0, desistentes = 0, emDias = 0, renovados = 0;
};

// What the list shows of the current row only.
struct DetalheDoCliente
{
    int QtdContato = 0;
    QString data, operador, retorno; // the last call, dates as dd/MM/yyyy
};

// The customer list: its customers in a fixed sort with the code as
// tie-breaker, the first page read at once, the customers past it as keys
// and their rows then page by page; the totals
// by one aggregate over the same conditions. Name, trade name and address
// are searched through the trigram index when the text has three
// characters or more.
class ListaDeClientes
{
public:
    // `tipoEmpresa`: the first two characters of the company's TIPOEMP;
    // `codcons`: the consumer customer, never listed.
    ListaDeClientes(Session &session, QString tipoEmpresa, int codcons, QDate hoje);

    // The columns of a row, in order; also the names a sort may use.
    static const QStringList &Colunas();

    QList<QVariantList> Pagina(FiltroDeClientes filtro, int inicio, int quantidade);
    // The customers of a filter (code and company) in the list's order. The
    // grid reads its pages past the first from these, less the customers it
    // holds, so that a customer a save moves along the order, or takes out
    // of the filter, neither hides another one nor shows twice.
    using Chave = std::pair<int, int>;
    QList<Chave> Chaves(FiltroDeClientes filtro);
    // The rows of the customers given, in the order given, as the filter's
    // list shows them; a customer no longer stored is left out.
    QList<QVariantList> Linhas(const FiltroDeClientes &filtro, const QList<Chave> &chaves);
    TotaisDaLista Totais(FiltroDeClientes filtro);
    // One customer alone, whatever the filter (the phone lookup's choice).
    QList<QVariantList> Cliente(int cdcli, TipoDeData tipoData);
    DetalheDoCliente Detalhe(int cdcli, int cdemp);

    // The rows of a filter.
    qint64 Contar(FiltroDeClientes filtro);

    // Inactivation: "N" (not marked deleted), in one update guarded by the
    // customer's titles, sales, quotes and equipment in its company; refused
    // with the register's message when any exists.
    void Inativar(int cdcli, int cdemp, const QString &usuario, const QString &hostname);

    // The batch changes of the selected customers (code and company), all in
    // one transaction.
    enum class Lote { Vendedor, Portador, Grupo };
    void TrocarEmLote(Lote lote, int codigo, const QList<std::pair<int, int>> &clientes);

    // F7: one column set to one value over the whole filter, in one
    // statement. Only the columns a user may edit that hold no text (the
    // codes, the credit limit and the registration date) take it; anything
    // else is refused with "Este campo não é válido!". A blank value blanks
    // the column. Returns the rows changed.
    static bool PodePreencher(const QString &coluna);
    int PreencherColuna(FiltroDeClientes filtro, const QString &coluna, const QVariant &valor);
    // The same over the customers given (the list as the grid holds it).
    int PreencherColuna(const QList<std::pair<int, int>> &clientes, const QString &coluna, const QVariant &valor);

    // The in-grid save: one column of one customer changed in the grid, the
    // others of the row as shown (`linha`, in Colunas() order) checked for
    // the fields the register requires. Only that column is written, so a
    // value the list shows in place of a blank one (the responsible's)
    // never lands in the customer's row. Texts are trimmed (empty as NULL)
    // and the names and addresses in upper case. vx::Error with the reason
    // (also when the customer is no longer stored).
    static bool EditavelNaGrade(const QString &coluna);
    void GravarNaGrade(const QVariantList &linha, const QString &coluna, const QVariant &valor);
    // The text typed into a cell as its column is written: trimmed, empty
    // as NULL, the codes as numbers, the limit as money, the registration
    // date (dd/MM/yyyy) as the date alone, the names and addresses in upper
    // case (on a row added in the grid the segment as well). vx::Error with
    // the reason.
    static QVariant ValorDaGrade(const QString &coluna, const QVariant &valor, bool novaLinha = false);
    // A row added in the grid (in Colunas() order, its cells as
    // ValorDaGrade took them, its company in "cdemp") checked for the fields
    // the register requires and inserted, stamped with `agora`; returns the
    // new customer's code, given by the table.
    int IncluirNaGrade(const QVariantList &linha, const QDateTime &agora);

    // The legend group of a days value: 0 green "A vencer", 1 red
    // "Vencido(s)", 2 grey "Desistente(s)", 3 black "Em dias", 4 blue
    // "Renovado(s)", -1 none (−60 to −31).
    static int GrupoDaLegenda(int dias);

private:
    struct Comando
    {
        QString sql;
        QVariantList valores;
    };
    Comando condicoes(FiltroDeClientes &filtro) const;
    QString colunasDaLista(TipoDeData tipoData, bool comoOutroTipo, QVariantList &valores,
                           const FiltroDeClientes &filtro) const;
    QString dias(TipoDeData tipoData, bool comoOutroTipo, QVariantList &valores, const FiltroDeClientes &filtro) const;
    QString diferenca(const QString &de, const QString &ate) const;
    QString ordemDa(const FiltroDeClientes &filtro) const;
    QString pendente() const;

    Session &m_session;
    QString m_tipo;
    int m_codcons;
    QDate m_hoje;
};

} // namespace vx::registers
