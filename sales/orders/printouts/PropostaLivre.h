#pragma once

#include "core/report/ReportForward.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace vx::sales::impressos {

// The free-form proposal of a quote: its header with customer, seller and
// payment, its lines (raw materials only when the quote's company lists
// them, priced only when it shows their prices), the vehicles it refers to,
// the quote's company and the days a proposal stays valid.
struct DadosDaProposta
{
    Registro cabecalho, empresa;
    QList<Registro> linhas, veiculos;
    int diasValidade = 0;
    bool materiaPrimaEmItalico = false; // the logged company lists raw materials
    QDateTime emissao;
};

// `empresaDoLogo`: the company whose logo and letterhead the page prints
// (0, or one that does not exist: the quote's company); the lines follow
// the quote's company's rules either way.
DadosDaProposta LerProposta(Session &s, qint64 cdorc, int cdemp, int diasValidade, bool impmpnopvLogado,
                            const QDateTime &emissao, int empresaDoLogo = 0);

// The subtotal: quantity × price of the lines that are not raw materials.
Currency SubtotalDaProposta(const DadosDaProposta &d);

// A mask filled from the left: each "*" takes the next character of the
// trimmed value, other characters are copied; it ends with the mask or the value.
QString AplicarMascaraDaProposta(const QString &valor, const QString &mascara);

// The Letter page of the proposal (report layout of TF_RelPropostaLivre):
// letterhead or logo, customer and seller, lines, the vehicles once after the
// lines, totals and terms, the two signature lines.
std::unique_ptr<report::Report> RelatorioDaProposta(const DadosDaProposta &d);

// Writes the proposal to "Relatorio.pdf" in the Vendrix home (replacing it in
// one step) and returns the file's path.
QString GravarProposta(const DadosDaProposta &d);

} // namespace vx::sales::impressos
