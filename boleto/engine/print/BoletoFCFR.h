#pragma once

#include "boleto/engine/print/BoletoFCClass.h"

#include "core/report/DataSetFR.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "fiscal/nfse/print/ModeloFR.h"

#include <memory>
#include <optional>

namespace vx::boleto {

// The template component: fills the datasets "Banco", "Cedente" and
// "Titulo" and lays them out in the layout that FastReportFile names: a
// built-in one by its file name, a shop's own ".fr3" file, or a template
// given as its text.
class BoletoFCFR : public BoletoFCClass
{
public:
    BoletoFCFR();

    QString FastReportFile;
    QString Impressora;
    // No dialog or preview: printed directly, exports silent (worker threads).
    bool ModoThread = false;

    using BoletoFCClass::Imprimir;
    void Imprimir() override;
    void Imprimir(QIODevice &stream) override;

    // True for a ".fr3" file (built-in or read), false for a template given
    // as text; a template that cannot be read raises its reader's message.
    bool CarregaFastReportFile();
    // The checks, the datasets and the laid-out pages.
    vx::report::Document PreparedReport();

    const vx::report::TDataSetFR &Banco() const { return m_banco; }
    const vx::report::TDataSetFR &Cedente() const { return m_cedente; }
    const vx::report::TDataSetFR &Titulo() const { return m_titulo; }

    // The built-in layouts, by template file name.
    static QStringList ModelosEmbutidos();

private:
    void PreencherDataSets();
    void AdicionarTitulo(int indice);
    vx::report::Document preparar();
    vx::report::Document montarLido(vx::nfse::fr::TModeloFR modelo) const;

    vx::report::TDataSetFR m_banco{QStringLiteral("Banco")};
    vx::report::TDataSetFR m_cedente{QStringLiteral("Cedente")};
    vx::report::TDataSetFR m_titulo{QStringLiteral("Titulo")};
    int m_modelo = -1;
    std::optional<vx::nfse::fr::TModeloFR> m_lido;
};

} // namespace vx::boleto
