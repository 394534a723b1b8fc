#pragma once

#include "boleto/engine/print/BoletoFCClass.h"
#include "boleto/engine/print/CamposDoBoleto.h"
#include "boleto/engine/print/GradeDoBoleto.h"

#include "core/report/Report.h"

#include <QImage>

#include <map>
#include <memory>

namespace vx::boleto {

// One print run of the banded component: the titles it prints (every one,
// or only the individual one), the bank logo read once, and the field rules
// of each title, made once per title.
class ExecucaoDeImpressao
{
public:
    ExecucaoDeImpressao(const BoletoFCClass &impressao, const Boleto &boleto);

    const BoletoFCClass &impressao() const { return *m_impressao; }
    const Boleto &boleto() const { return *m_boleto; }
    int quantidade() const;
    int indiceDoTitulo(int linha) const;
    const CamposDoBoleto &campos(int linha) const;
    CamposDaLinha camposDaLinha() const;
    const QImage &logo() const { return m_logo; }
    double escala() const { return m_escala; }
    // The record loop over the titles printed.
    std::shared_ptr<vx::report::DataSource> fonte() const;
    // The component's margins (millimetres) on the report's page.
    void ajustarMargens(vx::report::Report &r) const;
    // The CIP cells print only for the two Bradesco collection types.
    bool mostraCIP() const;
    // A new report of the run: paper, title, author and the record loop.
    std::unique_ptr<vx::report::Report> novoRelatorio(vx::report::PageSetup papel) const;

private:
    const BoletoFCClass *m_impressao;
    const Boleto *m_boleto;
    QImage m_logo;
    double m_escala = 1.0;
    mutable std::map<int, std::unique_ptr<CamposDoBoleto>> m_campos;
};

// The banded layouts, one per report of the component.
std::unique_ptr<vx::report::Report> montarLayoutBoleto(const ExecucaoDeImpressao &e);
std::unique_ptr<vx::report::Report> montarBoletoCarne(const ExecucaoDeImpressao &e);
std::unique_ptr<vx::report::Report> montarBoletoReciboTopo(const ExecucaoDeImpressao &e);
std::unique_ptr<vx::report::Report> montarLayoutFaturaDetal(const ExecucaoDeImpressao &e);
std::unique_ptr<vx::report::Report> montarLayoutServicos(const ExecucaoDeImpressao &e);
std::unique_ptr<vx::report::Report> montarLayoutTermica(const ExecucaoDeImpressao &e);
std::unique_ptr<vx::report::Report> montarLayoutCarneA5(const ExecucaoDeImpressao &e);
// The report the component's LayOut chooses.
std::unique_ptr<vx::report::Report> montarLayout(const ExecucaoDeImpressao &e);

} // namespace vx::boleto
