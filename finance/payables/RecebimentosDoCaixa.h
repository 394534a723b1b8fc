#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vx::finance {

// "Caixa - Consulta Recebimentos de Caixa": which register payments are
// listed. Sales cancelled and salespeople who do not count in billing are
// always out.
struct FiltroDosRecebimentos
{
    std::optional<int> cdemp, nrcx, vendedor, condicao, tipo;
    std::optional<qint64> nrven;
    QString usuario;
    std::optional<QDate> de, ate;  // the sale's issue date, whole days
};

struct RecebimentoDoCaixa
{
    QString codpor;
    int nrcx = 0, cdemp = 0;
    QString deemp, cdusu;
    qint64 nrven = 0;
    Currency valor;
    int parcelas = 0;
    int cdtpg = 0;
    QString detpg;
    int cdfpg = 0;
    QString defpg;
    QDateTime emissao;
    int cdven = 0;
    QString deven;
};

QList<RecebimentoDoCaixa> RecebimentosDoCaixa(Session &session, const FiltroDosRecebimentos &filtro);
// The users who took payments, for "Usuário:".
QStringList UsuariosDosRecebimentos(Session &session);

// "RELATÓRIO DE RECEBIMENTO DE CAIXA"; `filtros` are the heading lines
// ("Período: …", "Tipo de Pagamento: …" …) as the screen shows them.
std::unique_ptr<report::Report> RelatorioDosRecebimentos(const QList<RecebimentoDoCaixa> &linhas,
                                                         const QStringList &filtros, const QDateTime &emissao);

} // namespace vx::finance
