#pragma once

#include "boleto/engine/print/BoletoFCClass.h"

#include "core/report/DataSetFR.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"

#include <memory>

namespace vx::boleto {

// The template component: fills the datasets "Banco", "Cedente" and
// "Titulo" and lays them out in the built-in layout that FastReportFile
// names. Template files of the report pack itself are not read here.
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

    // True for a built-in chosen by its ".fr3" file name.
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

    vx::report::TDataSetFR m_banco{QStringLiteral("Banco")};
    vx::report::TDataSetFR m_cedente{QStringLiteral("Cedente")};
    vx::report::TDataSetFR m_titulo{QStringLiteral("Titulo")};
    int m_modelo = -1;
};

} // namespace vx::boleto
