#pragma once

#include "core/util/VendrixForward.h"
#include "stock/products/FormacaoDePrecos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace vx::stock {

// "Relatório de Ajuste de Preços": the formation list as it stands, saved
// or not, in its order.
struct DadosDoReajuste
{
    QString empresa;    // the logged company's name
    QString fornecedor; // "code - name"; empty: the label keeps "Fornecedor:"
    QDateTime emissao;
    QList<LinhaDaFormacao> linhas;
    TFormaPrecoModoLucro modo = TFormaPrecoModoLucro::fplMinimo;
};

std::unique_ptr<report::Report> RelatorioDeReajuste(const DadosDoReajuste &dados);
// Writes it to "Relatorio.pdf" in the Vendrix home, replacing the one
// there (vx::Error when that file cannot be replaced), and returns the path.
QString ExportarReajuste(const DadosDoReajuste &dados);

} // namespace vx::stock
