#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx {
class Session;
}
namespace vx::shell {
struct GraficoDemonstrativo;
}

namespace vx::registers {

struct LinhaDoRanking
{
    QString operador;
    int atendimentos = 0, resolvidos = 0, emAberto = 0;
};

struct ClienteSemAtendimento
{
    int cdcli = 0;
    QString decli, fonecli, emailcli, contato;
    int cdemp = 0; // the customer's own company: every company's customers are listed
};

struct FiltroDosNaoAtendidos
{
    QDate inicio, fim; // either may be empty
    enum class Data { Lancamento, Retorno, Efetivacao } data = Data::Lancamento;
    bool comTituloEmAberto = false;
};

struct CompradorDoItem
{
    QString decli;
    Currency quantidade;
};

// The read-only windows of the customer service: the attendance ranking,
// the customers without an attendance in a period and the buyers of an item.
class ConsultasDoAtendimento
{
public:
    explicit ConsultasDoAtendimento(Session &session) : m_session(session) {}

    // By operator, the total descending; the period bounds the line's date.
    QList<LinhaDoRanking> Ranking(QDate inicio, QDate fim);
    // "Atendimentos por Técnico", a point per operator with lines, the
    // colours restarting after 26.
    static shell::GraficoDemonstrativo Grafico(const QList<LinhaDoRanking> &linhas, const QString &inicio,
                                              const QString &fim);
    QList<ClienteSemAtendimento> NaoAtendidos(const FiltroDosNaoAtendidos &filtro);
    // The buyers of item `cditem` in a month, cancelled sales left out, by
    // quantity descending.
    QList<CompradorDoItem> Compradores(int cditem, int mes, int ano);

private:
    Session &m_session;
};

} // namespace vx::registers
