#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx::registers {

// The taxes withheld on a service value, each rounded to cents.
struct RetencoesDoServico
{
    Currency total;
    Currency iss;    // 5 %
    Currency irrf;   // 1,5 %, only when that amount reaches 10,00
    Currency csll;   // 1 %
    Currency pis;    // 0,65 %
    Currency cofins; // 3 %
    Currency liquido() const { return total - (iss + irrf + csll + pis + cofins); }

    // The withholdings of one order's service total.
    static RetencoesDoServico De(Currency total);
    // Sums per tax over several orders; the income-tax threshold is tested per order.
    RetencoesDoServico &operator+=(const RetencoesDoServico &outra);
};

struct FiltroDaConsultaDeOS
{
    int empresa = 0;  // 0: any
    int ordem = 0;    // 0: any
    int cliente = 0;  // 0: any
    QString servico;  // text within the item description
    QDate inicio, fim; // invalid: no bound
};

// One sales order that holds service products, with its service value.
struct OrdemComServico
{
    int cdcli = 0;
    QString tipocli;
    int cdemp = 0;
    int nrven = 0;
    QDate emissao;
    QString decli;
    QString cnpjCpf;
    QString endereco;
    Currency total;
};

struct ItemDeServico
{
    QString descricao;
    Currency quantidade;
    Currency preco;
    Currency valor;
};

// The service-order consultation: sales orders with service products, their
// withheld taxes and net, the service-invoice mirror and the disposal
// certificate. It only reads.
class ConsultaDeOrdensDeServico
{
public:
    explicit ConsultaDeOrdensDeServico(Session &session) : m_session(session) {}

    QList<OrdemComServico> Consultar(const FiltroDaConsultaDeOS &filtro);
    static RetencoesDoServico Totais(const QList<OrdemComServico> &ordens);
    QList<ItemDeServico> ItensDaOrdem(const OrdemComServico &ordem);
    // "ESPELHO DE NFS" of one order.
    report::Document Espelho(const OrdemComServico &ordem);
    // The disposal certificate of one order issued by company `cdemp`;
    // `linhas` ruled lines are left for the hand-written table; `logo` is
    // "LogoCertificado.jpg" in the Vendrix home.
    report::Document Certificado(const OrdemComServico &ordem, int cdemp, int linhas, const QString &logo);

private:
    Session &m_session;
};

// "Janeiro" … "Dezembro" for the month of a date.
QString NomeDoMes(const QDate &data);

} // namespace vx::registers
