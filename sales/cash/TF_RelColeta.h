#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace vx::sales {

// The printed layouts of the register and of the material collection: the
// payment order and the item ticket on 78 mm rolls, the cash-check report
// and the collection tally on A4. "logoColeta.jpg" in the Vendrix home,
// when present, is the logo of the two roll layouts.
namespace TF_RelColeta {

// One register entry of the cash-check report.
struct LinhaDeConferencia
{
    QString nrdoc, histo, status, detpg;
    Currency valor;
};

struct Conferencia
{
    QList<LinhaDeConferencia> linhas;
    Currency creditos, debitos;
    QString dataini, datafin; // as typed
    Currency total() const { return creditos - debitos; }
};

// The entries of the company recorded between the first day at 00:00:00
// and the last at 23:59:00, in entry-number order, with the two sums.
Conferencia ConsultarCaixa(Session &session, int cdemp, const QDate &ini, const QDate &fim);
std::unique_ptr<report::Report> RelatorioDeConferencia(const Conferencia &c);
// Writes the cash-check report to "Relatorio.pdf" in the Vendrix home,
// replacing the one there, and returns the file's path.
QString ExportarConferencia(const Conferencia &c);

// The payment order of a collection (RLReport1).
struct ItemDaOrdem
{
    int cditem = 0;
    QString deitem;
    Currency peso, preco, total;
};
struct OrdemImpressa
{
    QString ordem, fornecedor, usuario, ip, host;
    Currency total;
    QDateTime emissao;
    QList<ItemDaOrdem> itens;
};
std::unique_ptr<report::Report> RLReport1(const OrdemImpressa &o);
// The payment order of a saved collection as it stands in T_COLETA, with its
// lines (item description, TOTAL = weight × price); raises vx::Error when
// there is no such collection.
OrdemImpressa OrdemDaColeta(Session &session, qint64 cdcoleta);

// The collection tally (RelApuracaoColeta).
struct LinhaDeApuracao
{
    int cdemp = 0, cditem = 0;
    QString deitem;
    Currency qtde, compra, totalCompra, venda, totalVenda, totalFaturamento;
};
struct Apuracao
{
    QString periodo;  // "Entre: <first> e <last>"
    QString empresa;  // trade name
    QDate emissao;
    QList<LinhaDeApuracao> linhas;
};
std::unique_ptr<report::Report> RelApuracaoColeta(const Apuracao &a);

// The item ticket of a sale (RLFicha).
struct Ficha
{
    QString numero, usuario, pedido;
    QDateTime emissao;
    QList<QPair<QString, QString>> itens; // quantity, description
};
std::unique_ptr<report::Report> RLFicha(const Ficha &f);

} // namespace TF_RelColeta
} // namespace vx::sales
