#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::finance {

// "Conferência de Titulos do Contas a Receber": which sales are listed.
struct FiltroDaConferencia
{
    std::optional<qint64> pedido;
    std::optional<int> empresa;
    std::optional<QDate> de, ate;  // issue date, whole days
    bool semTitulos = false;       // "Não Gerou Títulos"
    bool jaConferidos = false;     // "Já conferidos"
};

// A sale whose live titles do not match its payment condition. Its titles
// are those that carry its sale number and company, whoever wrote them: the
// sale itself ("VE") or the order billing that makes up the missing ones
// ("V"), as the order billing screen counts them (title numbers come from
// the counter, so they say nothing of the sale).
struct VendaParaConferir
{
    bool marcada = false;  // "ST": the sale carries "S" in jaconf
    qint64 pedido = 0;
    int codcli = 0;
    QString cliente;
    Currency total;
    Currency receber;      // sum of the live titles' values
    QDateTime emissao;
    QString condicao, tipo;
    int parcelas = 0;      // instalments of the condition
    int titulos = 0;       // live titles
};

QList<VendaParaConferir> VendasParaConferir(Session &session, const FiltroDaConferencia &filtro);

// Stores the review mark on the sale ("S" marked, blank unmarked) with the
// database server's moment of the change, whatever the terminal's clock says.
void MarcarConferencia(Session &session, qint64 pedido, bool marcada);

// "Relatorio de Conferência do Financeiro": `empresa`, `periodo` and
// `pedido` are the heading texts as the screen shows them.
std::unique_ptr<report::Report> RelatorioDaConferencia(const QList<VendaParaConferir> &vendas, const QString &empresa,
                                                       const QString &periodo, const QString &pedido);

} // namespace vx::finance
